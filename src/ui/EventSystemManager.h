#pragma once
// EventSystemManager: the input gate. It owns the UI event system; switching that off makes the
// whole UI deaf to touches. Every button click takes a short tap lock through TapInterval.

#include "core/BaseScript.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/EventSystem.h"

#include <optional>

class EventSystemManager : public BaseScript {
public:
    static constexpr int BaseDpi = 160;

    explicit EventSystemManager(bool primary = false) : isPrimary(primary) {}

    static EventSystemManager* instance() { return _instance.get(); }
    static bool isEnable();
    Engine::EventSystem& eventSystem();

    static void TapInterval(double time = 0.2);
    static void Disable();
    static void Enable();

    // Scales the template's pixel drag threshold by dpi / 160 once and applies it.
    void ApplyDragThreshold();
    std::optional<int> dragThreshold() const { return _dragThreshold; }

    bool isPrimary = false;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    Engine::Routine CoTapInterval(double time);
    void StopTapLock();
    // Switches the event system. During pointer processing (a click handler) the switch waits for
    // the end of the frame: the engine's event system may not be switched off while it delivers.
    void SetEventSystemEnabled(bool on);

    static inline Engine::Handle<EventSystemManager> _instance;
    Engine::RoutineHandle _currentTapInterVal;
    std::optional<int> _dragThreshold;
    bool _gateOpen = true;
    Engine::PhaseRegistration _deferredSwitch;
};
