#pragma once
// GyroManager: the gyroscope service of the root manager, which adds it to its own object. The
// attitude is read on demand: the first reading switches the gyroscope on, and an idle watch
// switches it off again once nothing has read it for IdleTime seconds of real time. A device
// without a gyroscope reports debugRotationOnEditor.

#include "core/SceneSingleton.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Math.h"

#include <string_view>

namespace Quor {

class GyroManager : public Core::SceneSingleton<GyroManager> {
public:
    static constexpr std::string_view FullName = "Quor.GyroManager";
    static constexpr double IdleTime = 3.0;
    static constexpr float UpdateInterval = 0.0167f;

    // Switched on and not switched off since.
    static inline bool gyroInitialized = false;
    Engine::Quaternion debugRotationOnEditor = Engine::Quaternion::identity();

    static bool hasGyroscope();
    // The attitude, read through the root manager's service.
    static Engine::Quaternion rotation();

    // Pushes the switch-off IdleTime on, starts the idle watch when none runs and switches the
    // gyroscope on when it is off.
    Engine::Quaternion GetRotation();
    void InitGyro();
    Engine::Quaternion ReadGyroscopeRotation() const;
    void StopGyro();
    bool isWatching() const { return _coShutdownGyro.isRunning(); }

protected:
    void OnDestroyed() override;

private:
    Engine::Routine CoWaitForIdle();
    static double Now();

    double _disableAt = 0;
    Engine::RoutineHandle _coShutdownGyro;
};

} // namespace Quor
