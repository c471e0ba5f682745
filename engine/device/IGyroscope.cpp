/*
 * Keeps the process-wide gyroscope, by default one that reports no device, and counts the on and
 * off switches of the scripted one.
 */
#include "engine/device/IGyroscope.h"

namespace Engine::Device {

namespace {
std::shared_ptr<IGyroscope>& Installed() {
    static std::shared_ptr<IGyroscope> gyroscope = std::make_shared<NoGyroscope>();
    return gyroscope;
}
} // namespace

std::shared_ptr<IGyroscope> IGyroscope::Current() { return Installed(); }

void IGyroscope::Install(std::shared_ptr<IGyroscope> gyroscope) {
    Installed() = gyroscope ? std::move(gyroscope) : std::make_shared<NoGyroscope>();
}

void FakeGyroscope::enabled(bool on) {
    // Repeating the current state counts nothing: on, on, off from the start leaves both counters
    // at 1.
    if (on == _enabled) return;
    _enabled = on;
    ++(on ? _switchedOn : _switchedOff);
}

} // namespace Engine::Device
