/*
 * Turns presses on four arrow buttons into unit steps for a callback given at opening. Open packs
 * the label and the callback into a SceneParam, InitWithParameter unpacks it and wires the buttons
 * that BuildTemplate made, and Send passes each step on. The window holds no reference to the
 * object being moved, so applying a step is up to the callback.
 */
#include "editor/ObjectMoveWindow.h"

#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/SideMenuWindow.h"

using Quor::ScreenTemplates;

void ObjectMoveWindow::Open(std::string label, std::function<void(Engine::Vector2)> output) {
    auto param = std::make_shared<SceneParam>();
    param->label = std::move(label);
    param->output = std::move(output);
    sceneManager().OpenWindow<ObjectMoveWindow>(std::move(param));
}

void ObjectMoveWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    WindowScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing parameter, or one of another type, is replaced by an empty one: the label becomes
    // "" and Send finds no callback to call.
    if (!param) param = std::make_shared<SceneParam>();
    if (auto* panel = popupPanel()) panel->labelText(param->label);
    _onValueChange = param->output;
    const std::pair<Engine::Handle<CommonButton>*, Engine::Vector2> arrows[] = {
        {&_rightButton, {1, 0}}, {&_leftButton, {-1, 0}}, {&_topButton, {0, 1}}, {&_bottomButton, {0, -1}}};
    for (const auto& [button, step] : arrows) {
        CommonButton* b = button->get();
        if (!b) continue;
        // step is captured by value because the arrows table is gone once InitWithParameter
        // returns, before a press can arrive.
        b->SetOnClick([this, step] { Send(step); });
        b->SetOnRepeat([this, step] { Send(step); });
    }
}

void ObjectMoveWindow::Send(Engine::Vector2 step) const {
    if (_onValueChange) _onValueChange(step);
}

void ObjectMoveWindow::OnPressAndroidBackKey() {
    // When a side menu is found, the key is spent on its sub menu and this method leaves the nudge
    // window open.
    if (auto* menu = sceneManager().FindWindow<SideMenuWindow>()) {
        menu->HideSubMenu();
        return;
    }
    Close();
}

void ObjectMoveWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    WindowScene::VisitReferences(v);
    v(_rightButton);
    v(_leftButton);
    v(_topButton);
    v(_bottomButton);
}

void ObjectMoveWindow::BuildTemplate(Engine::Node& root) {
    auto& window = root.AddComponent<ObjectMoveWindow>();
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    CommonPopup& panel = ScreenTemplates::Panel(body, 700, 700, true, false);
    window._popupPanel.Reset(&panel);
    const Engine::Color face = ScreenTemplates::Positive;
    window._topButton.Reset(&ScreenTemplates::Button(panel.node(), "MoveUp", "↑", face, 0, 150, 160, 140));
    window._bottomButton.Reset(&ScreenTemplates::Button(panel.node(), "MoveDown", "↓", face, 0, -150, 160, 140));
    window._leftButton.Reset(&ScreenTemplates::Button(panel.node(), "MoveLeft", "←", face, -200, 0, 160, 140));
    window._rightButton.Reset(&ScreenTemplates::Button(panel.node(), "MoveRight", "→", face, 200, 0, 160, 140));
}
