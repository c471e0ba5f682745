/*
 * Turns pointer events and the interactable flag into pressed and hovered state, and that state
 * into a tint on the target graphic. Handlers update their flag first and then call
 * ApplyTransition, which picks the colour afresh.
 */
#include "engine/scene/Selectable.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"

namespace Engine {

void Selectable::interactable(bool v) {
    _interactable = v;
    // Otherwise a control switched off during a press would still show as pressed when switched on
    // again.
    if (!v) _pressed = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::Interactable(node()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    ApplyTransition();
}

void Selectable::OnDisabled() {
    Component::OnDisabled();
    _pressed = _hovered = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    if (_transition != SelectionTransition::ColorTint) return;
    Graphic* g = _targetGraphic.get();
    if (!g) return;
    Color tint = _colors.normalColor;
    // The order sets the precedence: disabled beats pressed, and pressed beats hovered, so a
    // control held under the pointer shows the pressed colour.
    if (!IsInteractable())
        tint = _colors.disabledColor;
    else if (_pressed)
        tint = _colors.pressedColor;
    else if (_hovered)
        tint = _colors.highlightedColor;
    g->rendererColor(tint);
}

void Selectable::VisitReferences(ReferenceVisitor& v) { v(_targetGraphic); }

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace Engine
