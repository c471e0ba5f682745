#include "server/TlsServer.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

namespace Quor::Server {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A request line and its headers fit in far less; a head that keeps growing is refused.
constexpr std::size_t MaxHeadBytes = 64 * 1024;
// How long a refused request's unread body is drained before the socket closes, so that the
// close does not reset the connection under the answer the client has yet to read.
constexpr milliseconds LingerTime{1000};
// How often an idle keep-alive connection looks whether the server is stopping.
constexpr milliseconds StopCheckInterval{100};

// Rounded up, so that a wait of this long ends at or after the deadline.
milliseconds Until(Clock::time_point deadline) { return std::chrono::ceil<milliseconds>(deadline - Clock::now()); }

milliseconds Duration(time_t seconds, time_t microseconds) {
    return std::chrono::duration_cast<milliseconds>(std::chrono::seconds(seconds) +
                                                    std::chrono::microseconds(microseconds));
}

// Waits for `events` on `sock`; false on time-out or error.
bool WaitFor(socket_t sock, short events, milliseconds timeout) {
    if (timeout.count() <= 0) return false;
    pollfd fd{sock, events, 0};
    const auto end = Clock::now() + timeout;
    for (;;) {
        const auto left = std::clamp<std::int64_t>(Until(end).count(), 0, INT_MAX);
        const int n = ::poll(&fd, 1, static_cast<int>(left));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

std::string NumericAddress(const sockaddr_storage& address, socklen_t length, int& port) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    port = 0;
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    port = std::atoi(service);
    return host;
}

std::string SocketAddress(socket_t sock, bool peer, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int rc = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                        : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    if (rc != 0) {
        port = 0;
        return {};
    }
    return NumericAddress(address, length, port);
}

void CloseSocket(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

} // namespace

// One accepted connection: the TLS session on a non-blocking socket, read and written with the
// library's timeouts, except that reads of a request head end at the head deadline.
class TlsServer::Connection final : public httplib::Stream {
public:
    Connection(socket_t sock, SSL* ssl, milliseconds readTimeout, milliseconds writeTimeout)
        : _sock(sock), _ssl(ssl), _readTimeout(readTimeout), _writeTimeout(writeTimeout) {}

    bool Handshake(Clock::time_point deadline) {
        for (;;) {
            ERR_clear_error();
            const int rc = SSL_accept(_ssl);
            if (rc == 1) return true;
            const short events = Wanted(rc);
            if (!events || !WaitFor(_sock, events, Until(deadline))) return false;
        }
    }

    // Until `deadline` reads belong to a request head; EndHead ends that when the head is parsed.
    void StartHead(Clock::time_point deadline) {
        _headDeadline = deadline;
        _headBytes = 0;
        _inHead = true;
    }
    void EndHead() { _inHead = false; }
    bool timedOut() const { return _timedOut; }

    void RequestClose() { _closeRequested = true; }
    bool closeRequested() const { return _closeRequested; }

    // True once the next request starts to arrive; false after `idle` or when `stopping()`.
    template <class Stopping>
    bool WaitForRequest(milliseconds idle, Stopping stopping) {
        const auto end = Clock::now() + idle;
        for (;;) {
            if (SSL_pending(_ssl) > 0) return true;
            if (stopping()) return false;
            const auto left = Until(end);
            if (left.count() <= 0) return false;
            if (WaitFor(_sock, POLLIN, std::min(left, StopCheckInterval))) return true;
        }
    }

    void Close(bool gracefully) {
        if (gracefully) {
            ERR_clear_error();
            SSL_shutdown(_ssl); // our close_notify only; the peer's is not awaited
        }
        if (_closeRequested) Linger();
    }

    bool is_readable() const override { return SSL_pending(_ssl) > 0 || WaitFor(_sock, POLLIN, ReadBudget()); }
    bool is_writable() const override { return !_timedOut && WaitFor(_sock, POLLOUT, _writeTimeout); }

    ssize_t read(char* ptr, size_t size) override {
        if (_timedOut || size == 0) return _timedOut ? -1 : 0;
        if (_inHead) {
            if (_headBytes >= MaxHeadBytes) return -1;
            size = std::min(size, MaxHeadBytes - _headBytes);
        }
        const int want = static_cast<int>(std::min<size_t>(size, INT_MAX));
        for (;;) {
            ERR_clear_error();
            const int n = SSL_read(_ssl, ptr, want);
            if (n > 0) {
                if (_inHead) _headBytes += static_cast<std::size_t>(n);
                return n;
            }
            if (SSL_get_error(_ssl, n) == SSL_ERROR_ZERO_RETURN) return 0;
            const short events = Wanted(n);
            if (!events || !WaitFor(_sock, events, ReadBudget())) {
                if (_inHead && Clock::now() >= _headDeadline) _timedOut = true;
                return -1;
            }
        }
    }

    ssize_t write(const char* ptr, size_t size) override {
        // A client that missed its head deadline gets no answer, only the close.
        if (_timedOut) return -1;
        if (size == 0) return 0;
        const int want = static_cast<int>(std::min<size_t>(size, INT_MAX));
        for (;;) {
            ERR_clear_error();
            const int n = SSL_write(_ssl, ptr, want);
            if (n > 0) return n;
            const short events = Wanted(n);
            if (!events || !WaitFor(_sock, events, _writeTimeout)) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = SocketAddress(_sock, true, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { ip = SocketAddress(_sock, false, port); }
    socket_t socket() const override { return _sock; }

private:
    // The poll events an SSL call that returned `rc` waits for; 0 when it failed for good.
    short Wanted(int rc) const {
        switch (SSL_get_error(_ssl, rc)) {
        case SSL_ERROR_WANT_READ: return POLLIN;
        case SSL_ERROR_WANT_WRITE: return POLLOUT;
        default: return 0;
        }
    }

    // How long the next wait for input may last; in a head, never past its deadline.
    milliseconds ReadBudget() const {
        if (!_inHead) return _readTimeout;
        const auto left = Until(_headDeadline);
        if (left.count() <= 0) {
            _timedOut = true;
            return milliseconds(0);
        }
        return std::min(left, _readTimeout);
    }

    void Linger() {
        ::shutdown(_sock, SHUT_WR);
        const auto end = Clock::now() + LingerTime;
        char buffer[16 * 1024];
        while (WaitFor(_sock, POLLIN, Until(end)))
            if (::recv(_sock, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) break;
    }

    socket_t _sock;
    SSL* _ssl;
    milliseconds _readTimeout;
    milliseconds _writeTimeout;
    Clock::time_point _headDeadline{};
    std::size_t _headBytes = 0;
    bool _inHead = false;
    mutable bool _timedOut = false;
    bool _closeRequested = false;
};

thread_local TlsServer::Connection* TlsServer::_current = nullptr;

TlsServer::TlsServer(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
                     TlsLimits limits)
    : _limits(limits) {
    // A peer that goes away mid-answer must fail the write, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    _context = SSL_CTX_new(TLS_server_method());
    if (!_context) return;
    // Our own floor, whatever the system's OpenSSL configuration allows.
    SSL_CTX_set_min_proto_version(_context, TLS1_2_VERSION);
    SSL_CTX_set_security_level(_context, std::max(2, SSL_CTX_get_security_level(_context)));
    SSL_CTX_set_options(_context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    SSL_CTX_set_mode(_context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_use_certificate_chain_file(_context, certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(_context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(_context) != 1) {
        SSL_CTX_free(_context);
        _context = nullptr;
    }
}

TlsServer::~TlsServer() {
    stop();
    if (_context) SSL_CTX_free(_context);
}

int TlsServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    // The library listened with a queue of 5: a burst of connects overflows it and the kernel
    // drops their SYNs, which the clients retry only after a second.
    if (::listen(svr_sock_, SOMAXCONN) != 0) return -1;
    return bound;
}

void TlsServer::CloseAfterResponse() {
    if (_current) _current->RequestClose();
}

bool TlsServer::Admit(const std::string& address) {
    std::lock_guard lock(_clientsMutex);
    auto& count = _connectionsByAddress[address];
    if (count >= _limits.connectionsPerClient) return false;
    ++count;
    return true;
}

void TlsServer::Release(const std::string& address) {
    std::lock_guard lock(_clientsMutex);
    auto it = _connectionsByAddress.find(address);
    if (it != _connectionsByAddress.end() && --it->second == 0) _connectionsByAddress.erase(it);
}

bool TlsServer::process_and_close_socket(socket_t sock) {
    const auto acceptedAt = Clock::now();
    int port = 0;
    const std::string address = SocketAddress(sock, true, port);
    if (!_context || !Admit(address)) {
        CloseSocket(sock);
        return false;
    }
    const int flags = ::fcntl(sock, F_GETFL, 0);
    SSL* ssl = flags >= 0 && ::fcntl(sock, F_SETFL, flags | O_NONBLOCK) == 0 ? SSL_new(_context) : nullptr;
    if (!ssl || SSL_set_fd(ssl, sock) != 1) {
        if (ssl) SSL_free(ssl);
        Release(address);
        CloseSocket(sock);
        return false;
    }

    Connection connection(sock, ssl, Duration(read_timeout_sec_, read_timeout_usec_),
                          Duration(write_timeout_sec_, write_timeout_usec_));
    bool ok = false;
    if (connection.Handshake(acceptedAt + _limits.headTimeout)) {
        _current = &connection;
        connection.StartHead(acceptedAt + _limits.headTimeout);
        for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
            if (left != keep_alive_max_count_) {
                if (!connection.WaitForRequest(std::chrono::seconds(keep_alive_timeout_sec_),
                                               [this] { return svr_sock_ == INVALID_SOCKET; }))
                    break;
                connection.StartHead(Clock::now() + _limits.headTimeout);
            }
            bool closed = false;
            ok = process_request(connection, left == 1, closed, [&connection, ssl](httplib::Request& req) {
                connection.EndHead();
                req.ssl = ssl;
            });
            if (!ok || closed || connection.closeRequested() || connection.timedOut()) break;
        }
        _current = nullptr;
    }
    connection.Close(ok && !connection.timedOut());
    SSL_free(ssl);
    Release(address);
    CloseSocket(sock);
    return ok;
}

} // namespace Quor::Server
