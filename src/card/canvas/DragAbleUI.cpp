/*
 * Moves a canvas object with the pointer by keeping a fixed offset between the pointer's point on
 * the object's plane and the object's position. Beginning a drag records the pointer, shifts the
 * pivot under the touch and takes the offset; each drag event then reuses that offset. Because the
 * position is that of the pivot, a changed pivot makes the offset stale, and _lastPivot exists to
 * notice this.
 */
#include "card/canvas/DragAbleUI.h"

#include "card/canvas/FreeTransformUI.h"
#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RectTransformUtility.h"

namespace Quor::CommonUI {

namespace {
void CancelForUi(int pointerId) {
    if (auto* events = Engine::EventSystem::current()) events->CancelDrag(pointerId);
}
} // namespace

FreeTransformUI* DragAbleUI::freeTransform() {
    if (!_freeTransformSearched) {
        _freeTrasform = GetComponent<FreeTransformUI>();
        // The search is marked done even when nothing was found, so an object without knobs is not
        // searched again on each event.
        _freeTransformSearched = true;
    }
    return _freeTrasform.get();
}

void DragAbleUI::OnBeginDrag(Engine::PointerEventData& e) {
    // A third finger ends the new drag before anything is recorded, so a drag already in progress
    // keeps its pointer.
    if (QuorInput::touchCount() > 2) {
        CancelForUi(e.pointerId);
        return;
    }
    // One pointer owns the drag: a new finger takes it over and the former one is cancelled.
    if (_lastEvent && _lastEvent->pointerId != e.pointerId) CancelForUi(_lastEvent->pointerId);
    _lastEvent = e;
    FreeTransformUI* knobs = freeTransform();
    // While a knob is being dragged the pivot stays where it is, as the knob's work may depend on
    // it.
    if (!knobs || !knobs->isDragging()) {
        const Engine::Vector2 pivot =
            RectTransformExtensions::GetPivotFromScreenPoint(rectTransform(), QuorInput::lastTapPosition());
        RectTransformExtensions::SetPivot(&rectTransform(), pivot);
    }
    ReInitOffset(e);
}

void DragAbleUI::ReInitOffset(const Engine::PointerEventData& e) {
    Engine::RectTransform& rt = rectTransform();
    if (rt.pivot() == _lastPivot) return;
    Engine::Vector3 world;
    if (!Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, e.position, Engine::Camera::main(),
                                                                          world))
        return;
    // The pivot is recorded after the projection has succeeded, so a failed one is tried again at
    // the next event.
    _lastPivot = rt.pivot();
    _mouseOffset = rt.position() - world;
}

void DragAbleUI::OnDrag(Engine::PointerEventData& e) {
    FreeTransformUI* knobs = freeTransform();
    if (!knobs || knobs->isEditLock()) return;
    if (!_allow2FingerDrag && QuorInput::currentTapMaxTouchCount() > 1) return;
    FollowPointer(e);
    knobs->ReDrag();
}

void DragAbleUI::FollowPointer(Engine::PointerEventData& e) {
    if (_lastEvent && _lastEvent->pointerId == e.pointerId) _lastEvent = e;
    ReInitOffset(e);
    Engine::RectTransform& rt = rectTransform();
    Engine::Vector3 world;
    if (Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, e.position, Engine::Camera::main(),
                                                                         world)) {
        // With the object at (50, 0) and the pointer at (30, 10) the offset is (20, -10); a
        // pointer at (40, 10) then puts the object at (60, 0).
        Engine::Vector3 next = world + _mouseOffset;
        const Engine::Vector3 current = rt.position();
        if (lockAxis.x) next.x = current.x;
        if (lockAxis.y) next.y = current.y;
        rt.position(next);
        if (_onDrag) _onDrag(rt);
    }
}

void DragAbleUI::PivotBack() {
    FreeTransformUI* knobs = freeTransform();
    if (knobs && !knobs->isDragging()) RectTransformExtensions::SetPivot(&rectTransform(), {0.5f, 0.5f});
}

void DragAbleUI::OnEndDrag(Engine::PointerEventData&) {
    PivotBack();
    _lastEvent.reset();
    // No touch inside the rectangle yields this pivot, so the next drag is sure to take a new
    // offset.
    _lastPivot = {-1, -1};
    if (_onEndDrag) _onEndDrag(rectTransform());
}

void DragAbleUI::StopDrag() {
    if (!_lastEvent) return;
    CancelForUi(_lastEvent->pointerId);
    _lastEvent.reset();
    PivotBack();
    _lastPivot = {-1, -1};
}

void DragAbleUI::StopCurrentDrag() {
    if (_lastEvent) CancelForUi(_lastEvent->pointerId);
}

void DragAbleUI::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_freeTrasform);
}

} // namespace Quor::CommonUI
