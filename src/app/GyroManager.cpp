/*
 * Runs the gyroscope only while something reads it. Each reading moves a deadline that a waiting
 * task polls, and the task switches the device off once the deadline has passed.
 */
#include "app/GyroManager.h"

#include "core/ProcessState.h"
#include "engine/device/IGyroscope.h"
#include "engine/runtime/Runtime.h"

namespace Quor {

namespace {
// The flag is static and outlives the instance, so it needs its own reset.
[[maybe_unused]] const bool g_reset = Core::ProcessState::AddReset([] { GyroManager::gyroInitialized = false; });
}

double GyroManager::Now() { return Engine::Runtime::Current().time().realtimeSinceStartup(); }

bool GyroManager::hasGyroscope() { return Engine::Device::IGyroscope::Current()->supported(); }

Engine::Quaternion GyroManager::rotation() { return Instance().GetRotation(); }

Engine::Quaternion GyroManager::GetRotation() {
    // Set before the watch starts, which would otherwise find an expired deadline. A reading at
    // 10.0 sets 13.0; another at 12.0 moves it to 15.0 under the same watch.
    _disableAt = Now() + IdleTime;
    if (!_coShutdownGyro.isRunning()) _coShutdownGyro = StartTask(CoWaitForIdle());
    if (!gyroInitialized) InitGyro();
    return ReadGyroscopeRotation();
}

void GyroManager::InitGyro() {
    auto gyroscope = Engine::Device::IGyroscope::Current();
    if (gyroscope->supported()) {
        gyroscope->enabled(true);
        gyroscope->updateInterval(UpdateInterval);
    }
    // Set without a gyroscope too, so that readings do not repeat this step.
    gyroInitialized = true;
}

Engine::Quaternion GyroManager::ReadGyroscopeRotation() const {
    auto gyroscope = Engine::Device::IGyroscope::Current();
    return gyroscope->supported() ? gyroscope->attitude() : debugRotationOnEditor;
}

void GyroManager::StopGyro() {
    auto gyroscope = Engine::Device::IGyroscope::Current();
    if (gyroscope->supported()) gyroscope->enabled(false);
    gyroInitialized = false;
}

Engine::Routine GyroManager::CoWaitForIdle() {
    // The task ends with the component, so this stays valid while it waits.
    while (Now() <= _disableAt) co_yield nullptr;
    StopGyro();
}

void GyroManager::OnDestroyed() {
    // The gyroscope is not left running for a service that went.
    if (gyroInitialized) StopGyro();
    SceneSingleton::OnDestroyed();
}

} // namespace Quor
