#pragma once
// What the app needs to talk to its server: the environment's base URI, the device credentials
// (kept enciphered in the preferences), the pinned certificate fingerprints, the store page and
// the way the app quits. Main thread only.

#include "core/Hook.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quor {

class ApplicationConfig {
public:
    static constexpr int SYSTEM_REQUIRED_VERSION = 9;
    // Values of the server's environment record.
    static constexpr std::int32_t EnvStaging = 1;
    static constexpr std::int32_t EnvProduction = 2;

    static std::string RAW_UNIVERSAL_LINK();
    static std::string StoreURL();

    // The production URI until SetServerUri names another environment.
    static std::string serverUri();
    // Staging or Production switch the URI; any other value keeps it. The device credential keys
    // keep the server suffix of the URI current when the preference table was built.
    static void SetServerUri(std::int32_t env);

    // The enciphered fingerprints of the last system data.
    static std::vector<std::string> fingerPrints();
    static void SetFingerPrints(std::vector<std::string> fingerPrints);
    static void fingerPrints(std::vector<std::string> value) { SetFingerPrints(std::move(value)); }
    // The plain fingerprint text, or "" when `raw` does not decipher.
    static std::string DecryptFingerPrint(std::string_view raw);

    // Stored credentials; has* tell whether a text is stored. Reading a stored text that is Base64
    // but does not decipher (other passphrase, tampered file) raises the cipher's error and keeps
    // the text: erasing the device secret would unregister the device for good.
    static bool hasAccessToken();
    static std::string accessToken();
    static void SetAccessToken(std::string_view value);
    static void accessToken(std::string_view value) { SetAccessToken(value); }
    static bool hasDeviceId();
    static std::string deviceId();
    static void SetDeviceId(std::string_view value);
    static void deviceId(std::string_view value) { SetDeviceId(value); }
    static bool hasSecretKey();
    // Made on first need (20 random characters), then reused.
    static std::string GetSecretKey();
    // The preference keys of the stored credentials (access token, device id, device secret)
    // whose text does not decipher; empty when all of them read.
    static std::vector<std::string> UndecipherableCredentials();

    static bool isInRegesterSeq();

    // What quitting needs of the layers above: the loading shield, the connection-closing request
    // and the end of the app.
    struct Hooks {
        Core::Hook<void()> showLoading{"ApplicationConfig.showLoading"};
        Core::Hook<void()> hideLoading{"ApplicationConfig.hideLoading"}; // no fade, no delay
        // DELETE "/api/v1/connection"; onFinished runs once, whatever the outcome.
        Core::Hook<void(std::function<void()> onFinished)> deleteConnection{"ApplicationConfig.deleteConnection"};
        // Ends the app: the main loop stops.
        Core::Hook<void()> quit{"ApplicationConfig.quit"};
    };
    static Hooks& hooks();

    // Shows the loading shield, closes the server connection, and quits whatever its outcome.
    // Once per process: later calls do nothing.
    static void QuitApp();
    static bool quitRequested();

    static void ResetForTests();
};

} // namespace Quor
