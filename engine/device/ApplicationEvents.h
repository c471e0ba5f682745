#pragma once
// Engine::Device::ApplicationEvents: what the platform tells the app about its process: focus
// gained or lost, memory running low, and the user asking to quit (the window's close button,
// Ctrl+C in the terminal). The desktop window raises them; tests raise them by hand. Listeners
// run on the main thread, at the moment the platform reports the event (between frames).

#include "engine/scene/Event.h"

namespace Engine::Device {

class ApplicationEvents {
public:
    ApplicationEvents() = delete;

    // true when the app gained the focus, false when it lost it.
    static Event<bool>& onFocusChanged();
    static Event<>& onLowMemory();
    static Event<>& onQuitRequested();

    // The focus as last reported; true until the platform says otherwise.
    static bool hasFocus();

    // A change of focus that repeats the state already reported is dropped.
    static void RaiseFocusChanged(bool focused);
    static void RaiseLowMemory();
    static void RaiseQuitRequested();

    // Drops every listener and forgets the focus state.
    static void ResetForTests();
};

} // namespace Engine::Device
