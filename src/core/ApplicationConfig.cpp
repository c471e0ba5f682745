/*
 * Holds the server settings and runs the app's quit sequence. The URI and the fingerprints live in
 * one State behind a mutex and last as long as the process, while credentials go through
 * ReadCredential and WriteCredential, which decipher and encipher the preference text on each
 * access. QuitApp passes through two flags: one is set on entry, the other when the connection
 * request has finished.
 */
#include "core/ApplicationConfig.h"

#include "core/EncryptUtil.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "core/StringGenerator.h"
#include "engine/io/Crypto.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace Quor {

namespace {

struct State {
    std::mutex mutex;
    // Empty until the first read or a known environment sets it, which lets serverUri load the
    // production value on demand.
    std::optional<std::string> serverUri;
    std::vector<std::string> fingerPrints;
};

State& Shared() {
    static State state;
    return state;
}

// Set just before the quit hook runs. While the connection request is pending, g_quitStarted is
// already true and this is still false.
std::atomic<bool> g_quitRequested{false};
std::atomic<bool> g_quitStarted{false};

std::string Passphrase() { return Core::Settings::Get("credentials_passphrase"); }

// The deciphered credential, or "" when nothing is stored. A text that does not decipher raises
// the cipher's error and stays stored.
std::string ReadCredential(Core::IPrefs<std::string>& entry) {
    const std::string stored = entry.GetValue();
    if (stored.empty()) return "";
    return EncryptUtil::DecryptString(stored, Passphrase());
}

// Looks only at whether a text is stored, so it is true even for one that ReadCredential can't
// decipher.
bool HasCredential(Core::IPrefs<std::string>& entry) { return !entry.GetValue().empty(); }

void WriteCredential(Core::IPrefs<std::string>& entry, std::string_view value) {
    // Save follows at once, so that a new credential doesn't wait for some later write of the
    // preferences.
    entry.SetValue(EncryptUtil::EncryptString(value, Passphrase())).Save();
}

} // namespace

std::string ApplicationConfig::RAW_UNIVERSAL_LINK() { return Core::Settings::Get("raw_universal_link"); }

std::string ApplicationConfig::StoreURL() { return Core::Settings::Get("store_url"); }

std::string ApplicationConfig::serverUri() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (!state.serverUri) state.serverUri = Core::Settings::Get("server_uri_production");
    return *state.serverUri;
}

void ApplicationConfig::SetServerUri(std::int32_t env) {
    std::optional<std::string> uri;
    if (env == EnvStaging)
        uri = Core::Settings::Get("server_uri_staging");
    else if (env == EnvProduction)
        uri = Core::Settings::Get("server_uri_production");
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // An unknown value leaves uri empty and the current one in place: 1 selects staging, 2
    // production, and 3 changes nothing.
    if (uri) state.serverUri = *uri;
}

std::vector<std::string> ApplicationConfig::fingerPrints() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // Returns a copy made under the lock, so the caller's list is unaffected by a later
    // SetFingerPrints.
    return state.fingerPrints;
}

void ApplicationConfig::SetFingerPrints(std::vector<std::string> fingerPrints) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.fingerPrints = std::move(fingerPrints);
}

std::string ApplicationConfig::DecryptFingerPrint(std::string_view raw) {
    try {
        // Two layers: the passphrase deciphers the key, and that key then opens raw. A failure in
        // either gives "", so callers can't tell a bad key from a bad fingerprint.
        const std::string key =
            EncryptUtil::DecryptString(Core::Settings::Get("fingerprint_key_enciphered"), Passphrase());
        return FingerPrintExtractor::GetFingerPrint(raw, key);
    } catch (const std::exception&) {
        return "";
    }
}

bool ApplicationConfig::hasAccessToken() { return HasCredential(QuorPreferences::accessToken()); }
std::string ApplicationConfig::accessToken() { return ReadCredential(QuorPreferences::accessToken()); }
void ApplicationConfig::SetAccessToken(std::string_view value) {
    WriteCredential(QuorPreferences::accessToken(), value);
}

bool ApplicationConfig::hasDeviceId() { return HasCredential(QuorPreferences::deviceId()); }
std::string ApplicationConfig::deviceId() { return ReadCredential(QuorPreferences::deviceId()); }
void ApplicationConfig::SetDeviceId(std::string_view value) { WriteCredential(QuorPreferences::deviceId(), value); }

bool ApplicationConfig::hasSecretKey() { return HasCredential(QuorPreferences::scKey()); }

std::string ApplicationConfig::GetSecretKey() {
    auto& entry = QuorPreferences::scKey();
    // Tests the stored text, not the deciphered one. A secret that fails to decipher therefore
    // raises its error below instead of being replaced by a new one.
    if (entry.GetValue().empty()) WriteCredential(entry, StringGenerator::Generate(20));
    return ReadCredential(entry);
}

std::vector<std::string> ApplicationConfig::UndecipherableCredentials() {
    std::vector<std::string> keys;
    for (Core::IPrefs<std::string>* entry :
         {&QuorPreferences::accessToken(), &QuorPreferences::deviceId(), &QuorPreferences::scKey()}) {
        try {
            // Read only for its error; the value is dropped. Errors other than CryptoError leave
            // the method.
            ReadCredential(*entry);
        } catch (const Engine::Io::Crypto::CryptoError&) {
            // The key name comes from PrefsBase, so an entry of another type would be left out of
            // the list.
            if (auto* named = dynamic_cast<Core::PrefsBase<std::string>*>(entry)) keys.push_back(named->internalKey());
        }
    }
    return keys;
}

bool ApplicationConfig::isInRegesterSeq() {
    // All three must hold. With the flag set and a token stored but an empty user id, the
    // registration still counts as running.
    const bool finished = QuorPreferences::finishedRegisterSeq().GetValue() && hasAccessToken() &&
                          !QuorPreferences::userId().GetValue().empty();
    return !finished;
}

ApplicationConfig::Hooks& ApplicationConfig::hooks() {
    static Hooks table;
    return table;
}

void ApplicationConfig::QuitApp() {
    // The app quits once: a second request while the logout runs would log out twice.
    if (g_quitStarted.exchange(true)) return;
    Hooks& table = hooks();
    table.showLoading();
    // Shared with the callback, which may run after QuitApp has returned and its locals are gone.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto onFinished = [finished] {
        if (finished->exchange(true)) return; // the connection request reports once
        hooks().hideLoading();
        // Set before the hook, so code that runs during the quit already sees quitRequested() as
        // true.
        g_quitRequested = true;
        hooks().quit();
    };
    if (table.deleteConnection) {
        try {
            table.deleteConnection(onFinished);
        } catch (const std::exception&) {
            // If the request had already reported before it threw, the finished flag turns this
            // call into a no-op.
            onFinished(); // a request that cannot even be made (a token that does not decipher) still quits
        }
    } else {
        table.deleteConnection.ReportUnset();
        onFinished(); // the app quits even without a server to tell
    }
}

bool ApplicationConfig::quitRequested() { return g_quitRequested; }

void ApplicationConfig::ResetForTests() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.serverUri.reset();
    state.fingerPrints.clear();
    g_quitRequested = false;
    // Must be cleared along with g_quitRequested, or the next QuitApp would return at its first
    // line.
    g_quitStarted = false;
}

} // namespace Quor
