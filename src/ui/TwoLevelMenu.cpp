/*
 * Turns recorded entries into a two-level side menu. SetUpLv1() and SetUpLv2Action() only store
 * data, so they come before Initialize(), which makes one element per level-1 entry. A click on an
 * element runs its own action, hides the open panel and, if the entry has a submenu, fills the
 * tabs and the second list and opens the panel. Level-2 data sits in shared objects, so a changed
 * selection flag can be shown by the existing views without a rebuild.
 */
#include "ui/TwoLevelMenu.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CopyButton.h"
#include "ui/ObjectAnimation.h"
#include "ui/ObjectAnimationGroupPlayer.h"
#include "ui/QuorColor.h"
#include "ui/QuorFont.h"
#include "ui/ScrollViewTemplate.h"

namespace Quor {

using Engine::Color;

// ---- TwoLevelMenu ----

void TwoLevelMenu::OnCreate() {
    SideMenuBase::OnCreate();
    // The level-2 list is bound only when both the view and its element template are set. The
    // level-1 list gets no template here, because Initialize() instantiates its elements itself.
    if (auto* lv2 = _lv2ScrollListView.get())
        if (auto* tmpl = _lv2ElementTemplate.get()) lv2->Init(_lv2MenuElements, *tmpl);
    if (auto* lv1 = _lv1ScrollView.get()) lv1->Init(_mainMenuElements);
}

void TwoLevelMenu::SetUpLv1(const std::vector<Lv1Param>& lv1Params) {
    // Only the record changes here; the elements on screen stay as they are until Initialize()
    // runs.
    _lv1Params.clear();
    _lv1Params.insert(_lv1Params.end(), lv1Params.begin(), lv1Params.end());
}

// The second part of index should run from 0 without gaps: the loops that read the entries count
// up and stop at the first one missing, so with 0, 1 and 3 the last would not be reached. Calling
// again with the same index replaces the entry.
void TwoLevelMenu::SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, bool isEnable,
                                  bool isTab, bool isStartProcess, bool isSelect, Index index) {
    auto param = std::make_shared<Lv2Param>();
    param->label = label;
    param->labelFont = labelFont;
    param->isEnable = isEnable;
    param->isTab = isTab;
    param->isStartProcess = isStartProcess;
    param->isSelect = isSelect;
    // The button can outlive the menu's interest in it, so the action holds a handle and asks it
    // for the menu at each click.
    Engine::Handle<TwoLevelMenu> self(this);
    param->btnAct = [self, index, a = std::move(a)] {
        TwoLevelMenu* menu = self.get();
        // Recorded before the action runs, so an action that refills the panel already finds the
        // new choice.
        if (menu) menu->_selectLv2[index.first] = index.second;
        if (a) a();
        // The handle is asked a second time because the action may have destroyed the menu.
        if ((menu = self.get()) && index.first == SelectionKeptLv1)
            menu->Lv2ParamUpdateForce(SelectionKeptLv1, index.second, true);
    };
    _actionDict[index] = std::move(param);
}

// Leaves at most one entry of lv1 selected. With four entries, lv2 = 2 and select true, the flags
// become false, false, true, false; with select false all four are cleared.
void TwoLevelMenu::Lv2ParamUpdateForce(int lv1, int lv2, bool select) {
    for (int k = 0;; ++k) {
        auto e = lv2Param({lv1, k});
        if (!e) break;
        e->isSelect = k == lv2 && select;
    }
    // The views share these data objects through their controllers, so they only need to read the
    // flag again. A pooled view bound later picks it up in SetupController().
    for (SideMenuElementView* view : GetComponentsInChildren<SideMenuElementView>(false)) view->ApplySelected();
}

void TwoLevelMenu::Initialize() {
    if (auto* title = _lv2Title.get()) title->text("");
    if (auto* player = _objectAnimation.get()) player->ReCheckChild(true);
    // The old elements go first, so that a second Initialize() does not list the entries twice.
    _mainMenuElements.Clear();
    ScrollableListView* lv1 = _lv1ScrollView.get();
    MenuViewElement* tmpl = _lv1ElementTemplate.get();
    if (!lv1 || !tmpl) return;
    Engine::Handle<TwoLevelMenu> self(this);
    for (std::size_t i = 0; i < _lv1Params.size(); ++i) {
        const Lv1Param& p = _lv1Params[i];
        MenuViewElement* element = lv1->InstantiateAsContentChild(*tmpl);
        // The template made by BuildTemplate() is inactive, so its copy has to be switched on.
        element->node().SetActive(true);
        // The position in _lv1Params becomes the element's parentButtonIndex, which is the first
        // half of the level-2 index. The order given to SetUpLv1() must therefore agree with the
        // indexes given to SetUpLv2Action().
        element->Setup(p.label, p.isEnable, static_cast<int>(i), p.subTitleLabel, p.isLocked, p.onClick,
                       [self](MenuViewElement& e) {
                           if (auto* menu = self.get()) menu->OnClickLv1Button(e);
                       });
        _mainMenuElements.Add(element);
    }
}

// The panel is hidden before the check, so a click on an entry without a submenu also closes the
// one left open by another entry. The contents are set before the panel opens.
void TwoLevelMenu::OnClickLv1Button(MenuViewElement& element) {
    DirectHideSubMenu();
    const int index = element.parentButtonIndex;
    if (!HasSubMenu(index)) return;
    SetSubMenu(index);
    OpenSubPanel(element.subTitle);
}

void TwoLevelMenu::SetSubMenu(int lv1) {
    ResetTabs(lv1);
    if (_lv2MenuElements.Count() > 0) _lv2MenuElements.Clear();
    auto recorded = _selectLv2.find(lv1);
    // -1 stands for no choice made yet.
    const int r = recorded == _selectLv2.end() ? -1 : recorded->second;
    // Entries other than SelectionKeptLv1 show the isSelect flag they were set up with, even if a
    // choice is on record.
    const bool applySelection = lv1 == SelectionKeptLv1 && r != -1;
    for (int k = 0;; ++k) {
        auto e = lv2Param({lv1, k});
        if (!e) break;
        // A tab goes to the row at the top and not into the list; an entry that is no tab and has
        // an empty label gets no button.
        if (e->isTab) {
            ShowTab(k, *e);
        } else if (!e->label.empty()) {
            // With 3 on record, entry 3 is marked and the other listed ones are unmarked, whatever
            // their setup said.
            if (applySelection) e->isSelect = k == r;
            _lv2MenuElements.Add(std::make_shared<SideMenuElementController>(e));
        }
        if (e->btnAct || !e->label.empty()) SetProcessBegining(lv1, k);
    }
}

void TwoLevelMenu::VisitReferences(Engine::ReferenceVisitor& v) {
    SideMenuBase::VisitReferences(v);
    v(_lv1ScrollView);
    v(_lv1ElementTemplate);
    v(_lv2ScrollListView);
    v(_lv2ElementTemplate);
}

namespace {

// The menu's ground, darker than the white button faces (the buttons' tint: white, pink when
// selected, grey when disabled) so that each entry stands apart; labels in dark ink.
const Color MenuGround{0.80f, 0.82f, 0.87f, 0.97f};
const Color LabelInk{0.15f, 0.15f, 0.2f, 1};
// Subtracted from button sizes to leave the ground visible between them: a level-1 button is 390 -
// 16 = 374 wide and 76 - 4 = 72 high.
constexpr float EntryGap = 8;
constexpr float SlideTime = 0.2f;

CommonButton& MakeButton(Engine::UiBuilder at, const std::string& name, float w, float h, float fontSize = 32,
                         const std::string& caption = "") {
    Engine::UiBuilder b = at.Child(name);
    b.Size(w, h);
    b.Add<Engine::Image>();
    b.Add<Engine::Button>();
    Engine::UiBuilder label = b.Child("Label");
    label.Stretch(8, 0, 8, 0);
    auto& text = label.Add<Engine::RichText>();
    text.color(LabelInk);
    text.fontSize(fontSize);
    text.alignment(Engine::TextAlignment::Center);
    text.text(caption);
    return b.Add<CommonButton>();
}

template <class View>
View& MakeList(Engine::UiBuilder at, const std::string& name, float top, float bottom = 0) {
    // top and bottom are the strips of the parent left free above and below the list.
    Engine::UiBuilder area = at.Child(name);
    // The pivot first: set after the insets, it would move the rect by half of them.
    area.Pivot({0, 1}).Stretch(0, bottom, 0, top);
    View& view = AddVerticalScrollView<View>(area);
    if (auto* ground = area.node().GetComponent<Engine::Image>()) ground->color(MenuGround);
    return view;
}

// A panel's slide to an anchored position, under the given key.
ObjectAnimation::ObjectAnimationDataGroup Slide(const std::string& key, float x) {
    // A single step that moves only the anchored position, to the given x and to y = 0.
    ObjectAnimation::ObjectAnimationData step;
    step.doRecttransformAnchorPosition = true;
    step.recttransformAnchorPositionValue = {x, 0};
    step.recttransformAnchorPositionTime = SlideTime;
    return {key, {step}, false};
}

} // namespace

TwoLevelMenu& TwoLevelMenu::BuildTemplate(Engine::Node& parent) {
    constexpr float Width = 390;
    Engine::UiBuilder root = Engine::UiBuilder(parent).Child("TwoLevelMenu");
    // Spans the parent's full height along its left edge: the anchors stretch vertically, so a
    // height of 0 means no difference from the parent.
    root.Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size(Width, 0);
    auto& menu = root.Add<TwoLevelMenu>();

    Engine::UiBuilder lv1 = root.Child("Lv1Panel");
    lv1.Stretch();
    menu._lv1Panel = &lv1.node();
    // The level-2 panel takes the column's place: the column slides out to the left as the panel
    // slides in from there, and back.
    auto& lv1Slide = lv1.Add<ObjectAnimation>();
    lv1Slide.aniData.push_back(Slide("hide_main", SideMenuBase::HiddenPositionX));
    lv1Slide.aniData.push_back(Slide("show_main", 0));
    menu._lv1ScrollView = &MakeList<ScrollableListView>(lv1, "Lv1List", 0);
    // The text menu's twelve entries fit the column above the editor's footer (930 high) whole,
    // two-line labels included.
    constexpr float Lv1Height = 76;
    Engine::UiBuilder lv1Element = root.Child("Lv1Element");
    lv1Element.Size(Width, Lv1Height);
    auto& element = lv1Element.Add<MenuViewElement>();
    element._btnMain = &MakeButton(lv1Element, "Button", Width - 2 * EntryGap, Lv1Height - EntryGap / 2, 24);
    element._lockIcon = &LockIcon::BuildTemplate(lv1Element.node(), LabelInk, true);
    // Kept only as a pattern for Initialize() to copy, so it must not show itself.
    lv1Element.Active(false);
    menu._lv1ElementTemplate = &element;

    Engine::UiBuilder lv2 = root.Child("Lv2Panel");
    lv2.Stretch();
    lv2.Add<Engine::Image>().color(MenuGround);
    menu._lv2Panel = &lv2.node();
    auto& lv2Slide = lv2.Add<ObjectAnimation>();
    lv2Slide.aniData.push_back(Slide("show_sub", 0));
    lv2Slide.aniData.push_back(Slide("hide_sub", SideMenuBase::HiddenPositionX));
    // Three tabs share the width of 390: each is 130 - 8 = 122 wide, at x = 65, 195 and 325. The y
    // of -45 is the middle of a row 90 high.
    for (int i = 0; i < 3; ++i) {
        CommonButton& tab = MakeButton(lv2, "Tab" + std::to_string(i), Width / 3 - EntryGap, 90 - EntryGap, 28);
        tab.rectTransform().anchorMin({0, 1});
        tab.rectTransform().anchorMax({0, 1});
        tab.rectTransform().anchoredPosition({Width / 6 + Width / 3 * static_cast<float>(i), -45});
        menu._btnTab.emplace_back(&tab);
    }
    Engine::UiBuilder title = lv2.Child("Title");
    // Hangs directly below the tab row and is 60 high, so it ends at 150, where the list begins.
    title.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -90).Size(0, 60);
    auto& subtitle = title.Add<Engine::RichText>();
    subtitle.color(LabelInk);
    subtitle.fontSize(32);
    subtitle.alignment(Engine::TextAlignment::Center);
    menu._lv2Title = &subtitle;
    CommonButton& close = MakeButton(lv2, "Close", 90 - EntryGap, 90 - EntryGap, 44, "×");
    // Anchored to the bottom right corner, 45 in from both edges, the middle of the 90 by 90
    // corner that the list's bottom inset leaves free.
    close.rectTransform().anchorMin({1, 0});
    close.rectTransform().anchorMax({1, 0});
    close.rectTransform().anchoredPosition({-45, 45});
    menu._btnLv2Close = &close;
    // Between the tabs and subtitle above and the close button's row below.
    menu._lv2ScrollListView = &MakeList<PoolableScrollListView>(lv2, "Lv2List", 150, 90);
    Engine::UiBuilder lv2Element = root.Child("Lv2Element");
    lv2Element.Size(Width, 110);
    auto& view = lv2Element.Add<SideMenuElementView>();
    view._button = &MakeButton(lv2Element, "Button", Width - 2 * EntryGap, 110 - EntryGap);
    lv2Element.Active(false);
    menu._lv2ElementTemplate = &view;
    menu._objectAnimation.Reset(&root.Add<ObjectAnimationGroupPlayer>(true));
    return menu;
}

// ---- MenuViewElement ----

void MenuViewElement::Setup(const std::string& mainLabel, bool isEnable, int index, const std::string& subTitle_,
                            std::function<bool()> isLocked, Action localAction,
                            std::function<void(MenuViewElement&)> onClick) {
    parentButtonIndex = index;
    subTitle = subTitle_;
    _isLocked = std::move(isLocked);
    _localAction = std::move(localAction);
    _onClick = std::move(onClick);
    _isLockMenu = SideMenuBase::IsLockEntry(mainLabel);
    // Set both ways, so an element set up again for an ordinary entry hides the icon.
    if (auto* icon = _lockIcon.get()) icon->node().SetActive(_isLockMenu);
    ShowLockState();
    if (auto* button = _btnMain.get()) {
        // Capturing this relies on the button being a child of the element, as BuildTemplate()
        // makes it, so that the two go away together.
        button->SetOnClick([this] { OnClick(); });
        button->SetText(mainLabel);
        button->SetButtonEnable(isEnable, true, std::nullopt, true);
    }
}

void MenuViewElement::ShowLockState() {
    if (_isLockMenu) SideMenuBase::ShowLockState(_lockIcon.get(), _isLocked);
}

void MenuViewElement::OnClick() {
    if (_localAction) _localAction();
    ShowLockState(); // the action may just have toggled the lock
    // Last, because the menu's handler hides the open panel and may fill and open another; the
    // entry's own action has by then had its effect.
    if (_onClick) _onClick(*this);
}

void MenuViewElement::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollableElementBase::VisitReferences(v);
    v(_btnMain);
    v(_lockIcon);
}

// ---- SideMenuElementView ----

void SideMenuElementView::SetupController(const std::shared_ptr<IPoolableScrollElement>& controller) {
    // Null when the controller is of another type; the button then keeps what it showed before.
    // Otherwise this runs anew for each entry a pooled view takes on.
    _ctrl = std::dynamic_pointer_cast<SideMenuElementController>(controller);
    CommonButton* button = _button.get();
    if (!_ctrl || !button) return;
    const TwoLevelMenu::Lv2Param& e = *_ctrl->data;
    button->SetOnClick(e.btnAct);
    button->SetText(e.label);
    if (!e.labelFont.empty())
        if (auto* label = button->_textTMPro.get())
            if (auto font = QuorFont::instance().GetFont(e.labelFont).asset) label->font(font);
    button->SetButtonEnable(e.isEnable, true, std::nullopt, false);
    button->SetSelected(e.isSelect);
}

void SideMenuElementView::ApplySelected() {
    // Touches the selection mark alone and leaves text and action as bound. A view without a
    // controller has nothing to show and is passed over.
    if (CommonButton* button = _button.get())
        if (_ctrl) button->SetSelected(_ctrl->data->isSelect);
}

void SideMenuElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(_button);
}

} // namespace Quor
