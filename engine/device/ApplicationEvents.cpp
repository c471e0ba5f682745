/*
 * Holds the process-wide events and the last reported focus in one shared state. Whoever raises an
 * event runs its listeners directly, within the raising call.
 */
#include "engine/device/ApplicationEvents.h"

namespace Engine::Device {

namespace {
struct State {
    Event<bool> focusChanged;
    Event<> lowMemory;
    Event<> quitRequested;
    bool focused = true;
};
// Built on first use, so listeners may be added at any point of the start-up.
State& Shared() {
    static State state;
    return state;
}
} // namespace

Event<bool>& ApplicationEvents::onFocusChanged() { return Shared().focusChanged; }
Event<>& ApplicationEvents::onLowMemory() { return Shared().lowMemory; }
Event<>& ApplicationEvents::onQuitRequested() { return Shared().quitRequested; }
bool ApplicationEvents::hasFocus() { return Shared().focused; }

void ApplicationEvents::RaiseFocusChanged(bool focused) {
    State& state = Shared();
    if (state.focused == focused) return;
    // Set before the call, so listeners that ask hasFocus get the new value.
    state.focused = focused;
    state.focusChanged.Invoke(focused);
}

void ApplicationEvents::RaiseLowMemory() { Shared().lowMemory.Invoke(); }
void ApplicationEvents::RaiseQuitRequested() { Shared().quitRequested.Invoke(); }

void ApplicationEvents::ResetForTests() {
    State& state = Shared();
    state.focusChanged.RemoveAllListeners();
    state.lowMemory.RemoveAllListeners();
    state.quitRequested.RemoveAllListeners();
    // Back to the starting value; otherwise a first report of lost focus could be dropped as a
    // repeat.
    state.focused = true;
}

} // namespace Engine::Device
