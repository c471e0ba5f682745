/*
 * Turns the scroll area's geometry into a window over the content and moves the content to align
 * it or bring an element into view. Derived lists supply the layout and the visibility pass;
 * scroll events and the first-frame routine here call into them. Positions are read live from the
 * content's anchoredPosition, so alignment, scrolling and the window calculations all share that
 * one value. Work that depends on finished layout, such as locking an axis, runs in routines that
 * wait and then look up the scroll area again.
 */
#include "ui/ScrollableListViewBase.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/tween/TweenManager.h"
#include "ui/VisualizeScrollingScrollbarBase.h"

#include <algorithm>
#include <stdexcept>

namespace Quor {

using Engine::RectTransform;
using Engine::Vector2;

void ScrollableListViewBase::contentPadding(const Padding& padding) {
    _contentPadding = padding;
    ReTileImmediate();
}

RectTransform* ScrollableListViewBase::content() const {
    Engine::ScrollRect* sr = _scrollRect.get();
    return sr ? sr->content().get() : nullptr;
}

// Needs a live _scrollRect; the routines and Align test it before they get here.
RectTransform& ScrollableListViewBase::viewport() const { return _scrollRect->viewRect(); }

RectTransform& ScrollableListViewBase::shownArea() const {
    if (RectTransform* shown = _showRectTransform.get()) return *shown;
    return viewport();
}

// Goes through screen space because the two rectangles may have different parents. The result is
// relative to from's pivot, not to one of its corners.
static Vector2 TopLeftInside(const RectTransform& from, const RectTransform& to) {
    const auto corners = to.GetWorldCorners();
    const Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[1]);
    Vector2 local{};
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(from, screen, nullptr, local);
    return local;
}

float ScrollableListViewBase::GetRectTransformTopOffset(const RectTransform& from, const RectTransform& to) {
    const Vector2 local = TopLeftInside(from, to);
    // Subtracts the distance from pivot to top edge. With height 400 and pivot 0.5 the top lies at
    // local 200, so a corner at local 150 gives -50, meaning 50 below the top.
    return local.y - (1 - from.pivot().y) * from.rect().height;
}

float ScrollableListViewBase::GetRectTransformLeftOffset(const RectTransform& from, const RectTransform& to) {
    const Vector2 local = TopLeftInside(from, to);
    return local.x - from.pivot().x * from.rect().width;
}

// Moving the content up moves the window down over it, hence the minus sign: with no offset, a
// content y of 150 puts the window top at -150. The content must exist; callers check that first.
float ScrollableListViewBase::WindowTop() const {
    return GetRectTransformTopOffset(viewport(), shownArea()) - content()->anchoredPosition().y;
}
float ScrollableListViewBase::WindowLeft() const {
    return GetRectTransformLeftOffset(viewport(), shownArea()) - content()->anchoredPosition().x;
}
float ScrollableListViewBase::ShownHeight() const { return shownArea().rect().height; }
float ScrollableListViewBase::ShownWidth() const { return shownArea().rect().width; }

void ScrollableListViewBase::OnCreate() { BaseScript::OnCreate(); }

void ScrollableListViewBase::OnEnabled() {
    BaseScript::OnEnabled();
    // Feeds the scrollbar once on enabling, without waiting for a scroll event.
    if (_scrollbarVisibleOnlyWhenScrolling) ShowScrollbarWhenScrolling();
}

void ScrollableListViewBase::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    StartTask(CoFirstFrame());
}

Engine::Routine ScrollableListViewBase::CoFirstFrame() {
    // Overrides the configured alignment, so from here on Align sets a horizontal list's content
    // to x 0.
    if (_direction == ScrollListDirection::Horizontal) _alignment = AlignmentOption::Left;
    co_yield CoReTileAfterCanvasResize();
}

// Compares the shown size with the starting size at once and after each of up to three yields, and
// re-tiles at most once. A change that comes later is not picked up here.
Engine::Routine ScrollableListViewBase::CoReTileAfterCanvasResize() {
    if (!_scrollRect) co_return;
    const Engine::Rect start = shownArea().rect();
    int frames = 0;
    for (;;) {
        // The scroll area may go away between yields, and shownArea can fall back to it.
        if (!_scrollRect) co_return;
        const Engine::Rect now = shownArea().rect();
        if (now.width != start.width || now.height != start.height) {
            ReTileImmediate();
            co_return;
        }
        if (frames > 2) co_return;
        co_yield nullptr;
        ++frames;
    }
}

// Writes only x, so the vertical scroll position survives a new layout. The content's size must
// already be set. With a shown width of 400 and content 300 wide, Center gives 50 and Right gives
// 100; content wider than the area gets a negative x.
void ScrollableListViewBase::Align() {
    RectTransform* c = content();
    if (!c || !_scrollRect) return;
    const float W = shownArea().rect().width;
    const float w = c->rect().width;
    Vector2 p = c->anchoredPosition();
    switch (_alignment) {
    case AlignmentOption::Right: p.x = W - w; break;
    case AlignmentOption::Center: p.x = (W - w) * 0.5f; break;
    case AlignmentOption::Left: p.x = 0; break;
    default: return;
    }
    c->anchoredPosition(p);
}

void ScrollableListViewBase::CheckScrollAvalible() {
    // One pending check is enough for several changes in a frame, because it reads the scrollbar
    // only at the end of that frame.
    if (!_scrollAutoLock || _coAutoLockScroll.isRunning()) return;
    _coAutoLockScroll = StartTask(CoAutoLockScroll());
}

Engine::Routine ScrollableListViewBase::CoAutoLockScroll() {
    // The scroll area resizes its scrollbars in its late update; read them after it.
    co_yield Engine::WaitForEndOfFrame{};
    if (Engine::ScrollRect* sr = _scrollRect.get()) {
        if (_direction == ScrollListDirection::Vertical) {
            // Sets the axis both ways, so a list that grows can scroll again: a bar size of 0.5
            // turns it on, 0.98 or more turns it off. Without a scrollbar the axis keeps its
            // setting.
            if (Engine::Scrollbar* bar = sr->verticalScrollbar().get()) sr->vertical(bar->size() < 0.98f);
        } else if (_direction == ScrollListDirection::Horizontal) {
            if (Engine::Scrollbar* bar = sr->horizontalScrollbar().get()) sr->horizontal(bar->size() < 0.98f);
        }
    }
    _coAutoLockScroll = {};
}

// The event's value is not used; both calls read the content's own position.
void ScrollableListViewBase::OnScrollRectValueChanged(Vector2) {
    UpdateRowsVisibility();
    if (_scrollbarVisibleOnlyWhenScrolling) ShowScrollbarWhenScrolling();
}

void ScrollableListViewBase::ShowScrollbarWhenScrolling() {
    Engine::ScrollRect* sr = _scrollRect.get();
    RectTransform* c = content();
    if (!sr || !c) return;
    // The horizontal scrollbar is considered only when there is no vertical one. The component
    // found on the bar is kept in a handle and looked up again while that handle is empty.
    if (Engine::Scrollbar* bar = sr->verticalScrollbar().get()) {
        if (!_verticalVSScrollbar) _verticalVSScrollbar = bar->GetComponent<VisualizeScrollingScrollbarBase>();
        if (auto* v = _verticalVSScrollbar.get()) v->OnScrollRectValueChanged(c->anchoredPosition().y);
    } else if (Engine::Scrollbar* hbar = sr->horizontalScrollbar().get()) {
        if (!_horizontalVSScrollbar) _horizontalVSScrollbar = hbar->GetComponent<VisualizeScrollingScrollbarBase>();
        if (auto* v = _horizontalVSScrollbar.get()) v->OnScrollRectValueChanged(c->anchoredPosition().x);
    }
}

void ScrollableListViewBase::ResetTilingStatus() {
    if (RectTransform* c = content()) c->sizeDelta({0, 0});
}

// The result is a fraction of height measured from the bottom edge, 0 at the bottom and 1 at the
// top; only Pivot uses pivotY.
float ScrollableListViewBase::CalculateNormalizedOrientation(Orientation orientation, float pivotY) {
    switch (orientation) {
    case Orientation::Pivot: return pivotY;
    case Orientation::Center: return 0.5f;
    case Orientation::Top: return 1;
    case Orientation::Bottom: return 0;
    }
    throw std::logic_error("CalculateNormalizedOrientation: orientation " +
                           std::to_string(static_cast<int>(orientation)) + " is not implemented");
}

// Finds the content y that brings a chosen point of the element to a chosen height of the
// viewport. It relies on the element being anchored to the content's top edge, as negative
// positions below it are turned into a positive scroll distance.
float ScrollableListViewBase::CalculateScrollTargetAnchoredPositionY(const RectTransform& element,
                                                                     float normalizedElementOrientation,
                                                                     float normalizedViewportOrientation,
                                                                     bool clamp) const {
    const float viewHeight = viewport().rect().height;
    // An element at y -500, height 100, with pivot and orientation 0.5 has its point at -500.
    // Centring it in a viewport 400 high adds 200, so the target is 300. With content 1000 high
    // the clamp range is 0 to 600, and 300 stays as it is.
    float target =
        -(element.anchoredPosition().y + element.sizeDelta().y * (normalizedElementOrientation - element.pivot().y) +
          (1 - normalizedViewportOrientation) * viewHeight);
    if (clamp) {
        // Content shorter than the viewport stays at the top: the upper bound never goes below 0.
        const float upper = std::max(0.0f, content()->rect().height - viewHeight);
        target = std::clamp(target, 0.0f, upper);
    }
    return target;
}

// Moves at once and ignores a null element, whereas the overloads with a duration throw, since
// they have a tween to return.
void ScrollableListViewBase::ScrollTo(IScrollableElement* element, Orientation elementOrientation,
                                      Orientation viewportOrientation, bool clamp) {
    if (!element) return;
    ScrollTo(element, CalculateNormalizedOrientation(elementOrientation, element->rectTransform().pivot().y),
             CalculateNormalizedOrientation(viewportOrientation, viewport().pivot().y), clamp);
}

void ScrollableListViewBase::ScrollTo(IScrollableElement* element, float normalizedElementOrientation,
                                      float normalizedViewportOrientation, bool clamp) {
    if (!element) return;
    RectTransform* c = content();
    const float y = CalculateScrollTargetAnchoredPositionY(element->rectTransform(), normalizedElementOrientation,
                                                           normalizedViewportOrientation, clamp);
    // Keeps x, so only the vertical position changes.
    c->anchoredPosition({c->anchoredPosition().x, y});
}

Engine::TweenPtr ScrollableListViewBase::ScrollTo(IScrollableElement* element, float duration,
                                                  Orientation elementOrientation, Orientation viewportOrientation,
                                                  bool clamp) {
    if (!element) throw std::invalid_argument("ScrollTo: element is null");
    return ScrollTo(element, duration,
                    CalculateNormalizedOrientation(elementOrientation, element->rectTransform().pivot().y),
                    CalculateNormalizedOrientation(viewportOrientation, viewport().pivot().y), clamp);
}

// Overloads differ by their floats: two after the element mean orientations and an immediate move,
// while a third makes the first one a duration.
Engine::TweenPtr ScrollableListViewBase::ScrollTo(IScrollableElement* element, float duration,
                                                  float normalizedElementOrientation,
                                                  float normalizedViewportOrientation, bool clamp) {
    if (!element) throw std::invalid_argument("ScrollTo: element is null");
    // The target is computed once, so a layout change while the tween runs does not move it.
    const float y = CalculateScrollTargetAnchoredPositionY(element->rectTransform(), normalizedElementOrientation,
                                                           normalizedViewportOrientation, clamp);
    Engine::Handle<RectTransform> c = content();
    // The lambdas hold a handle instead of a pointer because the content can be destroyed before
    // the tween ends; reads then give 0 and writes do nothing.
    auto tween = Engine::Tweens::To<float>([c] { return c ? c->anchoredPosition().y : 0.0f; },
                                           [c](const float& v) {
                                               if (RectTransform* rt = c.get())
                                                   rt->anchoredPosition({rt->anchoredPosition().x, v});
                                           },
                                           y, duration);
    // Ties the tween to the content and lets the tween system ask whether it still exists.
    tween->SetTarget(Engine::TweenTarget{Engine::TweenKeyOf(c.get()), [c] { return static_cast<bool>(c); }});
    return tween;
}

// The cached scrollbar handles are left out; ShowScrollbarWhenScrolling fills them on demand.
void ScrollableListViewBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_scrollRect);
    v(_showRectTransform);
}

} // namespace Quor
