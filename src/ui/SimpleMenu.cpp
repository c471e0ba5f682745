/*
 * Lays menu entries out on fixed sets of buttons for both levels. The SetUp calls just store
 * entries, and Initialize puts the level-1 ones on the main buttons. A click then runs the entry's
 * own action, fills the sub buttons and tabs through SetSub, and opens the sub panel if the entry
 * has anything to show there. Set up both levels before Initialize, and call it again after
 * changing level 1.
 */
#include "ui/SimpleMenu.h"

#include "ui/CommonButton.h"
#include "ui/CopyButton.h"
#include "ui/ObjectAnimationGroupPlayer.h"
#include "ui/QuorFont.h"

#include <algorithm>

namespace Quor {

SimpleMenu& SimpleMenu::SetUpLv1(const std::vector<Lv1Param>& lv1Params) {
    _lv1Params = lv1Params;
    return *this;
}

// Short form for plain entries: enabled, with no subtitle and no lock state.
SimpleMenu& SimpleMenu::SetUpLv1(const std::vector<std::pair<std::string, Action>>& lv1Params) {
    _lv1Params.clear();
    for (const auto& [label, onClick] : lv1Params) _lv1Params.push_back({label, onClick, true, "", nullptr});
    return *this;
}

SimpleMenu& SimpleMenu::SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, Index index) {
    return SetUpLv2Action(std::move(a), label, labelFont, true, false, false, index);
}

SimpleMenu& SimpleMenu::SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, bool isEnable,
                                       bool isTab, bool isStartProcess, Index index) {
    // A second entry for the same index replaces the first.
    _actionDict[index] =
        std::make_shared<Lv2Param>(Lv2Param{label, labelFont, std::move(a), isEnable, isTab, isStartProcess, false});
    return *this;
}

void SimpleMenu::Initialize() {
    if (auto* title = _lv2Title.get()) title->text("");
    if (auto* player = _objectAnimation.get()) player->ReCheckChild(true);
    // With no level-1 entries the main buttons are left as they are, not hidden.
    if (_lv1Params.empty()) return;
    for (auto& b : _btnMain)
        if (auto* button = b.get()) button->node().SetActive(false);
    for (auto& icon : _lockIconMainBtns)
        if (auto* i = icon.get()) i->node().SetActive(false);
    // Entries past the fixed buttons have no button to show them.
    const std::size_t shown = std::min(_lv1Params.size(), _btnMain.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const Lv1Param& p = _lv1Params[i];
        CommonButton* button = _btnMain[i].get();
        if (!button) continue;
        button->node().SetActive(true);
        const int index = static_cast<int>(i);
        button->SetOnClick([this, index] { OnClickLv1Button(index); });
        button->SetText(p.label);
        button->SetButtonEnable(p.isEnable, true, std::nullopt, true);
        if (IsLockEntry(p.label) && i < _lockIconMainBtns.size())
            if (auto* icon = _lockIconMainBtns[i].get()) icon->node().SetActive(true);
    }
}

void SimpleMenu::OnClickLv1Button(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _lv1Params.size()) return;
    // A copy, because onClick may call SetUpLv1 and replace the vector, which would leave a
    // reference dangling.
    const Lv1Param p = _lv1Params[static_cast<std::size_t>(index)];
    if (p.onClick) p.onClick();
    // Comes after onClick, so the icon shows the lock state the action has just produced.
    if (IsLockEntry(p.label) && static_cast<std::size_t>(index) < _lockIconMainBtns.size())
        ShowLockState(_lockIconMainBtns[static_cast<std::size_t>(index)].get(), p.isLocked);
    DirectHideSubMenu();
    // An entry without sub entries ends here and the main column stays in view.
    if (!SetSub(index)) return;
    OpenSubPanel(p.subTitleLabel);
}

// Fills the sub panel for one level-1 entry and tells whether there is anything to open. Tabs and
// sub buttons share the index k, so an entry marked isTab at k leaves sub button k hidden.
bool SimpleMenu::SetSub(int lv1) {
    ResetTabs(lv1);
    for (auto& b : _btnSub)
        if (auto* button = b.get()) button->node().SetActive(false);
    for (std::size_t k = 0; k < _btnSub.size(); ++k) {
        const int ki = static_cast<int>(k);
        auto e = lv2Param({lv1, ki});
        CommonButton* button = _btnSub[k].get();
        if (!e) continue;
        if (e->isTab) {
            ShowTab(ki, *e);
        } else if (button && !e->label.empty()) {
            button->node().SetActive(true);
            button->SetOnClick(e->btnAct);
            button->SetText(e->label);
            if (!e->labelFont.empty())
                if (auto* label = button->_textTMPro.get())
                    if (auto font = QuorFont::instance().GetFont(e->labelFont).asset) label->font(font);
            button->SetButtonEnable(e->isEnable, true, std::nullopt, false);
        }
        // Start-process actions run here, before OpenSubPanel activates the panel.
        if (e->btnAct || !e->label.empty()) SetProcessBegining(lv1, ki);
    }
    // Searches the whole table, so gaps do not end it, and an entry at {lv1, 5} counts even with 4
    // sub buttons.
    for (const auto& [index, e] : _actionDict)
        if (index.first == lv1 && (e->btnAct || !e->label.empty())) return true;
    return false;
}

void SimpleMenu::VisitReferences(Engine::ReferenceVisitor& v) {
    SideMenuBase::VisitReferences(v);
    v(_btnMain);
    v(_lockIconMainBtns);
    v(_btnSub);
}

} // namespace Quor
