#pragma once
// What the HTTP layer reads from the app: plain settings (the extra trust store) and hook entries
// for the app's configuration and clocks. The composition root sets both; LinkAppConfiguration
// is its fill of the entries, which the tests' links to a server go through as well.

#include <optional>
#include <string>
#include <vector>

#include "api/net/Uri.h"
#include "core/DateTime.h"
#include "core/Hook.h"

namespace Quor::Net::Http {

class NetConfig {
public:
    struct Settings {
        // Extra trust store (PEM file) for the chain check; empty uses the system's.
        std::string caInfoPath;
        // When set ("https://127.0.0.1:8443"), the extra trust store serves only URLs of this
        // origin and every other URL is checked against the system's: trusting a local server's
        // own CA must not let it vouch for other hosts.
        std::string caInfoOrigin;
    };

    struct Hooks {
        Core::Hook<Uri()> serverUri{"NetConfig.serverUri"};
        // Enciphered entries.
        Core::Hook<std::vector<std::string>()> fingerPrints{"NetConfig.fingerPrints"};
        // "" when undecipherable.
        Core::Hook<std::string(const std::string& entry)> decryptFingerPrint{"NetConfig.decryptFingerPrint"};
        // None or empty: no token stored.
        Core::Hook<std::optional<std::string>()> accessToken{"NetConfig.accessToken"};
        // The server's UTC time.
        Core::Hook<void(DateTime utc)> setStandardTime{"NetConfig.setStandardTime"};
        // Seconds; time-outs run on it.
        Core::Hook<double()> realtimeSinceStartup{"NetConfig.realtimeSinceStartup"};
    };

    // Empty until set; the process reset empties them again.
    static Settings& settings();
    static Hooks& hooks();
    // Every entry still unset from the app configuration, the app clock and the runtime's real
    // time; an entry linked before (a test's server) stays.
    static void LinkAppConfiguration();

    static Uri ServerUri() { return hooks().serverUri(); }
    static std::vector<std::string> FingerPrints() { return hooks().fingerPrints(); }
    static std::string DecryptFingerPrint(const std::string& entry) { return hooks().decryptFingerPrint(entry); }
    static std::optional<std::string> AccessToken() { return hooks().accessToken(); }
    static void SetStandardTime(DateTime utc) { hooks().setStandardTime(utc); }
    static double RealtimeSinceStartup() { return hooks().realtimeSinceStartup(); }
    static const std::string& CaInfoPath() { return settings().caInfoPath; }
    // The trust store for one request URL; empty for the system's.
    static std::string CaInfoFor(const std::string& url);
};

} // namespace Quor::Net::Http
