/*
 * Checks the OAuth 1.0 side of the Twitter link: deciphering the consumer pair from the settings,
 * signing a request, percent-encoding, and splitting the form-style answers of the token calls. A
 * test puts its own consumer pair into the settings and, where the result must be repeatable,
 * fixes the clock and the nonce; the signing functions then pick these up by themselves. Settings
 * are shared by the process, so they are reset after each test.
 */
#include "social/TwitterAuth.h"

#include "core/EncryptUtil.h"
#include "core/ProcessState.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

using Quor::TwitterAuth;
using Quor::Core::Settings;

namespace {

class TwitterAuthTest : public ::testing::Test {
protected:
    // The first test reads the shipped settings, so a consumer pair left over from another test
    // would break it.
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    // The consumer of the app's registration, enciphered as the settings keep it.
    static void Consumer(const std::string& key, const std::string& secret) {
        // Key and secret are enciphered with the very passphrase stored here; the three entries
        // have to change together or the pair no longer deciphers.
        Settings::Set("twitter_passphrase", "0123456789");
        Settings::Set("twitter_api_key_enciphered", Quor::EncryptUtil::EncryptString(key, "0123456789"));
        Settings::Set("twitter_api_secret_enciphered", Quor::EncryptUtil::EncryptString(secret, "0123456789"));
    }
};

} // namespace

TEST_F(TwitterAuthTest, ConsumerCredentialsDecipherFromTheSettings) {
    // The shipped settings hold a 25-character key and a 50-character secret.
    EXPECT_EQ(Settings::Get("twitter_api_key_enciphered").size(), 44u);
    EXPECT_EQ(Settings::Get("twitter_api_secret_enciphered").size(), 76u);
    EXPECT_EQ(Settings::Get("twitter_passphrase").size(), 10u);
    EXPECT_EQ(TwitterAuth::API_KEY().size(), 25u);
    EXPECT_EQ(TwitterAuth::API_SECRET().size(), 50u);

    // API_KEY and API_SECRET were already called above with the shipped values. The new answers
    // show that the settings are read on every call and not remembered.
    Consumer("consumer-key", "consumer-secret");
    EXPECT_EQ(TwitterAuth::API_KEY(), "consumer-key");
    EXPECT_EQ(TwitterAuth::API_SECRET(), "consumer-secret");
}

TEST_F(TwitterAuthTest, ResourceRequestsAreSignedAsTheTwitterDocsExampleWithOnlyProtocolPairsInTheHeader) {
    Consumer("xvz1evFS4wEEPTGEFPHBog", "kAzPIfP79Ty20p7aeg5IA8N2EOpkZ0VliBBeS8T7aCc");
    // Timestamp and nonce are both part of the signed text, so the signature can be compared with
    // a fixed value only when both are fixed.
    TwitterAuth::SetClockAndNonce([] { return 1318622958; },
                                  [] { return "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"; });
    EXPECT_EQ(TwitterAuth::GenerateTimeStamp(), "1318622958");
    // The status text and the include_entities query value enter the signature but must not appear
    // in the header, which carries just the realm and the oauth_ pairs.
    const std::string header = TwitterAuth::GenerateHeaderWithAccessToken(
        {{"status", "Hello Ladies + Gentlemen, a signed OAuth request!"}}, "POST",
        "https://api.twitter.com/1.1/statuses/update.json?include_entities=true",
        "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd", "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE");
    // The realm stands first, the oauth_ pairs follow in alphabetical order, and the signature is
    // appended last because it is computed over the others. Its Base64 text is percent-encoded:
    // %2B is a plus sign and %3D the closing equals sign.
    EXPECT_EQ(header, "OAuth realm=\"Twitter API\",oauth_consumer_key=\"xvz1evFS4wEEPTGEFPHBog\","
                      "oauth_nonce=\"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg\",oauth_signature_method=\"HMAC-SHA1\","
                      "oauth_timestamp=\"1318622958\","
                      "oauth_token=\"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd\",oauth_version=\"1.0\","
                      "oauth_signature=\"hCtSmYh%2BiHYCEqBWrE7C7hYmtUk%3D\"");

    // Without an injected nonce every request has a fresh random one of 32 hexadecimal digits.
    TwitterAuth::SetClockAndNonce(nullptr, nullptr);
    const std::string a = TwitterAuth::GenerateNonce(), b = TwitterAuth::GenerateNonce();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 32u);
    // Lower-case digits only; a capital A to F would fail here.
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(TwitterAuthTest, EncodingAndFormAnswers) {
    // OAuth demands that these five are encoded, although many URL encoders leave them as they
    // are.
    EXPECT_EQ(TwitterAuth::UrlEncode("!*'()"), "%21%2A%27%28%29");
    EXPECT_EQ(TwitterAuth::UrlEncode(""), "");
    // Letters, digits and - . _ ~ pass unchanged, a space becomes %20 and not a plus, and other
    // characters are encoded byte by byte in UTF-8, so あ gives three groups.
    EXPECT_EQ(TwitterAuth::UrlEncode("a-._~ Zあ"), "a-._~%20Z%E3%81%82");

    using Pairs = std::map<std::string, std::string>;
    struct Case {
        std::string answer;
        Pairs pairs;
    };
    // Pieces without exactly one equals sign are dropped, such as x=y=z and w. For a repeated name
    // the last value wins, empty names and empty values are kept, and values stay percent-encoded:
    // a%2Bb is not turned into a+b.
    for (const Case& c :
         {Case{"a=1&b=2&x=y=z&w", {{"a", "1"}, {"b", "2"}}},
          Case{"oauth_token=t&oauth_token_secret=s&oauth_callback_confirmed=true",
               {{"oauth_token", "t"}, {"oauth_token_secret", "s"}, {"oauth_callback_confirmed", "true"}}},
          Case{"a=1&a=2&=e&f=", {{"a", "2"}, {"", "e"}, {"f", ""}}}, Case{"", {}},
          Case{"oauth_token=a%2Bb", {{"oauth_token", "a%2Bb"}}}})
        EXPECT_EQ(TwitterAuth::ParserStringParameter(c.answer), c.pairs) << c.answer;
}
