/*
 * Holds the state that interactive controls share, on which derived controls build their own
 * events and values. The pointer handlers maintain the pressed and hovered flags, and
 * ApplyTransition derives the tint from them together with IsInteractable.
 */
#pragma once
// Selectable: the base of interactive controls (interactable flag, target graphic, pressed and
// hovered state, colour-tint transition). Button: a click event.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Graphic.h"

namespace Engine {

enum class SelectionTransition { None, ColorTint };

// One tint per state, applied by ApplyTransition. By default the disabled tint is the pressed grey
// at half alpha.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const { return _interactable; }
    void interactable(bool v);
    // Interactable itself and not under a canvas group that switches interaction off.
    bool IsInteractable() const;
    Handle<Graphic> targetGraphic() const { return _targetGraphic; }
    void targetGraphic(Handle<Graphic> g) { _targetGraphic = g; }
    SelectionTransition transition() const { return _transition; }
    // Only stores the choice; the graphic keeps its present tint until the next state change
    // applies the transition. The target graphic and colours setters work the same way.
    void transition(SelectionTransition t) { _transition = t; }
    const ColorBlock& colors() const { return _colors; }
    void colors(const ColorBlock& c) { _colors = c; }
    bool isPressed() const { return _pressed; }
    bool isHovered() const { return _hovered; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void VisitReferences(ReferenceVisitor& v) override;

protected:
    // An override must call this one, or the pressed and hovered flags outlive the disabling.
    void OnDisabled() override;
    void ApplyTransition();

    bool _interactable = true;
    Handle<Graphic> _targetGraphic;
    SelectionTransition _transition = SelectionTransition::ColorTint;
    ColorBlock _colors;
    // Set by a pointer down only while interactable; cleared by pointer up, by disabling the
    // component and by interactable(false).
    bool _pressed = false;
    // Tracked even while not interactable, so interactable(true) can show the highlight at once if
    // the pointer is already over the control.
    bool _hovered = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

} // namespace Engine
