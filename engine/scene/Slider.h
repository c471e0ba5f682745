/*
 * Declares a control whose value is held in range units, with normalizedValue as the same value
 * seen as a 0 to 1 fraction. Writes through either form end in Set. Changing the direction or a
 * rect refreshes the visuals at once, so no per-frame update is needed.
 */
#pragma once
// Slider: a value between minValue and maxValue (optionally whole numbers) shown by a fill rect
// and a handle rect, set by pressing or dragging along its rect.

#include "engine/scene/RectTransform.h"
#include "engine/scene/Selectable.h"

namespace Engine {

// The first-named end is where the minimum sits.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue() const { return _minValue; }
    // Fits the current value to the new range, which can change it and so raise onValueChanged;
    // maxValue does the same.
    void minValue(float v);
    float maxValue() const { return _maxValue; }
    void maxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    // Switching this on rounds the current value at once: 2.6 becomes 3, with a notification.
    void wholeNumbers(bool v);
    float value() const { return _value; }
    void value(float v) { Set(v, true); }
    // Clamps, rounds and redraws as value(v) does, but raises no event, so a listener can write
    // back to the slider without triggering itself.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    // Takes a fraction, clamped to 0 to 1: 0.25 in a range of 20 to 60 sets 30.
    void normalizedValue(float v);
    SliderDirection direction() const { return _direction; }
    void direction(SliderDirection d) {
        _direction = d;
        UpdateVisuals();
    }
    Handle<RectTransform> fillRect() const { return _fillRect; }
    void fillRect(Handle<RectTransform> r) {
        _fillRect = r;
        UpdateVisuals();
    }
    Handle<RectTransform> handleRect() const { return _handleRect; }
    void handleRect(Handle<RectTransform> r) {
        _handleRect = r;
        UpdateVisuals();
    }

    // Invoked after the value is stored and the visuals are updated, so a listener reads the new
    // state.
    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void VisitReferences(ReferenceVisitor& v) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool reversed() const {
        return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    }
    int axis() const {
        return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
    }

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    SliderDirection _direction = SliderDirection::LeftToRight;
    // Either rect may be unset; UpdateVisuals skips a null one.
    Handle<RectTransform> _fillRect;
    Handle<RectTransform> _handleRect;
};

} // namespace Engine
