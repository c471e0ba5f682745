/*
 * A drag is carried by two fields that GroupUpdate keeps between frames: whether one is under way,
 * and the offset from the pointer's point on the plane to the rectangle's position. Each frame of
 * the drag places the rectangle at the new point plus that offset, then takes back x or y on its
 * own where the overlap test fails.
 */
#include "card/canvas/MoveObjectWith2Touch.h"

#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RectTransformUtility.h"

Engine::RectTransform* MoveObjectWith2Touch::overlapCheckRecttransform() {
    if (Engine::RectTransform* set = _overlapCheckRecttransform.get()) return set;
    return &rectTransform();
}

bool MoveObjectWith2Touch::PointerOnPlane(Engine::Vector3& world) const {
    return Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform(), QuorInput::mousePosition(),
                                                                            Engine::Camera::main(), world);
}

void MoveObjectWith2Touch::GroupUpdate() {
    Engine::RectTransform& rt = rectTransform();
    // The pivot changes before the offset is measured below, so the offset belongs to the position
    // as it stands with the new pivot.
    if (QuorInput::isDoubleTapDown())
        RectTransformExtensions::SetPivot(
            &rt, RectTransformExtensions::GetPivotFromScreenPoint(rt, QuorInput::mousePosition()));
    if (!QuorInput::isDoubleTap()) {
        _dragging = false;
        const Engine::Vector2 pivot = rt.pivot();
        if (pivot.x != 0.5f && pivot.y != 0.5f) RectTransformExtensions::SetPivot(&rt, {0.5f, 0.5f});
        return;
    }
    Engine::Vector3 world;
    if (!_dragging) {
        _dragging = true;
        if (PointerOnPlane(world)) _mouseOffset = rt.position() - world;
    }
    if (!PointerOnPlane(world)) return;
    const Engine::Vector3 old = rt.position();
    rt.position(world + _mouseOffset);
    Engine::RectTransform* screen = canvasRect();
    Engine::RectTransform* tested = overlapCheckRecttransform();
    if (!screen || !tested) return;
    // From (0, 0) to (50, 80) with this test failing, x returns to 0 and y stays 80; the vertical
    // test then judges the corrected place (0, 80).
    if (!RectTransformExtensions::IsOverlap(*tested, *screen, HorizontalPadding.x, HorizontalPadding.y))
        rt.position({old.x, rt.position().y, rt.position().z});
    if (!RectTransformExtensions::IsOverlap(*tested, *screen, VerticalPadding.x, VerticalPadding.y))
        rt.position({rt.position().x, old.y, rt.position().z});
}

void MoveObjectWith2Touch::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_overlapCheckRecttransform);
}
