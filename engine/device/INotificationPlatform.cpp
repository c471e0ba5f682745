/*
 * Keeps the one process-wide notification platform that Current hands out and Install replaces; a
 * fake is built on first use, so Current has an object to give even before any installation.
 */
#include "engine/device/INotificationPlatform.h"

#include "engine/device/FakeNotificationPlatform.h"

namespace Engine::Device {

namespace {
std::shared_ptr<INotificationPlatform>& Installed() {
    static std::shared_ptr<INotificationPlatform> platform = std::make_shared<FakeNotificationPlatform>();
    return platform;
}
} // namespace

std::shared_ptr<INotificationPlatform> INotificationPlatform::Current() { return Installed(); }

void INotificationPlatform::Install(std::shared_ptr<INotificationPlatform> platform) {
    Installed() = platform ? std::move(platform) : std::make_shared<FakeNotificationPlatform>();
}

} // namespace Engine::Device
