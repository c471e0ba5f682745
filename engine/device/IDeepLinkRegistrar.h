#pragma once
// Engine::Device::IDeepLinkRegistrar: the platform's deep-link plug-in. The app registers a
// receiver by object and method name ("registerDeeplinksCallback"); every link the device opens
// the app with then goes to that receiver through the message dispatcher. On the desktop the
// stand-in (DeepLinkRegistrar, the default) is the plug-in: it records the registrations and
// delivers the links a script or the command line gives it. A link given before any receiver
// registered waits for the first registration, as a link that launched the app does. Main
// thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Device {

class IDeepLinkRegistrar {
public:
    virtual ~IDeepLinkRegistrar() = default;

    virtual void RegisterDeeplinksCallback(const std::string& objectName, const std::string& methodName) = 0;
    // The device opens the app with url: true when a receiver took it now.
    virtual bool Deliver(const std::string& url) = 0;

    static std::shared_ptr<IDeepLinkRegistrar> Current();
    // Null goes back to a fresh stand-in.
    static void Install(std::shared_ptr<IDeepLinkRegistrar> registrar);
};

class DeepLinkRegistrar final : public IDeepLinkRegistrar {
public:
    void RegisterDeeplinksCallback(const std::string& objectName, const std::string& methodName) override;
    bool Deliver(const std::string& url) override;

    // (object, method) of every registration, in order.
    const std::vector<std::pair<std::string, std::string>>& registrations() const { return _registrations; }
    // Links waiting for a receiver.
    const std::vector<std::string>& waiting() const { return _waiting; }

private:
    std::vector<std::pair<std::string, std::string>> _registrations;
    std::vector<std::string> _waiting;
};

} // namespace Engine::Device
