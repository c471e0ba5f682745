/*
 * Keeps the process-wide location service, by default a disabled one, and implements a scripted
 * one. Start arms the script, each status() call moves one step through it, and Stop makes the
 * status Stopped again.
 */
#include "engine/device/ILocationService.h"

#include <cstdio>

namespace Engine::Device {

namespace {
std::shared_ptr<ILocationService>& Installed() {
    static std::shared_ptr<ILocationService> service = std::make_shared<NoLocationService>();
    return service;
}
} // namespace

std::shared_ptr<ILocationService> ILocationService::Current() { return Installed(); }

void ILocationService::Install(std::shared_ptr<ILocationService> service) {
    Installed() = service ? std::move(service) : std::make_shared<NoLocationService>();
}

std::shared_ptr<FakeLocationService> FakeLocationService::At(LocationData fix) {
    auto service = std::make_shared<FakeLocationService>();
    service->fix = fix;
    return service;
}

std::shared_ptr<FakeLocationService> FakeLocationService::Failing() {
    auto service = std::make_shared<FakeLocationService>();
    service->script = {LocationServiceStatus::Initializing, LocationServiceStatus::Failed};
    return service;
}

void FakeLocationService::Start(float desiredAccuracy, float updateDistance) {
    char call[64];
    std::snprintf(call, sizeof call, "start %g %g", desiredAccuracy, updateDistance);
    _calls.emplace_back(call);
    // A repeated start is recorded but does not rewind the script; a start after a stop begins
    // again at step 0.
    if (_started) return;
    _started = true;
    _step = 0;
}

LocationServiceStatus FakeLocationService::status() {
    // Polls are counted even while the service is stopped.
    ++_polls;
    if (!_started) return LocationServiceStatus::Stopped;
    if (script.empty()) return LocationServiceStatus::Initializing;
    // The index is capped at the last entry: with two statuses, polls 1, 2 and 3 read entries 0, 1
    // and 1.
    const LocationServiceStatus now = script[std::min(_step, script.size() - 1)];
    ++_step;
    return now;
}

void FakeLocationService::Stop() {
    _calls.emplace_back("stop");
    _started = false;
}

} // namespace Engine::Device
