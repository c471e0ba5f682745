#include "support/TlsTestServer.h"

#include <fstream>
#include <stdexcept>

namespace QuorTest {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TlsTestServer: ") + what);
}

// Short-lived: each server makes its own pair at start-up.
const Engine::Io::CertificateOptions kValidity{.validDays = 2};

} // namespace

TlsTestServer::TlsTestServer()
    : _ca(TestCertificate::MakeCa("Quor Test CA", kValidity)),
      _serverCert(TestCertificate::MakeServer(_ca, kValidity)) {
    _caFile = _dir / "ca.pem";
    std::ofstream(_caFile) << _ca.Pem();
    _server = std::make_unique<httplib::SSLServer>(_serverCert.certificate(), _serverCert.key());
    Check(_server->is_valid(), "server not valid");
    // Recorded on arrival (so a held request shows), completed with the body once it was read.
    _server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(_mutex);
        _inFlight[&req] = _requests.size();
        _requests.push_back({req.method, req.target, req.path, req.headers, req.body, req.remote_port});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    _server->set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(_mutex);
        if (auto it = _inFlight.find(&req); it != _inFlight.end()) {
            _requests[it->second].body = req.body;
            _inFlight.erase(it);
        }
    });
    // Headers and body go out in separate writes; without this, Nagle and delayed ACKs add 40 ms.
    _server->set_tcp_nodelay(true);
    _server->set_keep_alive_max_count(1);
    _server->set_keep_alive_timeout(1);
}

TlsTestServer::~TlsTestServer() { Stop(); }

void TlsTestServer::Start() {
    _port = _server->bind_to_any_port("127.0.0.1");
    Check(_port > 0, "bind");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() before the loop runs would be lost and leave the thread serving forever.
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void TlsTestServer::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _released.notify_all();
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

void TlsTestServer::KeepConnectionsAlive() { _server->set_keep_alive_max_count(100000); }

void TlsTestServer::Hang(const std::string& pattern) {
    auto hold = [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(_mutex);
        // Bounded so that a forgotten Stop() cannot hang a test run.
        _released.wait_for(lock, std::chrono::seconds(20), [this] { return _stopping; });
        res.status = 504;
    };
    _server->Get(pattern, hold);
    _server->Post(pattern, hold);
    _server->Put(pattern, hold);
    _server->Delete(pattern, hold);
}

std::vector<RecordedRequest> TlsTestServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t TlsTestServer::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

void TlsTestServer::ClearRequests() {
    std::lock_guard lock(_mutex);
    _requests.clear();
    _inFlight.clear();
}

} // namespace QuorTest
