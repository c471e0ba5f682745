#pragma once
// Toggle: an on/off control, optionally in a ToggleGroup that keeps at most one toggle on (and,
// unless switching off is allowed, exactly one once any is on). Its graphic (the check mark) is
// shown by the renderer colour's alpha.

#include "engine/scene/Selectable.h"

#include <vector>

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    void isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Handle<ToggleGroup> group() const { return _group; }
    void group(Handle<ToggleGroup> g);
    Handle<Graphic> graphic() const { return _graphic; }
    void graphic(Handle<Graphic> g) {
        _graphic = g;
        UpdateGraphic();
    }

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void VisitReferences(ReferenceVisitor& v) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
    Handle<Graphic> _graphic;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void allowSwitchOff(bool v) { _allowSwitchOff = v; }

    // Turns every other registered toggle off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    bool _allowSwitchOff = false;
    std::vector<Handle<Toggle>> _toggles;
};

} // namespace Engine
