#pragma once
// Engine::Device::IPushService: the push-notification SDK as the app sees it: initialised once
// with the app's ids, it delivers a device token some time later (polled: empty until then),
// takes tags for the installation and a client token (an empty one drops the registration).
// Main thread only. The headless stand-in (HeadlessPushService) is the default.

#include <map>
#include <memory>
#include <string>

namespace Engine::Device {

struct PushCredentials {
    std::string applicationId;
    std::string credentialId;
    bool production = true;
};

class IPushService {
public:
    virtual ~IPushService() = default;

    virtual void Initialize(const PushCredentials& credentials) = 0;
    virtual bool initialized() const = 0;
    // Empty until the service has one.
    virtual std::string deviceToken() = 0;
    virtual void SetTag(const std::string& key, const std::string& value) = 0;
    virtual void RegisterClientToken(const std::string& token) = 0;

    static std::shared_ptr<IPushService> Current();
    // Null goes back to a fresh headless service that never gets a token.
    static void Install(std::shared_ptr<IPushService> service);
};

} // namespace Engine::Device
