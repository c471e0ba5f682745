/*
 * Builds a page from the shared layout without adding content, and asks the common menu window for
 * back, title and home, with a fixed text as title.
 */
#include "gallery/OrderRealCardScene.h"

#include "ui/CommonMenuWindow.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void OrderRealCardScene::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::PageLayout(root);
    root.AddComponent<OrderRealCardScene>();
}

SceneBase::SceneParamPtr OrderRealCardScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          "OrderRealCard");
}
