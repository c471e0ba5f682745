#include "social/AuthorInfo.h"

#include "core/EncryptUtil.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

using Quor::AuthorInfo;
using Quor::QuorPreferences;

namespace {

class AuthorInfoTest : public ::testing::Test {
protected:
    void SetUp() override { Quor::Core::Preferences::SetStore(_store); }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    Quor::Core::IPrefs<AuthorInfo>& Entry() { return QuorPreferences::twitterAuthorInfo<AuthorInfo>(); }
    std::string Stored() { return _store->GetString("kQuor_twitter_author").value_or(""); }

    std::shared_ptr<Quor::Core::MemoryPreferencesStore> _store = std::make_shared<Quor::Core::MemoryPreferencesStore>();
};

} // namespace

TEST_F(AuthorInfoTest, StoredEncipheredAndReadBack) {
    EXPECT_EQ(Entry().GetValue(), AuthorInfo{});
    const AuthorInfo linked{"12345", "producer_p", "token-abc", "secret-xyz"};
    Entry().SetValue(linked).Save();
    EXPECT_EQ(Stored().find("token-abc"), std::string::npos);
    EXPECT_EQ(Stored().find("secret-xyz"), std::string::npos);
    const std::string plain =
        Quor::EncryptUtil::DecryptString(Stored(), Quor::Core::Settings::Get("credentials_passphrase"));
    EXPECT_EQ(nlohmann::json::parse(plain), nlohmann::json(linked));
    EXPECT_EQ(Entry().GetValue(), linked);

    Entry().Reset().Save();
    EXPECT_TRUE(Entry().GetValue().twitterID.empty());
}

TEST_F(AuthorInfoTest, PlainJsonFromOlderInstallsIsReadAndEncipheredOnTheNextWrite) {
    _store->SetString("kQuor_twitter_author",
                      R"({"twitterUserID":"1","twitterID":"old","accessToken":"t","accessTokenSecret":"s"})");
    AuthorInfo info = Entry().GetValue();
    EXPECT_EQ(info.twitterID, "old");
    info.twitterID = "renamed";
    Entry().SetValue(info);
    EXPECT_NE(Stored().front(), '{');
    EXPECT_EQ(Entry().GetValue().twitterID, "renamed");
}

TEST_F(AuthorInfoTest, TextThatDoesNotDecipherUnlinks) {
    _store->SetString("kQuor_twitter_author",
                      Quor::EncryptUtil::EncryptString(R"({"twitterID":"x"})", "another passphrase"));
    EXPECT_EQ(Entry().GetValue(), AuthorInfo{});
    EXPECT_FALSE(_store->HasKey("kQuor_twitter_author"));
}
