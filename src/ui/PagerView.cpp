/*
 * Adapts two kinds of list view to paging by forwarding page calls to a pager found on the list's
 * scroll rect. The public calls go through pager(), which looks the pager up once and caches it;
 * with another kind of scroll rect they have no pager to act on and the page index reads 0. List
 * notifications reach the base view first and then OnChangeElementNumber(), which passes the count
 * on. Both classes follow this path, but the pooled one also refreshes row visibility after a page
 * jump.
 */
#include "ui/PagerView.h"

namespace Quor {

namespace {
// The outcome is cached even when the cast yields null, so the first call has to come once the
// scroll rect exists. The loop mode is applied only at that first lookup.
PagerScrollRect* TakePager(Engine::ScrollRect* sr, Engine::Handle<PagerScrollRect>& psr, bool& looked, bool loop) {
    if (!looked) {
        looked = true;
        psr = dynamic_cast<PagerScrollRect*>(sr);
        if (auto* p = psr.get()) p->SetInteractableScrollLoop(loop);
    }
    return psr.get();
}
} // namespace

// ---- PagerView ----

PagerScrollRect* PagerView::pager() { return TakePager(scrollRect(), _psr, _psrLooked, false); }

void PagerView::OnCreate() {
    ScrollableListView::OnCreate();
    _direction = ScrollListDirection::Horizontal;
    _alignment = AlignmentOption::Left;
}

int PagerView::pageIndex() {
    PagerScrollRect* p = pager();
    return p ? p->currentPageIndex() : 0;
}

void PagerView::SetOnChangePageCallback(std::function<void(int)> onChangePage) {
    if (auto* p = pager()) p->SetOnChangePageCallback(std::move(onChangePage));
}

void PagerView::GoToPage(int pIndex, bool immediate) {
    if (auto* p = pager()) p->GoToPage(pIndex, immediate);
}

void PagerView::SetInteractable(bool isInteractable) {
    // With the auto-lock on, the item count decides, and a manual setting is dropped here.
    if (!_scrollAutoLock)
        if (auto* p = pager()) p->SetInteractable(isInteractable);
}

void PagerView::OnChangeElementNumber() {
    PagerScrollRect* p = pager();
    if (!p) return;
    p->SetItemNumber(Count());
    // Zero or one page locks the pager; two or more unlock it.
    if (_scrollAutoLock) p->SetInteractable(Count() > 1);
}

void PagerView::OnElementsAdded(const Elements& addedElements) {
    ScrollableListView::OnElementsAdded(addedElements);
    OnChangeElementNumber();
}
void PagerView::OnElementsRemoved(const Elements& removedElements) {
    ScrollableListView::OnElementsRemoved(removedElements);
    OnChangeElementNumber();
}
void PagerView::OnElementsChanged() {
    ScrollableListView::OnElementsChanged();
    OnChangeElementNumber();
}

void PagerView::ReTileImmediate() {
    // Read before the base re-tiles, so that a scroll reset during the re-tiling cannot lose the
    // page.
    const int page = pageIndex();
    ScrollableListView::ReTileImmediate();
    GoToPage(page, true);
}

// ---- PoolablePagerView ----

PagerScrollRect* PoolablePagerView::pager() { return TakePager(scrollRect(), _psr, _psrLooked, _isScrollInteractable); }

void PoolablePagerView::OnCreate() {
    PoolableScrollListView::OnCreate();
    _direction = ScrollListDirection::Horizontal;
    _alignment = AlignmentOption::Left;
}

int PoolablePagerView::pageIndex() {
    PagerScrollRect* p = pager();
    return p ? p->currentPageIndex() : 0;
}

void PoolablePagerView::SetOnChangePageCallback(std::function<void(int)> onChangePage) {
    if (auto* p = pager()) p->SetOnChangePageCallback(std::move(onChangePage));
}

void PoolablePagerView::GoToPage(int pIndex, bool immediate) {
    PagerScrollRect* p = pager();
    if (!p) return;
    p->GoToPage(pIndex, immediate);
    StartTask(CoUpdateVisibilityAfterPageChange());
}

Engine::Routine PoolablePagerView::CoUpdateVisibilityAfterPageChange() {
    for (;;) {
        // Read again on each resume, because the pager can go away while the task is suspended.
        // The cached handle is enough, as GoToPage() has already done the lookup.
        PagerScrollRect* p = _psr.get();
        if (!p) co_return;
        if (!p->isDrag() || !p->isFinishScroll()) break;
        co_yield nullptr;
    }
    UpdateRowsVisibility();
}

void PoolablePagerView::SetInteractable(bool isInteractable) {
    if (!_scrollAutoLock)
        if (auto* p = pager()) p->SetInteractable(isInteractable);
}

void PoolablePagerView::OnChangeElementNumber() {
    PagerScrollRect* p = pager();
    if (!p) return;
    p->SetItemNumber(Count());
    if (_scrollAutoLock) p->SetInteractable(Count() > 1);
}

void PoolablePagerView::OnElementsAdded(std::size_t addedCount) {
    PoolableScrollListView::OnElementsAdded(addedCount);
    OnChangeElementNumber();
}
void PoolablePagerView::OnElementsAddedRange(std::size_t addedCount) {
    PoolableScrollListView::OnElementsAddedRange(addedCount);
    OnChangeElementNumber();
}
void PoolablePagerView::OnElementsRemoved() {
    PoolableScrollListView::OnElementsRemoved();
    OnChangeElementNumber();
}
void PoolablePagerView::OnElementsChanged() {
    PoolableScrollListView::OnElementsChanged();
    OnChangeElementNumber();
}

void PoolablePagerView::ReTileImmediate() {
    // The base re-tiling aligns the content and assigns views for that position, so the page is
    // saved first; GoToPage() then restores it and starts another visibility update.
    const int page = pageIndex();
    PoolableScrollListView::ReTileImmediate();
    GoToPage(page, true);
}

} // namespace Quor
