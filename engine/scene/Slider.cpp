/*
 * Keeps a slider's value inside its range, places the fill and handle to match, and turns pointer
 * positions into values. A press or drag becomes a fraction along the rect, which normalizedValue
 * scales to the range and hands to Set. Set redraws and notifies only when the stored value
 * changes.
 */
#include "engine/scene/Slider.h"

#include "engine/scene/RectTransformUtility.h"

#include <cmath>

namespace Engine {

void Slider::minValue(float v) {
    _minValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::maxValue(float v) {
    _maxValue = v;
    Set(_value, true);
    // Needed because Set returns early when the value is unchanged, though its place in the range
    // has moved: 5 in 0 to 10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::wholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (_maxValue == _minValue) return 0;
    return Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::normalizedValue(float v) { value(_minValue + (_maxValue - _minValue) * Clamp01(v)); }

void Slider::Set(float v, bool notify) {
    // The limits may be given in either order, while std::clamp requires the lower one first.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    // Replaces one component of an anchor so that the other axis keeps its layout.
    auto set = [a](Vector2 v, float x) {
        (a == 0 ? v.x : v.y) = x;
        return v;
    };
    if (RectTransform* fill = _fillRect.get()) {
        // The fill grows from the starting end: n = 0.3 spans 0 to 0.3, or 0.7 to 1 when reversed.
        if (reversed())
            fill->anchorMin(set(fill->anchorMin(), 1 - n)), fill->anchorMax(set(fill->anchorMax(), 1));
        else
            fill->anchorMin(set(fill->anchorMin(), 0)), fill->anchorMax(set(fill->anchorMax(), n));
    }
    if (RectTransform* handle = _handleRect.get()) {
        const float p = reversed() ? 1 - n : n;
        handle->anchorMin(set(handle->anchorMin(), p));
        handle->anchorMax(set(handle->anchorMax(), p));
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform& area = rectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local))
        return;
    const Rect r = area.rect();
    const float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With xMin -100, width 200 and local x 50, t is 0.75, or 0.25 after reversal.
    float t = Clamp01(((axis() == 0 ? local.x - r.xMin() : local.y - r.yMin())) / size);
    if (reversed()) t = 1 - t;
    normalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::VisitReferences(ReferenceVisitor& v) {
    Selectable::VisitReferences(v);
    v(_fillRect);
    v(_handleRect);
}

} // namespace Engine
