/*
 * Runs the application settings against a preference store in a temporary directory and checks
 * what reaches the disk and what comes back. The fixture can drop all static state and reopen the
 * same store, which acts as a process restart. The device id and secret are kept under keys that
 * end in a code made from the server address, so the server has to be chosen before the first
 * preference is touched. The last two cases cover fingerprints and the order of events on
 * quitting.
 */
#include "core/ApplicationConfig.h"

#include "TempDir.h"
#include "core/EncryptUtil.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "core/StringUtility.h"
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"

#include <gtest/gtest.h>

using Quor::ApplicationConfig;
using Quor::QuorPreferences;
using Quor::Core::Settings;

namespace {

class ApplicationConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    // A new process: the statics start over and the store is read back from its file.
    void Restart() {
        Quor::Core::ProcessState::ResetForTests();
        // The directory belongs to the fixture, so a second call within one test opens the same
        // file and finds what was saved before.
        _store = std::make_shared<Quor::Core::FilePreferencesStore>(_dir / "preferences");
        Quor::Core::Preferences::SetStore(_store);
    }

    // Reads the raw value past the settings layer, still enciphered. A missing key gives an empty
    // string, so callers check for emptiness before they look at the content.
    std::string Stored(const std::string& key) { return _store->GetString("kQuor_" + key).value_or(""); }

    QuorTest::TempDir _dir;
    std::shared_ptr<Quor::Core::FilePreferencesStore> _store;
};

} // namespace

TEST_F(ApplicationConfigTest, FreshInstall) {
    EXPECT_FALSE(ApplicationConfig::hasAccessToken());
    EXPECT_FALSE(ApplicationConfig::hasDeviceId());
    EXPECT_FALSE(ApplicationConfig::hasSecretKey());
    EXPECT_EQ(ApplicationConfig::accessToken(), "");
    EXPECT_EQ(ApplicationConfig::deviceId(), "");
    EXPECT_TRUE(ApplicationConfig::isInRegesterSeq());
    EXPECT_EQ(ApplicationConfig::SYSTEM_REQUIRED_VERSION, 9);
    EXPECT_FALSE(ApplicationConfig::StoreURL().empty());
}

TEST_F(ApplicationConfigTest, EnvironmentUris) {
    const std::string production = Settings::Get("server_uri_production");
    const std::string staging = Settings::Get("server_uri_staging");
    ASSERT_NE(production, staging);
    EXPECT_EQ(ApplicationConfig::serverUri(), production);
    ApplicationConfig::SetServerUri(ApplicationConfig::EnvStaging);
    EXPECT_EQ(ApplicationConfig::serverUri(), staging);
    // Values that name neither environment are ignored. Staging is selected first so that a silent
    // fallback to production would show.
    for (int other : {0, 3, -1}) {
        ApplicationConfig::SetServerUri(other);
        EXPECT_EQ(ApplicationConfig::serverUri(), staging) << other;
    }
    ApplicationConfig::SetServerUri(ApplicationConfig::EnvProduction);
    EXPECT_EQ(ApplicationConfig::serverUri(), production);

    // The code is two upper-case hex digits per character, not a digest: h is 68, t is 74, and the
    // nine characters become eighteen digits.
    EXPECT_EQ(Quor::StringUtility::GenerateServerUrlHash("https://a"), "68747470733A2F2F61");
    EXPECT_EQ(Quor::StringUtility::GenerateServerUrlHash(), Quor::StringUtility::GenerateServerUrlHash(production));
}

TEST_F(ApplicationConfigTest, CredentialsAreStoredEncipheredAndSurviveARestart) {
    ApplicationConfig::SetServerUri(ApplicationConfig::EnvStaging);
    ApplicationConfig::accessToken("token-123"); // the property's setter
    ApplicationConfig::deviceId("device-9");
    const std::string secret = ApplicationConfig::GetSecretKey();
    EXPECT_EQ(secret.size(), 20u);
    EXPECT_EQ(ApplicationConfig::GetSecretKey(), secret);

    // The access token is kept under a key without the server code, while the device id and the
    // secret carry it.
    const std::string suffix = Quor::StringUtility::GenerateServerUrlHash(Settings::Get("server_uri_staging"));
    for (const std::string& key : {std::string("actk"), "dvId_" + suffix, "s_t_cr_" + suffix}) {
        const std::string stored = Stored(key);
        ASSERT_FALSE(stored.empty()) << key;
        EXPECT_TRUE(Engine::Io::Base64Decode(stored)) << key;
        EXPECT_EQ(stored.find("token-123"), std::string::npos);
        EXPECT_EQ(stored.find(secret), std::string::npos);
    }

    Restart();
    // The server is chosen again before any preference is read, so the keys are built with the
    // staging code and the saved values are found.
    ApplicationConfig::SetServerUri(ApplicationConfig::EnvStaging);
    EXPECT_EQ(ApplicationConfig::accessToken(), "token-123");
    EXPECT_EQ(ApplicationConfig::deviceId(), "device-9");
    EXPECT_EQ(ApplicationConfig::GetSecretKey(), secret);

    QuorPreferences::finishedRegisterSeq().SetValue(true);
    QuorPreferences::userId().SetValue("42").Save();
    EXPECT_FALSE(ApplicationConfig::isInRegesterSeq());

    // Another server: its own device id and secret, the same access token.
    Restart();
    ApplicationConfig::SetServerUri(ApplicationConfig::EnvProduction);
    EXPECT_FALSE(ApplicationConfig::hasDeviceId());
    EXPECT_NE(ApplicationConfig::GetSecretKey(), secret);
    EXPECT_EQ(ApplicationConfig::accessToken(), "token-123");
}

TEST_F(ApplicationConfigTest, KeySuffixIsFixedWhenThePreferenceTableIsBuilt) {
    ApplicationConfig::SetServerUri(ApplicationConfig::EnvProduction);
    // This preference access builds the table, so the production code is fixed into the keys.
    // Choosing staging afterwards does not move the device id, which is still read from the
    // production key.
    ApplicationConfig::SetDeviceId("prod-device");
    ApplicationConfig::SetServerUri(ApplicationConfig::EnvStaging); // later changes keep the keys
    EXPECT_EQ(ApplicationConfig::deviceId(), "prod-device");
    const std::string suffix = Quor::StringUtility::GenerateServerUrlHash(Settings::Get("server_uri_production"));
    EXPECT_FALSE(Stored("dvId_" + suffix).empty());
}

TEST_F(ApplicationConfigTest, CredentialsThatNoLongerDecipherFailTheReadAndAreKept) {
    // A well-formed value under a different passphrase, so the reads below fail in deciphering and
    // not because a value is missing.
    const std::string foreign = Quor::EncryptUtil::EncryptString("under-another-passphrase", "other");
    QuorPreferences::accessToken().SetValue(foreign).Save();
    QuorPreferences::scKey().SetValue(foreign).Save();
    QuorPreferences::deviceId().SetValue(foreign).Save();
    QuorPreferences::finishedRegisterSeq().SetValue(true);
    QuorPreferences::userId().SetValue("42").Save();

    // These ask whether a value is stored, not whether it can be read, so they stay true while the
    // getters throw.
    EXPECT_TRUE(ApplicationConfig::hasAccessToken());
    EXPECT_TRUE(ApplicationConfig::hasSecretKey());
    EXPECT_THROW(ApplicationConfig::accessToken(), Engine::Io::Crypto::CryptoError);
    EXPECT_THROW(ApplicationConfig::deviceId(), Engine::Io::Crypto::CryptoError);
    EXPECT_THROW(ApplicationConfig::GetSecretKey(), Engine::Io::Crypto::CryptoError) << "no new secret replaces it";
    EXPECT_FALSE(ApplicationConfig::isInRegesterSeq());

    // Reading the file afresh shows that the failed reads neither erased nor overwrote anything.
    // No server is chosen here, so the default, production, supplies the code.
    Restart();
    const std::string suffix = Quor::StringUtility::GenerateServerUrlHash(Settings::Get("server_uri_production"));
    for (const std::string& key : {std::string("actk"), "dvId_" + suffix, "s_t_cr_" + suffix})
        EXPECT_EQ(Stored(key), foreign) << key << " survives, for a fixed passphrase to read again";
}

// Base64 of IV 0f0e..00 and openssl enc -aes-256-cfb of "A1B2...5678\n" under the settings' fingerprint key.
TEST_F(ApplicationConfigTest, FingerPrints) {
    EXPECT_TRUE(ApplicationConfig::fingerPrints().empty());
    const std::string raw = "Dw4NDAsKCQgHBgUEAwIBAKGt3uFfTaVAfO/91jVc6KADzXjFrXE6TTiw5WOg0N+VMWwNcVCZlo7Z";
    ApplicationConfig::SetFingerPrints({raw});
    // The list is kept as given; deciphering happens in DecryptFingerPrint, which also drops the
    // newline at the end of the plain text.
    EXPECT_EQ(ApplicationConfig::fingerPrints(), std::vector<std::string>{raw});
    EXPECT_EQ(ApplicationConfig::DecryptFingerPrint(raw), "A1B2C3D4E5F60718293A4B5C6D7E8F9012345678");
    // Input that cannot be decoded yields an empty string here, whereas credentials throw.
    EXPECT_EQ(ApplicationConfig::DecryptFingerPrint("garbage!"), "");
}

TEST_F(ApplicationConfigTest, QuitAppClosesTheConnectionThenQuitsWhateverItsOutcome) {
    std::vector<std::string> events;
    std::function<void()> finishRequest;
    auto& hooks = ApplicationConfig::hooks();
    hooks.showLoading = [&] { events.push_back("show"); };
    hooks.hideLoading = [&] { events.push_back("hide"); };
    hooks.deleteConnection = [&](std::function<void()> onFinished) {
        events.push_back("delete");
        finishRequest = std::move(onFinished);
    };
    hooks.quit = [&] { events.push_back("quit"); };
    ApplicationConfig::QuitApp();
    EXPECT_EQ(events, (std::vector<std::string>{"show", "delete"}));
    EXPECT_FALSE(ApplicationConfig::quitRequested());
    ApplicationConfig::QuitApp(); // a second request while the logout runs
    EXPECT_EQ(events, (std::vector<std::string>{"show", "delete"})) << "one logout";
    finishRequest(); // the request failed (offline): the app quits all the same
    finishRequest();
    EXPECT_EQ(events, (std::vector<std::string>{"show", "delete", "hide", "quit"}));
    EXPECT_TRUE(ApplicationConfig::quitRequested());

    Quor::Core::ProcessState::ResetForTests();
    // With no hooks installed there is no callback to wait for, so the quit is recorded at once.
    ApplicationConfig::QuitApp(); // no UI or HTTP layer yet
    EXPECT_TRUE(ApplicationConfig::quitRequested());
}
