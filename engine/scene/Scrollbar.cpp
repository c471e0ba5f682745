/*
 * Keeps a scrollbar's value and its handle's anchors in step. Assigned and dragged values both go
 * through Set, which clamps, snaps, redraws and then notifies. A drag first records where the
 * pointer took hold of the handle, then turns each later pointer position into a value.
 */
#include "engine/scene/Scrollbar.h"

#include "engine/scene/RectTransformUtility.h"

#include <cmath>

namespace Engine {

void Scrollbar::Set(float v, bool notify) {
    v = Clamp01(v);
    // Rounds to the nearest of the evenly spaced values: with 5 steps, 0.6 becomes round(2.4) / 4
    // = 0.5. A single step would divide by zero, hence the test.
    if (_numberOfSteps > 1) v = std::round(v * (_numberOfSteps - 1)) / (_numberOfSteps - 1);
    const bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.get();
    if (!handle) return;
    // The handle covers _size of the bar, so its start travels over the rest: size 0.2 and value
    // 0.5 give anchors 0.4 to 0.6.
    const float movable = 1 - _size;
    const float start = reversed() ? (1 - _value) * movable : _value * movable;
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    if (axis() == 0) {
        lo.x = start;
        hi.x = start + _size;
    } else {
        lo.y = start;
        hi.y = start + _size;
    }
    handle->anchorMin(lo);
    handle->anchorMax(hi);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    _dragOffset = {};
    RectTransform* handle = _handleRect.get();
    if (!handle || !IsInteractable()) return;
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.pressEventCamera(), local))
        _dragOffset = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
    RectTransform* handle = _handleRect.get();
    if (!handle || !IsInteractable()) return;
    RectTransform& track = rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(), local))
        return;
    const Rect r = track.rect();
    // Without the grab offset the handle would jump to centre itself on the pointer.
    const Vector2 handleCorner = local - _dragOffset - r.position() - handle->rect().size() * 0.5f;
    const float remaining = (axis() == 0 ? r.width : r.height) * (1 - _size);
    // A handle that fills the bar has no travel to divide by.
    if (remaining <= 0) return;
    float t = (axis() == 0 ? handleCorner.x : handleCorner.y) / remaining;
    value(reversed() ? 1 - t : t);
}

void Scrollbar::VisitReferences(ReferenceVisitor& v) {
    Selectable::VisitReferences(v);
    v(_handleRect);
}

} // namespace Engine
