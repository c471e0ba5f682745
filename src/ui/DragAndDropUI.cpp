/*
 * Decides whether a touch scrolls the surrounding list or lifts this element out of it, then
 * carries a clone to a drop area. A press starts a routine that waits for the finger to rest,
 * while OnDrag checks whether the finger has left the element; both end in PickUp. From then on
 * _generatedPlaceHolder is the switch: while it is set, drags move the clone instead of the list.
 * Release either reports a drop or flies the clone back, and Restore then undoes the dimming and
 * removes the clone.
 */
#include "ui/DragAndDropUI.h"

#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/tween/SceneTweens.h"

namespace Quor::CommonUI {

using Engine::Vector2;
using Engine::Vector3;

double DragAndDropUI::Now() { return Engine::Runtime::Current().time().realtimeSinceStartup(); }

void DragAndDropUI::OnCreate() {
    BaseScript::OnCreate();
    scrollRect();
}

Engine::ScrollRect* DragAndDropUI::scrollRect() {
    if (!_scrollRect) _scrollRect = GetComponentInParent<Engine::ScrollRect>(true);
    return _scrollRect.get();
}

Engine::Node* DragAndDropUI::placeHolder() const {
    // The placeholder set in code wins over the template's.
    if (Engine::Node* o = _overridePlaceHolder.get()) return o;
    return _placeHolder.get();
}

DragAndDropUI& DragAndDropUI::AddDragDropEventWithRef(int refKey, Engine::RectTransform& dropArea,
                                                      DropCallback onDrop) {
    // Order matters: on release the areas are tested in the order they were added.
    _dropEvent.push_back({refKey, &dropArea, std::move(onDrop)});
    return *this;
}

DragAndDropUI& DragAndDropUI::AddDragDropEvent(Engine::RectTransform& dropArea, SimpleDropCallback onDrop) {
    // The wrapper itself is never empty, so an empty callback has to be tested inside it.
    DropCallback wrapped = [onDrop = std::move(onDrop)](int, Engine::Node& dragged, Vector3 point) {
        if (onDrop) onDrop(dragged, point);
    };
    return AddDragDropEventWithRef(DefaultRefKey, dropArea, std::move(wrapped));
}

DragAndDropUI& DragAndDropUI::SetOverlap(int x, int y) {
    _overlapLength = std::pair{x, y};
    return *this;
}
DragAndDropUI& DragAndDropUI::SetPlaceHolder(Engine::Graphic& g) {
    _overridePlaceHolder = &g.node();
    return *this;
}
DragAndDropUI& DragAndDropUI::SetBeginDrag(PlaceHolderCallback onBeginDrag) {
    _onBeginDrag = std::move(onBeginDrag);
    return *this;
}
DragAndDropUI& DragAndDropUI::SetEndDrag(PlaceHolderCallback onEndDrag) {
    _onEndDrag = std::move(onEndDrag);
    return *this;
}

void DragAndDropUI::OnPointerDown(Engine::PointerEventData& e) {
    _lastDrag = Now();
    _lastPointer = e.position;
    // A check still running is kept; the new _lastDrag has already restarted its wait.
    if (!_idleCoCheck.isRunning()) _idleCoCheck = StartTask(CoIdleCheck());
}

// Polls once a frame. Each handled drag moves _lastDrag on, so a press at 10.0 s followed by a
// last drag at 10.5 s picks up at 11.3 s at the earliest. A resting finger may send no events,
// hence the stored _lastPointer.
Engine::Routine DragAndDropUI::CoIdleCheck() {
    for (;;) {
        if (Now() >= _lastDrag + RestTime) {
            PickUp(_lastPointer);
            co_return;
        }
        co_yield nullptr;
    }
}

void DragAndDropUI::OnPointerExit(Engine::PointerEventData&) {
    // Only the first exit sets the time, so repeated exits do not postpone the pick-up.
    if (!_isPointerExit) _genPlaceHolderAt = Now() + LeaveTime;
    _isPointerExit = true;
}

void DragAndDropUI::OnBeginDrag(Engine::PointerEventData& e) {
    if (_onBeginDrag)
        if (Engine::Node* p = placeHolder()) _onBeginDrag(*p);
    // An exit before the drag began must not count towards leaving during it.
    _isPointerExit = false;
    if (auto* sr = scrollRect()) sr->OnBeginDrag(e);
}

void DragAndDropUI::OnDrag(Engine::PointerEventData& e) {
    // With more than one touch the event is dropped whole: neither list nor clone moves, and the
    // rest timer is not pushed back.
    if (::QuorInput::currentTapMaxTouchCount() > 1) return;
    _lastPointer = e.position;
    if (_isPointerExit && !_generatedPlaceHolder && Now() > _genPlaceHolderAt) PickUp(e.position);
    _lastDrag = Now();
    if (_generatedPlaceHolder)
        MoveToFinger(e.position);
    else if (auto* sr = scrollRect())
        sr->OnDrag(e);
}

void DragAndDropUI::OnEndDrag(Engine::PointerEventData& e) {
    if (_onEndDrag)
        if (Engine::Node* p = placeHolder()) _onEndDrag(*p);
    // Sent even after a pick-up, so that the scroll view's begun drag is always closed.
    if (auto* sr = scrollRect()) sr->OnEndDrag(e);
}

bool DragAndDropUI::Project(Vector2 screen, Vector3& world) const {
    // Overlay canvases map screen pixels to world units without a camera.
    const Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>(true);
    const Engine::Camera* camera =
        canvas && canvas->renderMode() == Engine::RenderMode::ScreenSpaceOverlay ? nullptr : Engine::Camera::main();
    return Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform(), screen, camera, world);
}

void DragAndDropUI::MoveToFinger(Vector2 screen) {
    Engine::Node* clone = _generatedPlaceHolder.get();
    Vector3 world;
    if (clone && Project(screen, world)) clone->rectTransform().position(world);
}

void DragAndDropUI::PickUp(Vector2 screen) {
    Engine::Node* holder = placeHolder();
    Engine::RectTransform* canvas = canvasRect();
    // Resting and leaving can both lead here. A second pick-up would lose track of the first clone
    // and save the dimmed 0.3 as the original alpha.
    if (_generatedPlaceHolder || !holder || !canvas) return;
    // Cloned before the dimming below, so the clone keeps the original's full alpha.
    Engine::Node& clone = holder->scene().Instantiate(*holder, &canvas->node(), false);
    _generatedPlaceHolder = &clone;
    Engine::CanvasGroup& group = holder->GetOrAddComponent<Engine::CanvasGroup>();
    _bufAlpha = group.alpha();
    group.alpha(DimmedAlpha);
    clone.SetAsLastSibling();
    Engine::RectTransform& rt = clone.rectTransform();
    // With both anchors at one point, sizeDelta is the clone's actual size, and the centred pivot
    // puts its middle under the finger.
    rt.pivot({0.5f, 0.5f});
    rt.anchorMin({0.5f, 0.5f});
    rt.anchorMax({0.5f, 0.5f});
    rt.sizeDelta(rectTransform().sizeDelta());
    rt.localScale({0, 0, 0});
    Engine::SceneTweens::LocalScale(rt, 1.0f, 0.2);
    Engine::ShakeOptions shake;
    shake.duration = 1;
    shake.strength = {0, 0, 90};
    shake.vibrato = 10;
    shake.randomness = 50;
    shake.fadeOut = true;
    Engine::SceneTweens::ShakeRotation(rt, shake);
    MoveToFinger(screen);
}

void DragAndDropUI::Restore() {
    if (Engine::Node* holder = placeHolder())
        if (auto* group = holder->GetComponent<Engine::CanvasGroup>()) group->alpha(_bufAlpha);
    if (Engine::Node* clone = _generatedPlaceHolder.get()) Engine::Node::Destroy(*clone);
    _generatedPlaceHolder = nullptr;
}

void DragAndDropUI::OnPointerUp(Engine::PointerEventData& e) {
    // Stopped first, so the rest timer cannot pick the element up after the release.
    _idleCoCheck.Stop();
    _idleCoCheck = {};
    Engine::Node* clone = _generatedPlaceHolder.get();
    if (!clone) return;
    const auto [px, py] = _overlapLength.value_or(std::pair{0, 0});
    for (const DropEvent& drop : _dropEvent) {
        Engine::RectTransform* area = drop.dropArea.get();
        if (!area || !RectTransformExtensions::IsOverlap(clone->rectTransform(), *area, static_cast<float>(px),
                                                         static_cast<float>(py)))
            continue;
        Vector3 world;
        const bool projected = Project(e.position, world);
        // The callback gets this component's own node, not the clone, and runs before Restore, so
        // the placeholder is still dimmed. The first overlapping area ends the search even if it
        // has no callback.
        if (drop.onDrop && projected) drop.onDrop(drop.refKey, node(), world);
        Restore();
        return;
    }
    Engine::Node* holder = placeHolder();
    // Without a placeholder there is no place to fly back to, so the clone is removed at once.
    if (!holder) {
        Restore();
        return;
    }
    // The component may be destroyed during the flight; the handle lets the completion callback
    // notice that, where a captured this would dangle.
    Engine::Handle<DragAndDropUI> self(this);
    Engine::SceneTweens::Move(clone->rectTransform(), holder->rectTransform().position(), ReturnTime)
        ->OnComplete([self] {
            if (auto* s = self.get()) s->Restore();
        });
}

void DragAndDropUI::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_placeHolder);
    v(_overridePlaceHolder);
    v(_generatedPlaceHolder);
    v(_scrollRect);
}

} // namespace Quor::CommonUI
