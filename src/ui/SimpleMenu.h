#pragma once
// SimpleMenu: the two-level menu on a fixed set of level-1 and level-2 buttons (the image
// editor). Same panels, tabs, close button, subtitle, animations and tab lock as TwoLevelMenu;
// no selection state. Entries at indexes past the fixed buttons are never shown.

#include "card/canvas/ObjectBase.h"
#include "core/BaseScript.h"
#include "engine/scene/Text.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CommonButton;
class LockIcon;

namespace Quor {

class ObjectAnimationGroupPlayer;

class SimpleMenu : public BaseScript {
public:
    using Action = std::function<void()>;
    using Index = std::pair<int, int>;
    static constexpr float HiddenPositionX = -390;
    static constexpr double TabLockTime = 2.0;

    struct Lv1Param {
        std::string label;
        Action onClick;
        bool isEnable = true;
        std::string subTitleLabel;
        Engine::Handle<ObjectBase> obj;
    };
    struct Lv2Entry {
        std::string label;
        std::string labelFont;
        Action btnAct;
        bool isEnable = true;
        bool isTab = false;
        bool isStartProcess = false;
    };

    // Template settings.
    Engine::Handle<Engine::Node> _lv1Panel;
    Engine::Handle<Engine::Node> _lv2Panel;
    std::vector<Engine::Handle<CommonButton>> _btnMain;
    std::vector<Engine::Handle<LockIcon>> _lockIconMainBtns;
    std::vector<Engine::Handle<CommonButton>> _btnSub;
    std::vector<Engine::Handle<CommonButton>> _btnTab;
    Engine::Handle<CommonButton> _btnLv2Close;
    Engine::Handle<Engine::TextLabel> _lv2Title;

    SimpleMenu& SetUpLv1(const std::vector<Lv1Param>& lv1Params);
    SimpleMenu& SetUpLv1(const std::vector<std::pair<std::string, Action>>& lv1Params);
    SimpleMenu& SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, Index index);
    SimpleMenu& SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, bool isEnable,
                               bool isTab, bool isStartProcess, Index index);
    void Initialize();
    void SetOnShowSub(Action onShowSub, Action onShowPixel);
    void SetOnHideSub(Action onHideSub, Action onHidePixel);
    void Show();
    void Hide();
    void Toggle();
    void HideSub();
    void DirectHideSubMenu();
    void SetProcessBegining(int lv1button, int subIndex);
    bool isLv2() const;
    void OnClickLv1Button(int index);
    bool SetSub(int lv1);
    void OnClickTab(int k);

    int currentTabView() const { return _currentTabView; }
    std::pair<int, int> actionSize() const {
        return {static_cast<int>(_btnMain.size()), static_cast<int>(_btnSub.size())};
    }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    const Lv2Entry* Find(Index index) const;
    void PlayAnimation(const std::string& key, Action then);
    void ShowLockState(int index);

    Engine::Handle<ObjectAnimationGroupPlayer> _objectAnimation;
    std::vector<Lv1Param> _lv1Params;
    std::map<Index, Lv2Entry> _actionDict;
    int _currentTabView = 0;
    int _tabLv1 = -1;
    bool _isPanelAnimationLock = false;
    double _lockTime = 0;
    Action _onShowSub, _onHideSub, _onShowPixel, _onHidePixel;
};

} // namespace Quor
