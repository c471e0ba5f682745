#pragma once
// Scrollbar: a handle of relative size `size` sliding along the bar; `value` 0..1 is the
// handle's position (0 at the start of the direction). Dragging the handle moves the value.

#include "engine/scene/RectTransform.h"
#include "engine/scene/Selectable.h"

namespace Engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    float value() const { return _value; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return _size; }
    void size(float v) {
        _size = Clamp01(v);
        UpdateVisuals();
    }
    // 0 = continuous; otherwise the value snaps to that many evenly spaced steps.
    int numberOfSteps() const { return _numberOfSteps; }
    void numberOfSteps(int n) {
        _numberOfSteps = n;
        Set(_value, true);
    }
    ScrollbarDirection direction() const { return _direction; }
    void direction(ScrollbarDirection d) {
        _direction = d;
        UpdateVisuals();
    }
    Handle<RectTransform> handleRect() const { return _handleRect; }
    void handleRect(Handle<RectTransform> r) {
        _handleRect = r;
        UpdateVisuals();
    }

    Event<float> onValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void VisitReferences(ReferenceVisitor& v) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    bool reversed() const {
        return _direction == ScrollbarDirection::RightToLeft || _direction == ScrollbarDirection::TopToBottom;
    }
    int axis() const {
        return _direction == ScrollbarDirection::LeftToRight || _direction == ScrollbarDirection::RightToLeft ? 0 : 1;
    }

    float _value = 0;
    float _size = 0.2f;
    int _numberOfSteps = 0;
    ScrollbarDirection _direction = ScrollbarDirection::LeftToRight;
    Handle<RectTransform> _handleRect;
    Vector2 _dragOffset;
};

} // namespace Engine
