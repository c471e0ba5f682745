/*
 * Keeps the weak references to the services by type and sweeps out those that have expired.
 */
#include "api/services/Services.h"

#include "core/ProcessState.h"

namespace Quor::Services {

std::map<std::type_index, std::weak_ptr<void>>& Services::Registry() {
    static std::map<std::type_index, std::weak_ptr<void>> services;
    // A static initialiser runs once, so the clearing callback is added on first use only.
    [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] { services.clear(); });
    return services;
}

std::vector<std::type_index>& Services::CollectedRefList() {
    static std::vector<std::type_index> list;
    return list;
}

void Services::RemoveCollectedReferences() {
    auto& registry = Registry();
    auto& collected = CollectedRefList();
    // Erasing inside this loop would invalidate its iterator, so the keys are collected first.
    for (const auto& [type, reference] : registry)
        if (reference.expired()) collected.push_back(type);
    for (const auto& type : collected) registry.erase(type);
    collected.clear();
}

} // namespace Quor::Services
