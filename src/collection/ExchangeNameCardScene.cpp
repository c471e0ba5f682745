#include "collection/ExchangeNameCardScene.h"

#include "core/TextDefines.h"
#include "ui/ScreenTemplates.h"

SceneBase::SceneParamPtr ExchangeNameCardScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Album::exchangeNameCardTitle());
}

void ExchangeNameCardScene::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::ListPageLayout(root);
    root.AddComponent<ExchangeNameCardScene>();
}
