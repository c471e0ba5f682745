#include "ui/SimpleMenu.h"

#include "core/TextDefines.h"
#include "editor/ObjectBaseParameterHelper.h"
#include "engine/runtime/Runtime.h"
#include "ui/CommonButton.h"
#include "ui/CopyButton.h"
#include "ui/ObjectAnimationGroupPlayer.h"
#include "ui/QuorColor.h"
#include "ui/QuorFont.h"

namespace Quor {

using Engine::Color;

void SimpleMenu::OnCreate() {
    BaseScript::OnCreate();
    _objectAnimation = GetComponent<ObjectAnimationGroupPlayer>();
}

void SimpleMenu::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    DirectHideSubMenu();
}

void SimpleMenu::OnEnabled() {
    BaseScript::OnEnabled();
    DirectHideSubMenu();
}

void SimpleMenu::OnUpdate() {
    BaseScript::OnUpdate();
    if (!_isPanelAnimationLock) return;
    _lockTime += Engine::Runtime::Current().time().fixedDeltaTime();
    if (_lockTime >= TabLockTime) {
        _isPanelAnimationLock = false;
        _lockTime = 0;
    }
}

void SimpleMenu::PlayAnimation(const std::string& key, Action then) {
    if (auto* player = _objectAnimation.get())
        player->Play(key, 0, std::move(then));
    else if (then)
        then();
}

SimpleMenu& SimpleMenu::SetUpLv1(const std::vector<Lv1Param>& lv1Params) {
    _lv1Params = lv1Params;
    return *this;
}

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
    _actionDict[index] = Lv2Entry{label, labelFont, std::move(a), isEnable, isTab, isStartProcess};
    return *this;
}

const SimpleMenu::Lv2Entry* SimpleMenu::Find(Index index) const {
    auto it = _actionDict.find(index);
    return it == _actionDict.end() ? nullptr : &it->second;
}

void SimpleMenu::Initialize() {
    if (auto* title = _lv2Title.get()) title->text("");
    if (auto* player = _objectAnimation.get()) player->ReCheckChild(true);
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
        if (p.label == ::TextDefines::CreateNameCard::leftMenuLock() && i < _lockIconMainBtns.size())
            if (auto* icon = _lockIconMainBtns[i].get()) icon->node().SetActive(true);
    }
}

void SimpleMenu::ShowLockState(int index) {
    const Lv1Param& p = _lv1Params[static_cast<std::size_t>(index)];
    if (p.label != ::TextDefines::CreateNameCard::leftMenuLock() || !p.obj) return;
    if (static_cast<std::size_t>(index) < _lockIconMainBtns.size())
        if (auto* icon = _lockIconMainBtns[static_cast<std::size_t>(index)].get())
            icon->LockUnlock(p.obj->isLockedObject());
}

void SimpleMenu::OnClickLv1Button(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _lv1Params.size()) return;
    const Lv1Param p = _lv1Params[static_cast<std::size_t>(index)];
    if (p.onClick) p.onClick();
    ShowLockState(index);
    DirectHideSubMenu();
    if (!SetSub(index)) return;
    if (auto* close = _btnLv2Close.get()) close->SetOnClick([this] { HideSub(); });
    if (auto* panel = _lv2Panel.get()) panel->SetActive(true);
    Engine::Handle<SimpleMenu> self(this);
    const std::string subTitle = p.subTitleLabel;
    PlayAnimation("hide_main", [self, subTitle] {
        SimpleMenu* menu = self.get();
        if (!menu) return;
        menu->PlayAnimation("show_sub", [self, subTitle] {
            SimpleMenu* m = self.get();
            if (!m || subTitle.empty()) return;
            if (auto* title = m->_lv2Title.get()) {
                title->text(subTitle);
                title->node().SetActive(true);
            }
        });
        if (menu->_onShowSub) menu->_onShowSub();
    });
}

bool SimpleMenu::SetSub(int lv1) {
    for (auto& b : _btnTab)
        if (auto* button = b.get()) button->node().SetActive(false);
    for (auto& b : _btnSub)
        if (auto* button = b.get()) button->node().SetActive(false);
    _currentTabView = 0;
    _tabLv1 = lv1;
    bool any = false;
    for (std::size_t k = 0; k < _btnSub.size(); ++k) {
        const int ki = static_cast<int>(k);
        const Lv2Entry* e = Find({lv1, ki});
        CommonButton* button = _btnSub[k].get();
        if (!e) continue;
        if (e->isTab) {
            CommonButton* tab = k < _btnTab.size() ? _btnTab[k].get() : nullptr;
            if (tab) {
                tab->node().SetActive(true);
                tab->SetOnClick([this, ki] { OnClickTab(ki); });
                tab->SetText(e->label);
                tab->SetButtonGrayout(k == 0 ? Color::white() : QuorColor::common().uninteractive);
            }
        } else if (button && !e->label.empty()) {
            button->node().SetActive(true);
            button->SetOnClick(e->btnAct);
            button->SetText(e->label);
            if (!e->labelFont.empty())
                if (auto* label = button->_textTMPro.get())
                    if (auto font = QuorFont::instance().GetFont(e->labelFont).asset) label->font(font);
            button->SetButtonEnable(e->isEnable, true, std::nullopt, false);
        }
        if (e->btnAct || !e->label.empty()) SetProcessBegining(lv1, ki);
    }
    for (const auto& [index, e] : _actionDict)
        if (index.first == lv1 && (e.btnAct || !e.label.empty())) any = true;
    return any;
}

void SimpleMenu::OnClickTab(int k) {
    if (_isPanelAnimationLock || k == _currentTabView) return;
    const Lv2Entry* e = Find({_tabLv1, k});
    if (!e) return;
    _isPanelAnimationLock = true;
    if (e->btnAct) e->btnAct();
    _currentTabView = k;
    for (std::size_t i = 0; i < _btnTab.size(); ++i)
        if (auto* b = _btnTab[i].get())
            b->SetButtonGrayout(static_cast<int>(i) == _currentTabView ? Color::white()
                                                                       : QuorColor::common().uninteractive);
}

void SimpleMenu::SetProcessBegining(int lv1button, int subIndex) {
    const Lv2Entry* e = Find({lv1button, subIndex});
    if (e && e->isStartProcess && e->btnAct) e->btnAct();
}

void SimpleMenu::SetOnShowSub(Action onShowSub, Action onShowPixel) {
    _onShowSub = std::move(onShowSub);
    _onShowPixel = std::move(onShowPixel);
}

void SimpleMenu::SetOnHideSub(Action onHideSub, Action onHidePixel) {
    _onHideSub = std::move(onHideSub);
    _onHidePixel = std::move(onHidePixel);
}

bool SimpleMenu::isLv2() const {
    const Engine::Node* panel = _lv2Panel.get();
    return panel && panel->activeSelf();
}

void SimpleMenu::DirectHideSubMenu() {
    Engine::Node* panel = _lv2Panel.get();
    if (!panel) return;
    panel->rectTransform().anchoredPosition({HiddenPositionX, 0});
    panel->SetActive(false);
}

void SimpleMenu::HideSub() {
    if (_onHideSub) _onHideSub();
    Engine::Handle<SimpleMenu> self(this);
    PlayAnimation("hide_sub", [self] {
        if (SimpleMenu* menu = self.get())
            menu->PlayAnimation("show_main", [self] {
                SimpleMenu* m = self.get();
                if (!m) return;
                m->_currentTabView = 0;
                if (auto* panel = m->_lv2Panel.get()) panel->SetActive(false);
                if (auto* title = m->_lv2Title.get()) title->node().SetActive(false);
            });
    });
    ObjectBaseParameterHelper::CloseAllParameterPopup();
}

void SimpleMenu::Show() {
    if (auto* lv1 = _lv1Panel.get()) lv1->SetActive(true);
    if (auto* lv2 = _lv2Panel.get()) lv2->SetActive(false);
    if (auto* player = _objectAnimation.get()) player->DirectPlay("hide_sub");
    PlayAnimation("show", nullptr);
}

void SimpleMenu::Hide() {
    Engine::Handle<SimpleMenu> self(this);
    PlayAnimation("hide", [self] {
        SimpleMenu* m = self.get();
        if (!m) return;
        if (auto* lv1 = m->_lv1Panel.get()) lv1->SetActive(false);
        if (auto* lv2 = m->_lv2Panel.get()) lv2->SetActive(false);
    });
}

void SimpleMenu::Toggle() {
    const Engine::Node* lv1 = _lv1Panel.get();
    if (lv1 && lv1->activeSelf())
        Hide();
    else
        Show();
}

void SimpleMenu::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_lv1Panel);
    v(_lv2Panel);
    v(_btnMain);
    v(_lockIconMainBtns);
    v(_btnSub);
    v(_btnTab);
    v(_btnLv2Close);
    v(_lv2Title);
}

} // namespace Quor
