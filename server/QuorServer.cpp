#include "server/QuorServer.h"
#include "server/MasterDataRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

#include "server/ApiEndpoints.h"
#include "server/PrivateFiles.h"
#include "server/ServerCrypto.h"
#include "server/ServerSchema.h"
#include "server/Validation.h"

namespace Quor::Server {

namespace {

// A stored object and a little more: nothing larger is read from any request.
constexpr std::size_t MaxBodyBytes = StorageUrls::MaxObjectBytes + 1024;

std::int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"ja\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
           "content=\"width=device-width\"><title>" +
           HtmlEscape(title) + "</title></head><body>" + body + "</body></html>";
}

// The app's redirect target is its custom scheme; anything else would make this an open redirect.
bool IsAppRedirect(const std::string& uri) {
    return uri.rfind("vessa://", 0) == 0 && uri.size() <= 512 && uri.find_first_of(" \r\n\"<>") == std::string::npos;
}

// Each kept-alive connection holds a worker while it lasts, so the pool is a multiple of the
// cores: enough for many clients at once, and for the few one client address may not take.
int PoolSize(int requested) {
    if (requested > 0) return requested;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(8 * cores, 64, 512);
}

} // namespace

QuorServer::QuorServer(ServerOptions options) : _options(std::move(options)) {
    _clock = _options.clock ? _options.clock : std::function<std::int64_t()>(SystemNowMs);
    PrivateFiles::CreateFolder(_options.dataDir);
    _certificates = std::make_unique<CertificateAuthority>(_options.dataDir / "tls");
    _db = std::make_unique<Database>(_options.dataDir / "quor-server.db");
    ServerSchema::Create(*_db);
    _urls = std::make_unique<StorageUrls>(_options.dataDir, _options.urlLifetimeSeconds, _clock);
    _auth = std::make_unique<AuthStore>(*_db, _options.tokenLifetimeSeconds);
    _cards = std::make_unique<CardStore>(*_db, *_urls);
    _exchanges = std::make_unique<ExchangeStore>(*_db, *_cards);
    _gallery = std::make_unique<GalleryStore>(*_db, *_urls);
    _users = std::make_unique<UserStore>(*_db, *_cards, _options.ngWords);
    _fingerprintKey = ServerCrypto::AppFingerprintKey();

    _threads = PoolSize(_options.threads);
    TlsLimits limits;
    limits.headTimeout = _options.headTimeout;
    limits.connectionsPerClient = _options.connectionsPerClient > 0
                                      ? _options.connectionsPerClient
                                      : static_cast<std::size_t>(std::max(1, _threads * 3 / 4));
    _server = std::make_unique<TlsServer>(_certificates->certificateFile(), _certificates->keyFile(), limits);
    if (!_server->is_valid()) throw std::runtime_error("the TLS server could not load its certificate");
    _server->new_task_queue = [threads = _threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    _server->set_payload_max_length(MaxBodyBytes);
    _server->set_keep_alive_timeout(2);
    _server->set_keep_alive_max_count(1000);
    _server->set_tcp_nodelay(true); // small answers on kept-alive connections must not wait for delayed ACKs

    _router = std::make_unique<ApiRouter>(*_server, *_db, *_auth, _clock, MaxBodyBytes);
    MasterDataRoutes::PublishFixtures(*_urls, MasterDataRoutes::FixturesDir());
    MasterDataRoutes::Register(*_router, *_urls); // before the endpoints: per-table versions win
    ApiEndpoints::Register(*_router,
                           ApiServices{*_auth, *_cards, *_exchanges, *_gallery, *_users, *_urls, _options.environment,
                                       _options.resourceVersion, [this] { return baseUrl(); },
                                       [this] { return EncryptedFingerprints(); }});
    _urls->SetStoredHook([this](const std::string& key, const std::string& md5Hex, const std::function<void()>& place) {
        Database::Transaction transaction(*_db);
        const auto first = key.find('/');
        const auto second = key.find('/', first + 1);
        if (key.rfind("cards/", 0) == 0) {
            const auto third = key.find('/', second + 1);
            if (third != std::string::npos)
                _cards->OnCardImageStored(key.substr(first + 1, second - first - 1),
                                          key.substr(second + 1, third - second - 1), key.substr(third + 1), md5Hex);
        } else if (key.rfind("designs/", 0) == 0 && second != std::string::npos) {
            _gallery->OnFileStored(key.substr(first + 1, second - first - 1), key.substr(second + 1));
        }
        place();
        transaction.Commit();
    });
    _urls->Register(*_server);
    RegisterPages();
    RegisterAdmin();
}

QuorServer::~QuorServer() { Stop(); }

int QuorServer::Start() {
    _port = _server->Bind("127.0.0.1", _options.port);
    if (_port <= 0) throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(_options.port));
    _urls->SetBaseUrl(baseUrl());
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop that came before the accept loop runs would leave it waiting in accept for ever.
    for (int i = 0; i < 5000 && !_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _port;
}

void QuorServer::Stop() {
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

std::vector<std::string> QuorServer::EncryptedFingerprints() const {
    return {ServerCrypto::EncryptFingerprint(_certificates->thumbprint(), _fingerprintKey)};
}

void QuorServer::RegisterPages() {
    static const std::pair<const char*, const char*> pages[] = {
        {"/webview/news", "お知らせ"},
        {"/webview/qa", "ヘルプ"},
        {"/webview/terms", "利用規約"},
        {"/webview/license", "コピーライト"},
    };
    for (const auto& [path, title] : pages) {
        const std::string html = Page(title, "<h1>" + HtmlEscape(title) + "</h1><p>quor-server</p>");
        _server->Get(path, [html](const httplib::Request&, httplib::Response& res) {
            res.set_content(html, "text/html; charset=utf-8");
        });
    }

    // The account service stand-in: a form that names the account, then a redirect with a code.
    auto loginPage = [](const httplib::Request& req, httplib::Response& res) {
        const std::string redirect = req.get_param_value("redirect_uri");
        if (!IsAppRedirect(redirect)) {
            res.status = 400;
            res.set_content(Page("Error", "<p>redirect_uri is not the app's address.</p>"), "text/html; charset=utf-8");
            return;
        }
        res.set_content(Page("Login", "<form method=\"post\" action=\"/account/authorize\">"
                                      "<input type=\"hidden\" name=\"redirect_uri\" value=\"" +
                                          HtmlEscape(redirect) +
                                          "\"><label>ID <input name=\"account\" maxlength=\"64\"></label>"
                                          "<button type=\"submit\">ログイン</button></form>"),
                        "text/html; charset=utf-8");
    };
    _server->Get("/login.html", loginPage);
    _server->Get("/signup.html", loginPage);
    _server->Post("/account/authorize", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string redirect = req.get_param_value("redirect_uri");
        const std::string account = req.get_param_value("account");
        bool ok = IsAppRedirect(redirect) && !account.empty() && account.size() <= 64;
        for (char c : account) ok = ok && c > 0x20 && c < 0x7f;
        if (!ok) {
            res.status = 400;
            res.set_content(Page("Error", "<p>Enter an ID of printable characters.</p>"), "text/html; charset=utf-8");
            return;
        }
        Database::Transaction transaction(*_db);
        const std::string code = _auth->CreateAuthCode(account, _clock());
        transaction.Commit();
        res.set_redirect(redirect + (redirect.find('?') == std::string::npos ? "?code=" : "&code=") + code);
    });
}

void QuorServer::RegisterAdmin() {
    auto guarded = [this](std::function<void(const nlohmann::json&)> action) {
        return [this, action](const httplib::Request& req, httplib::Response& res) {
            if (_options.adminToken.empty() ||
                !ServerCrypto::ConstantTimeEquals(req.get_header_value("X-Admin-Token"), _options.adminToken)) {
                ApiRouter::WriteError(res, ApiError::NotFound("no such resource"));
                return;
            }
            try {
                auto body = nlohmann::json::parse(req.body);
                if (!body.is_object()) throw ApiError::BadRequest("a JSON object body is required");
                action(body);
                res.set_content("{}", "application/json");
            } catch (const ApiError& e) {
                ApiRouter::WriteError(res, e);
            } catch (const std::exception& e) {
                ApiRouter::WriteError(res, ApiError::BadRequest(std::string("malformed body: ") + e.what()));
            }
        };
    };
    _server->Post("/admin/maintenance", guarded([this](const nlohmann::json& body) {
                      const auto enabled = body.find("enabled");
                      if (enabled == body.end() || !enabled->is_boolean())
                          throw ApiError::BadRequest("enabled must be a boolean");
                      std::string message = "ただいまメンテナンス中です。";
                      if (auto m = body.find("message"); m != body.end() && m->is_string())
                          message = m->get<std::string>();
                      _router->SetMaintenance(enabled->get<bool>(), message);
                  }));
    _server->Post("/admin/ban", guarded([this](const nlohmann::json& body) {
                      const auto user = body.find("user_id");
                      const auto banned = body.find("banned");
                      if (user == body.end() || !user->is_number_integer())
                          throw ApiError::BadRequest("user_id must be a number");
                      if (banned == body.end() || !banned->is_boolean())
                          throw ApiError::BadRequest("banned must be a boolean");
                      Database::Transaction transaction(*_db);
                      _auth->SetBanned(user->get<std::int64_t>(), banned->get<bool>());
                      transaction.Commit();
                  }));
}

} // namespace Quor::Server
