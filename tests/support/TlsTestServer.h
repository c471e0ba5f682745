#pragma once
// A real HTTPS server on 127.0.0.1 with a CA and server certificate made at start-up, for tests
// that need real TLS, real pinning and real time-outs.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/io/Certificates.h"

namespace QuorTest {

// A key pair with a certificate (EC P-256): MakeCa, MakeServer, Der, Pem, Thumbprint.
using TestCertificate = Engine::Io::Certificate;

struct RecordedRequest {
    std::string method;
    std::string target; // path and query as they arrived on the wire
    std::string path;   // decoded path
    httplib::Headers headers;
    std::string body;
    int remotePort = 0; // the client's port: one per connection

    bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class TlsTestServer {
public:
    TlsTestServer();
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // Register handlers here before Start(); the routes must not change while serving.
    httplib::Server& server() { return *_server; }
    // Binds a free port on 127.0.0.1 and serves on a thread of its own.
    void Start();
    void Stop();

    // By default the server closes each connection after one answer, so that stopping never
    // waits for idle keep-alive connections; this keeps them open (stopping may then take 1 s).
    void KeepConnectionsAlive();

    // A route that holds the request without answering until the server stops.
    void Hang(const std::string& pattern);

    int port() const { return _port; }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(_port); }
    std::string Url(const std::string& pathAndQuery) const { return baseUrl() + pathAndQuery; }
    // PEM file of the CA that signed the server certificate (for the client's trust store).
    const std::filesystem::path& caFile() const { return _caFile; }
    const TestCertificate& serverCertificate() const { return _serverCert; }
    std::string thumbprint() const { return _serverCert.Thumbprint(); }

    // Every request that reached the server, in arrival order (recorded before routing).
    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    void ClearRequests();

private:
    TempDir _dir;
    TestCertificate _ca;
    TestCertificate _serverCert;
    std::filesystem::path _caFile;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    std::vector<RecordedRequest> _requests;
    std::map<const httplib::Request*, std::size_t> _inFlight; // arrival record of each request being served
};

} // namespace QuorTest
