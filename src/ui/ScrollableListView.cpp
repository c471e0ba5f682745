/*
 * Groups the bound list's elements into rows, places them under the scroll content and tells them
 * when they enter or leave the visible window. Add fills the rows, tiles them, sizes and aligns
 * the content, and then has UpdateRowsVisibility compare the result with the window. The Show and
 * Hide hooks called there can change the list in turn, so a rebuild asked for during that walk
 * waits in _pendingRefresh until the walk ends.
 */
#include "ui/ScrollableListView.h"

#include <algorithm>
#include <cmath>

namespace Quor {

using Engine::RectTransform;
using Engine::Vector2;

// ---- elements ----

RectTransform& ScrollableElementBase::rectTransform() const {
    if (RectTransform* rt = _rectTransform.get()) return *rt;
    return Component::rectTransform();
}

// _isShowing starts true, so the first pass calls Hide on elements outside the window and no hook
// on those inside. The flag changes after the hook, so IsShowing still gives the old state within
// Show and Hide.
void ScrollableElementBase::UpdateVisibility(bool visible) {
    if (visible == _isShowing) return;
    if (_isShowing)
        Hide();
    else
        Show();
    _isShowing = visible;
}

void ScrollableElementBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_rectTransform);
}

RectTransform* ScrollablePagerElementBase::viewPort() const {
    // The result is kept in a handle, so the search up the tree runs again only while that handle
    // is empty, for instance before the page has a parent.
    if (!_viewPort)
        if (Engine::Node* parent = node().parent())
            if (auto* sr = parent->GetComponentInParent<Engine::ScrollRect>(true)) _viewPort = &sr->viewRect();
    return _viewPort.get();
}

float ScrollablePagerElementBase::viewWidth() const {
    RectTransform* vp = viewPort();
    return vp ? vp->rect().width : ScrollableElementBase::viewWidth();
}

void ScrollablePagerElementBase::Show() {
    ScrollableElementBase::Show();
    node().SetActive(true);
}

void ScrollablePagerElementBase::Hide() {
    ScrollableElementBase::Hide();
    node().SetActive(false);
}

// ---- rows ----

void ScrollableListView::Row::Add(ScrollableElementRef element) {
    // The element must be live here. The row height only grows, and Tile centres elements on it,
    // so Tile has to run after the last Add.
    _tallestElementHeight = std::max(_tallestElementHeight, element.get()->rectTransform().sizeDelta().y);
    _elements.push_back(element);
}

void ScrollableListView::Row::Tile() {
    _width = 0;
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        IScrollableElement* e = _elements[i].get();
        if (!e) continue;
        const float w = e->viewWidth();
        RectTransform& rt = e->rectTransform();
        rt.anchorMin({0, 1});
        rt.anchorMax({0, 1});
        // The anchors sit at the content's top-left corner, so this is the middle of slot i,
        // halfway down the row. With width 100, left padding 10 and row left 0, slot 2 gets x =
        // 200 + 50 + 10 = 260; a row top of -20 and height 80 give y = -60.
        rt.anchoredPosition({w * static_cast<float>(i) + w * 0.5f + _leftPosX + _contentPadding.left(),
                             _topPosY - _tallestElementHeight * 0.5f});
        _width += w;
    }
    _width += _contentPadding.left() + _contentPadding.right();
}

// ---- view ----

void ScrollableListView::OnDestroyed() {
    // The subscribed callbacks capture this view, so they go before the rest is torn down.
    _removeCurrentListeners.clear();
    _entries = nullptr;
    ScrollableListViewBase::OnDestroyed();
}

void ScrollableListView::Add(const Elements& addElements) {
    RectTransform* c = content();
    if (!c) return;
    for (const ScrollableElementRef& ref : addElements) {
        IScrollableElement* element = ref.get();
        if (!element) continue;
        Engine::Node& node = element->rectTransform().node();
        if (node.parent() != &c->node()) node.SetParent(&c->node(), false);
        if (_rows.empty()) {
            _rows.emplace_back(_contentPadding, 0.0f, -_contentPadding.top(), ref);
            continue;
        }
        Row& last = _rows.back();
        // Elements share a row only if they ask for the same count per row. With a count of 3, the
        // fourth element opens a new row.
        if (element->elementCountForEachRow() == last.maxElementCount && last.CanContainMoreElement()) {
            last.Add(ref);
            continue;
        }
        // A full row must be tiled before the next one opens: rightPosX depends on the width that
        // Tile computes.
        last.Tile();
        const float left = _direction == ScrollListDirection::Vertical ? 0.0f : last.rightPosX();
        const float top = _direction == ScrollListDirection::Vertical ? last.bottomPosY() : last.topPosY();
        _rows.emplace_back(_contentPadding, left, top, ref);
    }
    if (!_rows.empty()) {
        _rows.back().Tile();
        // The size comes before Align, which reads the content's width.
        c->sizeDelta(CalculateContentSize());
        Align();
    } else {
        c->sizeDelta({0, 0}); // an emptied list leaves no stale content size behind
    }
    UpdateRowsVisibility();
}

Vector2 ScrollableListView::CalculateContentSize() const {
    if (_rows.empty()) return {0, 0};
    const Row& first = _rows.front();
    float width = first.leftPosX() + first.width() + _contentPadding.right();
    // A part-filled first row counts as full, so alignment does not shift as it fills: two of
    // three elements 100 wide still give at least 300.
    if (_direction == ScrollListDirection::Vertical && first.CanContainMoreElement())
        if (IScrollableElement* e = first.GetFirstSlotOrDefault())
            width = std::max(width, static_cast<float>(first.maxElementCount) * e->viewWidth());
    // Row positions are negative, so subtracting adds the height: a last bottom of -170 and bottom
    // padding of 10 give 180.
    const float height = _contentPadding.bottom() - _rows.back().bottomPosY();
    return {width, height};
}

// Keeps the grouping into rows and recomputes positions from current element widths, which lets
// pages follow a resized viewport.
void ScrollableListView::ReTileImmediate() {
    ResetTilingStatus();
    for (Row& row : _rows) row.Tile();
    if (RectTransform* c = content()) c->sizeDelta(CalculateContentSize());
    Align();
    UpdateRowsVisibility();
}

void ScrollableListView::UpdateRowsVisibility() {
    if (_elementCollection && !_rows.empty() && content()) {
        // Clearing or growing _rows inside the loops would invalidate the references they hold, so
        // list events check this counter first. It is a count because a hook may call this method
        // again.
        ++_walking;
        if (_direction == ScrollListDirection::Vertical) {
            const float top = WindowTop();
            const float bottom = top - ShownHeight();
            for (Row& row : _rows) {
                // Touching edges count as visible. A window from -100 to -300 shows a row from -80
                // to -160, since -100 >= -160 and -300 <= -80.
                const bool visible = top >= row.bottomPosY() && bottom <= row.topPosY();
                for (const ScrollableElementRef& ref : row.elements())
                    if (IScrollableElement* e = ref.get()) e->UpdateVisibility(visible);
                row.UpdateVisibility(visible);
            }
        } else {
            const float left = WindowLeft();
            const float right = left + ShownWidth();
            for (const ScrollableElementRef& ref : _rows.front().elements()) {
                IScrollableElement* e = ref.get();
                if (!e) continue;
                RectTransform& rt = e->rectTransform();
                const float w = e->viewWidth();
                // Left edge from the pivot position: x 260, width 100 and pivot 0.5 give 210, so
                // the element spans 210 to 310.
                const float edge = rt.anchoredPosition().x - w * rt.pivot().x;
                e->UpdateVisibility(left <= edge + w && right >= edge);
            }
            _rows.front().Tile();
        }
        --_walking;
        if (!_walking && _pendingRefresh) {
            // A Show or Hide changed the list: lay it out again now that the rows are free.
            _pendingRefresh = false;
            // Refresh comes back here through Add, and that inner call runs the callback, hence
            // the return.
            Refresh();
            return;
        }
    }
    if (_onUpdateRowsVisibility) _onUpdateRowsVisibility(*this);
}

void ScrollableListView::Refresh() {
    _rows.clear();
    if (_entries) Add(_entries());
    CheckScrollAvalible();
}

void ScrollableListView::OnElementsAdded(const Elements& addedElements) {
    if (_walking) {
        // Nothing is lost by dropping the argument: Refresh reads the whole bound list again.
        _pendingRefresh = true;
        return;
    }
    Add(addedElements);
    CheckScrollAvalible();
}

void ScrollableListView::OnElementsChanged() { RefreshWhenFree(); }

void ScrollableListView::RefreshWhenFree() {
    if (_walking)
        _pendingRefresh = true;
    else
        Refresh();
}

void ScrollableListView::OnElementsRemoved(const Elements& removedElements) {
    for (const ScrollableElementRef& ref : removedElements)
        if (IScrollableElement* e = ref.get()) Engine::Node::Destroy(e->rectTransform().node());
    RefreshWhenFree();
}

Engine::Component* ScrollableListView::GetVerticalScrollbarLocateElement(float scrollRate) {
    if (_rows.empty()) return nullptr;
    const float rate = std::clamp(scrollRate, 0.0f, 1.0f);
    const int rows = static_cast<int>(_rows.size());
    // Rate 1 would land one past the end, so the index is capped: with 5 rows, 0.5 gives row 2 and
    // 1.0 gives row 4.
    const int index = std::min(static_cast<int>(std::floor(rate * static_cast<float>(rows))), rows - 1);
    return dynamic_cast<Engine::Component*>(_rows[static_cast<std::size_t>(index)].GetFirstSlotOrDefault());
}

} // namespace Quor
