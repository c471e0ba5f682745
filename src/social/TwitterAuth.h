#pragma once
// TwitterAuth: the app's whole Twitter client. It links the user's account by three-legged
// OAuth 1.0a (request token, the authorisation page in the in-app web view, access token), keeps
// the linked account (AuthorInfo, sealed in the preferences), uploads card images and posts
// status updates. Every request goes through NormalService (no bearer token, no pinning; the
// central error mapping shows its dialog for a failed one) and is signed by the one RFC 5849
// signer: the token steps and the resource requests alike, a random nonce each time, only the
// oauth_* pairs (and the realm, on resource requests) in the header.
//
// Every operation calls its callback exactly once on the main thread, also when a request fails
// or the user closes the authorisation page. Tokens, secrets, the verifier and Authorization
// headers are never logged. Main thread only; nothing guards two runs at once (callers keep the
// loading shield up).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/OAuth1.h"
#include "social/AuthorInfo.h"
#include "social/UploadMedia.h"

namespace Quor {

class TwitterAuth {
public:
    TwitterAuth() = delete;

    using Bytes = std::vector<std::uint8_t>;
    using Parameters = Engine::Io::OAuth1::Parameters;

    static constexpr const char* HMAC_SHA1 = "HMAC-SHA1";
    static constexpr const char* OAUTH_VERSION = "1.0";
    static constexpr const char* REALM = "Twitter API";
    // The only navigation that ends the authorisation page as the callback: "vessa:" + this.
    static constexpr std::string_view CallbackMessagePrefix = "//?";

    // From the settings "twitter_api_url" and "twitter_upload_url" (a quor-server's "/twitter/").
    static std::string REQUEST_TOKEN_URL();
    static std::string AUTHORIZATION_PAGE_URL();
    static std::string ACCESS_TOKEN_URL();
    static std::string REQUEST_TWEET_URL();
    static std::string MEDIA_UPLOAD_URL();

    static std::string API_KEY();
    static std::string API_SECRET();

    // The stored account (an empty one when none is linked or it cannot be read).
    static AuthorInfo account();
    static void ResetAccount();

    // Links an account: the three steps, then the account is stored and, when the server does not
    // list its id yet, POST "users/me" with only "twitter_ids". (none, none) on failure.
    using UserIdCallback =
        std::function<void(const std::optional<std::string>& userId, const std::optional<std::string>& screenName)>;
    static void GetTwitterUserId(UserIdCallback onCompleted);

    struct AccessTokenResult {
        bool success = false;
        std::string accessToken;
        std::string accessTokenSecret;
        std::string userId;
        std::string screenName;
    };
    static void GetOAuthAccessTokenAndUserInfo(std::function<void(const AccessTokenResult&)> onCompleted);
    using TokenCallback =
        std::function<void(const std::optional<std::string>& token, const std::optional<std::string>& secret)>;
    static void GetOAuthToken(TokenCallback onCompleted);
    // The authorisation page for `requestToken`; its callback navigation must carry that token.
    using AuthorizedCallback =
        std::function<void(const std::optional<std::string>& oauthToken, const std::optional<std::string>& verifier)>;
    static void OpenTwitterAuthPage(const std::string& url, const std::string& requestToken,
                                    AuthorizedCallback onCompleted);
    // "a=1&b=2": each "&" part that splits on "=" into exactly two pieces; a later key wins; no
    // percent-decoding.
    static std::map<std::string, std::string> ParserStringParameter(std::string_view response);

    // Posts `tweetText` with the front image and, when not empty, the back image; authorises
    // first when the stored account has no access token.
    using ResultCallback = std::function<void(bool success)>;
    static void Tweet(const std::string& tweetText, const Bytes& frontCard, const Bytes& backCard,
                      ResultCallback onCompleted);
    static void Tweet(const std::string& tweetText, ResultCallback onCompleted);
    static void TweetInternal(const std::string& tweetText, const Bytes& frontCard, const Bytes& backCard,
                              ResultCallback onCompleted);
    static void TweetInternal(const std::string& tweetText, ResultCallback onCompleted, const std::string& mediaIds);
    // One media upload; null on failure.
    static void UploadImage(const Bytes& img, std::function<void(std::shared_ptr<UploadMedia>)> onComplete);

    // The Authorization header of a resource request whose form-encoded body holds `parameters`.
    static std::string GenerateHeaderWithAccessToken(const Parameters& parameters, const std::string& method,
                                                     const std::string& url, const std::string& accessToken,
                                                     const std::string& accessTokenSecret);
    static std::string GenerateTimeStamp();
    static std::string GenerateNonce();
    static std::string UrlEncode(std::string_view text);

    // The signer's clock (unix seconds) and nonce; empty functions restore the system clock and
    // random nonces. The process reset restores them too.
    static void SetClockAndNonce(Engine::Io::OAuth1::Signer::Clock clock, Engine::Io::OAuth1::Signer::Nonce nonce);

private:
    static void StoreAccount(const AccessTokenResult& result);
    // Runs `then` with an access token at hand: at once when one is stored, else after a new
    // authorisation (false without one).
    static void WithAccessToken(ResultCallback onFailed, std::function<void()> then);
    // Clears the stored token and secret (not the names) after a failed resource request, unless
    // the device is offline.
    static void ForgetTokenWhenOnline();
};

} // namespace Quor
