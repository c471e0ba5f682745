/*
 * Links a Twitter account by three-legged OAuth 1.0a and posts tweets signed with the stored
 * token. The request token, the authorization page and the access token follow one another, each
 * step starting in the callback of the one before, and a failure ends the chain with an empty
 * result. Tweets go through WithAccessToken, which links first when no token is stored, then
 * through the image uploads, and end with the status post. The account lives in the preferences
 * and is read again for each signed request, so a token replaced or cleared in between takes
 * effect at the next one.
 */
#include "social/TwitterAuth.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "api/net/ErrorHandler.h"
#include "api/services/NormalService.h"
#include "api/services/Services.h"
#include "app/WebviewOpenHelper.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "social/TwitterConsumer.h"
#include "ui/ShieldManager.h"

namespace Quor {

namespace OAuth1 = Engine::Io::OAuth1;
using Services::NormalService;

namespace {

// Where signers get their time and nonce. Both are guarded by one mutex, so a signer is never
// built from a new clock and an old nonce source.
struct SignerState {
    std::mutex mutex;
    OAuth1::Signer::Clock clock;
    OAuth1::Signer::Nonce nonce;
};

// The first call creates the state and registers its reset, once per process. The reset takes the
// same lock as the readers and empties both functions.
SignerState& Signing() {
    static SignerState state;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] {
        std::lock_guard lock(state.mutex);
        state.clock = nullptr;
        state.nonce = nullptr;
    });
    return state;
}

// Builds a fresh signer for each use, so a change made by SetClockAndNonce counts from the next
// signature on.
OAuth1::Signer Signer() {
    auto& state = Signing();
    std::lock_guard lock(state.mutex);
    return OAuth1::Signer(state.clock, state.nonce);
}

// Adds the slash only when it is missing, so the paths below start without one: a setting ending
// in "api" and one ending in "api/" give the same address.
std::string BaseUrl(const char* setting) {
    std::string base = Core::Settings::Get(setting);
    if (base.empty() || base.back() != '/') base += '/';
    return base;
}

// True for no value, for an empty text and for one of spaces, tabs and line breaks only. A plain
// string can be passed as well, as it converts to an optional.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

// Keeps a missing key, which gives none, apart from a key with an empty value, which gives an
// empty text.
std::optional<std::string> Find(const std::map<std::string, std::string>& pairs, const std::string& key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return std::nullopt;
    return it->second;
}

// Fixed texts only: nothing a request or an answer carried.
void LogError(const char* text) { std::fprintf(stderr, "twitter: %s\n", text); }

QuorPreferences::IPrefs<AuthorInfo>& Stored() { return QuorPreferences::twitterAuthorInfo<AuthorInfo>(); }

NormalService::StringMap AuthorizationHeader(std::string value) {
    NormalService::StringMap headers;
    headers.Set("Authorization", std::move(value));
    return headers;
}

// The POST of a token step: signed without realm, its answer's pairs, or none when it failed.
void PostTokenStep(const std::string& url, const OAuth1::Credentials& credentials, const OAuth1::Parameters& extra,
                   std::function<void(std::optional<std::map<std::string, std::string>>)> onAnswer) {
    // The extra parameters are handed to the header alone; the request itself is given none. This
    // is how the verifier travels in the access token step.
    const std::string header = Signer().Header("POST", url, credentials, {}, extra);
    NormalService::Request(url, "POST", {}, AuthorizationHeader(header),
                           [onAnswer = std::move(onAnswer)](std::optional<std::string> body) {
                               if (!body) return onAnswer(std::nullopt);
                               onAnswer(TwitterAuth::ParserStringParameter(*body));
                           });
}

// The body text of a form POST, or none when it failed.
void PostForm(const std::string& url, const NormalService::FormMap& form, const std::string& header,
              std::function<void(std::optional<std::string>)> onAnswer) {
    auto operation =
        Services::Services::Get<NormalService>()->RequestForm(url, "POST", form, AuthorizationHeader(header));
    // The outcome goes to onAnswer, a failure as none. The operation returned here is a success in
    // both cases, because the failure has already been delivered.
    AsyncOperationHelper::Select(operation, [onAnswer = std::move(onAnswer)](const auto& done) {
        onAnswer(done->success() ? std::optional<std::string>(done->result()) : std::nullopt);
        return AsyncOperation<>::Success();
    });
}

} // namespace

std::string TwitterAuth::REQUEST_TOKEN_URL() { return BaseUrl("twitter_api_url") + "oauth/request_token"; }
// Ends with an open query value: the caller appends the URL-encoded request token.
std::string TwitterAuth::AUTHORIZATION_PAGE_URL() {
    return BaseUrl("twitter_api_url") + "oauth/authorize?oauth_token=";
}
std::string TwitterAuth::ACCESS_TOKEN_URL() { return BaseUrl("twitter_api_url") + "oauth/access_token"; }
std::string TwitterAuth::REQUEST_TWEET_URL() { return BaseUrl("twitter_api_url") + "1.1/statuses/update.json"; }
std::string TwitterAuth::MEDIA_UPLOAD_URL() { return BaseUrl("twitter_upload_url") + "1.1/media/upload.json"; }

std::string TwitterAuth::API_KEY() { return TwitterConsumer::Key(); }
std::string TwitterAuth::API_SECRET() { return TwitterConsumer::Secret(); }

AuthorInfo TwitterAuth::account() {
    try {
        return Stored().GetValue();
    } catch (const Core::PrefsReadError&) {
        // Unreadable reads as not linked; the stored text stays until a new link replaces it.
        return {};
    }
}

void TwitterAuth::ResetAccount() { Stored().Reset().Save(); }

// Writes all four values together, so the id and name never belong to another account than the
// token pair.
void TwitterAuth::StoreAccount(const AccessTokenResult& result) {
    Stored().SetValue({result.userId, result.screenName, result.accessToken, result.accessTokenSecret}).Save();
}

// Splits at each & and keeps the parts that hold exactly one equals sign. "a=1&b&c=2=3&d=" gives a
// with 1 and d with an empty text; b and c are dropped. Of a repeated key the last value stays,
// values are not percent-decoded, and an empty text gives an empty map.
std::map<std::string, std::string> TwitterAuth::ParserStringParameter(std::string_view response) {
    std::map<std::string, std::string> pairs;
    while (true) {
        const auto amp = response.find('&');
        const std::string_view part = response.substr(0, amp);
        const auto eq = part.find('=');
        if (eq != std::string_view::npos && part.find('=', eq + 1) == std::string_view::npos)
            pairs[std::string(part.substr(0, eq))] = std::string(part.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        response.remove_prefix(amp + 1);
    }
    return pairs;
}

// No token exists yet, so the request is signed with the consumer pair alone. A failed request
// gives none for both values, while an answer lacking one key gives none for that value only.
void TwitterAuth::GetOAuthToken(TokenCallback onCompleted) {
    PostTokenStep(REQUEST_TOKEN_URL(), {API_KEY(), API_SECRET(), "", ""}, {},
                  [onCompleted = std::move(onCompleted)](const auto& answer) {
                      if (!answer) return onCompleted(std::nullopt, std::nullopt);
                      onCompleted(Find(*answer, "oauth_token"), Find(*answer, "oauth_token_secret"));
                  });
}

void TwitterAuth::OpenTwitterAuthPage(const std::string& url, const std::string& requestToken,
                                      AuthorizedCallback onCompleted) {
    // The message comes first, then the close; whichever is first answers.
    auto pending = std::make_shared<AuthorizedCallback>(std::move(onCompleted));
    // Both webview callbacks share the one pending function. The exchange empties it before it is
    // called, so the close that follows a message finds nothing left to run.
    auto finish = [pending](const std::optional<std::string>& token, const std::optional<std::string>& verifier) {
        if (auto callback = std::exchange(*pending, nullptr)) callback(token, verifier);
    };
    WebviewOpenHelper::OpenTwitterAuthPage(
        url,
        [finish, requestToken](const std::string& message) {
            if (!message.starts_with(CallbackMessagePrefix)) return finish(std::nullopt, std::nullopt);
            const auto pairs = ParserStringParameter(std::string_view(message).substr(CallbackMessagePrefix.size()));
            // A callback without a token gives none here, which is unequal to any request token,
            // so it is turned down by the same comparison.
            const auto token = Find(pairs, "oauth_token");
            // Only the callback of this run's request token counts.
            if (token != requestToken) return finish(std::nullopt, std::nullopt);
            // The verifier may still be none, for instance when the callback does not carry one.
            // The caller checks for that.
            finish(token, Find(pairs, "oauth_verifier"));
        },
        [finish] { finish(std::nullopt, std::nullopt); });
}

// Runs the three steps and answers with either a complete result or an empty one whose success is
// false. The secret of the request token is carried along in the lambda, because the page's
// callback does not return it and the last step needs it for signing.
void TwitterAuth::GetOAuthAccessTokenAndUserInfo(std::function<void(const AccessTokenResult&)> onCompleted) {
    GetOAuthToken([onCompleted = std::move(onCompleted)](const auto& requestToken, const auto& requestSecret) {
        if (IsBlank(requestToken) || IsBlank(requestSecret)) {
            LogError("request_tokenの取得に失敗しました");
            return onCompleted({});
        }
        OpenTwitterAuthPage(
            AUTHORIZATION_PAGE_URL() + UrlEncode(*requestToken), *requestToken,
            [onCompleted, requestSecret = *requestSecret](const auto& token, const auto& verifier) {
                if (IsBlank(token) || IsBlank(verifier)) {
                    LogError("oauth_tokenおよびoauth_verifierの取得に失敗しました");
                    return onCompleted({});
                }
                // Signed with the request token and its secret in place of an access token; the
                // answer brings the lasting pair.
                PostTokenStep(ACCESS_TOKEN_URL(), {API_KEY(), API_SECRET(), *token, requestSecret},
                              {{"oauth_verifier", *verifier}}, [onCompleted](const auto& answer) {
                                  if (!answer) return onCompleted({});
                                  // Success starts as true and is then lowered if one of the four
                                  // values is missing or empty. In that case an empty result is
                                  // passed on, so no caller sees half an account.
                                  AccessTokenResult result{true, Find(*answer, "oauth_token").value_or(""),
                                                           Find(*answer, "oauth_token_secret").value_or(""),
                                                           Find(*answer, "user_id").value_or(""),
                                                           Find(*answer, "screen_name").value_or("")};
                                  // An answer without the account is no link.
                                  result.success = !result.accessToken.empty() && !result.accessTokenSecret.empty() &&
                                                   !result.userId.empty() && !result.screenName.empty();
                                  onCompleted(result.success ? result : AccessTokenResult{});
                              });
            });
    });
}

// Links and stores the account, then adds its id to the user's list on the server if it is not
// there yet. The local link is complete before that request, so its outcome is ignored and the
// callback gets the id and name either way. Without user data, or with the id already listed, the
// answer comes at once.
void TwitterAuth::GetTwitterUserId(UserIdCallback onCompleted) {
    GetOAuthAccessTokenAndUserInfo([onCompleted = std::move(onCompleted)](const AccessTokenResult& result) {
        if (!result.success) return onCompleted(std::nullopt, std::nullopt);
        StoreAccount(result);
        auto user = Model::Data::UserDataManager::userInfo();
        bool listed = false;
        if (user && user->twitterIds)
            for (const auto& id : *user->twitterIds) listed = listed || id == result.userId;
        if (!user || listed) return onCompleted(result.userId, result.screenName);

        auto update = std::make_shared<Model::Data::UserRegisterInfoData>();
        // The update carries the whole list, not just the new id: with 11 and 22 known, linking 33
        // sends 11, 22, 33. The old ids are copied into a list of the record's own, so the cached
        // one is not changed by the push_back.
        update->twitterIds = Model::Data::TextList::Empty();
        if (user->twitterIds) *update->twitterIds = *user->twitterIds;
        update->twitterIds->push_back(result.userId);
        ShieldManager::ShowLoading();
        Model::Data::UserDataManager::UpdateUserInfo(update, [onCompleted, result](bool) {
            ShieldManager::HideLoading();
            onCompleted(result.userId, result.screenName);
        });
    });
}

// Runs then directly when a token is stored, and otherwise after a successful link. The loading
// shield is taken down while the user logs in and put back before then runs. If the link fails,
// onFailed gets false, then is not called and the shield stays down.
void TwitterAuth::WithAccessToken(ResultCallback onFailed, std::function<void()> then) {
    if (!account().accessToken.empty()) return then();
    ShieldManager::HideLoading(0.2f);
    GetOAuthAccessTokenAndUserInfo(
        [onFailed = std::move(onFailed), then = std::move(then)](const AccessTokenResult& result) {
            if (!result.success) return onFailed(false);
            ShieldManager::ShowLoading();
            // The server's list of Twitter ids is not updated on this path.
            StoreAccount(result);
            then();
        });
}

void TwitterAuth::Tweet(const std::string& tweetText, const Bytes& frontCard, const Bytes& backCard,
                        ResultCallback onCompleted) {
    // The capture copies the text and both images, because a login may come first and the caller's
    // references need not last that long.
    WithAccessToken(onCompleted, [=] { TweetInternal(tweetText, frontCard, backCard, onCompleted); });
}

void TwitterAuth::Tweet(const std::string& tweetText, ResultCallback onCompleted) {
    WithAccessToken(onCompleted, [=] { TweetInternal(tweetText, onCompleted, ""); });
}

// Uploads one image after the other, since the tweet needs the ids of both. An empty back card
// means a single image: its id goes out alone, while two give a list such as "10,20" with the
// front first. If an upload fails, no tweet is sent.
void TwitterAuth::TweetInternal(const std::string& tweetText, const Bytes& frontCard, const Bytes& backCard,
                                ResultCallback onCompleted) {
    UploadImage(frontCard, [=](const std::shared_ptr<UploadMedia>& front) {
        if (!front) return onCompleted(false);
        if (backCard.empty()) return TweetInternal(tweetText, onCompleted, front->media_id_string);
        UploadImage(backCard, [=, frontId = front->media_id_string](const std::shared_ptr<UploadMedia>& back) {
            if (!back) return onCompleted(false);
            TweetInternal(tweetText, onCompleted, frontId + "," + back->media_id_string);
        });
    });
}

// The last step of every tweet, with or without images. Blank media ids leave the field out
// altogether.
void TwitterAuth::TweetInternal(const std::string& tweetText, ResultCallback onCompleted, const std::string& mediaIds) {
    Parameters fields{{"status", tweetText}};
    if (!IsBlank(mediaIds)) fields.emplace_back("media_ids", mediaIds);
    const AuthorInfo info = account();
    const std::string url = REQUEST_TWEET_URL();
    NormalService::FormMap form;
    // The form is built from the same fields that are signed below. The signature covers them, so
    // a field added to only one of the two would make it invalid.
    for (const auto& [name, value] : fields) form.Set(name, std::any(value));
    PostForm(url, form, GenerateHeaderWithAccessToken(fields, "POST", url, info.accessToken, info.accessTokenSecret),
             [onCompleted = std::move(onCompleted)](const std::optional<std::string>& body) {
                 // The token is dropped before the caller is told, so a retry started from the
                 // callback already goes through a new login.
                 if (!body) ForgetTokenWhenOnline();
                 onCompleted(body.has_value());
             });
}

// Answers with the media record or with null. A failed request, a body that is not the expected
// JSON and an empty media id all count as the same failure, and each of them also drops the token.
void TwitterAuth::UploadImage(const Bytes& img, std::function<void(std::shared_ptr<UploadMedia>)> onComplete) {
    const AuthorInfo info = account();
    const std::string url = MEDIA_UPLOAD_URL();
    NormalService::FormMap form;
    form.Set("media", std::any(img));
    // A multipart body: the image is not part of the signature.
    PostForm(url, form, GenerateHeaderWithAccessToken({}, "POST", url, info.accessToken, info.accessTokenSecret),
             [onComplete = std::move(onComplete)](const std::optional<std::string>& body) {
                 std::shared_ptr<UploadMedia> media;
                 if (body) try {
                         media = std::make_shared<UploadMedia>(nlohmann::json::parse(*body).get<UploadMedia>());
                     } catch (const nlohmann::json::exception&) {}
                 // Without an id the tweet could not refer to the image, so such an answer is
                 // treated as none.
                 if (media && media->media_id_string.empty()) media.reset();
                 if (!media) ForgetTokenWhenOnline();
                 onComplete(std::move(media));
             });
}

// Called after a failed request. Offline, the failure says nothing about the token, so it is kept.
// Otherwise only the token pair is cleared: the next tweet logs in again through WithAccessToken,
// while the id stays and the settings popup goes on showing the account as linked.
void TwitterAuth::ForgetTokenWhenOnline() {
    if (Net::Http::ErrorHandler::hooks().isInternetNotReachable()) return;
    AuthorInfo info = account();
    info.accessToken.clear();
    info.accessTokenSecret.clear();
    Stored().SetValue(info).Save();
}

// Signs for an account. Unlike the token steps it passes the request's own parameters to be
// signed, gives no extra ones and names the realm.
std::string TwitterAuth::GenerateHeaderWithAccessToken(const Parameters& parameters, const std::string& method,
                                                       const std::string& url, const std::string& accessToken,
                                                       const std::string& accessTokenSecret) {
    return Signer().Header(method, url, {API_KEY(), API_SECRET(), accessToken, accessTokenSecret}, parameters, {},
                           REALM);
}

// Taken from a new signer, and so from the clock that is set at the time of the call.
std::string TwitterAuth::GenerateTimeStamp() { return std::to_string(Signer().Timestamp()); }

std::string TwitterAuth::GenerateNonce() { return Signer().NewNonce(); }

std::string TwitterAuth::UrlEncode(std::string_view text) { return OAuth1::UrlEncode(text); }

// Replaces both sources under one lock, for every signer built afterwards, until the next call or
// the process reset.
void TwitterAuth::SetClockAndNonce(OAuth1::Signer::Clock clock, OAuth1::Signer::Nonce nonce) {
    auto& state = Signing();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(clock);
    state.nonce = std::move(nonce);
}

} // namespace Quor
