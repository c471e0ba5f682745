/*
 * Plays an app that links a Twitter account, uploads images and posts, all against the /twitter/
 * paths of an in-process server. StandIn starts the server with a private consumer file, and
 * TwitterClient signs requests with the same key and secret. Link has to succeed before Upload or
 * PostForm are accepted, because it trades a request token for the access token that later calls
 * are signed with. Tests then replay, skew or forge single parts of a signature, or switch
 * accounts and failures through /admin/twitter. A request without any answer gives status -1.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ServerTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/OAuth1.h"
#include "engine/render/PngCodec.h"
#include "social/TwitterConsumer.h"

using namespace QuorTest;
using nlohmann::json;
namespace OAuth1 = Engine::Io::OAuth1;

namespace {

const char* const ConsumerKey = "ck-test";
// The reserved characters are on purpose: OAuth 1.0 joins both secrets with "&" into the signing
// key, so this one has to be encoded first, as cs%26se%20cret%21.
const char* const ConsumerSecret = "cs&se cret!";

// Rewrites the same consumer.txt on each call. The mode is set after the write, so the umask has
// no say in it.
std::filesystem::path ConsumerFile(const TempDir& dir, const std::string& text, mode_t mode) {
    const auto file = dir.path() / "consumer.txt";
    Engine::Io::AtomicWriteFile(file, text);
    ::chmod(file.c_str(), mode);
    return file;
}

// A body that doesn't parse gives an empty map, and of duplicate names the last wins. Callers read
// with [], so a missing pair shows up as an empty string.
std::map<std::string, std::string> Form(const std::string& body) {
    std::map<std::string, std::string> pairs;
    if (auto parsed = OAuth1::ParseForm(body))
        for (auto& [k, v] : *parsed) pairs[k] = v;
    return pairs;
}

// The app's side of the protocol: every request signed by the signer the app uses.
class TwitterClient {
public:
    TwitterClient(TestServer& server, std::string consumerKey, std::string consumerSecret)
        : _server(server), _client(server.Client()), _consumerKey(std::move(consumerKey)),
          _consumerSecret(std::move(consumerSecret)) {
        // Authorize needs the 302 itself: its Location is an app address with the scheme vessa,
        // which an HTTP client can't follow.
        _client->set_follow_location(false);
    }

    // The signature covers the full URL, so scheme, host and port have to be those the server
    // knows itself by.
    std::string Url(const std::string& path) const { return _server.server().baseUrl() + "/twitter/" + path; }
    // Built anew for each request from the current token pair, so assigning `token` and
    // `tokenSecret` is enough to change who signs.
    OAuth1::Credentials Credentials() const { return {_consumerKey, _consumerSecret, token, tokenSecret}; }

    // A form POST; `sign` covers `signedForm`, which is what is sent unless `sentForm` differs.
    Answer PostForm(const std::string& path, const OAuth1::Parameters& signedForm, const OAuth1::Parameters& extra = {},
                    const OAuth1::Signer& signer = OAuth1::Signer(), std::optional<OAuth1::Parameters> sentForm = {}) {
        // `extra` is handed to the signer but never put into the body; the verifier of the last
        // linking step travels this way. A differing `sentForm` leaves the header as signed, which
        // is how a tampered body is made.
        const std::string header = signer.Header("POST", Url(path), Credentials(), signedForm, extra,
                                                 path.rfind("1.1/", 0) == 0 ? "Twitter API" : "");
        std::string body;
        for (const auto& [k, v] : sentForm.value_or(signedForm))
            body += (body.empty() ? "" : "&") + OAuth1::UrlEncode(k) + "=" + OAuth1::UrlEncode(v);
        auto result = _client->Post(("/twitter/" + path).c_str(), {{"Authorization", header}}, body,
                                    "application/x-www-form-urlencoded");
        return result ? Answer{result->status, result->body, result->headers} : Answer{-1, {}, {}};
    }

    Answer Upload(const std::string& bytes) {
        // OAuth 1.0 signs body parameters only of URL-encoded forms, so for this multipart body
        // the signed form stays empty.
        const std::string header =
            OAuth1::Signer().Header("POST", Url("1.1/media/upload.json"), Credentials(), {}, {}, "Twitter API");
        httplib::MultipartFormDataItems items{{"media", bytes, "card.png", "image/png"}};
        auto result = _client->Post("/twitter/1.1/media/upload.json", {{"Authorization", header}}, items);
        return result ? Answer{result->status, result->body, result->headers} : Answer{-1, {}, {}};
    }

    std::string Authorize(const std::string& requestToken) {
        auto result = _client->Get(("/twitter/oauth/authorize?oauth_token=" + requestToken).c_str());
        if (!result) return {};
        // Any answer but a redirect comes back as text such as "status 200", so a test can tell it
        // from a missing answer, which is empty.
        return result->status == 302 ? result->get_header_value("Location")
                                     : "status " + std::to_string(result->status);
    }

    // The first step, without a token; its answer's pairs.
    std::map<std::string, std::string> RequestToken() {
        // Cleared first because this request is signed without a token. The new pair is only
        // returned; the caller has to store it before signing the next step.
        token.clear();
        tokenSecret.clear();
        return Form(PostForm("oauth/request_token", {}).body);
    }

    // The three steps; false when one fails.
    bool Link() {
        auto request = RequestToken();
        if (request["oauth_callback_confirmed"] != "true") return false;
        token = request["oauth_token"];
        tokenSecret = request["oauth_token_secret"];
        const std::string location = Authorize(token);
        const std::string prefix = "vessa://?";
        if (location.rfind(prefix, 0) != 0) return false;
        auto callback = Form(location.substr(prefix.size()));
        if (callback["oauth_token"] != token) return false;
        // Signed with the request token's pair, which the access token's pair then replaces. An
        // error answer without these pairs leaves both empty and makes Link return false.
        auto access = Form(PostForm("oauth/access_token", {}, {{"oauth_verifier", callback["oauth_verifier"]}}).body);
        token = access["oauth_token"];
        tokenSecret = access["oauth_token_secret"];
        screenName = access["screen_name"];
        userId = access["user_id"];
        return !token.empty() && !tokenSecret.empty();
    }

    std::string token, tokenSecret, screenName, userId;

private:
    TestServer& _server;
    std::unique_ptr<httplib::SSLClient> _client;
    std::string _consumerKey, _consumerSecret;
};

std::string Png(int width, int height) {
    auto bytes = Engine::Render::PngCodec::Encode(Engine::Render::Image(width, height, {10, 20, 30, 255}));
    return std::string(bytes.begin(), bytes.end());
}

// The order of members matters: the server's options write the consumer file into `dir`, and `app`
// connects to `server`. Destruction runs the other way round, so the folder goes last.
struct StandIn {
    TempDir dir;
    TestServer server{[this](Quor::Server::ServerOptions& options) {
        options.twitterConsumerFile = ConsumerFile(dir, std::string(ConsumerKey) + "\n" + ConsumerSecret + "\n", 0600);
    }};
    TwitterClient app{server, ConsumerKey, ConsumerSecret};
};

} // namespace

TEST(TwitterStandInTest, LinkUploadAndPostAsTheAppDoes) {
    StandIn twitter;
    auto& app = twitter.app;
    ASSERT_TRUE(app.Link());
    EXPECT_EQ(app.screenName, "test_producer");
    EXPECT_EQ(app.userId, "42");

    auto front = app.Upload(Png(1254, 758));
    ASSERT_EQ(front.status, 200) << front.body;
    EXPECT_EQ(front.json()["image"]["w"], 1254);
    EXPECT_EQ(front.json()["image"]["h"], 758);
    // A second size, so that the media entries below show that the order of the ids was kept.
    auto back = app.Upload(Png(60, 40));
    ASSERT_EQ(back.status, 200) << back.body;
    const std::string ids =
        front.json()["media_id_string"].get<std::string>() + "," + back.json()["media_id_string"].get<std::string>();

    // Any weight is taken: 281 one-byte characters, a line break, Japanese text and reserved characters.
    const std::string status =
        std::string(281, 'a') + "\n名刺を交換しよう！ (*'!')\nhttps://x.example/twitter?t=1&id=5\n";
    auto posted = app.PostForm("1.1/statuses/update.json", {{"status", status}, {"media_ids", ids}});
    ASSERT_EQ(posted.status, 200) << posted.body;

    auto client = twitter.server.Client();
    auto tweets = twitter.server.Send(*client, "GET", "/admin/twitter/tweets", {}, {{"X-Admin-Token", AdminToken}});
    ASSERT_EQ(tweets.status, 200);
    const auto list = tweets.json()["list"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["status"], status);
    EXPECT_EQ(list[0]["screen_name"], "test_producer");
    ASSERT_EQ(list[0]["media"].size(), 2u);
    EXPECT_EQ(list[0]["media"][0]["w"], 1254);
    EXPECT_EQ(list[0]["media"][1]["h"], 40);
    // Without the admin token the list answers 404, as if the path didn't exist, not 401.
    EXPECT_EQ(twitter.server.Send(*client, "GET", "/admin/twitter/tweets", {}, {}).status, 404);

    // The request log shows neither the request token nor the verifier of the authorisation page.
    for (const auto& line : twitter.server.RequestLog()) {
        // By now `app.token` is the access token, since Link replaced the request token; the exact
        // line expected below covers the one in the query.
        EXPECT_EQ(line.find(app.token), std::string::npos) << line;
        if (line.find("/twitter/oauth/authorize") != std::string::npos) {
            EXPECT_EQ(line, "GET /twitter/oauth/authorize?oauth_token=*** 302");
        }
    }
}

TEST(TwitterStandInTest, SignaturesTimestampsAndNoncesAreChecked) {
    StandIn twitter;
    auto& app = twitter.app;
    ASSERT_TRUE(app.Link());
    // The server's clock stands still unless a test calls Advance, so the offsets below are exact
    // to the second.
    const std::int64_t now = twitter.server.nowMs() / 1000;
    const OAuth1::Parameters form{{"status", "hello"}};

    // The same nonce with the same timestamp works once.
    const OAuth1::Signer fixed([now] { return now; }, [] { return "0123456789abcdef0123456789abcdef"; });
    EXPECT_EQ(app.PostForm("1.1/statuses/update.json", form, {}, fixed).status, 200);
    EXPECT_EQ(app.PostForm("1.1/statuses/update.json", form, {}, fixed).status, 401);

    // Timestamps 299 seconds off are taken and those 301 off are refused, in both directions. Each
    // signer makes its own nonces, so no replay interferes.
    for (const auto& [offset, status] :
         std::vector<std::pair<std::int64_t, int>>{{-299, 200}, {299, 200}, {-301, 401}, {301, 401}}) {
        const OAuth1::Signer skewed([now, offset = offset] { return now + offset; });
        EXPECT_EQ(app.PostForm("1.1/statuses/update.json", form, {}, skewed).status, status) << offset;
    }
    // What is sent must be what was signed, under the right secrets.
    EXPECT_EQ(app.PostForm("1.1/statuses/update.json", form, {}, OAuth1::Signer(), OAuth1::Parameters{{"status", "x"}})
                  .status,
              401);
    // The token pair is valid here and only the consumer secret is wrong; the forger below has it
    // the other way round.
    TwitterClient stranger(twitter.server, ConsumerKey, "wrong");
    stranger.token = app.token;
    stranger.tokenSecret = app.tokenSecret;
    EXPECT_EQ(stranger.PostForm("1.1/statuses/update.json", form).status, 401);
    TwitterClient forger(twitter.server, ConsumerKey, ConsumerSecret);
    forger.token = app.token;
    forger.tokenSecret = "guessed";
    EXPECT_EQ(forger.PostForm("1.1/statuses/update.json", form).status, 401);
    auto client = twitter.server.Client();
    EXPECT_EQ(twitter.server.Send(*client, "POST", "/twitter/1.1/statuses/update.json", "status=x", {}).status, 401);

    // Media must be PNG, and media ids the caller's own.
    EXPECT_EQ(app.Upload("GIF89a not a png at all, not even close").status, 400);
    auto media = app.Upload(Png(8, 8));
    ASSERT_EQ(media.status, 200);
    // Uses the same consumer as `app` with the account settings unchanged, so what separates the
    // two is their access tokens.
    TwitterClient other(twitter.server, ConsumerKey, ConsumerSecret);
    ASSERT_TRUE(other.Link());
    EXPECT_EQ(other
                  .PostForm("1.1/statuses/update.json",
                            {{"status", "s"}, {"media_ids", media.json()["media_id_string"].get<std::string>()}})
                  .status,
              400);
    // A request token is no access token, and is used once.
    TwitterClient early(twitter.server, ConsumerKey, ConsumerSecret);
    // Never sent to the authorisation page, so this token has no verifier of its own.
    auto request = early.RequestToken();
    early.token = request["oauth_token"];
    early.tokenSecret = request["oauth_token_secret"];
    EXPECT_EQ(early.PostForm("1.1/statuses/update.json", form).status, 401);
    EXPECT_EQ(early.PostForm("oauth/access_token", {}, {{"oauth_verifier", "made-up"}}).status, 401);
}

TEST(TwitterStandInTest, TheAdminSwitchSetsTheAccountAndFailures) {
    StandIn twitter;
    auto& app = twitter.app;
    auto& server = twitter.server;
    // Set before linking, because the client learns its name and id from the access token answer.
    ASSERT_EQ(server.Admin("/admin/twitter", {{"screen_name", "other_p"}, {"user_id", 7}}).status, 200);
    ASSERT_TRUE(app.Link());
    EXPECT_EQ(app.screenName, "other_p");
    EXPECT_EQ(app.userId, "7");

    // Maps a step's name to the status it has to answer with. The empty object further down clears
    // the failures, and the same link then works again.
    ASSERT_EQ(server.Admin("/admin/twitter", {{"fail", {{"upload", 401}, {"update", 500}}}}).status, 200);
    EXPECT_EQ(app.Upload(Png(4, 4)).status, 401);
    EXPECT_EQ(app.PostForm("1.1/statuses/update.json", {{"status", "s"}}).status, 500);
    ASSERT_EQ(server.Admin("/admin/twitter", {{"fail", json::object()}}).status, 200);
    EXPECT_EQ(app.PostForm("1.1/statuses/update.json", {{"status", "s"}}).status, 200);

    // Refused on the authorisation page: the app is sent back without a verifier.
    ASSERT_EQ(server.Admin("/admin/twitter", {{"deny", true}}).status, 200);
    TwitterClient refused(server, ConsumerKey, ConsumerSecret);
    EXPECT_FALSE(refused.Link());
    // Link only reports false, so the page is asked again with a new request token to check the
    // exact address.
    auto request = refused.RequestToken();
    EXPECT_EQ(refused.Authorize(request["oauth_token"]), "vessa://?denied=" + request["oauth_token"]);

    ASSERT_EQ(server.Admin("/admin/twitter", {{"deny", false}, {"no_answer", "authorize"}}).status, 200);
    request = refused.RequestToken();
    EXPECT_EQ(refused.Authorize(request["oauth_token"]), "status 200");
    ASSERT_EQ(server.Admin("/admin/twitter", {{"no_answer", "request_token"}}).status, 200);
    refused.token.clear();
    // Called directly because RequestToken would return only the pairs, and an empty map wouldn't
    // show that the status was 200.
    auto silent = refused.PostForm("oauth/request_token", {});
    EXPECT_EQ(silent.status, 200);
    EXPECT_TRUE(silent.body.empty());
    // null ends the silence. With only the last step failing, Link gets as far as the exchange and
    // finds no access token in the answer.
    ASSERT_EQ(server.Admin("/admin/twitter", {{"no_answer", nullptr}, {"fail", {{"access_token", 500}}}}).status, 200);
    EXPECT_FALSE(refused.Link());

    // In turn: a name with "@", a zero id, an unknown step, a failure status that means success,
    // and a step that isn't a string.
    for (const json& bad : {json{{"screen_name", "@nope"}}, json{{"user_id", 0}}, json{{"fail", {{"tweet", 401}}}},
                            json{{"fail", {{"upload", 200}}}}, json{{"no_answer", 3}}})
        EXPECT_EQ(server.Admin("/admin/twitter", bad).status, 400) << bad.dump();
}

TEST(TwitterStandInTest, TheConsumerComesFromAPrivateFileOrTheAppsSettings) {
    TempDir dir;
    // The first file has the right two lines but is readable by others; the other two are private
    // but have one line too few or too many. Each has to stop the constructor.
    for (const auto& [text, mode] : std::vector<std::pair<std::string, mode_t>>{
             {"key\nsecret\n", 0644}, {"key\n", 0600}, {"key\nsecret\nmore\n", 0600}}) {
        const auto file = ConsumerFile(dir, text, mode);
        EXPECT_THROW(TestServer([&](Quor::Server::ServerOptions& options) { options.twitterConsumerFile = file; }),
                     std::runtime_error)
            << text;
    }
    // No consumer file is set here, so the key and secret built into the app have to be accepted.
    TestServer server;
    TwitterClient app(server, Quor::TwitterConsumer::Key(), Quor::TwitterConsumer::Secret());
    EXPECT_TRUE(app.Link());
}
