/*
 * Turns presses and drags on a pad into a pair of values. The handle's position is the only state:
 * value() derives the pair from it and the setter moves the handle to match. A drag runs through
 * MoveHandleTo, the clamp and then CallBackOnDrag, which snaps, writes the result back and
 * notifies the listeners.
 */
#include "editor/tools/Slider2D.h"

#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "editor/tools/ValueNumberText.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"

using Quor::ValueNumberText;

Engine::Vector2 Slider2D::value() const {
    const Engine::RectTransform* handle = _handle.get();
    const Engine::RectTransform* area = _dragAbleArea.get();
    if (!handle || !area) return {0, 0};
    const Engine::Rect r = area->rect();
    const Engine::Vector3 p = handle->localPosition();
    // Comparing the two works because a child's local position lies in its parent's space, as the
    // area's rect does. With an area from -100 to 100, a handle at x 50 gives 0.75.
    return {ValueNumberText::InverseLerp(r.xMin(), r.xMax(), p.x),
            ValueNumberText::InverseLerp(r.yMin(), r.yMax(), p.y)};
}

void Slider2D::value(Engine::Vector2 v) {
    Engine::RectTransform* handle = _handle.get();
    const Engine::RectTransform* area = _dragAbleArea.get();
    if (!handle || !area) return;
    const Engine::Rect r = area->rect();
    const Engine::Vector3 p = handle->localPosition();
    // The inverse of the getter: 0.25 on an area from -100 to 100 puts the handle at -50. Its
    // depth is kept.
    handle->localPosition(
        {ValueNumberText::Lerp(r.xMin(), r.xMax(), v.x), ValueNumberText::Lerp(r.yMin(), r.yMax(), v.y), p.z});
}

// False means the handle has not moved, either because it is missing or because the screen point
// could not be projected onto its plane.
bool Slider2D::MoveHandleTo(Engine::PointerEventData& e) {
    Engine::RectTransform* handle = _handle.get();
    if (!handle) return false;
    Engine::Vector3 world;
    if (!Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*handle, e.position, e.pressEventCamera(),
                                                                          world))
        return false;
    handle->position(world);
    return true;
}

void Slider2D::OnPointerDown(Engine::PointerEventData& e) {
    if (QuorInput::currentTapMaxTouchCount() > 1) return;
    // The raw position is kept here; clamping and snapping start with the first drag.
    MoveHandleTo(e);
}

void Slider2D::OnDrag(Engine::PointerEventData& e) {
    if (QuorInput::currentTapMaxTouchCount() > 1) return;
    if (!MoveHandleTo(e)) return;
    // Clamped before the value is read, so that a pointer outside the area counts as its edge.
    // MoveHandleTo returned true, so the handle exists.
    if (auto* area = _dragAbleArea.get()) RectTransformExtensions::ClampLocalPositionToInside(*_handle.get(), *area);
    CallBackOnDrag();
}

void Slider2D::CallBackOnDrag() {
    Engine::Vector2 v = value();
    // The axes snap independently: (0.03, 0.48) becomes (0, 0.5). The bounds are strict, so
    // exactly 0.05 stays.
    if (v.x < 0.05f)
        v.x = 0;
    else if (v.x > 0.95f)
        v.x = 1;
    if (v.y < 0.05f)
        v.y = 0;
    else if (v.y > 0.95f)
        v.y = 1;
    if (0.45f < v.x && v.x < 0.55f) v.x = 0.5f;
    if (0.45f < v.y && v.y < 0.55f) v.y = 0.5f;
    value(v);
    // Read back after the write, so listeners get what the handle's position really gives.
    const Engine::Vector2 reported = value();
    _onValueChange(reported.x, reported.y);
    if (onValueChange) onValueChange(reported.x, reported.y);
}

void Slider2D::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    if (auto* handle = _handle.get()) {
        auto& handler = handle->node().AddComponent<Slider2DHandler>();
        handler.drageAbleArea = _dragAbleArea;
        handler._baseClass.Reset(this);
        _handleObject.Reset(&handler);
    }
}

void Slider2D::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_handle);
    v(_dragAbleArea);
    v(_handleObject);
}

void Slider2D::Slider2DHandler::OnDrag(Engine::PointerEventData& e) {
    // Forwarding to the pad applies the same finger check, clamp and snapping to drags that begin
    // on the handle.
    if (auto* owner = _baseClass.get()) owner->OnDrag(e);
}

void Slider2D::Slider2DHandler::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(drageAbleArea);
    v(_baseClass);
}
