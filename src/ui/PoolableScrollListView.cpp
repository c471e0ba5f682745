/*
 * Lays out each entry of a bound list as a slot in a row, while only a limited number of slots
 * hold a pooled view. BindList() copies the entries, Add() turns them into rows, and
 * UpdateRowsVisibility() moves views from slots that left the scroll window to those that entered
 * it. Appended entries extend the rows; other list changes rebuild them. While _walking is
 * non-zero a change only sets _pendingRebuild, and the outermost walk rebuilds at its end.
 * SetupViewFactory() has to run before BindList(), since views are obtained from its pool.
 */
#include "ui/PoolableScrollListView.h"

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace Quor {

using Engine::RectTransform;
using Engine::Vector2;

// ---- element views ----

RectTransform& PoolableScrollElementViewBase::viewRectTransform() const {
    // An assigned rect takes precedence; with an empty handle the component's own rect is used.
    if (RectTransform* rt = _rectTransform.get()) return *rt;
    return rectTransform();
}
float PoolableScrollElementViewBase::viewWidth() { return viewRectTransform().sizeDelta().x; }
float PoolableScrollElementViewBase::viewHeight() { return viewRectTransform().sizeDelta().y; }

void PoolableScrollElementViewBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_rectTransform);
}

RectTransform* PoolableScrollPagerElementViewBase::viewPort() {
    // The search starts at the parent, so a ScrollRect on the view's own node is not considered.
    // Only a hit is cached: a view without a suitable parent yet is looked up again on the next
    // call.
    if (!_viewPort)
        if (Engine::Node* parent = node().parent())
            if (auto* sr = parent->GetComponentInParent<Engine::ScrollRect>(true)) _viewPort = &sr->viewRect();
    return _viewPort.get();
}

// A pager element is as wide as the viewport. Asking for the width also resizes the view when the
// two differ, so this getter has a side effect; without a viewport it falls back to the view's own
// size.
float PoolableScrollPagerElementViewBase::viewWidth() {
    RectTransform* vp = viewPort();
    if (!vp) return PoolableScrollElementViewBase::viewWidth();
    const Engine::Rect r = vp->rect();
    RectTransform& own = viewRectTransform();
    if (std::abs(own.rect().width - r.width) > std::numeric_limits<float>::denorm_min())
        own.sizeDelta({r.width, r.height});
    return r.width;
}

float PoolableScrollPagerElementViewBase::viewHeight() {
    RectTransform* vp = viewPort();
    if (!vp) return PoolableScrollElementViewBase::viewHeight();
    const Engine::Rect r = vp->rect();
    // Height is compared separately because viewWidth() skips its write when only the height has
    // changed.
    RectTransform& own = viewRectTransform();
    if (std::abs(own.rect().height - r.height) > std::numeric_limits<float>::denorm_min())
        own.sizeDelta({r.width, r.height});
    return r.height;
}

// ---- rows ----

bool PoolableScrollListView::Row::showing() const {
    return std::any_of(_slots.begin(), _slots.end(), [](const Slot& s) { return s.isShowing(); });
}

// Counts the slots holding a view. Add() subtracts this from its budget, and VerticalPass() uses
// it to tell whether a row is held.
int PoolableScrollListView::Row::hasViewSlotCount() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.view != nullptr; }));
}

void PoolableScrollListView::Row::Tile() {
    // Restarting from zero lets Tile() run repeatedly on the same row. With left padding 10 and
    // three slots 100 wide, leftPosX becomes 10, 110 and 210. Slots without a view get their
    // position too, because HorizontalPass() tests it to decide who needs one.
    _width = 0;
    for (Slot& slot : _slots) {
        slot.leftPosX = _contentPadding.left() + _width;
        _width += slot.size.x;
        if (slot.isShowing()) {
            RectTransform& rt = slot.view->viewRectTransform();
            rt.anchorMin({0, 1});
            rt.anchorMax({0, 1});
            // The anchor is the top left corner, so x grows to the right and y falls downwards;
            // the position is the middle of the slot.
            rt.anchoredPosition({slot.leftPosX + slot.size.x * 0.5f, _topPosY - _height * 0.5f});
        }
    }
    _width += _contentPadding.left() + _contentPadding.right();
}

// ---- binding ----

PoolableScrollListView::~PoolableScrollListView() = default;

void PoolableScrollListView::OnDestroyed() {
    // Unbinding comes first, so that a list outliving this view does not notify it during
    // teardown.
    UnbindList();
    ScrollableListViewBase::OnDestroyed();
}

void PoolableScrollListView::SetupViewFactory(PoolableScrollElementViewBase& elementTemplate) {
    // A repeated Init releases the views of the earlier binding first.
    ClearRows();
    ReturnAllElementToPool();
    if (_objectPool) _objectPool->Clear();
    RectTransform* parent = content();
    _objectPool = std::make_unique<SceneObjectPool<PoolableScrollElementViewBase>>(parent ? &parent->node() : nullptr,
                                                                                   &elementTemplate.node(), 0);
    _objectPool->Init();
    // The template's size is a first estimate; Add() and ReTileImmediate() replace it once a live
    // view measures differently.
    const Engine::Rect r = elementTemplate.viewRectTransform().rect();
    _elementViewSize = {r.width, r.height};
    _elementCountForEachRow = elementTemplate.elementCountForEachRow();
}

void PoolableScrollListView::UnbindList() {
    // With copyEntries empty, CopyEntries() leaves the last copied entries as they are.
    _bound.subscriptions.clear();
    _bound.copyEntries = nullptr;
}

void PoolableScrollListView::BindList(BoundList bound) {
    UnbindList();
    _bound = std::move(bound);
    // The budget and the entries have to be ready before Add() uses them. ClearRows() forgets
    // slots without returning their views, so SetupViewFactory(), which does return them, has to
    // precede a new binding too.
    ComputeViewBudget();
    CopyEntries();
    ClearRows();
    Add(0, true);
}

void PoolableScrollListView::CopyEntries() {
    if (_bound.copyEntries) _bound.copyEntries(_elementCollection);
}

void PoolableScrollListView::ComputeViewBudget() {
    int budget = 0;
    if (_scrollRect) {
        if (_direction == ScrollListDirection::Vertical) {
            const float h = _elementViewSize.y;
            // The extra row covers a window that cuts through a row at both ends. For a height of
            // 500, elements 120 high and 3 per row: ceil(4.17) + 1 = 6 rows, so 18 views.
            if (h > 0) budget = _elementCountForEachRow * (static_cast<int>(std::ceil(ShownHeight() / h)) + 1);
        } else {
            const float w = _elementViewSize.x;
            if (w > 0) budget = static_cast<int>(std::ceil(ShownWidth() / w)) + 1;
        }
    }
    // Without a scroll rect, or with an element of no size, the default applies.
    _maxElementViewNum = budget > 0 ? budget : DefaultMaxElementViewNum;
}

// ---- layout ----

void PoolableScrollListView::Add(std::size_t from, bool align) {
    // Appends a slot for each entry starting at `from`, filling the last row before opening
    // another. Entries beyond the view budget still get a slot, so the content has its full size;
    // a visibility pass can give them a view later.
    RectTransform* contentRect = content();
    if (!contentRect) return;
    ++_walking;
    // Views already held count against the budget: with 18 allowed and 12 held, the first 6 of 10
    // new entries get a view at once.
    int budgetLeft = _maxElementViewNum;
    for (const Row& row : _rows) budgetLeft -= row.hasViewSlotCount();
    Row* current = _rows.empty() ? nullptr : &_rows.back();
    for (std::size_t i = from; i < _elementCollection.size(); ++i) {
        PoolableScrollElementViewBase* view = nullptr;
        if (budgetLeft > 0) {
            view = ObtainElement(_elementCollection[i]);
            // Parenting comes before measuring, because a pager element finds its viewport through
            // its parent.
            if (view->node().parent() != &contentRect->node()) view->node().SetParent(&contentRect->node(), false);
            const float w = view->viewWidth(), h = view->viewHeight();
            // The measured size becomes the shared element size, and the slot created below
            // already uses it.
            if (Differs(w, _elementViewSize.x) || Differs(h, _elementViewSize.y)) _elementViewSize = {w, h};
        }
        if (!current || !current->CanContainMoreElement()) {
            float left = _contentPadding.left(), top = -_contentPadding.top();
            if (current) {
                // Tile() settles the finished row's width before the next row takes its origin
                // from it.
                current->Tile();
                if (_direction == ScrollListDirection::Vertical)
                    top = current->bottomPosY();
                else
                    left = current->rightPosX();
            }
            _rows.emplace_back(_elementCountForEachRow, left, top, _contentPadding);
            current = &_rows.back();
        }
        current->Add(Row::Slot{view, _elementViewSize, 0});
        if (view) NoteHeldRow(static_cast<int>(_rows.size()) - 1);
        --budgetLeft;
    }
    if (current) current->Tile();
    contentRect->sizeDelta(CalculateContentSize());
    if (align) Align();
    --_walking;
    // Setting up a view can change the list. Only the outermost walk may rebuild, since a nested
    // one would clear rows still being iterated. The early return skips a visibility pass that the
    // rebuild makes itself.
    if (!_walking && _pendingRebuild) {
        _pendingRebuild = false;
        CopyEntries();
        Rebuild();
        return;
    }
    UpdateRowsVisibility();
    // New entries have been laid out, so scrolling may ask for more again.
    _lockCheckContinuousLoad = false;
}

Vector2 PoolableScrollListView::CalculateContentSize() const {
    if (_rows.empty()) return {0, 0};
    // A vertical list counts full rows even if the only row is partly filled. Seven 100 by 50
    // elements, 3 per row, with padding 10 on each side, give 3 rows and a content of 320 by 170.
    const int n = _direction == ScrollListDirection::Vertical ? _elementCountForEachRow : _rows.front().count();
    const float width = _elementViewSize.x * static_cast<float>(n) + _contentPadding.right() + _contentPadding.left();
    const float height =
        _contentPadding.top() + _elementViewSize.y * static_cast<float>(_rows.size()) + _contentPadding.bottom();
    return {width, height};
}

void PoolableScrollListView::ClearRows() {
    // _heldRows stores indexes into _rows, so both are emptied together; a stale index would make
    // VerticalPass() read past the end.
    _rows.clear();
    _heldRows.clear();
}

void PoolableScrollListView::NoteHeldRow(int rowIndex) {
    // Keeps the indexes ascending and free of duplicates, provided rows are noted in order: a row
    // with three views is noted three times but stored once.
    if (_heldRows.empty() || _heldRows.back() < rowIndex) _heldRows.push_back(rowIndex);
}

void PoolableScrollListView::Rebuild() {
    // Expects freshly copied entries. Slots are dropped before their views go back to the pool, so
    // no slot points at a returned view, and Add() can then reuse those views.
    ClearRows();
    ReturnAllElementToPool();
    Add(0, true);
    CheckScrollAvalible();
}

// A change that arrives while rows are walked waits for the walk to end.
bool PoolableScrollListView::DeferWhileWalking() {
    // On true the caller has to return without touching the rows. Several changes during one walk
    // end in a single rebuild.
    if (!_walking) return false;
    _pendingRebuild = true;
    return true;
}

void PoolableScrollListView::OnElementsAdded(std::size_t addedCount) { AppendAdded(addedCount); }

void PoolableScrollListView::AppendAdded(std::size_t addedCount) {
    if (DeferWhileWalking()) return;
    const std::size_t before = _elementCollection.size();
    CopyEntries();
    // The new entries are the tail of the fresh copy: 20 entries plus 5 added make 25, so layout
    // starts at 20 and existing rows keep their views.
    const std::size_t from = _elementCollection.size() >= addedCount ? _elementCollection.size() - addedCount : before;
    // Only a list that had no rows is aligned; appending to a filled one leaves the scroll
    // position alone.
    Add(from, _rows.empty());
    CheckScrollAvalible();
}

void PoolableScrollListView::OnElementsAddedRange(std::size_t addedCount) { AppendAdded(addedCount); }

void PoolableScrollListView::OnElementsRemoved() { RebuildFromList(); }

void PoolableScrollListView::OnElementsChanged() { RebuildFromList(); }

void PoolableScrollListView::RebuildFromList() {
    // Removing or reordering entries shifts the indexes that slots stand for, so the rows are made
    // anew instead of patched.
    if (DeferWhileWalking()) return;
    CopyEntries();
    Rebuild();
}

void PoolableScrollListView::ReTileImmediate() {
    ComputeViewBudget();
    ResetTilingStatus();
    // Unlike Rebuild(), this keeps rows and their views. The first showing view is measured and
    // its size is given to every slot, including those without a view.
    if (!_showingElementViewList.empty()) {
        PoolableScrollElementViewBase* first = _showingElementViewList.front();
        const float w = first->viewWidth(), h = first->viewHeight();
        if (Differs(w, _elementViewSize.x) || Differs(h, _elementViewSize.y)) _elementViewSize = {w, h};
    }
    for (Row& row : _rows) {
        for (Row::Slot& slot : row.slots()) slot.size = _elementViewSize;
        row.Tile();
    }
    if (RectTransform* c = content()) c->sizeDelta(CalculateContentSize());
    Align();
    UpdateRowsVisibility();
    CheckScrollAvalible();
}

// ---- visibility ----

void PoolableScrollListView::UpdateRowsVisibility() {
    // With no rows there is nothing to place, but the callback below still runs.
    if (!_rows.empty() && content()) {
        ++_walking;
        if (_direction == ScrollListDirection::Vertical)
            VerticalPass();
        else
            HorizontalPass();
        --_walking;
        if (!_walking && _pendingRebuild) {
            // The rebuild runs its own pass and raises the callback.
            _pendingRebuild = false;
            CopyEntries();
            Rebuild();
            return;
        }
    }
    if (!_onUpdateRowsVisibility) return;
    // A callback that changes the list (expired entries dropped) rebuilds once it has returned.
    ++_walking;
    _onUpdateRowsVisibility(*this);
    --_walking;
    if (!_walking && _pendingRebuild) {
        _pendingRebuild = false;
        CopyEntries();
        Rebuild();
    }
}

void PoolableScrollListView::VerticalPass() {
    // Positions fall downwards. With rows 100 high from 0, a window top of -250 and a height of
    // 300, rows 0 and 1 end above the window and row 6 starts below -550, so rows 2 to 5 are in
    // it. A row that just touches an edge counts as inside.
    const float top = WindowTop();
    const float bottom = top - ShownHeight();
    // Rows run downwards, so the rows in the window are one run of them; rows outside it that
    // hold no view have nothing to release or place and are not walked.
    const auto first =
        std::partition_point(_rows.begin(), _rows.end(), [top](const Row& row) { return row.bottomPosY() > top; });
    const auto last =
        std::partition_point(first, _rows.end(), [bottom](const Row& row) { return row.topPosY() >= bottom; });
    const int from = static_cast<int>(first - _rows.begin()), to = static_cast<int>(last - _rows.begin());
    // Rows leaving the window release their views, in row order, before entering rows bind, so
    // the views just released serve the entering rows.
    _stillHeld.clear();
    for (int r : _heldRows) {
        if (r >= from && r < to) continue;
        Row& row = _rows[static_cast<std::size_t>(r)];
        auto& slots = row.slots();
        for (std::size_t s = 0; s < slots.size(); ++s) SetSlotVisibility(slots[s], static_cast<int>(s), r, false);
        row.Tile();
    }
    for (int r = from; r < to; ++r) {
        Row& row = _rows[static_cast<std::size_t>(r)];
        auto& slots = row.slots();
        for (std::size_t s = 0; s < slots.size(); ++s) SetSlotVisibility(slots[s], static_cast<int>(s), r, true);
        row.Tile();
        // A row left without views because the cap was reached is not held. Rows are added in
        // ascending order, which keeps the list sorted for NoteHeldRow().
        if (row.hasViewSlotCount() > 0) _stillHeld.push_back(r);
    }
    _heldRows.swap(_stillHeld);
}

void PoolableScrollListView::HorizontalPass() {
    const float left = WindowLeft();
    const float right = left + ShownWidth();
    // Entering slots are only collected at first and bound after the loop, so slots leaving on the
    // right free their views before the cap is tested. A window from 150 to 450 over slots 100
    // wide starting at 0 selects slots 1 to 4.
    _visibilityIndexs.clear();
    Row& row = _rows.front();
    auto& slots = row.slots();
    for (std::size_t s = 0; s < slots.size(); ++s) {
        Row::Slot& slot = slots[s];
        if (slot.leftPosX <= right && slot.leftPosX + slot.size.x >= left)
            _visibilityIndexs.push_back(static_cast<int>(s));
        else
            SetSlotVisibility(slot, static_cast<int>(s), 0, false);
    }
    for (int s : _visibilityIndexs) SetSlotVisibility(slots[static_cast<std::size_t>(s)], s, 0, true);
    row.Tile();
}

void PoolableScrollListView::SetSlotVisibility(Row::Slot& slot, int slotIndex, int rowIndex, bool visible) {
    if (visible) {
        // A slot that has a view keeps it, without a new set-up. At the cap the slot stays empty
        // until a later pass.
        if (slot.view || static_cast<int>(_showingElementViewList.size()) >= _maxElementViewNum) return;
        // Rows before the last are full, so the first row's count serves for them all: row 3, slot
        // 1 with 4 per row is entry 13.
        const int index = rowIndex == 0 ? slotIndex : slotIndex + rowIndex * _rows.front().count();
        if (index < Count()) slot.view = ObtainElement(_elementCollection[static_cast<std::size_t>(index)]);
    } else if (slot.view) {
        ReturnElementToPool(slot.view);
        slot.view = nullptr;
    }
}

PoolableScrollElementViewBase* PoolableScrollListView::ObtainElement(const ElementPtr& controller) {
    PoolableScrollElementViewBase* view = _objectPool->Obtain();
    // Held by value: the view's set-up may change the list and with it _elementCollection.
    const ElementPtr ctrl = controller;
    _showingElementViewList.push_back(view);
    view->SetupController(ctrl);
    view->RegisterEvents();
    return view;
}

void PoolableScrollListView::ReturnElementToPool(PoolableScrollElementViewBase* view) {
    // Clearing the slot's pointer is left to the caller, as SetSlotVisibility() does.
    auto it = std::find(_showingElementViewList.begin(), _showingElementViewList.end(), view);
    if (it != _showingElementViewList.end()) _showingElementViewList.erase(it);
    if (_objectPool) _objectPool->Return(view);
}

void PoolableScrollListView::ReturnAllElementToPool() {
    // Destroyed views are left out, so the pool cannot hand them out again. The loop returns views
    // directly because ReturnElementToPool() would erase from the list being iterated. Slots keep
    // their pointers, so callers clear the rows first.
    if (_objectPool)
        for (PoolableScrollElementViewBase* view : _showingElementViewList)
            if (!view->node().destroyed()) _objectPool->Return(view);
    _showingElementViewList.clear();
}

std::vector<PoolableScrollElementViewBase*> PoolableScrollListView::GetAllView() const {
    std::vector<PoolableScrollElementViewBase*> out;
    for (const Row& row : _rows)
        for (const Row::Slot& slot : row.slots())
            if (slot.isShowing()) out.push_back(slot.view);
    return out;
}

Engine::Component* PoolableScrollListView::GetVerticalScrollbarLocateElement(float scrollRate) {
    if (_rows.empty()) return nullptr;
    const float rate = std::clamp(scrollRate, 0.0f, 1.0f);
    const int rows = static_cast<int>(_rows.size());
    // Rate 0 is the first row: with 10 rows, 0.37 gives row 3, and 1 is capped at row 9. The
    // result is null when that row's first slot holds no view.
    const int index = std::min(static_cast<int>(std::floor(rate * static_cast<float>(rows))), rows - 1);
    Row::Slot* first = _rows[static_cast<std::size_t>(index)].GetFirstSlotOrDefault();
    return first ? first->view : nullptr;
}

// ---- scrolling ----

void PoolableScrollListView::ScrollToIndex(int index) {
    Engine::ScrollRect* sr = _scrollRect.get();
    // A single row has nothing to scroll to, and would make the division below one by zero.
    if (!sr || _direction != ScrollListDirection::Vertical || _rows.size() <= 1) return;
    int before = 0, seen = 0;
    for (const Row& row : _rows) {
        if (index < seen + row.count()) break;
        seen += row.count();
        ++before;
    }
    // Position 1 is the top and 0 the bottom. With 11 rows of 3, index 7 has 2 rows before it,
    // giving 0.8. An index past the end is clamped to the bottom.
    const float y = std::max(0.0f, 1.0f - static_cast<float>(before) / static_cast<float>(_rows.size() - 1));
    sr->normalizedPosition({sr->horizontalNormalizedPosition(), y});
    Align();
}

Engine::TweenPtr PoolableScrollListView::ScrolllToRows(float rowCount, float duration) {
    Engine::ScrollRect* sr = _scrollRect.get();
    if (!sr || _direction != ScrollListDirection::Vertical || _rows.empty()) return nullptr;
    const float current = sr->verticalNormalizedPosition();
    float target = current;
    if (rowCount != 0) {
        if (_rows.size() == 1)
            target = rowCount > 0 ? 1.0f : 0.0f; // one row: straight to the top or the bottom
        else
            target = std::clamp(current + rowCount / static_cast<float>(_rows.size() - 1), 0.0f, 1.0f);
    }
    // A zero duration jumps at once and returns null, so callers have to expect a missing tween.
    if (duration == 0) {
        sr->verticalNormalizedPosition(target);
        Align();
        return nullptr;
    }
    // The tween can outlive the scroll rect, so its callbacks hold a handle and check it instead
    // of keeping the raw pointer.
    Engine::Handle<Engine::ScrollRect> h = sr;
    auto tween = Engine::Tweens::To<float>([h] { return h ? h->verticalNormalizedPosition() : 0.0f; },
                                           [h](const float& v) {
                                               if (auto* s = h.get()) s->verticalNormalizedPosition(v);
                                           },
                                           target, duration);
    tween->SetTarget(Engine::TweenTarget{Engine::TweenKeyOf(sr), [h] { return static_cast<bool>(h); }});
    return tween;
}

// ---- continuous loading ----

void PoolableScrollListView::OnScrollRectValueChanged(Vector2 value) {
    ScrollableListViewBase::OnScrollRectValueChanged(value);
    const double now = Engine::Runtime::Current().time().realtimeSinceStartup();
    // Scroll events come in quick succession, so after a load request further checks wait until
    // Add() has laid out entries or the time limit has passed.
    if (_lockCheckContinuousLoad) {
        if (now - _lastCheckContinuousLoadTime > LOCK_CONTINUOUS_LOAD_TIME_LIMIT)
            _lockCheckContinuousLoad = false;
        else
            return;
    }
    if (CheckContinuousLoadItems()) {
        _lockCheckContinuousLoad = true;
        _lastCheckContinuousLoadTime = now;
    }
}

bool PoolableScrollListView::CheckContinuousLoadItems() {
    if (!_onContinuousLoadItems || _rows.empty() || !content()) return false;
    Row& last = _rows.back();
    // The end of the list counts as reached only while its last slot holds a view.
    if (last.slots().empty() || !last.slots().back().isShowing()) return false;
    if (_direction == ScrollListDirection::Vertical) {
        const float top = WindowTop();
        const float windowBottom = top - ShownHeight();
        // The window has to reach past the last row by the margin: a row bottom of -1000 and a
        // window bottom of -1030 make a gap of 30. It must also have left the first row's top, so
        // a list shorter than the window does not load while at rest.
        if (!(last.bottomPosY() - windowBottom >= ContinuousLoadMargin && top < _rows.front().topPosY())) return false;
    } else {
        const float left = WindowLeft();
        const Row::Slot& lastSlot = last.slots().back();
        const Row::Slot* firstSlot = _rows.front().GetFirstSlotOrDefault();
        if (!firstSlot) return false;
        // The same test sideways: the gap is measured to the right of the last slot, and the
        // window must have moved beyond the first slot's left edge.
        if (!((left + ShownWidth()) - (lastSlot.leftPosX + lastSlot.size.x) >= ContinuousLoadMargin &&
              left > firstSlot->leftPosX))
            return false;
    }
    _onContinuousLoadItems(*this);
    return true;
}

} // namespace Quor
