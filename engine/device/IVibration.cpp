/*
 * Keeps the installed vibration backend in a function-local slot, filled with a recorder on first
 * use and never left null, so callers of Current need no null check.
 */
#include "engine/device/IVibration.h"

namespace Engine::Device {

namespace {
std::shared_ptr<IVibration>& Installed() {
    static std::shared_ptr<IVibration> vibration = std::make_shared<VibrationRecorder>();
    return vibration;
}
} // namespace

std::shared_ptr<IVibration> IVibration::Current() { return Installed(); }

void IVibration::Install(std::shared_ptr<IVibration> vibration) {
    Installed() = vibration ? std::move(vibration) : std::make_shared<VibrationRecorder>();
}

} // namespace Engine::Device
