/*
 * Keeps one focus flag for the process and tells listeners when it changes.
 */
#include "engine/device/AppFocus.h"

namespace Engine::Device {

namespace {

struct FocusState {
    bool focused = true;
    Event<bool> changed;
};

FocusState& State() {
    static FocusState state;
    return state;
}

} // namespace

bool AppFocus::hasFocus() { return State().focused; }

void AppFocus::Set(bool focused) {
    FocusState& state = State();
    if (state.focused == focused) return;
    // Stored before the listeners run, so a listener that asks for the focus gets the new state.
    state.focused = focused;
    state.changed.Invoke(focused);
}

Event<bool>& AppFocus::changed() { return State().changed; }

void AppFocus::Reset() { State().focused = true; }

} // namespace Engine::Device
