#pragma once
// StartService: the start-up routine that brings a launched app from its stored credentials (or
// none) to a ready state: the server environment, the certificate pins, the access token, the
// user record and profiles, the master data, the content and the four material registries.
//
// A first launch registers the device, asks for the terms, the account login and its linkage,
// then the data-use consent; a later launch reconnects with the device credentials and sends a
// device update only when the OS string or the push token changed. Every step runs on the main
// thread; a failed step ends the routine with an exception ("Error: ..." for the steps that
// wait on a callback, the request's own failure for the others). Requests that fail have been
// shown to the user by the central error mapping before the routine sees them.

#include "core/Hook.h"
#include "engine/runtime/Routine.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Quor {

namespace Model::Data {
struct DeviceRegisterInfoData;
}
namespace Notification {
class QuorNotificationServices;
}

class StartService {
public:
    StartService() = delete;

    // Settings keys of the app's version and of the strings the device reports.
    static constexpr const char* AppVersionKey = "app_version";
    static constexpr const char* DeviceModelKey = "device_model";
    static constexpr const char* OperatingSystemKey = "operating_system";

    // What the routine needs of the layers above it, linked by the composition root.
    struct Hooks {
        // The root manager's notification facade; null before it exists.
        Core::Hook<Notification::QuorNotificationServices*()> notificationServices{"StartService.notificationServices"};
        // twitterUserID of the linked Twitter account, "" when none is linked.
        Core::Hook<std::string()> twitterUserId{"StartService.twitterUserId"};
    };
    static Hooks& hooks();

    // The whole routine: system sequence, then behind the loading shield the pre-master and
    // post-master sequences, then the exchange card's images.
    static Engine::Routine CoStartService();
    // The four material registries drop their decoded images and are marked dirty.
    static void Reset();

    // Push registration (not awaited), environment (once per process), pins, then the
    // first-launch or the reconnect path and the common tail.
    static Engine::Routine CoSystemSequence();
    // Versions, forced update, master data, content.
    static Engine::Routine CoPreMasterSequence();
    // The material registries in the order common, idol, idol icon, framework.
    static Engine::Routine PostMasterSequence();
    // Adds the linked Twitter account's user id to the server's list when it is missing there.
    static Engine::Routine CoCheckUpdateTwitterId();
    // A 409 on the connection or the linkage: asks whether to take the account over here.
    // onComplete(true) once the forced connection has succeeded; false for any other error or a
    // failed takeover. "No" ends in the quit dialog and never calls back.
    static void HandleConnectFailed(std::exception_ptr error, std::function<void(bool)> onComplete);

    // The reconnect path's device update: the OS string, and the push token only when there is
    // one; no secret and no model.
    static std::shared_ptr<Model::Data::DeviceRegisterInfoData> DeviceUpdateInfo(const std::string& os,
                                                                                 const std::string& pushToken);
    // The server environment has been fetched and applied in this process.
    static bool isSetServerUri();
};

} // namespace Quor
