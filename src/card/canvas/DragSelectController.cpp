/*
 * Turns pointer drags on the controller into one of two actions: stretching a selection rectangle
 * or moving what it holds. OnBeginDrag clones the rectangle and hands it two callbacks, through
 * which its contacts fill and empty _hitObjectList. OnDrag feeds pointer events to the rectangle's
 * knob while the mode is Select, and shifts rectangle and objects together once it is Moving.
 * OnEndDrag picks the mode for the next drag from what is held. The rectangle's handle is static
 * and so shared between controllers, while the mode and the hit list belong to one.
 */
#include "card/canvas/DragSelectController.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/ObjectBase.h"
#include "core/QuorInput.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Quor::CommonUI {

constexpr float StartSize = 10;

bool DragSelectController::WorldPointOnPlane(Engine::Vector2 screen, Engine::Vector3& world) const {
    return Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform(), screen,
                                                                            Engine::Camera::main(), world);
}

// A press that lands here drops the standing selection, so a drag that follows finds no rectangle
// and makes a new one.
void DragSelectController::OnPointerDown(Engine::PointerEventData&) {
    if (_dragRangeObj) {
        Cancel();
        _mode = Mode::Select;
    }
}

void DragSelectController::OnBeginDrag(Engine::PointerEventData& e) {
    if (DragRangeSelectObject* existing = _dragRangeObj.get()) {
        // With isClickObject() set the rectangle stays and OnDrag goes on with it. Otherwise it is
        // removed, and because of the return below this drag makes no new one.
        if (!existing->isClickObject()) {
            RemoveRange();
            _mode = Mode::Select;
        }
        return;
    }
    _hitObjectList.clear();
    // Every collider takes part in the contact step; nothing to switch on here.
    DragRangeSelectObject* templ = _baseSelectTemplate.get();
    if (!templ) return;
    Engine::Node& made = node().scene().Instantiate(templ->node(), &node());
    made.SetActive(true);
    auto* range = made.GetComponent<DragRangeSelectObject>();
    if (!range) {
        Engine::Node::Destroy(made);
        return;
    }
    Engine::RectTransform& rt = made.rectTransform();
    rt.sizeDelta({StartSize, StartSize});
    Engine::Vector3 world;
    if (WorldPointOnPlane(e.position, world))
        rt.position(world);
    else
        rt.localPosition({0, 0, 0});
    // The callbacks live in the rectangle, so they hold a handle and test it instead of trusting a
    // raw this.
    Engine::Handle<DragSelectController> self(this);
    range->Init(
        [self](Engine::Node& n) {
            if (DragSelectController* c = self.get()) c->AddHitObject(n);
        },
        [self](Engine::Node& n) {
            if (DragSelectController* c = self.get()) c->RemoveHitObject(n);
        });
    _dragRangeObj = range;
}

void DragSelectController::OnDrag(Engine::PointerEventData& e) {
    DragRangeSelectObject* range = _dragRangeObj.get();
    if (!range || QuorInput::touchCount() > 2) return;
    range->CheckInversion();
    FreeTransformUI* knobs = range->freeTransformUI();
    if (_mode == Mode::Select) {
        if (knobs) {
            knobs->OnDragSelectBegin(e);
            // Comes after OnDragSelectBegin, which writes the collider size that the offset is
            // worked out from.
            knobs->PivotToColliderUpdate(true);
        }
        return;
    }
    const bool any = !GetHitObjects().empty();
    // With objects held the pivot goes to the centre, so the position read below is the centre and
    // the move brings it under the pointer.
    if (knobs) knobs->PivotToColliderUpdate(!any);
    if (!any) return;
    // From here until OnEndDrag, AddHitObject refuses objects the moving rectangle passes over.
    isDragging = true;
    Engine::Vector3 world;
    if (!WorldPointOnPlane(e.position, world)) return;
    Engine::RectTransform& rt = range->rectTransform();
    // With the rectangle at (100, 50) and the pointer at (130, 40), rectangle and objects all move
    // by (30, -10); z is left alone.
    Engine::Vector3 delta = world - rt.position();
    delta.z = 0;
    rt.position(rt.position() + delta);
    for (ObjectBase* object : GetHitObjects())
        object->rectTransform().position(object->rectTransform().position() + delta);
}

void DragSelectController::OnEndDrag(Engine::PointerEventData&) {
    isDragging = false;
    if (!GetHitObjects().empty()) {
        _mode = Mode::Moving;
    } else {
        Cancel();
        _mode = Mode::Select;
    }
}

void DragSelectController::AddHitObject(Engine::Node& obj) {
    if (isDragging) return;
    if (std::any_of(_hitObjectList.begin(), _hitObjectList.end(), [&](const auto& h) { return h.get() == &obj; }))
        return;
    _hitObjectList.emplace_back(&obj);
    if (DragRangeSelectObject* range = _dragRangeObj.get()) range->ChangeFrameColor(true);
}

void DragSelectController::RemoveHitObject(Engine::Node& obj) {
    const auto before = _hitObjectList.size();
    std::erase_if(_hitObjectList, [&](const auto& h) { return h.get() == &obj; });
    // An object that was not in the list leaves the frame colour untouched.
    if (before == _hitObjectList.size()) return;
    if (DragRangeSelectObject* range = _dragRangeObj.get()) range->ChangeFrameColor(!_hitObjectList.empty());
}

std::vector<ObjectBase*> DragSelectController::GetHitObjects() const {
    std::vector<ObjectBase*> out;
    // Dead handles and nodes without an ObjectBase are passed over, so the result can be empty
    // while the list is not.
    for (const auto& h : _hitObjectList)
        if (Engine::Node* n = h.get())
            if (auto* object = n->GetComponent<ObjectBase>()) out.push_back(object);
    return out;
}

void DragSelectController::RemoveRange() {
    if (DragRangeSelectObject* range = _dragRangeObj.get()) Engine::Node::Destroy(range->node());
    _dragRangeObj = nullptr;
}

void DragSelectController::Cancel() {
    _hitObjectList.clear();
    RemoveRange();
}

void DragSelectController::ForceEndMove() {
    Cancel();
    _mode = Mode::Select;
}

// Drops the handle only; the node is not destroyed.
void DragSelectController::ResetForTests() { _dragRangeObj = nullptr; }

void DragSelectController::OnDestroyed() {
    _dragRangeObj = nullptr;
    _hitObjectList.clear();
    BaseScriptUpdate::OnDestroyed();
}

void DragSelectController::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_baseSelectTemplate);
    v(_baseSide1Parent);
    v(_baseSide2Parent);
    v(_hitObjectList);
}

} // namespace Quor::CommonUI
