#include "server/QuorServer.h"
#include "server/MasterDataRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

#include "core/Settings.h"
#include "server/AdminEndpoints.h"
#include "server/ApiEndpoints.h"
#include "server/ContentSeeder.h"
#include "server/PrivateFiles.h"
#include "server/RequestLog.h"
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

// Workers answer whole requests only (event threads read and write the connections); a multiple
// of the cores keeps the database and the file system busy while some requests wait on them.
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
    _gallery = std::make_unique<GalleryStore>(*_db, *_urls);
    _missions = std::make_unique<MissionStore>(*_db, *_cards, *_urls);
    _users = std::make_unique<UserStore>(*_db, *_cards, _options.ngWords);
    _operators = std::make_unique<OperatorAccount>(*_db, *_urls, *_cards, MasterDataRoutes::FixturesDir() / "accounts");
    _exchanges = std::make_unique<ExchangeStore>(*_db, *_cards, *_operators, *_users);
    _seeder = std::make_unique<CardSeeder>(*_db, *_urls, *_cards, _clock);
    _gallerySeeder = std::make_unique<GallerySeeder>(*_db, *_urls, _clock);
    const std::string clientId = !_options.accountClientId.empty()
                                     ? _options.accountClientId
                                     : Core::Settings::Find("account_client_id").value_or("quor");
    _pages = std::make_unique<WebPages>(*_db, *_auth, clientId, _clock);
    _twitter = std::make_unique<TwitterStandIn>(*_db,
                                                _options.twitterConsumerFile.empty()
                                                    ? TwitterStandIn::AppConsumer()
                                                    : TwitterStandIn::ReadConsumerFile(_options.twitterConsumerFile),
                                                _clock);
    _fingerprintKey = ServerCrypto::AppFingerprintKey();

    _threads = PoolSize(_options.threads);
    TlsLimits limits;
    limits.headTimeout = _options.headTimeout;
    limits.maxConnections = _options.maxConnections;
    limits.bodyGrace = _options.bodyGrace;
    limits.connectionsPerClient = _options.connectionsPerClient;
    _server = std::make_unique<TlsServer>(_certificates->certificateFile(), _certificates->keyFile(), limits);
    if (!_server->is_valid()) throw std::runtime_error("the TLS server could not load its certificate");
    _server->new_task_queue = [threads = _threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    _server->set_payload_max_length(MaxBodyBytes);
    _server->set_keep_alive_timeout(2);
    _server->set_keep_alive_max_count(1000);
    _server->SetRefusalWriter([](httplib::Response& res) {
        ApiRouter::WriteError(res, ApiError(res.status, ErrorCodes::BadRequest,
                                            res.status == 414 ? "the request target is too long" : "bad request head",
                                            "BadRequest"));
    });

    _router = std::make_unique<ApiRouter>(*_server, *_db, *_auth, _clock, MaxBodyBytes);
    MasterDataRoutes::PublishFixtures(*_urls, MasterDataRoutes::FixturesDir());
    if (_options.seedContent)
        ContentSeeder::SeedIfFresh(*_urls, MasterDataRoutes::FixturesDir(), Core::Settings::Get("material_file_key"));
    MasterDataRoutes::Register(*_router, *_urls); // before the endpoints: per-table versions win
    ApiEndpoints::Register(*_router,
                           ApiServices{*_auth, *_cards, *_exchanges, *_gallery, *_missions, *_users, *_urls,
                                       _options.environment, _options.resourceVersion, [this] { return baseUrl(); },
                                       [this] { return EncryptedFingerprints(); }, *_requiredVersions, *_operators});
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
    _pages->Register(*_server);
    _twitter->Register(*_server);
    AdminEndpoints::Register(*_server, _options.adminToken,
                             AdminServices{*_db, *_router, *_auth, *_users, *_missions, *_seeder, *_gallerySeeder,
                                           *_pages, *_twitter, _clock, *_requiredVersions, *_exchanges});
}

QuorServer::~QuorServer() { Stop(); }

int QuorServer::Start() {
    _port = _server->Bind("127.0.0.1", _options.port);
    if (_port <= 0) throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(_options.port));
    _urls->SetBaseUrl(baseUrl());
    if (_options.accessLog || _options.requestObserver)
        _server->SetLogger([log = _options.accessLog, observe = _options.requestObserver](
                               const httplib::Request& req, const httplib::Response& res) {
            if (log) log(RequestLog::Line(req.method, req.target, res.status));
            if (observe) observe(req.method, req.target, req.get_header_value("X-Operation-Id"), req.body);
        });
    _server->Start();
    return _port;
}

void QuorServer::Stop() { _server->Shutdown(); }

std::vector<std::string> QuorServer::EncryptedFingerprints() const {
    return {ServerCrypto::EncryptFingerprint(_certificates->thumbprint(), _fingerprintKey)};
}

} // namespace Quor::Server
