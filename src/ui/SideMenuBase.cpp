/*
 * Runs the common behaviour of a two-level side menu: tabs, their click lock, and the animated
 * swap between main column and sub panel. Entries live in _actionDict under a pair of level-1 and
 * level-2 index, and a derived menu fills it, calls ResetTabs and ShowTab, then OpenSubPanel.
 * Animations are chained through PlayAnimation, whose callbacks hold a handle to the menu because
 * it may be gone by the time they run. The sub panel's active flag is the record of which level is
 * open, and isLv2 reads it.
 */
#include "ui/SideMenuBase.h"

#include "core/TextDefines.h"
#include "engine/runtime/Runtime.h"
#include "ui/CommonButton.h"
#include "ui/CopyButton.h"
#include "ui/ObjectAnimationGroupPlayer.h"
#include "ui/QuorColor.h"
#include "ui/UiHooks.h"

namespace Quor {

using Engine::Color;

// Entries carry no type, so the lock entry is known by an exact match of its label. Whoever builds
// the entries must take the label from this same text, or the icon stays hidden.
bool SideMenuBase::IsLockEntry(const std::string& label) {
    return label == ::TextDefines::CreateNameCard::leftMenuLock();
}

void SideMenuBase::ShowLockState(LockIcon* icon, const std::function<bool()>& isLocked) {
    if (icon && isLocked) icon->LockUnlock(isLocked());
}

void SideMenuBase::OnCreate() {
    BaseScript::OnCreate();
    _objectAnimation = GetComponent<ObjectAnimationGroupPlayer>();
}

void SideMenuBase::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    DirectHideSubMenu();
}

// A menu that was disabled with its sub panel open comes back on level 1.
void SideMenuBase::OnEnabled() {
    BaseScript::OnEnabled();
    DirectHideSubMenu();
}

void SideMenuBase::OnUpdate() {
    // Each update adds one fixed step, so the real length depends on the update rate. With a step
    // of 0.02 it takes about 100 updates to reach 2.0: some 1.7 seconds at 60 updates a second,
    // 3.3 at 30.
    if (!_isPanelAnimationLock) return;
    // Counted in fixed steps, not frame time, as the menu always did.
    _lockTime += Engine::Runtime::Current().time().fixedDeltaTime();
    if (_lockTime >= TabLockTime) {
        _isPanelAnimationLock = false;
        _lockTime = 0;
    }
}

// Without a player the callback runs inside this call, so a whole chain such as that of HideSub
// can finish before the caller's next statement.
void SideMenuBase::PlayAnimation(const std::string& key, Action then) {
    if (auto* player = _objectAnimation.get())
        player->Play(key, 0, std::move(then));
    else if (then)
        then(); // a template without animations switches at once
}

std::shared_ptr<SideMenuBase::Lv2Param> SideMenuBase::lv2Param(Index index) const {
    auto it = _actionDict.find(index);
    return it == _actionDict.end() ? nullptr : it->second;
}

// Counts up from level-2 index 0 and stops at the first missing one, so indexes must have no gaps.
// With a blank entry at {1, 0} and a labelled one at {1, 2}, the missing {1, 1} ends the search
// with false.
bool SideMenuBase::HasSubMenu(int lv1) const {
    for (int k = 0;; ++k) {
        auto e = lv2Param({lv1, k});
        if (!e) return false;
        if (e->btnAct || !e->label.empty()) return true;
    }
}

void SideMenuBase::DirectHideSubMenu() {
    Engine::Node* panel = _lv2Panel.get();
    if (!panel) return;
    panel->rectTransform().anchoredPosition({HiddenPositionX, 0});
    panel->SetActive(false);
}

bool SideMenuBase::isLv2() const {
    const Engine::Node* panel = _lv2Panel.get();
    return panel && panel->activeSelf();
}

void SideMenuBase::SetOnShowSub(Action onShowSub, Action onShowPixel) {
    _onShowSub = std::move(onShowSub);
    _onShowPixel = std::move(onShowPixel);
}

void SideMenuBase::SetOnHideSub(Action onHideSub, Action onHidePixel) {
    _onHideSub = std::move(onHideSub);
    _onHidePixel = std::move(onHidePixel);
}

void SideMenuBase::ResetTabs(int lv1) {
    for (auto& tab : _btnTab)
        if (auto* b = tab.get()) b->node().SetActive(false);
    _currentTabView = 0;
    // Tab buttons know just their own k; OnClickTab joins it with this value to find the entry.
    _tabLv1 = lv1;
}

void SideMenuBase::ShowTab(int k, const Lv2Param& entry) {
    // Tables that name a tab the template lacks are ignored, not indexed past the array.
    CommonButton* tab =
        k >= 0 && k < static_cast<int>(_btnTab.size()) ? _btnTab[static_cast<std::size_t>(k)].get() : nullptr;
    if (!tab) return;
    tab->node().SetActive(true);
    // Goes through OnClickTab rather than straight to btnAct, so that the lock and the highlight
    // apply.
    tab->SetOnClick([this, k] { OnClickTab(k); });
    tab->SetText(entry.label);
    // Tab 0 is painted as the current one, in step with the 0 that ResetTabs gives
    // _currentTabView.
    tab->SetButtonGrayout(k == 0 ? Color::white() : QuorColor::common().uninteractive);
}

void SideMenuBase::OnClickTab(int k) {
    if (_isPanelAnimationLock || k == _currentTabView) return;
    auto e = lv2Param({_tabLv1, k});
    if (!e) return;
    // Set before the action runs, so a tab click raised from within it is refused. During the
    // action currentTabView() still gives the old tab.
    _isPanelAnimationLock = true;
    if (e->btnAct) e->btnAct();
    _currentTabView = k;
    PaintTabs();
}

void SideMenuBase::PaintTabs() {
    for (std::size_t i = 0; i < _btnTab.size(); ++i)
        if (auto* b = _btnTab[i].get())
            b->SetButtonGrayout(static_cast<int>(i) == _currentTabView ? Color::white()
                                                                       : QuorColor::common().uninteractive);
}

// Runs an entry's action as if it had been pressed when its panel opens, but only for entries
// marked isStartProcess. It neither takes the tab lock nor changes the highlight.
void SideMenuBase::SetProcessBegining(int lv1button, int subIndex) {
    auto e = lv2Param({lv1button, subIndex});
    if (e && e->isStartProcess && e->btnAct) e->btnAct();
}

void SideMenuBase::OpenSubPanel(const std::string& subTitle) {
    if (auto* close = _btnLv2Close.get()) close->SetOnClick([this] { HideSub(); });
    if (auto* panel = _lv2Panel.get()) panel->SetActive(true);
    Engine::Handle<SideMenuBase> self(this);
    PlayAnimation("hide_main", [self, subTitle] {
        SideMenuBase* menu = self.get();
        if (!menu) return;
        menu->PlayAnimation("show_sub", [self, subTitle] {
            SideMenuBase* m = self.get();
            if (!m || subTitle.empty()) return;
            if (auto* title = m->_lv2Title.get()) {
                title->text(subTitle);
                title->node().SetActive(true);
            }
        });
        // Called when show_sub has been started, whereas the subtitle waits for show_sub to end.
        if (menu->_onShowSub) menu->_onShowSub();
    });
}

// Tells the listener first, then plays hide_sub and show_main. The panel is deactivated after
// both, so isLv2 stays true while they play.
void SideMenuBase::HideSub() {
    if (_onHideSub) _onHideSub();
    Engine::Handle<SideMenuBase> self(this);
    PlayAnimation("hide_sub", [self] {
        if (SideMenuBase* menu = self.get())
            menu->PlayAnimation("show_main", [self] {
                SideMenuBase* m = self.get();
                if (!m) return;
                m->_currentTabView = 0;
                if (auto* panel = m->_lv2Panel.get()) panel->SetActive(false);
                if (auto* title = m->_lv2Title.get()) title->node().SetActive(false);
            });
    });
    // Stands outside the animation chain, so the popups do not wait for the panel to slide away.
    UiHooks::hooks().closeAllParameterPopups();
}

void SideMenuBase::Show() {
    if (auto* lv1 = _lv1Panel.get()) lv1->SetActive(true);
    if (auto* lv2 = _lv2Panel.get()) lv2->SetActive(false);
    // Resets the sub panel without going through HideSub, so _onHideSub is not called.
    if (auto* player = _objectAnimation.get()) player->DirectPlay("hide_sub");
    PlayAnimation("show", nullptr);
}

// The panels stay active until the animation ends, so Toggle still takes the menu for open in the
// meantime.
void SideMenuBase::Hide() {
    Engine::Handle<SideMenuBase> self(this);
    PlayAnimation("hide", [self] {
        SideMenuBase* m = self.get();
        if (!m) return;
        if (auto* lv1 = m->_lv1Panel.get()) lv1->SetActive(false);
        if (auto* lv2 = m->_lv2Panel.get()) lv2->SetActive(false);
    });
}

void SideMenuBase::Toggle() {
    const Engine::Node* lv1 = _lv1Panel.get();
    if (lv1 && lv1->activeSelf())
        Hide();
    else
        Show();
}

// _objectAnimation is left out because OnCreate looks it up on the node itself.
void SideMenuBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_lv1Panel);
    v(_lv2Panel);
    v(_btnTab);
    v(_btnLv2Close);
    v(_lv2Title);
}

} // namespace Quor
