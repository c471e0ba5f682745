/*
 * Keeps the process-wide push service that Current hands out and Install replaces. Before any
 * installation, and after a null one, it is a headless service built with an empty path and
 * Delivery::Never.
 */
#include "engine/device/IPushService.h"

#include "engine/device/HeadlessPushService.h"

namespace Engine::Device {

namespace {
std::shared_ptr<IPushService>& Installed() {
    static std::shared_ptr<IPushService> service =
        std::make_shared<HeadlessPushService>(std::filesystem::path{}, HeadlessPushService::Delivery::Never);
    return service;
}
} // namespace

std::shared_ptr<IPushService> IPushService::Current() { return Installed(); }

void IPushService::Install(std::shared_ptr<IPushService> service) {
    Installed() =
        service ? std::move(service)
                : std::make_shared<HeadlessPushService>(std::filesystem::path{}, HeadlessPushService::Delivery::Never);
}

} // namespace Engine::Device
