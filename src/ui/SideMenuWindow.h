#pragma once
// SideMenuWindow: the window that hosts the editor's two-level side menu, opened with two tables
// of entries. Closing it through Close (the window base's close-by-type or the back key) runs
// onClose; SideMenuWindow::CloseWindow unloads it without.

#include "ui/TwoLevelMenu.h"
#include "ui/WindowScene.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SideMenuWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "SideMenuWindow";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);
    using Action = std::function<void()>;

    struct Lv2Tuple {
        std::string label;
        std::string labelFont;
        Action onClick;
        bool isEnable = true;
        bool isTabAction = false;
        bool startProcess = false;
        bool isSelect = false;
        std::pair<int, int> index;
    };

    struct SceneParam : SceneBase::BaseSceneParam {
        std::vector<Quor::TwoLevelMenu::Lv1Param> lv1Param;
        std::vector<Lv2Tuple> lv2Param;
        Action onShowSub, onHideSub, onShowPixel, onHidePixel, onClose;
    };

    // Template setting.
    Engine::Handle<Quor::TwoLevelMenu> _menu;

    static void Open(std::vector<Quor::TwoLevelMenu::Lv1Param> lv1Param, std::vector<Lv2Tuple> lv2Param,
                     Action onShowSub = nullptr, Action onHideSub = nullptr, Action onShowPixel = nullptr,
                     Action onHidePixel = nullptr, Action onClose = nullptr);
    static void CloseWindow();

    void SideMenuLockUpdate(const std::vector<Quor::TwoLevelMenu::Lv1Param>& lv1Param);
    void HideSubMenu();

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void Close() override;
    void OnPressAndroidBackKey() override;

    Quor::TwoLevelMenu* menu() const { return _menu.get(); }
    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnDestroyed() override;

private:
    Action _onCloseAction;
};
