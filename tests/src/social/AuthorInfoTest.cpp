/*
 * Checks how the linked Twitter account is kept in the preferences: sealed with a key file in the
 * data folder, and readable only with that key. Values go in through the typed entry, while
 * Stored() looks at the raw text beneath it, so a test can compare what is read with what lies in
 * the store. Two older forms are still accepted and replaced by the sealed one on reading. Text
 * that cannot be opened makes the read throw and stays as it is.
 */
#include "social/AuthorInfo.h"

#include "TempDir.h"
#include "core/DataHandler.h"
#include "core/EncryptUtil.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "engine/device/ISecretStore.h"

#include <gtest/gtest.h>

using Quor::AuthorInfo;
using Quor::QuorPreferences;

namespace {

class AuthorInfoTest : public ::testing::Test {
protected:
    // Each test gets its own folder and memory store, so neither a key file nor an account carries
    // over from another test.
    void SetUp() override {
        Quor::Core::tools::DataHandler::SetDataDir(_data.path());
        Quor::Core::Preferences::SetStore(_store);
    }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    Quor::Core::IPrefs<AuthorInfo>& Entry() { return QuorPreferences::twitterAuthorInfo<AuthorInfo>(); }
    // A missing entry reads as an empty string here.
    std::string Stored() { return _store->GetString("kQuor_twitter_author").value_or(""); }

    QuorTest::TempDir _data;
    std::shared_ptr<Quor::Core::MemoryPreferencesStore> _store = std::make_shared<Quor::Core::MemoryPreferencesStore>();
    const AuthorInfo _linked{"12345", "producer_p", "token-abc", "secret-xyz"};
};

} // namespace

TEST_F(AuthorInfoTest, StoredSealedUnderTheKeyOfThePrivateFolder) {
    // With nothing stored the entry answers a default account and does not throw.
    EXPECT_EQ(Entry().GetValue(), AuthorInfo{});
    Entry().SetValue(_linked).Save();
    EXPECT_TRUE(Engine::Device::ISecretStore::IsSealed(Stored()));
    // Neither the credentials nor the screen name may show up in the raw text.
    for (const char* secret : {"token-abc", "secret-xyz", "producer_p"})
        EXPECT_EQ(Stored().find(secret), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(_data.path() / "files" / "keystore" / "credentials.key"));
    EXPECT_EQ(Entry().GetValue(), _linked);

    // The same text under another key (another install) does not open; the read fails and the
    // text stays.
    const std::string sealed = Stored();
    // The same process wrote the account a moment ago, yet the next read fails: reading depends on
    // the key file being there, not on a key remembered from the save.
    std::filesystem::remove(_data.path() / "files" / "keystore" / "credentials.key");
    EXPECT_THROW(Entry().GetValue(), Quor::Core::PrefsReadError);
    EXPECT_EQ(Stored(), sealed) << "a failed read never erases the account";

    // Unlinking has to work even though the stored text can no longer be opened.
    Entry().Reset().Save();
    EXPECT_TRUE(Entry().GetValue().twitterID.empty());
}

TEST_F(AuthorInfoTest, OlderFormsAreReadOnceAndRewrittenSealed) {
    const std::string plainJson = nlohmann::json(_linked).dump();
    // The two older forms are plain JSON and the same JSON enciphered with the passphrase from the
    // settings.
    for (const std::string& older : {plainJson, Quor::EncryptUtil::EncryptString(
                                                    plainJson, Quor::Core::Settings::Get("credentials_passphrase"))}) {
        _store->SetString("kQuor_twitter_author", older);
        EXPECT_EQ(Entry().GetValue(), _linked);
        EXPECT_TRUE(Engine::Device::ISecretStore::IsSealed(Stored()));
        // The first read replaced the text, so this one goes through the sealed form and must give
        // the same account.
        EXPECT_EQ(Entry().GetValue(), _linked);
    }
}

TEST_F(AuthorInfoTest, TextThatDoesNotOpenFailsTheReadAndStaysLinked) {
    // Enciphered in the older way but under a different passphrase, so it is neither sealed text,
    // nor JSON, nor readable with the settings' passphrase.
    const std::string foreign = Quor::EncryptUtil::EncryptString(R"({"twitterID":"x"})", "another passphrase");
    _store->SetString("kQuor_twitter_author", foreign);
    EXPECT_THROW(Entry().GetValue(), Quor::Core::PrefsReadError);
    EXPECT_EQ(Stored(), foreign);
}
