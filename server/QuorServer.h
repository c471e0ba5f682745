#pragma once
// quor-server as a library: the app's REST API, the pre-signed storage, the account service's
// login pages, the consent endpoints, the web pages and the Twitter stand-in, over TLS on
// 127.0.0.1 with SQLite storage in one data folder, and the admin switches tests drive it with.
// Tests run it in-process; ServerMain wraps it as the executable.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/ApiEndpoints.h"
#include "server/ApiRouter.h"
#include "server/AuthStore.h"
#include "server/CardSeeder.h"
#include "server/CardStore.h"
#include "server/CertificateAuthority.h"
#include "server/Database.h"
#include "server/ExchangeStore.h"
#include "server/GallerySeeder.h"
#include "server/GalleryStore.h"
#include "server/MissionStore.h"
#include "server/StorageUrls.h"
#include "server/TlsServer.h"
#include "server/TwitterStandIn.h"
#include "server/UserStore.h"
#include "server/WebPages.h"

namespace Quor::Server {

struct ServerOptions {
    std::filesystem::path dataDir;
    int port = 0;           // 0 picks a free port
    std::string adminToken; // empty: the admin endpoints answer 404
    std::int64_t tokenLifetimeSeconds = 3600;
    std::int64_t urlLifetimeSeconds = 3600;
    std::string environment = "production"; // "staging" or "production" in the environment answer
    std::int32_t resourceVersion = 1;       // version of master data and content under storage/resources
    int threads = 0;                        // worker threads; 0 sizes the pool to the machine
    // Connections per client address; 0: no cap (every local client shares 127.0.0.1, where a
    // cap stops the honest with the rest; the connection limit and the deadlines do the work).
    std::size_t connectionsPerClient = 0;
    std::chrono::milliseconds headTimeout{10'000}; // TLS handshake and request head, see TlsLimits
    std::chrono::milliseconds bodyGrace{10'000};   // before a body's minimum rate applies, see TlsLimits
    std::size_t maxConnections = 4096;             // see TlsLimits
    std::vector<std::string> ngWords{"ngword"};
    std::function<std::int64_t()> clock; // unix milliseconds; the system clock when empty
    // Called from the serving threads once per answered request with its RequestLog line
    // ("METHOD path?query STATUS", credentials in the query masked); nothing is logged when empty.
    std::function<void(const std::string& line)> accessLog;
    // Tests: called like accessLog with the request's method, target, X-Operation-Id header and
    // body, for checking what a client sent.
    std::function<void(const std::string& method, const std::string& target, const std::string& operationId,
                       const std::string& body)>
        requestObserver;
    // The OAuth client id the login pages accept; empty: the app's "account_client_id" setting,
    // else "quor".
    std::string accountClientId;
    // The Twitter consumer key and secret (TwitterStandIn::ReadConsumerFile); empty: the app's own.
    std::filesystem::path twitterConsumerFile;
    // A data folder without content gets the fixtures' materials and templates (ContentSeeder).
    bool seedContent = true;
};

class QuorServer {
public:
    explicit QuorServer(ServerOptions options);
    ~QuorServer();
    QuorServer(const QuorServer&) = delete;
    QuorServer& operator=(const QuorServer&) = delete;

    // Binds 127.0.0.1 and serves on threads of its own; returns the port.
    int Start();
    void Stop();

    int port() const { return _port; }
    int threads() const { return _threads; }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(_port); }
    const CertificateAuthority& certificates() const { return *_certificates; }
    Database& database() { return *_db; }
    AuthStore& auth() { return *_auth; }
    ApiRouter& router() { return *_router; }
    // The enciphered fingerprints the system-data endpoint delivers.
    std::vector<std::string> EncryptedFingerprints() const;

private:
    ServerOptions _options;
    std::function<std::int64_t()> _clock;
    std::unique_ptr<RequiredVersions> _requiredVersions = std::make_unique<RequiredVersions>();
    std::unique_ptr<CertificateAuthority> _certificates;
    std::unique_ptr<Database> _db;
    std::unique_ptr<StorageUrls> _urls;
    std::unique_ptr<AuthStore> _auth;
    std::unique_ptr<CardStore> _cards;
    std::unique_ptr<ExchangeStore> _exchanges;
    std::unique_ptr<GalleryStore> _gallery;
    std::unique_ptr<MissionStore> _missions;
    std::unique_ptr<UserStore> _users;
    std::unique_ptr<OperatorAccount> _operators;
    std::unique_ptr<CardSeeder> _seeder;
    std::unique_ptr<GallerySeeder> _gallerySeeder;
    std::unique_ptr<WebPages> _pages;
    std::unique_ptr<TwitterStandIn> _twitter;
    std::unique_ptr<TlsServer> _server;
    std::unique_ptr<ApiRouter> _router;
    std::string _fingerprintKey;
    int _port = 0;
    int _threads = 0;
};

} // namespace Quor::Server
