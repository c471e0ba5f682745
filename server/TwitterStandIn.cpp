#include "server/TwitterStandIn.h"

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "engine/io/Files.h"
#include "server/ApiError.h"
#include "server/ServerCrypto.h"
#include "server/WebPages.h"
#include "social/TwitterConsumer.h"

namespace Quor::Server {

namespace OAuth1 = Engine::Io::OAuth1;

namespace {

constexpr int RequestTokenKind = 1;
constexpr int AccessTokenKind = 2;
constexpr std::int64_t RequestTokenLifetimeMs = 15 * 60 * 1000;
constexpr std::int64_t MediaIdBase = 1'000'000'000'000'000'000;
constexpr std::size_t MaxMediaPerStatus = 4;
constexpr const char* FormType = "application/x-www-form-urlencoded";

const std::array<std::pair<const char*, TwitterStandIn::Step>, 5>& StepNames() {
    static const std::array<std::pair<const char*, TwitterStandIn::Step>, 5> names{{
        {"request_token", TwitterStandIn::Step::RequestToken},
        {"authorize", TwitterStandIn::Step::Authorize},
        {"access_token", TwitterStandIn::Step::AccessToken},
        {"upload", TwitterStandIn::Step::Upload},
        {"update", TwitterStandIn::Step::Update},
    }};
    return names;
}

TwitterStandIn::Step StepNamed(const std::string& name) {
    for (const auto& [text, step] : StepNames())
        if (name == text) return step;
    throw ApiError::BadRequest("a step is one of request_token, authorize, access_token, upload, update");
}

std::string ErrorBody(int code, const std::string& message) {
    return nlohmann::json{{"errors", {{{"code", code}, {"message", message}}}}}.dump();
}

std::string Find(const OAuth1::Parameters& pairs, const std::string& name) {
    for (const auto& [key, value] : pairs)
        if (key == name) return value;
    return {};
}

bool IsScreenName(const std::string& name) {
    if (name.empty() || name.size() > 15) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::uint32_t ReadBe32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Width and height of PNG bytes (the signature, then IHDR as the first chunk), or nullopt.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::string& bytes) {
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 33 || bytes.compare(0, 8, reinterpret_cast<const char*>(signature), 8) != 0 ||
        ReadBe32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    const auto width = ReadBe32(bytes, 16), height = ReadBe32(bytes, 20);
    if (width == 0 || height == 0) return std::nullopt;
    return std::pair{width, height};
}

} // namespace

// A request the stand-in refuses, answered in Twitter's error form.
class TwitterStandIn::Refusal : public std::runtime_error {
public:
    Refusal(int httpStatus, int errorCode, const std::string& message)
        : std::runtime_error(message), status(httpStatus), code(errorCode) {}
    int status;
    int code;
};

TwitterStandIn::Consumer TwitterStandIn::ReadConsumerFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        throw std::runtime_error("the Twitter consumer file " + file.string() + " cannot be read");
    if ((info.st_mode & 077) != 0)
        throw std::runtime_error("the Twitter consumer file " + file.string() +
                                 " must be readable by its owner only (chmod 600)");
    auto text = Engine::Io::ReadFileText(file);
    if (!text) throw std::runtime_error("the Twitter consumer file " + file.string() + " cannot be read");
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    if (lines.size() != 2)
        throw std::runtime_error("the Twitter consumer file " + file.string() +
                                 " must hold two lines: the key, then the secret");
    return {lines[0], lines[1]};
}

TwitterStandIn::Consumer TwitterStandIn::AppConsumer() { return {TwitterConsumer::Key(), TwitterConsumer::Secret()}; }

TwitterStandIn::TwitterStandIn(Database& db, Consumer consumer, Clock clock)
    : _db(db), _consumer(std::move(consumer)), _clock(std::move(clock)) {}

TwitterStandIn::Settings TwitterStandIn::settings() {
    std::lock_guard lock(_settingsMutex);
    return _settings;
}

void TwitterStandIn::Configure(const nlohmann::json& body) {
    Settings next = settings();
    if (auto it = body.find("screen_name"); it != body.end() && !it->is_null()) {
        if (!it->is_string() || !IsScreenName(it->get<std::string>()))
            throw ApiError::BadRequest("screen_name must be 1 to 15 of A-Z, a-z, 0-9 and _");
        next.screenName = it->get<std::string>();
    }
    if (auto it = body.find("user_id"); it != body.end() && !it->is_null()) {
        if (!it->is_number_integer() || it->get<std::int64_t>() <= 0)
            throw ApiError::BadRequest("user_id must be a positive number");
        next.userId = it->get<std::int64_t>();
    }
    if (auto it = body.find("deny"); it != body.end() && !it->is_null()) {
        if (!it->is_boolean()) throw ApiError::BadRequest("deny must be a boolean");
        next.deny = it->get<bool>();
    }
    if (auto it = body.find("no_answer"); it != body.end()) {
        if (it->is_null())
            next.noAnswer.reset();
        else if (it->is_string())
            next.noAnswer = StepNamed(it->get<std::string>());
        else
            throw ApiError::BadRequest("no_answer must be a step name or null");
    }
    if (auto it = body.find("fail"); it != body.end()) {
        if (!it->is_null() && !it->is_object()) throw ApiError::BadRequest("fail must be an object of step: status");
        next.fail.clear();
        if (it->is_object())
            for (const auto& [name, status] : it->items()) {
                if (!status.is_number_integer() || status.get<int>() < 400 || status.get<int>() > 599)
                    throw ApiError::BadRequest("a failure status must be from 400 to 599");
                next.fail[StepNamed(name)] = status.get<int>();
            }
    }
    std::lock_guard lock(_settingsMutex);
    _settings = std::move(next);
}

nlohmann::json TwitterStandIn::Tweets() {
    auto lock = _db.Lock();
    nlohmann::json list = nlohmann::json::array();
    auto rows = _db.Prepare("SELECT id, screen_name, status, media_ids, at FROM twitter_tweets ORDER BY id");
    while (rows.Step()) {
        nlohmann::json media = nlohmann::json::array();
        std::istringstream ids(rows.Text(3));
        for (std::string id; std::getline(ids, id, ',');) {
            std::int64_t number = 0;
            std::from_chars(id.data(), id.data() + id.size(), number);
            auto row = _db.Prepare("SELECT width, height, size FROM twitter_media WHERE id=?1");
            row.Bind(1, number - MediaIdBase);
            if (row.Step())
                media.push_back({{"media_id", id}, {"w", row.Int(0)}, {"h", row.Int(1)}, {"size", row.Int(2)}});
        }
        list.push_back({{"id", std::to_string(rows.Int(0))},
                        {"screen_name", rows.Text(1)},
                        {"status", rows.Text(2)},
                        {"media", media},
                        {"at", rows.Int(4)}});
    }
    return {{"count", list.size()}, {"list", list}};
}

bool TwitterStandIn::Injected(Step step, httplib::Response& res) {
    const auto current = settings();
    if (auto failure = current.fail.find(step); failure != current.fail.end()) {
        res.status = failure->second;
        res.set_content(ErrorBody(failure->second == 401 ? 32 : 131, "the test made this step fail"),
                        "application/json");
        return true;
    }
    if (current.noAnswer == step) {
        res.status = 200;
        res.set_content("", "text/plain");
        return true;
    }
    return false;
}

TwitterStandIn::Caller TwitterStandIn::Verify(const httplib::Request& req, int tokenKind,
                                              const OAuth1::Parameters& formFields) {
    const Refusal unauthenticated(401, 32, "Could not authenticate you.");
    auto header = OAuth1::ParseAuthorizationHeader(req.get_header_value("Authorization"));
    if (!header) throw unauthenticated;
    Caller caller;
    OAuth1::Parameters signedPairs;
    std::string signature;
    for (const auto& pair : *header) {
        if (pair.first == "realm") continue;
        if (pair.first == "oauth_signature")
            signature = pair.second;
        else
            signedPairs.push_back(pair);
    }
    caller.protocol = signedPairs;
    const std::string consumerKey = Find(signedPairs, "oauth_consumer_key");
    const std::string nonce = Find(signedPairs, "oauth_nonce");
    const std::string timestamp = Find(signedPairs, "oauth_timestamp");
    const std::string version = Find(signedPairs, "oauth_version");
    const std::string token = Find(signedPairs, "oauth_token");
    if (!ServerCrypto::ConstantTimeEquals(consumerKey, _consumer.key) ||
        Find(signedPairs, "oauth_signature_method") != "HMAC-SHA1" || signature.empty() || nonce.empty() ||
        nonce.size() > 128 || (!version.empty() && version != "1.0"))
        throw unauthenticated;
    std::int64_t seconds = 0;
    auto [end, error] = std::from_chars(timestamp.data(), timestamp.data() + timestamp.size(), seconds);
    const std::int64_t now = _clock() / 1000;
    if (timestamp.empty() || error != std::errc() || end != timestamp.data() + timestamp.size() ||
        seconds < now - AllowedSkewSeconds || seconds > now + AllowedSkewSeconds)
        throw Refusal(401, 135, "Timestamp out of bounds.");

    std::string tokenSecret;
    if (tokenKind != 0) {
        caller.tokenHash = ServerCrypto::Sha256Hex(token);
        auto row = _db.Prepare(
            "SELECT secret, screen_name, twitter_user_id, used, created_at FROM twitter_tokens WHERE token_hash=?1 "
            "AND kind=?2");
        row.Bind(1, caller.tokenHash).Bind(2, tokenKind);
        if (token.empty() || !row.Step() || row.Int(3) != 0 ||
            (tokenKind == RequestTokenKind && row.Int(4) + RequestTokenLifetimeMs < _clock()))
            throw Refusal(401, 89, "Invalid or expired token.");
        tokenSecret = row.Text(0);
        caller.screenName = row.Text(1);
        caller.twitterUserId = row.Text(2);
    } else if (!token.empty()) {
        throw unauthenticated;
    }

    const std::string host = req.get_header_value("Host");
    if (host.empty()) throw unauthenticated;
    OAuth1::Parameters covered = signedPairs;
    covered.insert(covered.end(), formFields.begin(), formFields.end());
    auto base = OAuth1::SignatureBaseString(req.method, "https://" + host + req.target, covered);
    if (!base || !ServerCrypto::ConstantTimeEquals(OAuth1::Signature(*base, _consumer.secret, tokenSecret), signature))
        throw unauthenticated;

    // A nonce counts once per timestamp and token; older ones fall outside the window anyway.
    _db.Prepare("DELETE FROM twitter_nonces WHERE at<?1").Bind(1, (now - 2 * AllowedSkewSeconds) * 1000).Run();
    const std::string key = ServerCrypto::Sha256Hex(consumerKey + "\n" + token + "\n" + timestamp + "\n" + nonce);
    auto seen = _db.Prepare("SELECT 1 FROM twitter_nonces WHERE nonce_key=?1");
    seen.Bind(1, key);
    if (seen.Step()) throw Refusal(401, 32, "Could not authenticate you (the nonce was used before).");
    _db.Prepare("INSERT INTO twitter_nonces (nonce_key, at) VALUES (?1, ?2)").Bind(1, key).Bind(2, now * 1000).Run();
    return caller;
}

void TwitterStandIn::Serve(Step step, const httplib::Request& req, httplib::Response& res,
                           const std::function<void(const OAuth1::Parameters& form)>& run) {
    if (Injected(step, res)) return;
    try {
        OAuth1::Parameters form;
        if (req.get_header_value("Content-Type").rfind(FormType, 0) == 0) {
            auto parsed = OAuth1::ParseForm(req.body);
            if (!parsed) throw Refusal(400, 38, "The form body is malformed.");
            form = std::move(*parsed);
        }
        Database::Transaction transaction(_db);
        run(form);
        transaction.Commit();
    } catch (const Refusal& refusal) {
        res.status = refusal.status;
        res.set_content(ErrorBody(refusal.code, refusal.what()), "application/json");
    } catch (const std::exception&) {
        res.status = 500;
        res.set_content(ErrorBody(131, "Internal error."), "application/json");
    }
}

void TwitterStandIn::RequestToken(const httplib::Request& req, httplib::Response& res, const OAuth1::Parameters& form) {
    Verify(req, 0, form);
    const std::string token = ServerCrypto::RandomToken(24);
    const std::string secret = ServerCrypto::RandomToken(24);
    _db.Prepare("INSERT INTO twitter_tokens (token_hash, kind, secret, created_at) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, ServerCrypto::Sha256Hex(token))
        .Bind(2, RequestTokenKind)
        .Bind(3, secret)
        .Bind(4, _clock())
        .Run();
    res.set_content("oauth_token=" + token + "&oauth_token_secret=" + secret + "&oauth_callback_confirmed=true",
                    FormType);
}

void TwitterStandIn::Authorize(const httplib::Request& req, httplib::Response& res) {
    const auto current = settings();
    auto page = [&](int status, const std::string& text) {
        res.status = status;
        res.set_content(WebPages::Page("Twitter", "<p>" + WebPages::HtmlEscape(text) + "</p>"),
                        "text/html; charset=utf-8");
    };
    if (auto failure = current.fail.find(Step::Authorize); failure != current.fail.end())
        return page(failure->second, "the test made this step fail");
    const std::string token = req.get_param_value("oauth_token");
    Database::Transaction transaction(_db);
    auto row = _db.Prepare("SELECT used, created_at FROM twitter_tokens WHERE token_hash=?1 AND kind=?2");
    row.Bind(1, ServerCrypto::Sha256Hex(token)).Bind(2, RequestTokenKind);
    if (token.empty() || !row.Step() || row.Int(0) != 0 || row.Int(1) + RequestTokenLifetimeMs < _clock())
        return page(400, "This page is no longer valid.");
    if (current.noAnswer == Step::Authorize) return page(200, "アプリを認証しています…");
    if (current.deny) return res.set_redirect(std::string(Callback) + "?denied=" + OAuth1::UrlEncode(token));
    const std::string verifier = ServerCrypto::RandomToken(15);
    _db.Prepare("UPDATE twitter_tokens SET verifier_hash=?1 WHERE token_hash=?2")
        .Bind(1, ServerCrypto::Sha256Hex(verifier))
        .Bind(2, ServerCrypto::Sha256Hex(token))
        .Run();
    transaction.Commit();
    res.set_redirect(std::string(Callback) + "?oauth_token=" + OAuth1::UrlEncode(token) +
                     "&oauth_verifier=" + OAuth1::UrlEncode(verifier));
}

void TwitterStandIn::AccessToken(const httplib::Request& req, httplib::Response& res, const OAuth1::Parameters& form) {
    const Caller caller = Verify(req, RequestTokenKind, form);
    std::string verifier = Find(caller.protocol, "oauth_verifier");
    if (verifier.empty()) verifier = Find(form, "oauth_verifier");
    auto row = _db.Prepare("SELECT verifier_hash FROM twitter_tokens WHERE token_hash=?1");
    row.Bind(1, caller.tokenHash);
    if (verifier.empty() || !row.Step() || row.IsNull(0) ||
        !ServerCrypto::ConstantTimeEquals(row.Text(0), ServerCrypto::Sha256Hex(verifier)))
        throw Refusal(401, 32, "Could not authenticate you (the verifier does not match).");
    _db.Prepare("UPDATE twitter_tokens SET used=1 WHERE token_hash=?1").Bind(1, caller.tokenHash).Run();

    const auto current = settings();
    const std::string token = ServerCrypto::RandomToken(24);
    const std::string secret = ServerCrypto::RandomToken(24);
    _db.Prepare("INSERT INTO twitter_tokens (token_hash, kind, secret, screen_name, twitter_user_id, created_at) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, ServerCrypto::Sha256Hex(token))
        .Bind(2, AccessTokenKind)
        .Bind(3, secret)
        .Bind(4, current.screenName)
        .Bind(5, std::to_string(current.userId))
        .Bind(6, _clock())
        .Run();
    res.set_content("oauth_token=" + token + "&oauth_token_secret=" + secret +
                        "&user_id=" + std::to_string(current.userId) + "&screen_name=" + current.screenName,
                    FormType);
}

void TwitterStandIn::Upload(const httplib::Request& req, httplib::Response& res) {
    // The image is not part of the signature.
    const Caller caller = Verify(req, AccessTokenKind, {});
    if (!req.has_file("media")) throw Refusal(400, 38, "media parameter is missing.");
    const auto media = req.get_file_value("media");
    const auto size = PngSize(media.content);
    if (!size) throw Refusal(400, 324, "The media is not a PNG image.");
    _db.Prepare("INSERT INTO twitter_media (token_hash, width, height, size, at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, caller.tokenHash)
        .Bind(2, static_cast<std::int64_t>(size->first))
        .Bind(3, static_cast<std::int64_t>(size->second))
        .Bind(4, static_cast<std::int64_t>(media.content.size()))
        .Bind(5, _clock())
        .Run();
    const std::int64_t id = MediaIdBase + _db.LastInsertId();
    res.set_content(nlohmann::json{{"media_id", id},
                                   {"media_id_string", std::to_string(id)},
                                   {"size", media.content.size()},
                                   {"expires_after_secs", 86400},
                                   {"image", {{"image_type", "image/png"}, {"w", size->first}, {"h", size->second}}}}
                        .dump(),
                    "application/json");
}

void TwitterStandIn::Update(const httplib::Request& req, httplib::Response& res, const OAuth1::Parameters& form) {
    const Caller caller = Verify(req, AccessTokenKind, form);
    bool hasStatus = false;
    for (const auto& [name, value] : form) hasStatus = hasStatus || name == "status";
    if (!hasStatus) throw Refusal(400, 38, "status parameter is missing.");
    const std::string status = Find(form, "status");
    const std::string mediaIds = Find(form, "media_ids");
    std::size_t count = 0;
    std::istringstream ids(mediaIds);
    for (std::string id; std::getline(ids, id, ',');) {
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
        auto row = _db.Prepare("SELECT 1 FROM twitter_media WHERE id=?1 AND token_hash=?2");
        row.Bind(1, number - MediaIdBase).Bind(2, caller.tokenHash);
        if (error != std::errc() || end != id.data() + id.size() || !row.Step() || ++count > MaxMediaPerStatus)
            throw Refusal(400, 324, "The validation of media ids failed.");
    }
    // Any weight is taken: the app counts it itself.
    _db.Prepare("INSERT INTO twitter_tweets (screen_name, status, media_ids, at) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, caller.screenName)
        .Bind(2, status)
        .Bind(3, mediaIds)
        .Bind(4, _clock())
        .Run();
    const std::int64_t id = _db.LastInsertId();
    res.set_content(nlohmann::json{{"id", id},
                                   {"id_str", std::to_string(id)},
                                   {"text", status},
                                   {"user", {{"id_str", caller.twitterUserId}, {"screen_name", caller.screenName}}}}
                        .dump(),
                    "application/json");
}

void TwitterStandIn::Register(httplib::Server& server) {
    server.Post("/twitter/oauth/request_token", [this](const httplib::Request& req, httplib::Response& res) {
        Serve(Step::RequestToken, req, res, [&](const OAuth1::Parameters& form) { RequestToken(req, res, form); });
    });
    server.Get("/twitter/oauth/authorize",
               [this](const httplib::Request& req, httplib::Response& res) { Authorize(req, res); });
    server.Post("/twitter/oauth/access_token", [this](const httplib::Request& req, httplib::Response& res) {
        Serve(Step::AccessToken, req, res, [&](const OAuth1::Parameters& form) { AccessToken(req, res, form); });
    });
    server.Post("/twitter/1.1/media/upload.json", [this](const httplib::Request& req, httplib::Response& res) {
        Serve(Step::Upload, req, res, [&](const OAuth1::Parameters&) { Upload(req, res); });
    });
    server.Post("/twitter/1.1/statuses/update.json", [this](const httplib::Request& req, httplib::Response& res) {
        Serve(Step::Update, req, res, [&](const OAuth1::Parameters& form) { Update(req, res, form); });
    });
}

} // namespace Quor::Server
