#pragma once
// Engine::Device::AppFocus: whether the app has the focus, as the platform reports it. A phone
// takes it away while a system dialog (a permission request) is up and gives it back when the
// dialog closes; the stand-ins and tests report it through Set. Main thread only.

#include "engine/scene/Event.h"

namespace Engine::Device {

class AppFocus {
public:
    AppFocus() = delete;

    static bool hasFocus();
    // Tells every listener when the focus really changes.
    static void Set(bool focused);
    // Fired with the new state after each change.
    static Event<bool>& changed();
    // Focused again, for tests; the listeners stay.
    static void Reset();
};

} // namespace Engine::Device
