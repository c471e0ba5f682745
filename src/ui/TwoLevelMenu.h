#pragma once
// TwoLevelMenu: the editor's side menu for the focused card object: a scrolling column of
// level-1 entries and, for an entry that has them, a level-2 panel that takes the column's place
// with that entry's level-2 buttons, optional tabs along the top, a subtitle and a close button.
// MenuViewElement is one level-1 entry; SideMenuElementController / SideMenuElementView are the
// controller and pooled view of one level-2 entry.

#include "card/canvas/ObjectBase.h"
#include "core/BaseScript.h"
#include "engine/scene/Text.h"
#include "ui/PoolableScrollListView.h"
#include "ui/ScrollableListView.h"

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
class MenuViewElement;

class TwoLevelMenu : public BaseScript {
public:
    using Action = std::function<void()>;
    using Index = std::pair<int, int>; // (level-1 index, level-2 index)

    static constexpr float HiddenPositionX = -390;
    static constexpr double TabLockTime = 2.0;
    // The level-1 entry whose level-2 choice the menu remembers (the font list).
    static constexpr int SelectionKeptLv1 = 6;

    struct Lv1Param {
        std::string label;
        Action onClick;
        bool isEnable = true;
        std::string subTitleLabel;
        Engine::Handle<ObjectBase> obj;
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
    Engine::Handle<ScrollableListView> _lv1ScrollView;
    Engine::Handle<MenuViewElement> _lv1ElementTemplate;
    Engine::Handle<PoolableScrollListView> _lv2ScrollListView;
    Engine::Handle<PoolableScrollElementViewBase> _lv2ElementTemplate;
    std::vector<Engine::Handle<CommonButton>> _btnTab;
    Engine::Handle<CommonButton> _btnLv2Close;
    Engine::Handle<Engine::TextLabel> _lv2Title;

    void SetUpLv1(const std::vector<Lv1Param>& lv1Params);
    void SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, bool isEnable, bool isTab,
                        bool isStartProcess, bool isSelect, Index index);
    void Initialize();
    // The menu's built-in layout under parent: level-1 column and level-2 panel with lists, three
    // tab buttons, a close button and a subtitle. Build it inside a creation batch (as template
    // builders run) so that OnCreate finds the settings.
    static TwoLevelMenu& BuildTemplate(Engine::Node& parent);

    void SetOnShowSub(Action onShowSub, Action onShowPixel);
    void SetOnHideSub(Action onHideSub, Action onHidePixel);
    void Show();
    void Hide();
    void Toggle();
    void HideSub();
    void DirectHideSubMenu();
    void Lv2ParamUpdateForce(int lv1, int lv2, bool select);
    void SetProcessBegining(int lv1button, int subIndex);
    bool isLv2() const;

    void OnClickLv1Button(MenuViewElement& element);
    bool HasSubMenu(int lv1) const;
    void SetSubMenu(int lv1);
    void OnClickTab(int k);

    // Inspection.
    int currentTabView() const { return _currentTabView; }
    bool tabLocked() const { return _isPanelAnimationLock; }
    std::shared_ptr<Lv2Param> lv2Param(Index index) const;
    std::vector<MenuViewElement*> mainMenuElements() const {
        std::vector<MenuViewElement*> elements;
        for (const auto& element : _mainMenuElements) elements.push_back(element.get());
        return elements;
    }
    int lv2EntryCount() const { return _lv2MenuElements.Count(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void PlayAnimation(const std::string& key, Action then);
    void PaintTabs();

    Engine::Handle<ObjectAnimationGroupPlayer> _objectAnimation;
    std::vector<Lv1Param> _lv1Params;
    std::map<Index, std::shared_ptr<Lv2Param>> _actionDict;
    ScrollableList<MenuViewElement> _mainMenuElements;
    PoolableScrollList<IPoolableScrollElement> _lv2MenuElements;
    std::map<int, int> _selectLv2;
    int _currentTabView = 0;
    int _tabLv1 = -1; // the level-1 entry whose tabs are shown
    bool _isPanelAnimationLock = false;
    double _lockTime = 0;
    Action _onShowSub, _onHideSub, _onShowPixel, _onHidePixel;
};

class MenuViewElement : public ScrollableElementBase {
public:
    using Action = std::function<void()>;

    // Template settings.
    Engine::Handle<CommonButton> _btnMain;
    Engine::Handle<LockIcon> _lockIcon;

    void Setup(const std::string& mainLabel, bool isEnable, int index, const std::string& subTitle,
               Engine::Handle<ObjectBase> objLock, Action localAction, std::function<void(MenuViewElement&)> onClick);
    void OnClick();

    int parentButtonIndex = 0;
    std::string subTitle;
    bool isLockMenu() const { return _isLockMenu; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ShowLockState();

    bool _isLockMenu = false;
    Engine::Handle<ObjectBase> _objLock;
    Action _localAction;
    std::function<void(MenuViewElement&)> _onClick;
};

class SideMenuElementController : public IPoolableScrollElement {
public:
    explicit SideMenuElementController(std::shared_ptr<TwoLevelMenu::Lv2Param> d) : data(std::move(d)) {}
    std::shared_ptr<TwoLevelMenu::Lv2Param> data;
};

class SideMenuElementView : public PoolableScrollElementViewBase {
public:
    // Template setting.
    Engine::Handle<CommonButton> _button;

    void SetupController(const std::shared_ptr<IPoolableScrollElement>& controller) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    void ApplySelected();
    const SideMenuElementController* controller() const { return _ctrl.get(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<SideMenuElementController> _ctrl;
};

} // namespace Quor
