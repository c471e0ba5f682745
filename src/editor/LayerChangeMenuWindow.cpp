/*
 * Shows four buttons that change the stacking order of the focused object and slides their panel
 * in and out at the right edge. Open passes the object and the right menu as Handles,
 * InitWithParameter binds the buttons to the menuSettings table, and SceneStart hides the right
 * menu through the slide's callback. Close and ForceClose both bring that menu back and share
 * _closing, so a window is closed only once.
 */
#include "editor/LayerChangeMenuWindow.h"

#include "card/canvas/ObjectBase.h"
#include "core/ProcessState.h"
#include "core/TextDefines.h"
#include "editor/ObjectBaseParameterHelper.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ObjectAnimation.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <memory>
#include <optional>

using Quor::ScreenTemplates;

namespace {
constexpr const char* ShowKey = "show_popup";
constexpr const char* HideKey = "hide_popup";
// Panel centres measured from the right edge. With a width of 360, 320 puts the panel at 140 to
// 500 beyond the edge, out of view, and -200 puts it at 380 to 20 inside it.
constexpr float HiddenX = 320, ShownX = -200;
} // namespace

std::optional<std::vector<LayerChangeMenuWindow::MenuSetting>>& LayerChangeMenuWindow::settingsSlot() {
    static std::optional<std::vector<MenuSetting>> settings;
    return settings;
}

const std::vector<LayerChangeMenuWindow::MenuSetting>& LayerChangeMenuWindow::menuSettings() {
    auto& settings = settingsSlot();
    // The table is built on first use and again after a reset, while the static below registers
    // the reset only once, however often the table is rebuilt.
    if (!settings) {
        using CreateNameCard = TextDefines::CreateNameCard;
        settings =
            std::vector<MenuSetting>{{CreateNameCard::LayerPopupMostFront(), &ObjectBaseParameterHelper::BringToFront},
                                     {CreateNameCard::LayerPopupFront(), &ObjectBaseParameterHelper::LayerUp},
                                     {CreateNameCard::LayerPopupBack(), &ObjectBaseParameterHelper::LayerDown},
                                     {CreateNameCard::LayerPopupMostBack(), &ObjectBaseParameterHelper::BringToBack}};
        [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset(&ResetMenuSettingsForTests);
    }
    return *settings;
}

// Destroys the table, so references obtained from menuSettings() earlier are invalid afterwards.
void LayerChangeMenuWindow::ResetMenuSettingsForTests() { settingsSlot().reset(); }

void LayerChangeMenuWindow::Open(Quor::ObjectBase* focusingObject, Engine::RectTransform* rightMenu) {
    if (!focusingObject) {
        ForceClose();
        return;
    }
    auto param = std::make_shared<SceneParam>();
    param->focusingObject.Reset(focusingObject);
    param->rightMenuObj.Reset(rightMenu);
    sceneManager().OpenWindow<LayerChangeMenuWindow>(std::move(param));
}

void LayerChangeMenuWindow::ForceClose() {
    auto* window = sceneManager().FindWindow<LayerChangeMenuWindow>();
    // A window already sliding out is left to finish. Otherwise the base Close is called directly,
    // which skips the slide.
    if (!window || window->_closing) return;
    window->_closing = true;
    window->ShowRightMenu(true);
    window->WindowScene::Close();
}

void LayerChangeMenuWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    WindowScene::InitWithParameter(sceneParam);
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _focusingObject = param->focusingObject;
        _rightMenu = param->rightMenuObj;
    }
    const auto& settings = menuSettings();
    for (std::size_t i = 0; i < _menuBtns.size(); ++i) {
        CommonButton* button = _menuBtns[i].get();
        if (!button) continue;
        // Buttons beyond the end of the table are hidden; with four of each, none is.
        if (i >= settings.size()) {
            button->node().SetActive(false);
            continue;
        }
        button->SetText(settings[i].first);
        // The table and the object are looked up at the click, not captured, so a rebuilt table
        // causes no stale reference.
        button->SetOnClick([this, i] { menuSettings()[i].second(_focusingObject.get()); });
    }
}

void LayerChangeMenuWindow::SceneStart() {
    WindowScene::SceneStart();
    Engine::Handle<LayerChangeMenuWindow> self(this);
    auto hideMenu = [self] {
        // The window may be closed while it still slides in. Without the _closing test this late
        // callback would hide the right menu that Close has just restored.
        if (auto* window = self.get(); window && !window->_closing) window->ShowRightMenu(false);
    };
    if (auto* slide = _objSlideAnim.get())
        slide->Play(ShowKey, hideMenu);
    else
        hideMenu();
}

void LayerChangeMenuWindow::Close() {
    if (_closing) return;
    _closing = true;
    ShowRightMenu(true);
    Engine::Handle<LayerChangeMenuWindow> self(this);
    auto close = [self] {
        // The qualified call reaches the base class. A plain Close() would run the override again,
        // which returns at once because _closing is set, and the window would stay open.
        if (auto* window = self.get()) window->WindowScene::Close();
    };
    if (auto* slide = _objSlideAnim.get())
        slide->Play(HideKey, close);
    else
        close();
}

Quor::ObjectBase* LayerChangeMenuWindow::focusingObject() const { return _focusingObject.get(); }

void LayerChangeMenuWindow::ShowRightMenu(bool show) const {
    if (Engine::RectTransform* menu = _rightMenu.get()) menu->node().SetActive(show);
}

void LayerChangeMenuWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    WindowScene::VisitReferences(v);
    v(_objSlideAnim);
    for (auto& button : _menuBtns) v(button);
    v(_rightMenu);
    v(_focusingObject);
}

void LayerChangeMenuWindow::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    auto& window = root.AddComponent<LayerChangeMenuWindow>();
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    UiBuilder menu = UiBuilder(body).Child("Menu");
    menu.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({0.5f, 0.5f}).Pos(HiddenX, 0).Size(360, 620);
    ScreenTemplates::Fill(menu.node(), ScreenTemplates::PanelFace);
    // The index ties each button to the same entry of menuSettings(). The positions are 225, 75,
    // -75 and -225 from top to bottom, so a height of 120 leaves gaps of 30.
    for (int i = 0; i < 4; ++i)
        window._menuBtns.emplace_back(&ScreenTemplates::Button(
            menu.node(), "Button" + std::to_string(i), "", ScreenTemplates::Positive, 0, 225 - 150.0f * i, 320, 120));
    auto& slide = menu.Add<Quor::ObjectAnimation>();
    // Both keys move the panel to a fixed position in 0.2 seconds, so hiding ends at HiddenX even
    // when the slide in was cut short.
    for (auto [key, x] : {std::pair{ShowKey, ShownX}, std::pair{HideKey, HiddenX}}) {
        Quor::ObjectAnimation::ObjectAnimationData step;
        step.doRecttransformAnchorPosition = true;
        step.recttransformAnchorPositionValue = {x, 0};
        step.recttransformAnchorPositionTime = 0.2f;
        slide.aniData.push_back({key, {step}, false});
    }
    window._objSlideAnim.Reset(&slide);
}
