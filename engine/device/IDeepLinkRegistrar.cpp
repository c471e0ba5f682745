/*
 * Routes deep links to the latest registered receiver and holds those that come before any
 * registration. Registering flushes the held links, in arrival order, through the same Deliver
 * call that later links take.
 */
#include "engine/device/IDeepLinkRegistrar.h"

#include "engine/device/IMessageDispatcher.h"

namespace Engine::Device {

namespace {
std::shared_ptr<IDeepLinkRegistrar>& Installed() {
    static std::shared_ptr<IDeepLinkRegistrar> registrar = std::make_shared<DeepLinkRegistrar>();
    return registrar;
}
} // namespace

std::shared_ptr<IDeepLinkRegistrar> IDeepLinkRegistrar::Current() { return Installed(); }

void IDeepLinkRegistrar::Install(std::shared_ptr<IDeepLinkRegistrar> registrar) {
    Installed() = registrar ? std::move(registrar) : std::make_shared<DeepLinkRegistrar>();
}

void DeepLinkRegistrar::RegisterDeeplinksCallback(const std::string& objectName, const std::string& methodName) {
    _registrations.emplace_back(objectName, methodName);
    // Emptied before delivering, so a handler that registers again meanwhile does not replay these
    // links.
    auto waiting = std::exchange(_waiting, {});
    for (const auto& url : waiting) Deliver(url);
}

bool DeepLinkRegistrar::Deliver(const std::string& url) {
    if (_registrations.empty()) {
        _waiting.push_back(url);
        return false;
    }
    // From here on a link is not queued, even when the dispatcher finds no handler and returns
    // false.
    const auto& [object, method] = _registrations.back();
    return IMessageDispatcher::Current()->Send(object, method, url);
}

} // namespace Engine::Device
