#pragma once
// What the HTTP layer reads from the app's configuration and clocks, injectable for tests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/net/Uri.h"
#include "core/DateTime.h"

namespace Quor::Net::Http {

class NetConfig {
public:
    struct Hooks {
        std::function<Uri()> serverUri;
        std::function<std::vector<std::string>()> fingerPrints;            // enciphered entries
        std::function<std::string(const std::string&)> decryptFingerPrint; // "" when undecipherable
        std::function<std::optional<std::string>()> accessToken;           // none or empty: no token stored
        std::function<void(DateTime)> setStandardTime;                     // server UTC time
        std::function<double()> realtimeSinceStartup;                      // seconds; time-outs run on it
        // Extra trust store (PEM file) for the chain check; empty uses the system's.
        std::string caInfoPath;
        // When set ("https://127.0.0.1:8443"), the extra trust store serves only URLs of this
        // origin and every other URL is checked against the system's: trusting a local server's
        // own CA must not let it vouch for other hosts.
        std::string caInfoOrigin;
    };

    // The defaults read the app configuration, the app clock and the runtime's real time; the
    // process reset restores them.
    static Hooks& hooks();

    static Uri ServerUri() { return hooks().serverUri(); }
    static std::vector<std::string> FingerPrints() { return hooks().fingerPrints(); }
    static std::string DecryptFingerPrint(const std::string& entry) { return hooks().decryptFingerPrint(entry); }
    static std::optional<std::string> AccessToken() { return hooks().accessToken(); }
    static void SetStandardTime(DateTime utc) { hooks().setStandardTime(utc); }
    static double RealtimeSinceStartup() { return hooks().realtimeSinceStartup(); }
    static const std::string& CaInfoPath() { return hooks().caInfoPath; }
    // The trust store for one request URL; empty for the system's.
    static std::string CaInfoFor(const std::string& url);
};

} // namespace Quor::Net::Http
