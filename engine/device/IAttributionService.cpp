/*
 * Keeps one attribution service for the whole process, created as a recorder on first use; Install
 * swaps it, while callers still holding the earlier shared pointer keep that object alive.
 */
#include "engine/device/IAttributionService.h"

namespace Engine::Device {

namespace {
std::shared_ptr<IAttributionService>& Installed() {
    static std::shared_ptr<IAttributionService> service = std::make_shared<AttributionRecorder>();
    return service;
}
} // namespace

std::shared_ptr<IAttributionService> IAttributionService::Current() { return Installed(); }

void IAttributionService::Install(std::shared_ptr<IAttributionService> service) {
    Installed() = service ? std::move(service) : std::make_shared<AttributionRecorder>();
}

} // namespace Engine::Device
