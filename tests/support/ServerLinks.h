#pragma once
// The app's links to a test server, installed in place of the app configuration's: where the
// server is, the CA that vouches for it and the pins it is checked against, and, where a test
// gives them, whose token goes with each request, the clock time-outs run on and the folder the
// app keeps its files in; the rest is linked as the composition root links it. The process reset
// empties the links.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class TimeSource;
} // namespace Engine

namespace QuorTest {

// Where a test server is and what proves it is that server.
struct ServerAddress {
    std::filesystem::path caFile;         // PEM of the CA that signed its certificate
    std::function<std::string()> baseUrl; // "https://127.0.0.1:PORT", read per request: a server may bind late
    std::string thumbprint;
};

// Any test server with caFile(), baseUrl() and thumbprint() (TlsTestServer, TestServer); it must
// outlive the links.
template <class Server>
ServerAddress AddressOf(const Server& server) {
    return {server.caFile(), [&server] { return server.baseUrl(); }, server.thumbprint()};
}

enum class Pins {
    Server,     // the server's own thumbprint, given in clear
    Clear,      // the test's own, given in clear: none until it sets them
    Configured, // the app configuration's enciphered list, deciphered as the app does
};

// What the app takes from the test; what is left unset stays the app's own.
struct AppLinks {
    Pins pins = Pins::Server;
    std::function<std::string()> accessToken;
    std::shared_ptr<Engine::TimeSource> time; // the real time that time-outs run on
    std::filesystem::path dataDir;
};

void LinkAppTo(const ServerAddress& server, const AppLinks& app = {});

} // namespace QuorTest
