/*
 * Hosts a TwoLevelMenu in a window and feeds it the entry tables of whoever opens it. Open packs
 * tables and callbacks into a SceneParam, and InitWithParameter later unpacks them into the menu.
 * Close runs the stored onClose once and then closes the window, while the back key first leaves
 * the sub panel if one is open.
 */
#include "ui/SideMenuWindow.h"

#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::Core::Scene::QuorSceneManager;

namespace {
// Leaves a gap of 10 above the footer row, whose top is at 140.
constexpr float FooterClearance = 150;
} // namespace

void SideMenuWindow::Open(std::vector<Quor::TwoLevelMenu::Lv1Param> lv1Param, std::vector<Lv2Tuple> lv2Param,
                          Action onShowSub, Action onHideSub, Action onShowPixel, Action onHidePixel, Action onClose) {
    auto param = std::make_shared<SceneParam>();
    param->lv1Param = std::move(lv1Param);
    param->lv2Param = std::move(lv2Param);
    param->onShowSub = std::move(onShowSub);
    param->onHideSub = std::move(onHideSub);
    param->onShowPixel = std::move(onShowPixel);
    param->onHidePixel = std::move(onHidePixel);
    param->onClose = std::move(onClose);
    QuorSceneManager::Instance().OpenWindow<SideMenuWindow>(param);
}

void SideMenuWindow::CloseWindow() { QuorSceneManager::Instance().CloseWindow<SideMenuWindow>(); }

void SideMenuWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    WindowScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    Quor::TwoLevelMenu* menu = _menu.get();
    // With a parameter of another type, or no menu in the template, the window stays empty and has
    // no close action.
    if (!param || !menu) return;
    menu->SetUpLv1(param->lv1Param);
    // Four bools follow one another by position, so two swapped ones would go unnoticed by the
    // compiler.
    for (const Lv2Tuple& t : param->lv2Param)
        menu->SetUpLv2Action(t.onClick, t.label, t.labelFont, t.isEnable, t.isTabAction, t.startProcess, t.isSelect,
                             t.index);
    menu->Initialize();
    menu->SetOnShowSub(param->onShowSub, param->onShowPixel);
    menu->SetOnHideSub(param->onHideSub, param->onHidePixel);
    _onCloseAction = param->onClose;
}

// Replaces the level-1 entries and lays the menu out again; the level-2 entries are not passed in
// again.
void SideMenuWindow::SideMenuLockUpdate(const std::vector<Quor::TwoLevelMenu::Lv1Param>& lv1Param) {
    if (Quor::TwoLevelMenu* menu = _menu.get()) {
        menu->SetUpLv1(lv1Param);
        menu->Initialize();
    }
}

void SideMenuWindow::HideSubMenu() {
    if (Quor::TwoLevelMenu* menu = _menu.get()) menu->HideSub();
}

void SideMenuWindow::Close() {
    // The member is emptied before the call, so an onClose that itself leads back to Close does
    // not run a second time.
    if (auto onClose = std::exchange(_onCloseAction, nullptr)) onClose();
    WindowScene::Close();
}

void SideMenuWindow::OnPressAndroidBackKey() {
    Quor::TwoLevelMenu* menu = _menu.get();
    if (menu && menu->isLv2())
        menu->HideSub();
    else
        Close();
}

void SideMenuWindow::OnDestroyed() {
    // A window destroyed without Close drops the action unrun.
    _onCloseAction = nullptr;
    WindowScene::OnDestroyed();
}

void SideMenuWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    WindowScene::VisitReferences(v);
    v(_menu);
}

void SideMenuWindow::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& window = root.AddComponent<SideMenuWindow>();
    // Above the editor's footer row of buttons (its top at 140), which stays usable.
    Engine::UiBuilder area = Engine::UiBuilder(body).Child("MenuArea");
    area.Stretch(0, FooterClearance, 0, 0);
    window._menu = &Quor::TwoLevelMenu::BuildTemplate(area.node());
}
