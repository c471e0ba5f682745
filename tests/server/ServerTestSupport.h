#pragma once
// An in-process quor-server on a free loopback port in a temp folder, with a stepped clock, and
// players that talk to it over real HTTPS trusting the server's own CA.

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/io/Base64.h"
#include "engine/io/Ulid.h"
#include "server/QuorServer.h"

namespace QuorTest {

inline constexpr const char* AdminToken = "test-admin-token";
inline constexpr const char* ClientId = "quor";

struct Answer {
    int status = 0;
    std::string body;
    httplib::Headers headers;
    nlohmann::json json() const { return body.empty() ? nlohmann::json() : nlohmann::json::parse(body); }
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class TestServer {
public:
    using Tune = std::function<void(Quor::Server::ServerOptions&)>;

    explicit TestServer(std::int64_t tokenLifetimeSeconds = 3600)
        : TestServer([tokenLifetimeSeconds](Quor::Server::ServerOptions& options) {
              options.tokenLifetimeSeconds = tokenLifetimeSeconds;
          }) {}
    // `tune` changes the test defaults before the server starts.
    explicit TestServer(const Tune& tune) {
        Quor::Server::ServerOptions options;
        options.dataDir = _dir.path();
        options.adminToken = AdminToken;
        options.accountClientId = ClientId;
        options.clock = [this] { return _nowMs.load(); };
        // Tests that want the fixtures' content ask for it: most put their own in place.
        options.seedContent = false;
        options.accessLog = [this](const std::string& line) {
            std::lock_guard lock(_logMutex);
            _log.push_back(line);
        };
        options.requestObserver = [this](const std::string& method, const std::string& target,
                                         const std::string& operationId, const std::string& body) {
            std::lock_guard lock(_logMutex);
            _calls.push_back({method, target, operationId, body});
        };
        tune(options);
        _dataDir = options.dataDir;
        _server = std::make_unique<Quor::Server::QuorServer>(options);
        _server->Start();
    }

    Quor::Server::QuorServer& server() { return *_server; }
    // Where it is and what proves it, as TlsTestServer tells them.
    std::string baseUrl() const { return _server->baseUrl(); }
    const std::filesystem::path& caFile() const { return _server->certificates().caFile(); }
    const std::string& thumbprint() const { return _server->certificates().thumbprint(); }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    int port() const { return _server->port(); }
    void Advance(std::chrono::milliseconds step) { _nowMs += step.count(); }
    // The request log so far, one "METHOD path?query STATUS" line per answered request.
    // What clients sent, in the order answered.
    struct Call {
        std::string method, target, operationId, body;
    };
    std::vector<Call> Calls() const {
        std::lock_guard lock(_logMutex);
        return _calls;
    }
    std::vector<std::string> RequestLog() const {
        std::lock_guard lock(_logMutex);
        return _log;
    }
    std::int64_t nowMs() const { return _nowMs.load(); }

    std::unique_ptr<httplib::SSLClient> Client() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", _server->port());
        client->set_ca_cert_path(_server->certificates().caFile().c_str());
        client->enable_server_certificate_verification(true);
        client->set_connection_timeout(5);
        client->set_read_timeout(10);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        return client;
    }

    Answer Send(httplib::SSLClient& client, const std::string& method, const std::string& path, const std::string& body,
                httplib::Headers headers) const {
        httplib::Result result = method == "GET"    ? client.Get(path.c_str(), headers)
                                 : method == "POST" ? client.Post(path.c_str(), headers, body, "application/json")
                                 : method == "PUT"  ? client.Put(path.c_str(), headers, body, "application/json")
                                                    : client.Delete(path.c_str(), headers, body, "application/json");
        // A kept connection the server closed while idle (its keep-alive is 2 s) fails the next
        // request before anything is answered; a GET is safe to send again on a new one.
        if (!result && method == "GET") result = client.Get(path.c_str(), headers);
        if (!result) return Answer{-static_cast<int>(result.error()), {}, {}};
        return Answer{result->status, result->body, result->headers};
    }

    Answer Admin(const std::string& path, const nlohmann::json& body) const {
        auto client = Client();
        return Send(*client, "POST", path, body.dump(), {{"X-Admin-Token", AdminToken}});
    }

private:
    TempDir _dir;
    std::filesystem::path _dataDir;
    std::atomic<std::int64_t> _nowMs{
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count()};
    mutable std::mutex _logMutex;
    std::vector<std::string> _log;
    std::vector<Call> _calls;
    std::unique_ptr<Quor::Server::QuorServer> _server;
};

// One app install: a registered device with its secret, its bearer token and its own connection.
class Player {
public:
    // `secret`: the install's device secret (a new one when empty).
    explicit Player(TestServer& server, std::string secret = {})
        : _server(server), _client(server.Client()), _secret(std::move(secret)) {
        if (_secret.empty()) _secret = "Sec" + Engine::Io::Ulid::NewUlid().ToString().substr(9, 17);
        auto answer = Call(
            "POST", "/api/v1/device",
            nlohmann::json{{"device_token", "push"}, {"secret_key", _secret}, {"model", "desk"}, {"os", "Debian 12"}}
                .dump());
        if (answer.status != 200) throw std::runtime_error("registration failed: " + answer.body);
        auto json = answer.json();
        token = json["access_token"].get<std::string>();
        deviceId = json["device"]["id"].get<std::string>();
        userId = json["device"]["user_id"].get<std::int64_t>();
    }

    Answer Call(const std::string& method, const std::string& path, const std::string& body = {},
                const std::string& operationId = {}) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        if (!operationId.empty()) headers.emplace("X-Operation-Id", operationId);
        return _server.Send(*_client, method, path, body, headers);
    }
    Answer Call(const std::string& method, const std::string& path, const nlohmann::json& body,
                const std::string& operationId = {}) {
        return Call(method, path, body.dump(), operationId);
    }

    // GET "/api/v1/connection" with the device credentials.
    Answer Connect(const std::string& query = {}) {
        httplib::Headers headers{{"Authorization", "Basic " + Engine::Io::Base64Encode(deviceId + ":" + _secret)}};
        auto answer = _server.Send(*_client, "GET", "/api/v1/connection" + query, {}, headers);
        if (answer.status == 200) token = answer.json()["access_token"].get<std::string>();
        return answer;
    }

    // Registers an own card with a new ULID and returns its id; no image is uploaded.
    std::string RegisterCard(const std::string& name, bool bothSides = false) {
        return Register(name, bothSides).first;
    }

    // A card's images as uploaded; an empty one is left out.
    struct CardImages {
        std::string thumbnailA, cardA, thumbnailB, cardB;
    };
    // Registers an own card (two-sided when side B has an image), uploads its images by the
    // signed PUT URLs of the registration answer and returns its id.
    std::string RegisterUploadedCard(const std::string& name, const CardImages& images) {
        const bool bothSides = !images.thumbnailB.empty() || !images.cardB.empty();
        auto [id, urls] = Register(name, bothSides);
        for (const auto& [key, body] : {std::pair{"side_a_thumbnail_upload_url", &images.thumbnailA},
                                        std::pair{"side_a_card_upload_url", &images.cardA},
                                        std::pair{"side_b_thumbnail_upload_url", &images.thumbnailB},
                                        std::pair{"side_b_card_upload_url", &images.cardB}}) {
            if (body->empty()) continue;
            auto put = Upload(urls.at(key).get<std::string>(), *body);
            if (put.status / 100 != 2) throw std::runtime_error("card image upload failed: " + put.body);
        }
        return id;
    }

    // A PUT of the raw body to a signed storage URL of this server.
    Answer Upload(const std::string& url, const std::string& body) {
        return _server.Send(*_client, "PUT", url.substr(url.find("/storage/")), body, {});
    }

    std::string secret() const { return _secret; }

    std::string token;
    std::string deviceId;
    std::int64_t userId = 0;

private:
    // The id and the registration answer (with the upload URLs).
    std::pair<std::string, nlohmann::json> Register(const std::string& name, bool bothSides) {
        const std::string id = Engine::Io::Ulid::NewUlid().ToString();
        nlohmann::json body{{"name", name},
                            {"is_favorite", false},
                            {"profile",
                             {{"producer_name", name + " P"},
                              {"office_name", "office"},
                              {"idol_ids", {3, 7}},
                              {"sns", {{{"type_id", 2}, {"account", "acc-" + name}}}},
                              {"comment", "hi"}}},
                            {"has_both_sides", bothSides},
                            {"is_portrait", false},
                            {"card_texts", {"a"}},
                            {"creation_info", nullptr}};
        auto answer = Call("PUT", "/api/v1/mycards/" + id, body, Engine::Io::Ulid::NewUlid().ToString());
        if (answer.status != 200) throw std::runtime_error("card registration failed: " + answer.body);
        return {id, answer.json()};
    }

    TestServer& _server;
    std::unique_ptr<httplib::SSLClient> _client;
    std::string _secret;
};

inline std::string NewOperationId() { return Engine::Io::Ulid::NewUlid().ToString(); }

} // namespace QuorTest
