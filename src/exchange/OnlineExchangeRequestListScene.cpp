#include "exchange/OnlineExchangeRequestListScene.h"

#include "ui/ScreenTemplates.h"

SceneBase::SceneParamPtr OnlineExchangeRequestListScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndHome);
}

void OnlineExchangeRequestListScene::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::ListPageLayout(root);
    root.AddComponent<OnlineExchangeRequestListScene>();
}
