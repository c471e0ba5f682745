#pragma once
// A TLS client over a plain socket, for what an HTTP client will not do: send a request head a
// line at a time, send a chunked or coded body as it likes, connect from another loopback
// address, or speak an old TLS version.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <chrono>
#include <string>
#include <string_view>

namespace QuorTest {

struct RawTlsOptions {
    std::string source = "127.0.0.1"; // the local address to connect from
    int minVersion = 0;               // TLS1_1_VERSION and so on; 0 leaves the library's default
    int maxVersion = 0;
    bool legacy = false; // security level 0 and every cipher, so that old versions can be offered
};

class RawTlsClient {
public:
    RawTlsClient(int port, const std::string& caFile, const RawTlsOptions& options = {}) {
        _context = SSL_CTX_new(TLS_client_method());
        if (options.legacy) {
            SSL_CTX_set_security_level(_context, 0);
            SSL_CTX_set_cipher_list(_context, "ALL:@SECLEVEL=0");
        }
        if (options.minVersion) SSL_CTX_set_min_proto_version(_context, options.minVersion);
        if (options.maxVersion) SSL_CTX_set_max_proto_version(_context, options.maxVersion);
        SSL_CTX_load_verify_locations(_context, caFile.c_str(), nullptr);
        SSL_CTX_set_verify(_context, SSL_VERIFY_PEER, nullptr);

        _sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, options.source.c_str(), &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        if (::bind(_sock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(_sock, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0)
            return;
        // The handshake blocks (for a few seconds at most); everything after it waits by poll.
        timeval limit{3, 0};
        ::setsockopt(_sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(_sock, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        _ssl = SSL_new(_context);
        SSL_set_fd(_ssl, _sock);
        ERR_clear_error();
        _connected = SSL_connect(_ssl) == 1;
        if (_connected) ::fcntl(_sock, F_SETFL, ::fcntl(_sock, F_GETFL, 0) | O_NONBLOCK);
    }
    ~RawTlsClient() {
        if (_ssl) SSL_free(_ssl);
        if (_sock >= 0) ::close(_sock);
        SSL_CTX_free(_context);
    }
    RawTlsClient(const RawTlsClient&) = delete;
    RawTlsClient& operator=(const RawTlsClient&) = delete;

    bool connected() const { return _connected; }
    std::string version() const { return _connected ? SSL_get_version(_ssl) : ""; }

    bool Send(std::string_view bytes) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (_connected && !bytes.empty()) {
            ERR_clear_error();
            const int n = SSL_write(_ssl, bytes.data(), static_cast<int>(bytes.size()));
            if (n > 0)
                bytes.remove_prefix(static_cast<std::size_t>(n));
            else if (!Wait(n, end))
                return false;
        }
        return _connected;
    }

    // What arrives until an answer's head and its Content-Length body are complete, the server
    // closes, or `timeout` passes.
    std::string ReadAnswer(std::chrono::milliseconds timeout) {
        std::string answer;
        const auto end = std::chrono::steady_clock::now() + timeout;
        char buffer[4096];
        while (_connected && !Complete(answer)) {
            ERR_clear_error();
            const int n = SSL_read(_ssl, buffer, sizeof buffer);
            if (n > 0)
                answer.append(buffer, static_cast<std::size_t>(n));
            else if (!Wait(n, end))
                break;
        }
        return answer;
    }

    // True when the server ends the connection within `timeout` (whatever it sent before).
    bool ClosedWithin(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        char buffer[4096];
        while (_connected) {
            ERR_clear_error();
            const int n = SSL_read(_ssl, buffer, sizeof buffer);
            if (n > 0) continue;
            const int error = SSL_get_error(_ssl, n);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return true;
            if (!Wait(n, end)) return false;
        }
        return true;
    }

private:
    // Waits until the call that returned `rc` can go on; false when it failed for good or `end` passed.
    bool Wait(int rc, std::chrono::steady_clock::time_point end) {
        const int error = SSL_get_error(_ssl, rc);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{_sock, static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        return ::poll(&fd, 1, static_cast<int>(left)) > 0;
    }

    static bool Complete(const std::string& answer) {
        const auto headEnd = answer.find("\r\n\r\n");
        if (headEnd == std::string::npos) return false;
        std::size_t length = 0;
        const auto at = answer.find("Content-Length: ");
        if (at != std::string::npos && at < headEnd) length = std::stoul(answer.substr(at + 16));
        return answer.size() >= headEnd + 4 + length;
    }

    SSL_CTX* _context = nullptr;
    SSL* _ssl = nullptr;
    int _sock = -1;
    bool _connected = false;
};

} // namespace QuorTest
