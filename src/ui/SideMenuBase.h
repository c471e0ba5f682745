#pragma once
// SideMenuBase: what the two side menus share. TwoLevelMenu (level-1 entries in a list, level-2
// entries in a pooled list) and SimpleMenu (fixed buttons on both levels) differ only in how
// they lay out their entries; the panels, tabs, tab lock, subtitle, close button, animation
// chain, start-process entries and show/hide live here once.

#include "core/BaseScript.h"
#include "engine/scene/Text.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CommonButton;
class LockIcon;

namespace Quor {

class ObjectAnimationGroupPlayer;

class SideMenuBase : public BaseScript {
public:
    using Action = std::function<void()>;
    using Index = std::pair<int, int>; // (level-1 index, level-2 index)

    static constexpr float HiddenPositionX = -390;
    static constexpr double TabLockTime = 2.0;

    struct Lv1Param {
        std::string label;
        Action onClick;
        bool isEnable = true;
        std::string subTitleLabel;
        // The lock state of the card object behind the lock entry; none for other entries.
        std::function<bool()> isLocked;
    };
    struct Lv2Param {
        std::string label;
        std::string labelFont;
        Action btnAct;
        bool isEnable = true;
        bool isTab = false;
        bool isStartProcess = false;
        bool isSelect = false;
    };

    // Template settings.
    Engine::Handle<Engine::Node> _lv1Panel;
    Engine::Handle<Engine::Node> _lv2Panel;
    std::vector<Engine::Handle<CommonButton>> _btnTab;
    Engine::Handle<CommonButton> _btnLv2Close;
    Engine::Handle<Engine::TextLabel> _lv2Title;

    void SetOnShowSub(Action onShowSub, Action onShowPixel);
    void SetOnHideSub(Action onHideSub, Action onHidePixel);
    void Show();
    void Hide();
    void Toggle();
    void HideSub();
    void DirectHideSubMenu();
    void SetProcessBegining(int lv1button, int subIndex);
    bool isLv2() const;
    void OnClickTab(int k);

    int currentTabView() const { return _currentTabView; }
    bool tabLocked() const { return _isPanelAnimationLock; }
    std::shared_ptr<Lv2Param> lv2Param(Index index) const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

    // The lock entry is the one labelled like the editor's lock action; its icon shows the
    // object's lock state.
    static bool IsLockEntry(const std::string& label);
    static void ShowLockState(LockIcon* icon, const std::function<bool()>& isLocked);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnUpdate() override;

    void PlayAnimation(const std::string& key, Action then);
    // Hides every tab and starts a level-2 panel at its first tab.
    void ResetTabs(int lv1);
    // Tab k of the panel shows the entry.
    void ShowTab(int k, const Lv2Param& entry);
    // Binds the close button, activates the level-2 panel and plays the chain that swaps the
    // column for it; the subtitle shows once it is in.
    void OpenSubPanel(const std::string& subTitle);
    // Whether a level-1 entry has a level-2 entry with an action or a label.
    bool HasSubMenu(int lv1) const;

    Engine::Handle<ObjectAnimationGroupPlayer> _objectAnimation;
    std::vector<Lv1Param> _lv1Params;
    std::map<Index, std::shared_ptr<Lv2Param>> _actionDict;
    int _currentTabView = 0;
    int _tabLv1 = -1; // the level-1 entry whose tabs are shown
    bool _isPanelAnimationLock = false;
    double _lockTime = 0;
    Action _onShowSub, _onHideSub, _onShowPixel, _onHidePixel;

private:
    void PaintTabs();
};

} // namespace Quor
