/*
 * Tests OAuth 1.0 request signing from the bottom up: HMAC-SHA1, percent-encoding, form parsing
 * and the base string's URI, then whole signatures. SignPairs signs a given list of pairs as it
 * stands, while Signer adds the protocol pairs itself from its clock and nonce source. Two tests
 * then take signed output apart, drop the signature and compute it again from the rest, as a
 * receiving server does.
 */
#include "engine/io/OAuth1.h"

#include <gtest/gtest.h>

#include "engine/io/Base64.h"

using namespace Engine::Io::OAuth1;

namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Bytes(std::size_t count, char value) { return std::string(count, value); }

// Signs with the lower layer: the protocol pairs exactly as a vector gives them.
std::string SignPairs(const std::string& method, const std::string& url, const Parameters& pairs,
                      const std::string& consumerSecret, const std::string& tokenSecret) {
    // EXPECT is used because ASSERT needs a function returning void. A missing base string yields
    // an empty signature, which matches no expected value.
    auto base = SignatureBaseString(method, url, pairs);
    EXPECT_TRUE(base);
    return base ? Signature(*base, consumerSecret, tokenSecret) : std::string();
}

} // namespace

TEST(OAuth1, HmacSha1MatchesRfc2202) {
    // The key is the 25 bytes 0x01 to 0x19.
    std::string key4;
    for (int i = 1; i <= 25; ++i) key4 += static_cast<char>(i);
    const struct {
        // The 80-byte keys are longer than SHA-1's 64-byte block, so HMAC must hash them before
        // use; the shorter keys are padded with zeros instead.
        std::string key, data, digest;
    } cases[] = {
        {Bytes(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Bytes(20, '\xaa'), Bytes(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {key4, Bytes(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {Bytes(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {Bytes(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Bytes(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(HmacSha1(c.key, c.data)), c.digest) << c.data;
}

TEST(OAuth1, EncodingKeepsOnlyUnreservedCharacters) {
    // Some common encoders, such as JavaScript's encodeURIComponent, leave these five characters
    // alone. OAuth signs the encoded text, so a single difference here would change the signature.
    EXPECT_EQ(UrlEncode("!*'()"), "%21%2A%27%28%29");
    // A space must become %20, not the "+" of HTML forms, and a real plus sign is encoded.
    EXPECT_EQ(UrlEncode("Ladies + Gentlemen"), "Ladies%20%2B%20Gentlemen");
    EXPECT_EQ(UrlEncode("aZ09-._~"), "aZ09-._~");
    // Encoding works on UTF-8 bytes, so each of the two characters turns into three escapes.
    EXPECT_EQ(UrlEncode("名刺\n"), "%E5%90%8D%E5%88%BA%0A");
    EXPECT_EQ(UrlEncode(""), "");

    // A plus sign stands for a space unless the second argument is false. Hex digits are read in
    // either case.
    EXPECT_EQ(UrlDecode("%E5%90%8D+x%2b"), "名 x+");
    EXPECT_EQ(UrlDecode("a+b", false), "a+b");
    // An escape that is cut short or holds a non-hex digit makes the whole decode fail, rather
    // than passing through as text.
    for (std::string_view bad : {"%", "%4", "%zz", "a%g1"}) EXPECT_FALSE(UrlDecode(bad)) << bad;

    // The order of the pairs is kept. The empty piece between the two ampersands is skipped, and a
    // name without "=" gets an empty value.
    auto form = ParseForm("status=Hello%20you%21&media_ids=1%2C2&&flag");
    ASSERT_TRUE(form);
    EXPECT_EQ(*form, (Parameters{{"status", "Hello you!"}, {"media_ids", "1,2"}, {"flag", ""}}));
    EXPECT_FALSE(ParseForm("a=%ZZ"));
}

TEST(OAuth1, BaseStringUriDropsDefaultPortsQueryAndCase) {
    // Scheme and host are lowercased, while the path keeps its case and its escapes. Port 443 is
    // dropped for https and 80 for http; others stay. A URL without a path gets "/", because
    // client and server must arrive at the same string.
    const std::pair<std::string, std::string> cases[] = {
        {"https://API.Example.com:443/1.1/statuses/update.json?x=1#f",
         "https://api.example.com/1.1/statuses/update.json"},
        {"http://EXAMPLE.COM:80/r%20v/X?id=123", "http://example.com/r%20v/X"},
        {"https://www.example.net:8080/?q=1", "https://www.example.net:8080/"},
        {"https://127.0.0.1:4433/twitter/oauth/request_token", "https://127.0.0.1:4433/twitter/oauth/request_token"},
        {"https://example.com", "https://example.com/"},
    };
    for (const auto& [url, base] : cases) EXPECT_EQ(BaseStringUri(url), base) << url;
}

// RFC 5849 section 1.2: the three requests of the printer example.
TEST(OAuth1, Rfc5849ExampleSignatures) {
    // No token exists at this first step, so its secret is empty, but the signing key still ends
    // in the separator: "kd94hf93k423kf44&".
    EXPECT_EQ(SignPairs("POST", "https://photos.example.net/initiate",
                        {{"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                         {"oauth_signature_method", "HMAC-SHA1"},
                         {"oauth_timestamp", "137131200"},
                         {"oauth_nonce", "wIjqoS"},
                         {"oauth_callback", "http://printer.example.com/ready"}},
                        "kd94hf93k423kf44", ""),
              "74KNZJeDHnMBp0EMJ9ZHt/XKycU=");
    EXPECT_EQ(SignPairs("POST", "https://photos.example.net/token",
                        {{"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                         {"oauth_token", "hh8y41x9cueuliin"},
                         {"oauth_signature_method", "HMAC-SHA1"},
                         {"oauth_timestamp", "137131201"},
                         {"oauth_nonce", "walatlh"},
                         {"oauth_verifier", "hfdp7dh39dks9884"}},
                        "kd94hf93k423kf44", "hdhd0244k9j7ao03"),
              "gKgrFCywp7rO0OXSjdot/IHF7IU=");
    // The file and size parameters stand only in the URL here. The signature matches only if the
    // base string takes them from the query and sorts them in with the listed pairs.
    EXPECT_EQ(SignPairs("GET", "http://photos.example.net/photos?file=vacation.jpg&size=original",
                        {{"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                         {"oauth_token", "nnpp935s01sl7vtp"},
                         {"oauth_signature_method", "HMAC-SHA1"},
                         {"oauth_timestamp", "137131202"},
                         {"oauth_nonce", "chapoH"}},
                        "kd94hf93k423kf44", "pfkkdhi9sl3r4s00"),
              "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
}

// OAuth Core 1.0 appendix A.5 and the Twitter API documentation's example, through the signer with
// its clock and nonce fixed.
TEST(OAuth1, SignerWithInjectedClockAndNonce) {
    const Signer core([] { return 1191242096; }, [] { return "kllo9940pd9333jh"; });
    // The braces hold the consumer key and its secret, then the token and its secret.
    auto pairs = core.Sign("GET", "http://photos.example.net/photos?file=vacation.jpg&size=original",
                           {"dpf43f3p2l4k3l03", "kd94hf93k423kf44", "nnpp935s01sl7vtp", "pfkkdhi9sl3r4s00"});
    ASSERT_FALSE(pairs.empty());
    // The signature comes last in the list, which later checks rely on when they cut it off with
    // end() - 1.
    EXPECT_EQ(pairs.back(), (std::pair<std::string, std::string>{"oauth_signature", "tR3+Ty81lMeYAr/Fid0kMTYa/WM="}));

    const Signer twitter([] { return 1318622958; }, [] { return "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"; });
    const Credentials credentials{"xvz1evFS4wEEPTGEFPHBog", "kAzPIfP79Ty20p7aeg5IA8N2EOpkZ0VliBBeS8T7aCc",
                                  "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd",
                                  "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE"};
    // The query parameter here and the form's status are both signed, although neither is a
    // protocol pair and neither appears in the header.
    const std::string url = "https://api.twitter.com/1.1/statuses/update.json?include_entities=true";
    const Parameters form{{"status", "Hello Ladies + Gentlemen, a signed OAuth request!"}};
    pairs = twitter.Sign("POST", url, credentials, form);
    EXPECT_EQ(pairs.back().second, "hCtSmYh+iHYCEqBWrE7C7hYmtUk=");

    // Only protocol pairs go into the header, sorted, the signature last, without spaces.
    const std::string header = twitter.Header("POST", url, credentials, form, {}, "Twitter API");
    // Values are percent-encoded in the header, so the "+" and "=" of the Base64 signature show up
    // as %2B and %3D.
    EXPECT_EQ(header, "OAuth realm=\"Twitter API\",oauth_consumer_key=\"xvz1evFS4wEEPTGEFPHBog\","
                      "oauth_nonce=\"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg\",oauth_signature_method=\"HMAC-SHA1\","
                      "oauth_timestamp=\"1318622958\","
                      "oauth_token=\"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd\",oauth_version=\"1.0\","
                      "oauth_signature=\"hCtSmYh%2BiHYCEqBWrE7C7hYmtUk%3D\"");
    EXPECT_EQ(header.find("status"), std::string::npos);

    // What a server reads back from the header verifies against the same request.
    auto parsed = ParseAuthorizationHeader(header);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->front(), (std::pair<std::string, std::string>{"realm", "Twitter API"}));
    // OAuth leaves the realm and the signature out of the signed parameters, so the first and last
    // pairs are dropped. The form fields do not travel in the header and must be added back; the
    // query comes from the URL.
    Parameters check(parsed->begin() + 1, parsed->end() - 1);
    check.insert(check.end(), form.begin(), form.end());
    EXPECT_EQ(SignPairs("POST", url, check, credentials.consumerSecret, credentials.tokenSecret),
              parsed->back().second);
}

TEST(OAuth1, ReservedCharactersInSecretsAndAFreshNoncePerRequest) {
    // With just a clock given, the signer makes its own nonces.
    const Signer signer([] { return 1700000000; });
    const Credentials credentials{"key&=", "se cret&%", "", ""};
    auto first = signer.Sign("POST", "https://127.0.0.1/twitter/oauth/request_token", credentials);
    auto second = signer.Sign("POST", "https://127.0.0.1/twitter/oauth/request_token", credentials);
    auto nonce = [](const Parameters& pairs) {
        for (const auto& [k, v] : pairs)
            if (k == "oauth_nonce") return v;
        return std::string();
    };
    EXPECT_EQ(nonce(first).size(), 32u);
    EXPECT_EQ(nonce(first).find_first_not_of("0123456789abcdef"), std::string::npos);
    // The clock stands still, so both requests carry the same timestamp and the nonce alone tells
    // them apart.
    EXPECT_NE(nonce(first), nonce(second));
    // The six are consumer key, nonce, signature method, timestamp, version and signature.
    EXPECT_EQ(first.size(), 6u); // no oauth_token without a token

    // The key is enc(consumer secret)&enc(token secret): reserved characters are encoded first.
    Parameters unsignedPairs(first.begin(), first.end() - 1);
    auto base = SignatureBaseString("POST", "https://127.0.0.1/twitter/oauth/request_token", unsignedPairs);
    ASSERT_TRUE(base);
    // The encoded secret is "se%20cret%26%25", followed by "&" and an empty token secret. A raw
    // "&" in the secret could not be told from the separator.
    EXPECT_EQ(first.back().second, Engine::Io::Base64Encode(HmacSha1(UrlEncode("se cret&%") + "&", *base)));
}

TEST(OAuth1, MalformedHeadersAreRefused) {
    // In order: another scheme, no parameters, a name without a value, a value without quotes, an
    // unclosed quote, a bad escape and a missing comma.
    for (std::string_view bad :
         {"Bearer x", "OAuth", "OAuth a", "OAuth a=b", "OAuth a=\"b", "OAuth a=\"%zz\"", "OAuth a=\"b\" c=\"d\""})
        EXPECT_FALSE(ParseAuthorizationHeader(bad)) << bad;
    // The scheme matches in either case and blanks around the comma are allowed, while the value's
    // own %20 is decoded to a space.
    auto spaced = ParseAuthorizationHeader("oauth  a=\"1\" , b=\"%20\"");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(*spaced, (Parameters{{"a", "1"}, {"b", " "}}));
}
