#pragma once
// The HTTPS front of quor-server: cpp-httplib's request parsing and routing over a TLS connection
// layer of our own. The library's compiled-in accept queue (5), its TLS settings and its per-read
// timeouts cannot be changed from outside; here the accept queue is the system's longest, TLS 1.2
// is the floor, the handshake and the whole request head must arrive within one deadline, and one
// client address may hold only so many of the worker threads.

#include <httplib.h>

#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Quor::Server {

struct TlsLimits {
    // From accept to the end of the first request head, and from the first byte of each later
    // request to the end of its head.
    std::chrono::milliseconds headTimeout{10'000};
    // Connections one peer address may hold at once (each holds a worker thread while it lasts).
    std::size_t connectionsPerClient = 48;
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

    // The connection whose request this thread is answering is closed after the answer: its body
    // was refused and left unread, so nothing after it can be read as a request. Does nothing on
    // a thread that serves no connection.
    static void CloseAfterResponse();

private:
    class Connection;

    bool process_and_close_socket(socket_t sock) override;
    bool Admit(const std::string& address);
    void Release(const std::string& address);

    // The connection this worker thread is serving, for CloseAfterResponse.
    static thread_local Connection* _current;

    SSL_CTX* _context = nullptr;
    TlsLimits _limits;
    std::mutex _clientsMutex;
    std::unordered_map<std::string, std::size_t> _connectionsByAddress;
};

} // namespace Quor::Server
