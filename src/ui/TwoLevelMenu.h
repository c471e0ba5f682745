#pragma once
// TwoLevelMenu: the editor's side menu for the focused card object: a scrolling column of
// level-1 entries and, for an entry that has them, a level-2 panel that takes the column's place
// with that entry's level-2 buttons, optional tabs along the top, a subtitle and a close button.
// MenuViewElement is one level-1 entry; SideMenuElementController / SideMenuElementView are the
// controller and pooled view of one level-2 entry.

#include "ui/PoolableScrollListView.h"
#include "ui/ScrollableListView.h"
#include "ui/SideMenuBase.h"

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

class TwoLevelMenu : public SideMenuBase {
public:
    // The level-1 entry whose level-2 choice the menu remembers (the font list).
    static constexpr int SelectionKeptLv1 = 6;

    // Template settings.
    Engine::Handle<ScrollableListView> _lv1ScrollView;
    Engine::Handle<MenuViewElement> _lv1ElementTemplate;
    Engine::Handle<PoolableScrollListView> _lv2ScrollListView;
    Engine::Handle<PoolableScrollElementViewBase> _lv2ElementTemplate;

    void SetUpLv1(const std::vector<Lv1Param>& lv1Params);
    void SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, bool isEnable, bool isTab,
                        bool isStartProcess, bool isSelect, Index index);
    void Initialize();
    // The menu's built-in layout under parent: level-1 column and level-2 panel with lists, three
    // tab buttons, a close button and a subtitle. Build it inside a creation batch (as template
    // builders run) so that OnCreate finds the settings.
    static TwoLevelMenu& BuildTemplate(Engine::Node& parent);

    void Lv2ParamUpdateForce(int lv1, int lv2, bool select);

    void OnClickLv1Button(MenuViewElement& element);
    using SideMenuBase::HasSubMenu;
    void SetSubMenu(int lv1);

    // Inspection.
    const std::vector<MenuViewElement*>& mainMenuElements() const { return _mainMenuElements.items(); }
    int lv2EntryCount() const { return _lv2MenuElements.Count(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    ScrollableList<MenuViewElement> _mainMenuElements;
    PoolableScrollList<IPoolableScrollElement> _lv2MenuElements;
    std::map<int, int> _selectLv2;
};

class MenuViewElement : public ScrollableElementBase {
public:
    using Action = std::function<void()>;

    // Template settings.
    Engine::Handle<CommonButton> _btnMain;
    Engine::Handle<LockIcon> _lockIcon;

    void Setup(const std::string& mainLabel, bool isEnable, int index, const std::string& subTitle,
               std::function<bool()> isLocked, Action localAction, std::function<void(MenuViewElement&)> onClick);
    void OnClick();

    int parentButtonIndex = 0;
    std::string subTitle;
    bool isLockMenu() const { return _isLockMenu; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void ShowLockState();

    bool _isLockMenu = false;
    std::function<bool()> _isLocked;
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
