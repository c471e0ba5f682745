/*
 * Delivers text messages to handlers looked up by object and method name. Register stores a
 * handler and returns a subscription that removes it, and Send calls it synchronously. The map is
 * shared so that subscriptions can check whether it still exists.
 */
#include "engine/device/IMessageDispatcher.h"

namespace Engine::Device {

namespace {
std::shared_ptr<IMessageDispatcher>& Installed() {
    static std::shared_ptr<IMessageDispatcher> dispatcher = std::make_shared<MessageDispatcher>();
    return dispatcher;
}
} // namespace

std::shared_ptr<IMessageDispatcher> IMessageDispatcher::Current() { return Installed(); }

void IMessageDispatcher::Install(std::shared_ptr<IMessageDispatcher> dispatcher) {
    Installed() = dispatcher ? std::move(dispatcher) : std::make_shared<MessageDispatcher>();
}

Subscription MessageDispatcher::Register(const std::string& objectName, const std::string& methodName,
                                         Handler handler) {
    auto key = std::make_pair(objectName, methodName);
    // The id tells registrations under the same names apart: if id 2 replaced id 1, ending the
    // first subscription finds 2 and erases nothing.
    const unsigned id = ++_nextId;
    (*_handlers)[key] = Entry{id, std::move(handler)};
    // A weak pointer lets a subscription outlive the dispatcher; ending it then does nothing.
    std::weak_ptr weak = _handlers;
    return Subscription([weak, key, id] {
        auto handlers = weak.lock();
        if (!handlers) return;
        // A newer registration under the same names stays.
        if (auto it = handlers->find(key); it != handlers->end() && it->second.id == id) handlers->erase(it);
    });
}

bool MessageDispatcher::Send(const std::string& objectName, const std::string& methodName, const std::string& message) {
    auto it = _handlers->find({objectName, methodName});
    // An empty handler counts as unregistered, since calling an empty std::function would throw.
    if (it == _handlers->end() || !it->second.handler) return false;
    auto handler = it->second.handler; // the handler may unregister itself
    handler(message);
    return true;
}

} // namespace Engine::Device
