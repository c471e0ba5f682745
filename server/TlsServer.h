#pragma once
// The HTTPS front of quor-server: cpp-httplib's request parsing and routing over a TLS connection
// layer of our own. A few event threads accept, shake hands and read each request whole on
// non-blocking sockets; only a complete request goes to a worker thread, and its answer is written
// back by the event thread, so a client that sends or reads slowly holds no worker. The handshake
// and each request head must arrive within one deadline, a body at a minimum rate, and a whole
// request within an overall cap. At the connection limit the oldest idle or slowest connection is
// closed to make room.

#include <httplib.h>

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Quor::Server {

struct TlsLimits {
    // From accept to the end of the first request head, and from the first byte of each later
    // request to the end of its head.
    std::chrono::milliseconds headTimeout{10'000};
    // After the grace from the end of its head, a body must have arrived at this rate at least.
    std::chrono::milliseconds bodyGrace{10'000};
    std::size_t bodyBytesPerSecond = 32 * 1024;
    // From the first byte of a request to the last byte of its body.
    std::chrono::milliseconds requestTimeout{120'000};
    // Open connections in all (an even share on each event thread); another one closes the
    // oldest idle or slowest of them.
    std::size_t maxConnections = 4096;
    // Connections one peer address may hold at once; 0: no cap.
    std::size_t connectionsPerClient = 0;
    // 0: sized to the machine.
    int eventThreads = 0;
};

class TlsServer : public httplib::Server {
public:
    TlsServer(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile, TlsLimits limits);
    ~TlsServer() override;
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    bool is_valid() const override { return _context != nullptr; }
    SSL_CTX* context() const { return _context; }

    // Binds `host` (port 0 picks a free one) and listens with the system's longest accept queue.
    // Returns the port, or -1.
    int Bind(const std::string& host, int port);
    // Serves on threads of its own (the workers from new_task_queue) until Shutdown.
    void Start();
    // Answers what the workers hold, then closes every connection.
    void Shutdown();

    // The logger for every answered request, also those refused before they reach a route.
    void SetLogger(httplib::Logger logger);
    // Fills in the answer (its status set) to a request refused before it reaches a route.
    void SetRefusalWriter(std::function<void(httplib::Response&)> writer) { _refusalWriter = std::move(writer); }

    // The connection whose request this thread is answering is closed after the answer: its body
    // was refused, so nothing after it can be read as a request. Does nothing on a thread that
    // answers no request.
    static void CloseAfterResponse();

private:
    class Connection;
    class Loop;
    class RequestStream;

    bool Admit(const std::string& address);
    void Release(const std::string& address);
    // On a worker: answers the request `connection` holds whole.
    void Answer(Connection& connection);
    // The canned answer to a request refused by its head alone, logged.
    std::string Refusal(int status, const std::string& requestLine);

    static thread_local bool* _closeRequested;

    SSL_CTX* _context = nullptr;
    TlsLimits _limits;
    std::mutex _clientsMutex;
    std::unordered_map<std::string, std::size_t> _connectionsByAddress;
    httplib::Logger _logger;
    std::function<void(httplib::Response&)> _refusalWriter;
    std::unique_ptr<httplib::TaskQueue> _workers;
    std::vector<std::unique_ptr<Loop>> _loops;
    std::atomic<bool> _stopping{false};
    std::atomic<std::size_t> _nextLoop{0};
};

} // namespace Quor::Server
