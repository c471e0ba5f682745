/*
 * Runs a paged card detail screen whose shared buttons act on the page the pager stands on.
 * BuildDetailLayout creates the widgets and stores them in the page's handles, Init then ties them
 * to handlers, and ReInitData fills the element list the pager shows. A click goes from button to
 * handler to CurrentController, which turns the pager's index into a controller, or null outside
 * the list, so that a click with no cards does nothing. The favourite state is kept here as one
 * flag, while paging, deletion and profile are left to the subclass.
 */
#include "collection/NameCardDetailSceneBase.h"

#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/PagerScrollRect.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

namespace {
constexpr Engine::Vector2 PageSize{1500, 700};
}

void NameCardDetailSceneBase::Init() {
    PageScene::Init();
    SetupSortAndFilter();
    // The callbacks below keep this handle instead of a bare pointer and look it up at each call,
    // so a click or page change that comes after the scene is gone finds null and is dropped.
    Engine::Handle<NameCardDetailSceneBase> self(this);
    if (auto* pager = _pagerView.get()) {
        pager->SetOnChangePageCallback([self](int page) {
            if (auto* detail = self.get()) detail->OnChangePage(page);
        });
        // Needs both handles: without a template the pager still reports page changes but is given
        // no elements.
        if (auto* element = _elementViewTemplate.get()) pager->Init(_elementList, *element);
    }
    // Handlers are pointers to members, so for the virtual ones the subclass's override runs
    // although the base's name is bound. A button missing from the template is skipped.
    auto bind = [&](const Engine::Handle<CommonButton>& button, void (NameCardDetailSceneBase::*handler)()) {
        if (CommonButton* b = button.get())
            b->SetOnClick([self, handler] {
                if (auto* detail = self.get()) (detail->*handler)();
            });
    };
    bind(_previewBtn, &NameCardDetailSceneBase::OnClickPreview);
    bind(_deleteBtn, &NameCardDetailSceneBase::OnClickDelete);
    bind(_swapBtn, &NameCardDetailSceneBase::OnClickSwap);
    bind(_settingSwapBtn, &NameCardDetailSceneBase::OnClickSettingSwap);
    bind(_profileBtn, &NameCardDetailSceneBase::OnClickProfile);
    bind(_favBtn, &NameCardDetailSceneBase::OnClickFavorite);
}

void NameCardDetailSceneBase::SceneStart() {
    PageScene::SceneStart();
    if (auto* pager = _pagerView.get()) pager->ReTileImmediate();
}

// Without a pager this gives 0, which looks like a page even when the list is empty. Use ValidPage
// before indexing the list.
int NameCardDetailSceneBase::currentPageIndex() {
    auto* pager = _pagerView.get();
    return pager ? pager->pageIndex() : 0;
}

std::optional<int> NameCardDetailSceneBase::ValidPage() {
    const int index = currentPageIndex();
    // With three cards, 0 to 2 pass while -1 and 3 give none. With no cards even 0 is refused, as
    // 0 >= 0.
    if (index < 0 || index >= _elementList.Count()) return std::nullopt;
    return index;
}

// The list's controllers own the object returned here. ReInitData replaces them, so don't keep the
// pointer across a rebuild.
NameCardDetailSceneBase::Controller* NameCardDetailSceneBase::CurrentController() {
    const auto index = ValidPage();
    return index ? _elementList[*index].get() : nullptr;
}

// For a one-sided card, or no card, the default side button disappears while the flip button stays
// visible but disabled.
void NameCardDetailSceneBase::SetupHasBothSideItem() {
    Controller* ctrl = CurrentController();
    const bool both = ctrl && ctrl->hasBothSides;
    if (CommonButton* button = _settingSwapBtn.get()) button->node().SetActive(both);
    if (CommonButton* button = _swapBtn.get()) button->SetButtonEnable(both);
}

// Sets the label, its box, the button tint and the flag together. The flag is what the next click
// inverts, so changing one without the others would make the click disagree with the display.
void NameCardDetailSceneBase::SetupFavoriteStatus(bool isFav) {
    if (auto* label = _favText.get()) label->text(isFav ? TextDefines::Common::on() : TextDefines::Common::off());
    const Engine::Color color = isFav ? Quor::QuorColor::common().pink : Quor::QuorColor::common().gray;
    if (auto* base = _favTextBase.get()) base->color(color);
    if (CommonButton* button = _favBtn.get()) button->imageColor(color);
    _isFavorite = isFav;
}

// The hook a click goes through. The base just updates the display; an override can do more, while
// SetupFavoriteStatus remains the way to show a state without that extra work.
void NameCardDetailSceneBase::ChangeFavoriteStatus(bool isFav) { SetupFavoriteStatus(isFav); }

void NameCardDetailSceneBase::OnClickFavorite() { ChangeFavoriteStatus(!_isFavorite); }

void NameCardDetailSceneBase::OnClickPreview() {
    if (Controller* ctrl = CurrentController()) ctrl->ShowFrontPreview();
}

void NameCardDetailSceneBase::OnClickSwap() {
    if (Controller* ctrl = CurrentController()) ctrl->Swap();
}

void NameCardDetailSceneBase::OnClickSettingSwap() {
    if (Controller* ctrl = CurrentController()) ctrl->ChangeSide();
}

// Reached through the callback ReInitData gives each controller, so the pager follows the card the
// preview has moved to. The index is passed on without a range check.
void NameCardDetailSceneBase::OnPreviewChangedIndex(int index) {
    if (auto* pager = _pagerView.get()) pager->GoToPage(index, false);
}

std::string NameCardDetailSceneBase::FormatDate(const Quor::DateTime& date) {
    return Quor::Core::StringFormat::Format(DATE_FMT, date);
}

Quor::PoolablePagerView& NameCardDetailSceneBase::BuildPager(Engine::Node& area, Engine::Vector2 pageSize, float x,
                                                             float y) {
    // One page per card, the viewport a page wide.
    Engine::UiBuilder pagerArea = Engine::UiBuilder(area).Child("Pager");
    pagerArea.Pivot({0, 1}).Pos(x, y).Size(pageSize.x, pageSize.y);
    // Alpha 0 keeps this image unseen; it is there as a graphic for pointer input over the pager's
    // area.
    pagerArea.Add<Engine::Image>().color({1, 1, 1, 0});
    Engine::UiBuilder content = pagerArea.Child("Content");
    // Anchored and pivoted at the top left, so a wider content extends to the right and the first
    // page stays in place.
    content.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(pageSize.x, pageSize.y);
    auto& scroll = pagerArea.Add<Quor::PagerScrollRect>();
    scroll.content(&content.rect());
    scroll.vertical(false);
    // No inertia and clamped movement: the content neither glides on after a drag nor leaves its
    // ends, which suits stopping on whole pages.
    scroll.inertia(false);
    scroll.movementType(Engine::MovementType::Clamped);
    scroll._itemPerPage = 1;
    auto& pager = pagerArea.Add<Quor::PoolablePagerView>();
    pager._scrollRect = &scroll;
    Engine::Handle<Quor::PoolablePagerView> handle(pager);
    scroll.onValueChanged.AddListener([handle](Engine::Vector2 v) {
        if (auto* p = handle.get()) p->OnScrollRectValueChanged(v);
    });
    return pager;
}

void NameCardDetailSceneBase::BuildDetailLayout(Engine::Node& root, NameCardDetailSceneBase& page) {
    using ST = ScreenTemplates;
    Engine::Node& area = ST::PageLayout(root);
    // The pager's corner is at x = -1500 / 2 - 150 = -900 and y = 700 / 2 + 30 = 380, so a page
    // ends at x = 600, left of the button column at 770.
    page._pagerView.Reset(&BuildPager(area, PageSize, -PageSize.x / 2 - 150, PageSize.y / 2 + 30));
    Engine::Node& elementNode = Engine::Node::Create("ElementTemplate", &area);
    page._elementViewTemplate.Reset(&Quor::PoolableNameCardDetailElementView::BuildTemplate(elementNode, PageSize));
    // The template is a model for the page views and must not show up itself as an extra card.
    elementNode.SetActive(false);

    int row = 0;
    // Each call takes the next row, so the order of the calls is the order on screen: favourite is
    // row 0 at y = 370, preview row 1 at 286, delete row 5 at -50. Inserting a call moves the
    // later buttons down.
    auto add = [&](const char* name, const std::string& text, Engine::Handle<CommonButton>& button) {
        button.Reset(&ColumnButton(area, name, text, row++));
    };
    add("FavButton", "お気に入り", page._favBtn);
    // The label keeps the button's left part, the ON/OFF box its right end: neither covers the other.
    constexpr float FavBoxWidth = 72, FavBoxInset = 8;
    // Looked up before FavText gets a label of its own, so the search can find just the button's
    // caption. In a 300 wide button the caption runs from 8 to 212 and the box from 220 to 292.
    if (auto* label = page._favBtn->node().GetComponentInChildren<Engine::TextLabel>(true)) {
        label->fontSize(36);
        Engine::UiBuilder(label->node()).Stretch(FavBoxInset, 0, FavBoxWidth + 2 * FavBoxInset, 0);
    }
    Engine::UiBuilder fav = Engine::UiBuilder(page._favBtn->node()).Child("FavText");
    fav.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-FavBoxInset, 0).Size(FavBoxWidth, 50);
    page._favTextBase.Reset(&ST::Fill(fav.node(), Quor::QuorColor::common().gray));
    page._favText.Reset(&ST::Label(fav.node(), "Label", "", 28, Engine::Color::white()));
    add("PreviewButton", "拡大", page._previewBtn);
    add("SwapButton", "裏返す", page._swapBtn);
    add("SettingSwapButton", "表面に設定", page._settingSwapBtn);
    add("ProfileButton", "プロフィール", page._profileBtn);
    add("DeleteButton", TextDefines::Common::delete_(), page._deleteBtn);
}

CommonButton& NameCardDetailSceneBase::ColumnButton(Engine::Node& area, const char* name, const std::string& text,
                                                    int row) {
    const Engine::Vector2 at = ColumnPosition(row);
    return ScreenTemplates::Button(area, name, text, ScreenTemplates::Negative, at.x, at.y, ColumnButtonSize.x,
                                   ColumnButtonSize.y);
}

void NameCardDetailSceneBase::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_previewBtn);
    v(_profileBtn);
    v(_swapBtn);
    v(_settingSwapBtn);
    v(_deleteBtn);
    v(_favBtn);
    v(_favText);
    v(_favTextBase);
    v(_pagerView);
    v(_elementViewTemplate);
}
