/*
 * Keeps a toggle's on/off state, its check mark and its group in step. A toggle is listed in its
 * group while it is active and enabled: it registers on enabling or on being given a group, and
 * leaves on disabling. Changes asked for from outside go through Set, which may refuse them; the
 * group switches the others off by writing their state directly.
 */
#include "engine/scene/Toggle.h"

#include <algorithm>

namespace Engine {

void Toggle::group(Handle<ToggleGroup> g) {
    if (ToggleGroup* old = _group.get()) old->UnregisterToggle(*this);
    _group = g;
    // A disabled toggle just remembers the group; OnEnabled registers it later. One that arrives
    // switched on wins over whichever toggle was on before.
    if (ToggleGroup* now = _group.get(); now && isActiveAndEnabled()) {
        now->RegisterToggle(*this);
        if (_isOn) now->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* g = _group.get()) {
        g->RegisterToggle(*this);
        if (_isOn) g->NotifyToggleOn(*this);
    }
    UpdateGraphic();
}

// The on state survives disabling, so a toggle enabled again while on reclaims the group and turns
// off any toggle chosen meanwhile.
void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* g = _group.get()) g->UnregisterToggle(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    ToggleGroup* g = _group.get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // In a group that forbids it, the last toggle on cannot be switched off.
    if (grouped && _isOn && !value && !g->allowSwitchOff()) {
        const auto on = g->ActiveToggles();
        if (on.size() == 1 && on.front() == this) return;
    }
    // The state is set before the group is told. With A on and B being switched on, A's callback
    // (false) runs first, when B already reads as on, and B's own callback (true) comes last.
    _isOn = value;
    if (grouped && value) g->NotifyToggleOn(*this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = _graphic.get()) {
        Color c = g->rendererColor();
        c.a = _isOn ? 1.0f : 0.0f;
        g->rendererColor(c);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    isOn(!_isOn);
}

void Toggle::VisitReferences(ReferenceVisitor& v) {
    // A handle field added to this class has to be passed on here as well, or the visitor will not
    // see it.
    Selectable::VisitReferences(v);
    v(_group);
    v(_graphic);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Walks a copy because a callback may enable, disable or regroup toggles, which changes
    // _toggles during the loop.
    for (auto& h : std::vector<Handle<Toggle>>(_toggles))
        if (Toggle* t = h.get(); t && t != &toggle && t->_isOn) {
            // Written directly, since Set would apply the group's own rules again to a toggle the
            // group is switching off.
            t->_isOn = false;
            t->UpdateGraphic();
            if (sendCallback) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (auto& h : _toggles)
        if (h.target() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also sweeps out handles that have become empty.
    std::erase_if(_toggles, [&](const Handle<Toggle>& h) { return h.target() == &toggle || !h; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : _toggles)
        if (Toggle* t = h.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = _allowSwitchOff;
    // Set refuses to switch off the last toggle while this flag is false, so it is raised for the
    // loop and then put back.
    _allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, sendCallback);
    _allowSwitchOff = allow;
}

} // namespace Engine
