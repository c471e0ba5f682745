#pragma once
// The Twitter API the app links accounts with and posts cards to, under "/twitter/": the three
// OAuth 1.0a steps (request token, authorisation page, access token), the media upload and the
// status update. Every signed request is checked as RFC 5849 says: the consumer key, a timestamp
// within 300 s of the server's clock, a nonce never seen with that timestamp and token, and the
// HMAC-SHA1 signature recomputed over the request. Tokens live in the database (only hashes of
// the tokens themselves; their secrets must stay readable to check signatures), so a restart
// keeps linked accounts. Nothing here is logged.

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/io/OAuth1.h"
#include "server/Database.h"

namespace Quor::Server {

class TwitterStandIn {
public:
    struct Consumer {
        std::string key;
        std::string secret;
    };
    // The key on the first line and the secret on the second, in a file only its owner may read
    // or write (0600); throws std::runtime_error otherwise, naming the file but no content.
    static Consumer ReadConsumerFile(const std::filesystem::path& file);
    // The app's own registration, deciphered from its settings as the app deciphers it.
    static Consumer AppConsumer();

    static constexpr std::int64_t AllowedSkewSeconds = 300;
    static constexpr const char* Callback = "vessa://";
    static constexpr const char* DefaultScreenName = "test_producer";
    static constexpr std::int64_t DefaultUserId = 42;

    // The steps a test can make fail.
    enum class Step { RequestToken, Authorize, AccessToken, Upload, Update };

    using Clock = std::function<std::int64_t()>; // unix milliseconds
    TwitterStandIn(Database& db, Consumer consumer, Clock clock);

    void Register(httplib::Server& server);

    // POST "/admin/twitter": "screen_name" and "user_id" of the account that authorises from now
    // on; "deny" (the authorisation page sends the user back refused); "no_answer" (a step name:
    // the authorisation page never leaves, another step answers 200 with nothing in it); "fail"
    // ({step name: status}, replacing every earlier failure). Members left out keep their value.
    // Step names: "request_token", "authorize", "access_token", "upload", "update".
    void Configure(const nlohmann::json& body);
    // GET "/admin/twitter/tweets": {"count", "list": [{"id", "screen_name", "status", "media":
    // [{"media_id", "w", "h", "size"}], "at"}]} in posting order.
    nlohmann::json Tweets();

private:
    struct Settings {
        std::string screenName = DefaultScreenName;
        std::int64_t userId = DefaultUserId;
        bool deny = false;
        std::optional<Step> noAnswer;
        std::map<Step, int> fail;
    };
    // The token of a checked request (empty for the request-token step) and what is stored of it.
    struct Caller {
        std::string tokenHash;
        std::string screenName;
        std::string twitterUserId;
        Engine::Io::OAuth1::Parameters protocol;
    };
    class Refusal;

    Settings settings();
    // Answers for a step a test made fail or go silent; false when the step runs normally.
    bool Injected(Step step, httplib::Response& res);
    // Checks the request's signature under the token of `tokenKind` (0: none); throws Refusal.
    Caller Verify(const httplib::Request& req, int tokenKind, const Engine::Io::OAuth1::Parameters& formFields);
    void Serve(Step step, const httplib::Request& req, httplib::Response& res,
               const std::function<void(const Engine::Io::OAuth1::Parameters& form)>& run);

    void RequestToken(const httplib::Request& req, httplib::Response& res, const Engine::Io::OAuth1::Parameters& form);
    void Authorize(const httplib::Request& req, httplib::Response& res);
    void AccessToken(const httplib::Request& req, httplib::Response& res, const Engine::Io::OAuth1::Parameters& form);
    void Upload(const httplib::Request& req, httplib::Response& res);
    void Update(const httplib::Request& req, httplib::Response& res, const Engine::Io::OAuth1::Parameters& form);

    Database& _db;
    Consumer _consumer;
    Clock _clock;
    std::mutex _settingsMutex;
    Settings _settings;
};

} // namespace Quor::Server
