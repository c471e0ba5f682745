#include "app/HomeScene.h"

#include "core/TextDefines.h"
#include "engine/scene/UiBuilder.h"
#include "ui/MessagePopup.h"
#include "ui/ScreenTemplates.h"

using Engine::UiBuilder;

void HomeScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _isStartFromTitle = param->isStartFromTitle;
        _isOnlineExchangeTransitionPopup = param->isOnlineExchangeTransitionPopup;
    }
}

void HomeScene::OnPressAndroidBackKey() {
    PageScene::OnPressAndroidBackKey();
    MessagePopup::OpenApplicationQuit(std::nullopt, true);
}

void HomeScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    root.AddComponent<HomeScene>();
    UiBuilder title = UiBuilder(content).Child("Title");
    title.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, 100).Size(0, 120);
    ScreenTemplates::Label(title.node(), "Label", TextDefines::Home::footerHome(), 72, ScreenTemplates::Ink);
    UiBuilder menu = UiBuilder(content).Child("Menu");
    menu.Stretch(0, 0, 0, 200);
    ScreenTemplates::Button(menu.node(), "Create", TextDefines::Home::createNameCard(), ScreenTemplates::Positive, -480,
                            0, 400, 260);
    ScreenTemplates::Button(menu.node(), "Exchange", TextDefines::Home::exchangeNameCard(), ScreenTemplates::HeaderBar,
                            0, 0, 400, 260);
    ScreenTemplates::Button(menu.node(), "Album", TextDefines::Home::footerAlbum(), ScreenTemplates::Negative, 480, 0,
                            400, 260);
}
