#pragma once
// Engine::Device::IMessageDispatcher: how the platform's own code sends a text message to the
// app: by the name of a receiving object and the name of a method, as the phone's native
// plug-ins do. The receiver registers a handler under both names; a message for a name nobody
// registered is dropped. Main thread only.

#include "engine/scene/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Engine::Device {

class IMessageDispatcher {
public:
    using Handler = std::function<void(const std::string& message)>;

    virtual ~IMessageDispatcher() = default;

    // The handler stays until the subscription ends; a later one for the same names replaces it.
    [[nodiscard]] virtual Subscription Register(const std::string& objectName, const std::string& methodName,
                                                Handler handler) = 0;
    // false when no handler is registered under the names.
    virtual bool Send(const std::string& objectName, const std::string& methodName, const std::string& message) = 0;

    static std::shared_ptr<IMessageDispatcher> Current();
    // Null goes back to a fresh MessageDispatcher.
    static void Install(std::shared_ptr<IMessageDispatcher> dispatcher);
};

class MessageDispatcher final : public IMessageDispatcher {
public:
    [[nodiscard]] Subscription Register(const std::string& objectName, const std::string& methodName,
                                        Handler handler) override;
    bool Send(const std::string& objectName, const std::string& methodName, const std::string& message) override;

private:
    struct Entry {
        unsigned id = 0;
        Handler handler;
    };
    std::shared_ptr<std::map<std::pair<std::string, std::string>, Entry>> _handlers =
        std::make_shared<std::map<std::pair<std::string, std::string>, Entry>>();
    unsigned _nextId = 0;
};

} // namespace Engine::Device
