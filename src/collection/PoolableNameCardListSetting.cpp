/*
 * Runs a grid of pooled cards whose selection and shown side live in the controllers of
 * elementList, not in the views. Changes are therefore sent to the controllers, which also reaches
 * cards that have no view at the moment. BuildTemplate makes the nodes and InitScrollView connects
 * the list to them. A tap comes in through TapEntry and passes OnClickCard before the owner hears
 * of it.
 */
#include "collection/PoolableNameCardListSetting.h"

#include "collection/CardListTemplates.h"
#include "core/TextDefines.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scrollbar.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/DateTimeScrollbar.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

void PoolableNameCardListSetting::InitScrollView() {
    PoolableScrollListView* view = _scrollView.get();
    PoolableNameCardThumbnailElementView* tmpl = _elementTemplate.get();
    // Does nothing until both the scroll view and the element template are set.
    if (!view || !tmpl) return;
    Engine::Handle<PoolableNameCardListSetting> self(this);
    view->Init(elementList, *tmpl, [self](ScrollableListViewBase& listView) {
        auto* grid = self.get();
        // The owner's callback is looked up at each call, so it can be set or replaced after this
        // method has run. The cast relies on the caller being the pooled view initialised here.
        if (grid && grid->_onUpdateRowsVisibility)
            grid->_onUpdateRowsVisibility(static_cast<PoolableScrollListView&>(listView));
    });
}

// Gives a handler that finds the grid through a handle, so a tap arriving after the grid is gone
// does nothing.
PoolableNameCardListSetting::OnClickThumb PoolableNameCardListSetting::TapEntry() {
    Engine::Handle<PoolableNameCardListSetting> self(this);
    return [self](Controller& tapped) {
        if (auto* grid = self.get()) grid->OnClickCard(tapped);
    };
}

void PoolableNameCardListSetting::OnClickCard(Controller& tapped) {
    if (_selectableMode) {
        if (!_isSingleSelect) {
            // With multiple selection a tap toggles its own card and leaves the others alone.
            tapped.SelectCard(!tapped.isSelecting, false);
        } else {
            // With single selection every controller is told its state: tapping the second of
            // three cards sends false, true, false. Tapping the selected card again keeps it
            // selected.
            for (const auto& controller : elementList) controller->SelectCard(controller.get() == &tapped, false);
        }
    }
    // Called last, so the owner sees the selection as the tap left it. Outside selectable mode
    // this is all a tap does.
    if (_onClickThumb) _onClickThumb(tapped);
}

void PoolableNameCardListSetting::SetSelectableMode(bool selectable, bool singleSelect, bool deleteMode) {
    _selectableMode = selectable;
    _isSingleSelect = singleSelect;
    isDeleteMode = deleteMode;
    for (const auto& controller : elementList) {
        controller->SetSelectableMode(selectable, false);
        // Leaving selectable mode also clears the selection. As the mode is already off on the
        // controller here, this call passes force as true, unlike the other SelectCard calls of
        // the grid. Entering the mode leaves the selection untouched.
        if (!selectable) controller->SelectCard(false, true);
    }
}

void PoolableNameCardListSetting::ReTileImmediate() {
    if (PoolableScrollListView* view = _scrollView.get()) view->ReTileImmediate();
}

void PoolableNameCardListSetting::SetContinuousLoadItemsEvent(std::function<void(PoolableScrollListView&)> onLoad) {
    if (PoolableScrollListView* view = _scrollView.get()) view->SetContinuousLoadItemsEvent(std::move(onLoad));
}

// Returns null without a scroll view, and also when the list has no element at index 0 or one of
// another view class.
PoolableNameCardThumbnailElementView* PoolableNameCardListSetting::FirstOrDefaultElement() const {
    PoolableScrollListView* view = _scrollView.get();
    if (!view) return nullptr;
    return dynamic_cast<PoolableNameCardThumbnailElementView*>(view->GetVerticalScrollbarLocateElement(0));
}

std::vector<PoolableNameCardThumbnailElementView*> PoolableNameCardListSetting::GetAllElementViews() const {
    std::vector<PoolableNameCardThumbnailElementView*> views;
    if (PoolableScrollListView* view = _scrollView.get())
        for (PoolableScrollElementViewBase* bound : view->GetAllView())
            if (auto* thumb = dynamic_cast<PoolableNameCardThumbnailElementView*>(bound)) views.push_back(thumb);
    return views;
}

void PoolableNameCardListSetting::SwapSide(bool isFront) {
    // Goes by index because the delay depends on the card's position. An empty entry is skipped
    // but still counts, so the cards after it keep their delay.
    for (int i = 0; i < elementList.Count(); ++i)
        if (const auto& controller = elementList[i]) controller->Swap(isFront, WaveDelay(i));
}

void PoolableNameCardListSetting::UnSelectAll() {
    for (const auto& controller : elementList)
        if (controller->selectableMode) controller->SelectCard(false, false);
}

void PoolableNameCardListSetting::ShowNoCardAlert(bool show) {
    if (Engine::Node* alert = _noCardAlert.get()) alert->SetActive(show);
}

void PoolableNameCardListSetting::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_scrollView);
    v(_elementTemplate);
    v(_noCardAlert);
}

namespace {

// Every card grid's date scrollbar on its right edge, clear of the thumbnails: a handle of fixed
// length and, while it is held, a balloon beside it with the date under it.
void AddDateScrollbar(Engine::Node& gridArea, Quor::PoolableScrollListView& view) {
    using ST = ScreenTemplates;
    constexpr float Width = 36, HandleLength = 120;
    Engine::UiBuilder bar = Engine::UiBuilder(gridArea).Child("DateScrollbar");
    bar.Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f});
    // Measured from the right edge of the grid area: the bar runs from 42 to 6 inside it, which
    // gives the width of 36, and stays 8 clear at the top and the bottom.
    bar.rect().offsetMin({-Width - 6, 8});
    bar.rect().offsetMax({-6, -8});
    ST::Fill(bar.node(), {0, 0, 0, 0.08f});
    auto& group = bar.Add<Engine::CanvasGroup>();
    group.alpha(0); // shown while the list moves
    Engine::UiBuilder sliding = bar.Child("SlidingArea");
    sliding.Stretch();
    Engine::UiBuilder handle = sliding.Child("Handle");
    handle.Anchors({0, 0}, {1, 1}).Size(0, 0);
    // Neither the handle nor the balloon takes touches, which leaves them to the bar's own fill
    // behind.
    ST::Fill(handle.node(), ST::HeaderBar).raycastTarget(false);
    Engine::UiBuilder balloon = handle.Child("DateBalloon");
    // As a child of the handle the balloon moves with it. Its right middle is pinned 14 to the
    // left of the handle's left edge, so it extends over the grid and not past the screen side of
    // the bar.
    balloon.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({1, 0.5f}).Pos(-14, 0).Size(250, 72);
    ST::Fill(balloon.node(), ST::HeaderBar).raycastTarget(false);
    Engine::TextLabel& date = ST::Label(balloon.node(), "Label", "", 36, Engine::Color::white());
    // Sets the handle's length; draws nothing.
    Engine::UiBuilder length = bar.Child("HandleLength");
    length.Anchors({0, 0.5f}, {0, 0.5f}).Size(Width, HandleLength);
    auto& scrollbar = bar.Add<Engine::Scrollbar>();
    scrollbar.direction(Engine::ScrollbarDirection::BottomToTop);
    scrollbar.handleRect(&handle.rect());
    auto& dates = bar.Add<Quor::DateTimeScrollbar>();
    dates._canvasGroup = &group;
    dates._dateTimeObj = &balloon.node();
    dates._dateTimeLbl = &date;
    dates._defaultRect = &length.rect();
    dates._slidingAreaRect = &sliding.rect();
    view._scrollbarVisibleOnlyWhenScrolling = true;
    if (auto* scroll = view._scrollRect.get()) scroll->verticalScrollbar(&scrollbar);
}

} // namespace

// The kind of card is chosen by buildElement, which must put its view on the node it receives. The
// list stays empty until InitScrollView is called.
PoolableNameCardListSetting& PoolableNameCardListSetting::BuildTemplate(
    Engine::Node& root, Engine::Vector2 size,
    const std::function<PoolableNameCardThumbnailElementView&(Engine::Node&)>& buildElement) {
    auto& view = CardListTemplates::ScrollArea<PoolableScrollListView>(Engine::UiBuilder(root), size);
    auto& grid = root.AddComponent<PoolableNameCardListSetting>();
    grid._scrollView.Reset(&view);
    AddDateScrollbar(view.node(), view);
    Engine::UiBuilder alert = Engine::UiBuilder(root).Child("NoCardAlert");
    alert.Stretch();
    ScreenTemplates::Label(alert.node(), "Label", TextDefines::DesignGallery::NoCardFilterText(), 40,
                           ScreenTemplates::Negative);
    // Starts hidden; ShowNoCardAlert switches it.
    alert.Active(false);
    grid._noCardAlert.Reset(&alert.node());
    Engine::Node& elementNode = Engine::Node::Create("ElementTemplate", &root);
    grid._elementTemplate.Reset(&buildElement(elementNode));
    // The template node stays under root as the model that InitScrollView passes to the scroll
    // view. It is inactive so that it does not appear as a card itself.
    elementNode.SetActive(false);
    return grid;
}

} // namespace Quor
