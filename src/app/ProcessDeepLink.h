#pragma once
// ProcessDeepLink: receives the deep links the device opens the app with, which the platform's
// plug-in delivers by this object's name to "OnDeepLinkActivated". A link is opened at once only
// on the home page outside both tutorials; otherwise it waits (a later link replaces it) until
// the home page checks it. A "twitter" link (an exchange application from a tweet) first leads
// through the online-exchange search while the online-exchange tutorial is unfinished, and is
// opened when that tutorial ends. The root manager adds it to its own object.

#include "core/SceneSingleton.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quor {

// The platform binding of the deep-link callback.
class IDeepLink {
public:
    virtual ~IDeepLink() = default;
};

// Registers (object, method) with the platform's plug-in "registerDeeplinksCallback".
class AndroidDeepLink final : public IDeepLink {
public:
    static constexpr const char* CALLBACK_REGISTER_NAME = "com.quor.deeplink.DeepLinkCallbackRegister";
    AndroidDeepLink(const std::string& objectName, const std::string& methodName);
};

// A platform without the plug-in: no links arrive.
class UnavailableDeepLink final : public IDeepLink {};

class ProcessDeepLink : public Core::SceneSingleton<ProcessDeepLink> {
public:
    static constexpr std::string_view FullName = "Quor.ProcessDeepLink";
    static constexpr const char* TWITTER_EXCHANGE_LINK_NAME = "twitter";
    static constexpr const char* CallbackMethod = "OnDeepLinkActivated";

    void OnDeepLinkActivated(const std::string& url);
    void ChangeScene(const std::string& url);
    // Opens the pending link, if any.
    void CheckAndChangeScene();

    const std::string& pendingLink() const { return _deeplinkURL; }
    IDeepLink* impl() const { return _impl.get(); }

protected:
    void OnCreate() override;

private:
    std::string _deeplinkURL;
    std::unique_ptr<IDeepLink> _impl;
    Engine::Subscription _receiver;
};

} // namespace Quor
