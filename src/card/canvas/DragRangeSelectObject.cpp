/*
 * Builds and runs the rectangle that selects canvas objects by touching them. Its box collider
 * reports contacts, which are filtered down to selectable objects and passed to the two actions
 * given to Init. The knobs resize the rectangle, and a tinted overlay, shown when the rectangle is
 * mirrored, copies its size and keeps the collider updated. Until Init has run, contacts have no
 * effect.
 */
#include "card/canvas/DragRangeSelectObject.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/ObjectBase.h"
#include "core/QuorInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

#include <cmath>

namespace Quor::CommonUI {

namespace {
const Engine::Color FrameRed{1, 0, 0, 1};
const Engine::Color FrameBlack{0, 0, 0, 1};

// Adding a full turn first brings angles from -360 up to zero or more: -180 becomes 180 and 540
// becomes 900, which leaves 180, so both count. The tolerance absorbs rounding: 179.995 is off by
// 0.005 and still counts.
bool IsHalfTurn(float degrees) { return std::fabs(std::fmod(degrees + 360.0f, 360.0f) - 180.0f) < 0.01f; }
} // namespace

DragRangeSelectObject& DragRangeSelectObject::BuildTemplate(Engine::Node& root) {
    Engine::Scene::CreationBatch batch(root.scene());
    Engine::UiBuilder rect(root);
    rect.Size(10, 10);
    root.decoration(true);
    auto& frame = rect.Add<Engine::Image>();
    frame.color(FrameBlack);
    auto& collider = rect.Add<Engine::BoxCollider2D>();
    FreeTransformUI& knobs = FreeTransformUI::BuildTemplate(root, false);
    knobs._resizeFree = true;
    Engine::UiBuilder overlay = rect.Child("Inversion").Size(10, 10);
    overlay.Add<Engine::Image>().color({1, 0, 0, 0.2f});
    auto& inversion = overlay.Add<InversionRangeComp>();
    // The overlay is handed the root and the knobs because it does its own updating and has to
    // reach both.
    inversion._parentToggleObj = &root;
    inversion._freeTransformUI = &knobs;
    overlay.node().SetActive(false);
    auto& range = rect.Add<DragRangeSelectObject>();
    range._freeTransform = &knobs;
    range._collider = &collider;
    range._bgImage = &frame;
    range._inversionRangeComp = &inversion;
    return range;
}

void DragRangeSelectObject::Init(NodeAction onHit, NodeAction onOut) {
    _onHitRangeAction = std::move(onHit);
    _onOutRangeAction = std::move(onOut);
    if (FreeTransformUI* knobs = _freeTransform.get()) {
        // The collider starts from the rectangle's size at this moment, so the rectangle should
        // have its size before Init is called.
        const Engine::Vector2 size = rectTransform().rect().size();
        knobs->SetCollider(size.x, size.y, _collider.get());
        knobs->SetKnobSingleMode(true);
    }
}

Engine::Node* DragRangeSelectObject::Selectable(Engine::Collider2D& other) {
    Engine::Node& node = other.node();
    const ObjectBase* object = node.GetComponent<ObjectBase>();
    // Contacts with anything but a canvas object are dropped, as are objects that are locked or
    // not draggable. Begin and end of a contact use this same test.
    return object && !object->isLockedObject() && object->isDraggable() ? &node : nullptr;
}

void DragRangeSelectObject::OnContactBegin(Engine::Collider2D&, Engine::Collider2D& other) {
    if (Engine::Node* node = Selectable(other); node && _onHitRangeAction) _onHitRangeAction(*node);
}

void DragRangeSelectObject::OnContactEnd(Engine::Collider2D&, Engine::Collider2D& other) {
    if (Engine::Node* node = Selectable(other); node && _onOutRangeAction) _onOutRangeAction(*node);
}

void DragRangeSelectObject::ChangeFrameColor(bool hasRegister) {
    if (Engine::Image* frame = _bgImage.get()) frame->color(hasRegister ? FrameRed : FrameBlack);
}

void DragRangeSelectObject::CheckInversion() {
    InversionRangeComp* overlay = _inversionRangeComp.get();
    if (!overlay) return;
    const Engine::Vector3 euler = rectTransform().localEulerAngles();
    // A half turn about x or y shows the rectangle from behind; a turn about z stays in the plane
    // and is not looked at.
    overlay->node().SetActive(IsHalfTurn(euler.x) || IsHalfTurn(euler.y));
}

void DragRangeSelectObject::OnPointerDown(Engine::PointerEventData&) {
    // With more than two touches the flag keeps its value instead of being cleared.
    if (QuorInput::touchCount() <= 2) _isClickObject = true;
}

void DragRangeSelectObject::OnPointerClick(Engine::PointerEventData&) {
    if (QuorInput::touchCount() <= 2) _isClickObject = true;
}

void DragRangeSelectObject::OnPointerUp(Engine::PointerEventData&) { _isClickObject = false; }

void DragRangeSelectObject::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_freeTransform);
    v(_collider);
    v(_bgImage);
    v(_inversionRangeComp);
}

void InversionRangeComp::GroupUpdate() {
    Engine::Node* toggle = _parentToggleObj.get();
    if (!toggle) return;
    // The size is copied on each update, so the overlay follows while the knobs resize the
    // rectangle.
    rectTransform().sizeDelta(toggle->rectTransform().rect().size());
    if (FreeTransformUI* knobs = _freeTransformUI.get()) knobs->PivotToColliderUpdate(true);
}

void InversionRangeComp::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_parentToggleObj);
    v(_freeTransformUI);
}

} // namespace Quor::CommonUI
