#pragma once
// The registry of service instances. It holds each service weakly: an instance lives while
// callers or requests in flight hold it, and the next Get after it is gone makes a new one (with a
// new client and chain). Main thread only.

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Quor::Services {

class Services {
public:
    template <class T>
    static std::shared_ptr<T> Get() {
        auto& registry = Registry();
        std::shared_ptr<T> instance;
        auto it = registry.find(typeid(T));
        if (it != registry.end()) instance = std::static_pointer_cast<T>(it->second.lock());
        if (!instance) {
            instance = std::make_shared<T>();
            registry[typeid(T)] = instance;
        }
        RemoveCollectedReferences();
        return instance;
    }

    // Drops the entries whose instance is gone.
    static void RemoveCollectedReferences();
    static std::size_t registeredCount() { return Registry().size(); }

private:
    static std::map<std::type_index, std::weak_ptr<void>>& Registry();
    static std::vector<std::type_index>& CollectedRefList();
};

} // namespace Quor::Services
