#include "social/TwitterAuth.h"

#include "core/EncryptUtil.h"
#include "core/ProcessState.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

using Quor::TwitterAuth;
using Quor::Core::Settings;

TEST(TwitterAuth, ConsumerCredentialsDecipherFromTheSettings) {
    // The shipped settings hold a 25-character key and a 50-character secret.
    EXPECT_EQ(Settings::Get("twitter_api_key_enciphered").size(), 44u);
    EXPECT_EQ(Settings::Get("twitter_api_secret_enciphered").size(), 76u);
    EXPECT_EQ(Settings::Get("twitter_passphrase").size(), 10u);
    EXPECT_EQ(TwitterAuth::API_KEY().size(), 25u);
    EXPECT_EQ(TwitterAuth::API_SECRET().size(), 50u);

    Settings::Set("twitter_passphrase", "0123456789");
    Settings::Set("twitter_api_key_enciphered", Quor::EncryptUtil::EncryptString("consumer-key", "0123456789"));
    Settings::Set("twitter_api_secret_enciphered", Quor::EncryptUtil::EncryptString("consumer-secret", "0123456789"));
    EXPECT_EQ(TwitterAuth::API_KEY(), "consumer-key");
    EXPECT_EQ(TwitterAuth::API_SECRET(), "consumer-secret");
    Quor::Core::ProcessState::ResetForTests();
}
