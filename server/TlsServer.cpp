/*
 * Serves HTTP over TLS with a few event threads for the socket work and a worker queue for the
 * routes. The first loop accepts connections and deals them out in turn; a connection then stays
 * with its loop, whose Drive takes it through handshake, head, body, answer and idle. Dispatch
 * passes a complete request to a worker, Answer runs the library's routing on the buffered bytes,
 * and Post brings the connection back to be written. Ownership moves along with it, so its fields
 * need no lock. Bind must come before Start, and Shutdown drains the workers before it ends the
 * loops.
 */
#include "server/TlsServer.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace Quor::Server {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A request line and its headers fit in far less; a head that keeps growing is refused.
constexpr std::size_t MaxHeadBytes = 64 * 1024;
// As cpp-httplib counts it, the line end included; a longer request line is answered 414.
constexpr std::size_t MaxRequestLine = 8192;
// How much of a refused request's target the log keeps.
constexpr std::size_t LoggedTarget = 256;
// How long a closing connection's unread input is drained, so that the close does not reset the
// connection under the answer the client has yet to read.
constexpr milliseconds LingerTime{1000};
// How often the deadlines are looked at.
constexpr milliseconds TickInterval{100};
// Size of the one read buffer each loop shares among its connections.
constexpr std::size_t ReadChunk = 64 * 1024;
constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";

milliseconds Duration(time_t seconds, time_t microseconds) {
    return std::chrono::duration_cast<milliseconds>(std::chrono::seconds(seconds) +
                                                    std::chrono::microseconds(microseconds));
}

// The numeric flags keep getnameinfo from asking a name server, which would stall the event
// thread. On failure the address is empty and the port 0.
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

std::string LocalAddress(socket_t sock, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        port = 0;
        return {};
    }
    return NumericAddress(address, length, port);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// What a request head says of the body after it.
struct Framing {
    // Stays 0 without a Content-Length, and also when closeAfter is set: such a request goes to
    // the routes with its head alone.
    std::size_t body = 0;
    // The routes refuse such a body unread, and the stream after it cannot be followed.
    bool closeAfter = false;
    bool expectContinue = false;
};

Framing FramingOf(std::string_view head, std::size_t maxBody) {
    Framing framing;
    int lengths = 0;
    std::string_view length;
    // Starts after the request line. The empty line that ends the head has no colon and is skipped
    // like any other line without one.
    for (std::size_t at = head.find('\n') + 1; at < head.size();) {
        std::size_t end = head.find('\n', at);
        if (end == std::string_view::npos) end = head.size();
        std::string_view line = head.substr(at, end - at);
        at = end + 1;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const auto name = Trim(line.substr(0, colon));
        // Takes off the colon and a trailing '\r' before trimming. "Content-Length: 12\r" has 19
        // characters and its colon at 14, so 19 - 14 - 1 - 1 = 3 characters, " 12", are left and
        // trimmed to "12".
        const auto value = Trim(line.substr(colon + 1, line.size() - colon - 1 - (line.back() == '\r' ? 1 : 0)));
        if (EqualsIgnoreCase(name, "Content-Length")) {
            ++lengths;
            length = value;
        } else if (EqualsIgnoreCase(name, "Transfer-Encoding")) {
            framing.closeAfter = true;
        } else if (EqualsIgnoreCase(name, "Expect") && EqualsIgnoreCase(value, "100-continue")) {
            framing.expectContinue = true;
        }
    }
    // Transfer-Encoding wins over any Content-Length, so the two can never be read as different
    // body ends.
    if (framing.closeAfter || lengths == 0) return framing;
    std::size_t value = 0;
    // Two Content-Length headers are refused even when they agree. Eighteen digits stay below
    // 10^18 and fit in 64 bits; a longer number may wrap in the loop, but `valid` is already false
    // then.
    bool valid = lengths == 1 && !length.empty() && length.size() <= 18;
    for (const char c : length) {
        valid = valid && c >= '0' && c <= '9';
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    if (!valid || value > maxBody)
        framing.closeAfter = true;
    else
        framing.body = value;
    return framing;
}

} // namespace

// One accepted connection. Its event thread alone touches it, except while it is Working: then
// a worker alone does, on the request bytes and the answer.
class TlsServer::Connection {
public:
    // The usual round is Head, Body, Working, Writing, Idle and back to Head. A refused head goes
    // straight to Writing, and closeAfter turns Writing into Linger instead of Idle. A request
    // without a body passes through Body too, and leaves it at once.
    enum class State { Handshake, Head, Body, Working, Writing, Idle, Linger, Closed };

    socket_t sock = INVALID_SOCKET;
    SSL* ssl = nullptr;
    std::string address, localAddress;
    int port = 0, localPort = 0;
    State state = State::Handshake;
    std::uint32_t wait = EPOLLIN; // what the last TLS call waits for
    // The events epoll was last told of, so that Watch can skip a system call when `wait` has not
    // changed.
    std::uint32_t watched = 0;
    bool registered = false;

    std::string in;             // received and not yet answered
    std::size_t headEnd = 0;    // of the request at the front of `in`
    std::size_t requestEnd = 0; // its body's end
    bool expectContinue = false;
    std::string out; // being written
    std::size_t sent = 0;
    std::string answer; // the worker's
    // Once set it is never cleared: each place that sets it later keeps the earlier value.
    bool closeAfter = false;
    bool lastRequest = false;
    std::size_t requests = 0;

    Clock::time_point requestSince; // accept, or the first byte of a later request
    Clock::time_point bodySince;
    Clock::time_point since; // idle, last written, or lingering since
};

// The request a worker answers: its bytes as read, the answer gathered for the event thread.
class TlsServer::RequestStream final : public httplib::Stream {
public:
    // `end` is the end of this request, not of the buffer. Bytes of a following request that
    // arrived early stay out of the library's reach.
    RequestStream(const std::string& in, std::size_t end, bool skipContinue, std::string& out,
                  const Connection& connection)
        : _in(in), _end(std::min(end, in.size())), _skipContinue(skipContinue), _out(out), _connection(connection) {}

    bool is_readable() const override { return _at < _end; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        if (_at >= _end) {
            // The library asked for more than the framing gave it, so the two disagree on where
            // the request ends. Answer then closes the connection, as the next request's start can
            // no longer be known.
            _overread = true;
            return 0;
        }
        const std::size_t n = std::min(size, _end - _at);
        std::memcpy(ptr, _in.data() + _at, n);
        _at += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // The event thread has said 100 Continue already, to have the body sent.
        if (_skipContinue && _out.empty() && std::string_view(ptr, size).rfind("HTTP/1.1 100 ", 0) == 0) {
            _skipContinue = false;
            return static_cast<ssize_t>(size);
        }
        _out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = _connection.address;
        port = _connection.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = _connection.localAddress;
        port = _connection.localPort;
    }
    socket_t socket() const override { return _connection.sock; }
    bool overread() const { return _overread; }

private:
    const std::string& _in;
    std::size_t _at = 0;
    std::size_t _end;
    bool _skipContinue;
    bool _overread = false;
    std::string& _out;
    const Connection& _connection;
};

// An event thread: its connections on one epoll set, woken by an eventfd for arrivals and
// answers, looking at deadlines every tick.
class TlsServer::Loop {
    using State = Connection::State;

public:
    Loop(TlsServer& server, std::size_t limit, bool accepts) : _server(server), _limit(limit), _accepts(accepts) {
        _epoll = ::epoll_create1(EPOLL_CLOEXEC);
        _wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        epoll_event event{};
        event.events = EPOLLIN;
        // The pointer in each event tells its source: null is the eventfd, the address of
        // `_listenTag` the listening socket, and anything else a Connection.
        event.data.ptr = nullptr;
        ::epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &event);
        if (_accepts) {
            event.data.ptr = &_listenTag;
            ::epoll_ctl(_epoll, EPOLL_CTL_ADD, _server.svr_sock_, &event);
        }
    }
    ~Loop() {
        ::close(_wake);
        ::close(_epoll);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    void Start() {
        _thread = std::thread([this] { Run(); });
    }
    void Join() {
        {
            // `_exit` shares the inbox's lock, and TakeInbox looks at it whenever the eventfd
            // fires. Hence the Wake after it, without which the loop could sit in epoll_wait until
            // some other wake.
            std::lock_guard lock(_inboxMutex);
            _exit = true;
        }
        Wake();
        if (_thread.joinable()) _thread.join();
    }

    // From any thread: a new connection, or one whose answer a worker has made.
    void Post(Connection* connection) {
        {
            // The lock also makes what the worker wrote to the connection visible to the event
            // thread that takes it out.
            std::lock_guard lock(_inboxMutex);
            _inbox.push_back(connection);
        }
        Wake();
    }

private:
    void Wake() {
        // An eventfd adds up what is written to it, so several wakes may show as one event. That
        // is enough, because TakeInbox empties the whole inbox.
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(_wake, &one, sizeof one);
    }

    void Run() {
        epoll_event events[256];
        auto nextTick = Clock::now() + TickInterval;
        for (;;) {
            // Rounded up, since 0.4 ms cut to 0 would make epoll_wait return at once again and
            // again until the tick. The clamp turns an overdue tick into 0; a negative timeout
            // would wait without end.
            const auto left = std::chrono::ceil<milliseconds>(nextTick - Clock::now()).count();
            const int n = ::epoll_wait(_epoll, events, 256, static_cast<int>(std::clamp<long long>(left, 0, 1000)));
            for (int i = 0; i < n; ++i) {
                void* tag = events[i].data.ptr;
                if (tag == nullptr) {
                    std::uint64_t count = 0;
                    // Resets the counter. The eventfd would otherwise stay readable and wake the
                    // loop on every turn.
                    [[maybe_unused]] auto read = ::read(_wake, &count, sizeof count);
                    if (!TakeInbox()) return CloseAll();
                } else if (tag == &_listenTag) {
                    Accept();
                } else {
                    auto* connection = static_cast<Connection*>(tag);
                    // An earlier event of this batch, such as an arrival that evicted another
                    // connection, may have closed this one. Its memory is still there, as Bury
                    // runs only after the batch.
                    if (connection->state != State::Closed && connection->state != State::Working) Drive(*connection);
                }
            }
            const auto now = Clock::now();
            if (now >= nextTick) {
                Tick(now);
                nextTick = now + TickInterval;
            }
            Bury();
        }
    }

    // False once the loop is to end.
    bool TakeInbox() {
        std::vector<Connection*> arrived;
        {
            std::lock_guard lock(_inboxMutex);
            if (_exit) return false;
            // Swapped out so that the lock is not held while the connections are driven, and
            // workers can go on posting.
            arrived.swap(_inbox);
        }
        for (auto* connection : arrived) {
            if (connection->state == State::Working) {
                // A worker's answer, after what is still to be written (a 100 Continue).
                if (connection->sent >= connection->out.size()) {
                    connection->out = std::move(connection->answer);
                } else {
                    connection->out.erase(0, connection->sent);
                    connection->out += connection->answer;
                }
                connection->answer = std::string();
                connection->sent = 0;
                connection->state = State::Writing;
                connection->since = Clock::now();
                connection->wait = EPOLLOUT;
                Drive(*connection);
            } else {
                Add(connection);
            }
        }
        return true;
    }

    void Accept() {
        // While stopping, the listener is taken off epoll and closed, as it would otherwise report
        // waiting clients on every turn. The exchange leaves INVALID_SOCKET behind, so that
        // CloseAll and the destructor do not close it again.
        if (_server._stopping) {
            if (_server.svr_sock_ != INVALID_SOCKET) {
                ::epoll_ctl(_epoll, EPOLL_CTL_DEL, _server.svr_sock_, nullptr);
                ::close(_server.svr_sock_.exchange(INVALID_SOCKET));
            }
            return;
        }
        for (;;) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            const socket_t sock = ::accept4(_server.svr_sock_, reinterpret_cast<sockaddr*>(&address), &length,
                                            SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (sock == INVALID_SOCKET) {
                if (errno == EINTR) continue;
                // Out of descriptors: make room for the next turn.
                if ((errno == EMFILE || errno == ENFILE) && Evict()) continue;
                return;
            }
            // Small answers on kept-alive connections must not wait for delayed ACKs.
            const int on = 1;
            ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto connection = std::make_unique<Connection>();
            connection->sock = sock;
            connection->address = NumericAddress(address, length, connection->port);
            connection->localAddress = LocalAddress(sock, connection->localPort);
            // Counted before any TLS state is made, so a refused client costs little. From here on
            // each way out has to call Release, or the address would keep a place it no longer
            // uses.
            if (!_server.Admit(connection->address)) {
                ::close(sock);
                continue;
            }
            connection->ssl = SSL_new(_server._context);
            if (!connection->ssl || SSL_set_fd(connection->ssl, sock) != 1) {
                if (connection->ssl) SSL_free(connection->ssl);
                _server.Release(connection->address);
                ::close(sock);
                continue;
            }
            connection->requestSince = connection->since = Clock::now();
            auto& loops = _server._loops;
            // Only the accepting loop runs this code, so the turn among the loops is decided on
            // one thread.
            Loop& target = *loops[_server._nextLoop++ % loops.size()];
            if (&target == this)
                Add(connection.release());
            else
                target.Post(connection.release());
        }
    }

    void Add(Connection* connection) {
        // The limit is not a hard one: when every connection is being worked on or written to,
        // Evict closes none and the new one is added all the same.
        if (_open.size() >= _limit) Evict();
        _open.insert(connection);
        Drive(*connection);
    }

    // Closes the connection that matters least: one lingering, else the longest idle, else the
    // one longest at its request. Those a worker answers or being answered stay.
    bool Evict() {
        Connection* victim = nullptr;
        int victimRank = 0;
        auto rank = [](const Connection& c) {
            switch (c.state) {
            case State::Linger: return 3;
            case State::Idle: return 2;
            case State::Handshake:
            case State::Head:
            case State::Body: return 1;
            default: return 0;
            }
        };
        auto startOf = [](const Connection& c) { return c.state == State::Idle ? c.since : c.requestSince; };
        for (auto* c : _open) {
            const int r = rank(*c);
            // The first candidate must beat rank 0, so `victim` is set before startOf reads it.
            // After that a higher rank wins, and within a rank the earlier start: of two idle
            // connections the one idle since 10:00 goes before the one idle since 10:05.
            if (r > victimRank || (r == victimRank && r > 0 && startOf(*c) < startOf(*victim))) {
                victim = c;
                victimRank = r;
            }
        }
        if (!victim) return false;
        Close(*victim, victim->state == State::Idle);
        return true;
    }

    // What the TLS call that returned `rc` waits for; false when it failed for good.
    static bool Want(Connection& c, int rc) {
        // The direction comes from the TLS layer and not from the call made: a read may have to
        // wait for writing, and a write for reading.
        switch (SSL_get_error(c.ssl, rc)) {
        case SSL_ERROR_WANT_READ: c.wait = EPOLLIN; return true;
        case SSL_ERROR_WANT_WRITE: c.wait = EPOLLOUT; return true;
        default: return false;
        }
    }

    void Watch(Connection& c) {
        epoll_event event{};
        event.events = c.wait;
        event.data.ptr = &c;
        // A connection that Dispatch took off the set is added afresh here; one still on it is
        // changed only when its events differ.
        if (!c.registered) {
            ::epoll_ctl(_epoll, EPOLL_CTL_ADD, c.sock, &event);
            c.registered = true;
        } else if (c.watched != c.wait) {
            ::epoll_ctl(_epoll, EPOLL_CTL_MOD, c.sock, &event);
        }
        c.watched = c.wait;
    }

    void Unwatch(Connection& c) {
        if (c.registered) ::epoll_ctl(_epoll, EPOLL_CTL_DEL, c.sock, nullptr);
        c.registered = false;
    }

    // Reads until the TLS layer waits or `in` holds `limit` bytes; false when the peer has gone.
    bool Fill(Connection& c, std::size_t limit) {
        // Has to read until the TLS layer asks to wait. Bytes it has already decrypted are not in
        // the socket any more, so epoll would not report them.
        while (c.in.size() < limit) {
            const std::size_t want = std::min(_buffer.size(), limit - c.in.size());
            // SSL_get_error also looks at the thread's error queue. An entry left by another
            // connection on this thread would make a mere wait look like a failure, so the queue
            // is cleared before each TLS call whose result is judged.
            ERR_clear_error();
            const int n = SSL_read(c.ssl, _buffer.data(), static_cast<int>(want));
            if (n <= 0) return Want(c, n);
            c.in.append(_buffer.data(), static_cast<std::size_t>(n));
        }
        return true;
    }

    // False when the output waits for the peer or failed (then the connection is closed).
    bool Flush(Connection& c) {
        while (c.sent < c.out.size()) {
            ERR_clear_error();
            const int n = SSL_write(c.ssl, c.out.data() + c.sent,
                                    static_cast<int>(std::min<std::size_t>(c.out.size() - c.sent, INT_MAX)));
            if (n > 0) {
                c.sent += static_cast<std::size_t>(n);
                // Renewed with each piece written, so Tick's write timeout measures a stall and
                // not the length of the whole answer.
                c.since = Clock::now();
                continue;
            }
            if (Want(c, n))
                Watch(c);
            else
                Close(c, false);
            return false;
        }
        return true;
    }

    enum class Parsed { More, Dispatched, Refused };

    Parsed Parse(Connection& c) {
        const auto now = Clock::now();
        if (c.state == State::Idle) {
            if (c.in.empty()) return Parsed::More;
            c.state = State::Head;
            // The time of a later request starts with its first byte. The first request goes from
            // Handshake to Head without this, so its time runs from the accept.
            c.requestSince = now;
        }
        if (c.state == State::Head) {
            const auto lineEnd = c.in.find('\n');
            // `lineEnd` is an index, hence the + 1: a newline at 8191 makes a line of 8192 bytes
            // and passes, one at 8192 is refused. Without a newline, 8192 bytes already mean a
            // line of at least 8193.
            if (lineEnd == std::string::npos ? c.in.size() >= MaxRequestLine : lineEnd + 1 > MaxRequestLine)
                return Refuse(c, 414);
            const auto headEnd = c.in.find("\r\n\r\n");
            if (headEnd == std::string::npos) return c.in.size() > MaxHeadBytes ? Refuse(c, 400) : Parsed::More;
            const Framing framing =
                FramingOf(std::string_view(c.in).substr(0, headEnd + 4), _server.payload_max_length_);
            c.headEnd = headEnd + 4;
            c.requestEnd = c.headEnd + framing.body;
            c.closeAfter = c.closeAfter || framing.closeAfter;
            // A client whose whole body has already arrived gets no interim answer, since it is
            // not waiting for one. Drive flushes the text set here before it reads on.
            c.expectContinue = framing.expectContinue && c.in.size() < c.requestEnd;
            if (c.expectContinue) {
                c.out = std::string(Continue);
                c.sent = 0;
            }
            c.state = State::Body;
            c.bodySince = now;
        }
        if (c.in.size() < c.requestEnd) return Parsed::More;
        Dispatch(c);
        return Parsed::Dispatched;
    }

    Parsed Refuse(Connection& c, int status) {
        // Without a line end the position is npos, and the min below cuts the text at
        // MaxRequestLine. The rest of the input is dropped, as no further request is read from
        // this connection.
        const auto lineEnd = c.in.find_first_of("\r\n");
        c.out = _server.Refusal(status, c.in.substr(0, std::min(lineEnd, MaxRequestLine)));
        c.sent = 0;
        c.in = std::string();
        c.closeAfter = true;
        c.state = State::Writing;
        c.since = Clock::now();
        c.wait = EPOLLOUT;
        return Parsed::Refused;
    }

    void Dispatch(Connection& c) {
        if (_server._stopping) return Close(c, false);
        // Taken off epoll because a hang-up is reported whatever events were asked for, and would
        // wake the loop over and over while the worker holds the connection.
        Unwatch(c);
        c.lastRequest = ++c.requests >= _server.keep_alive_max_count_;
        c.answer.clear();
        c.state = State::Working;
        // Everything the worker needs is set before this, as it may start at once. The bare
        // pointer holds: Evict and Tick pass over a Working connection and Run does not drive it,
        // so none of them frees it.
        _server._workers->enqueue([server = &_server, loop = this, connection = &c] {
            server->Answer(*connection);
            loop->Post(connection);
        });
    }

    void BeginLinger(Connection& c) {
        ERR_clear_error();
        // The peer gets close_notify and the end of the stream after the whole answer. What it
        // still sends is thrown away undecrypted by the Linger case of Drive.
        SSL_shutdown(c.ssl); // our close_notify only; the peer's is not awaited
        ::shutdown(c.sock, SHUT_WR);
        c.in = std::string();
        c.state = State::Linger;
        c.since = Clock::now();
        c.wait = EPOLLIN;
    }

    // Takes the connection as far as it can go without waiting.
    void Drive(Connection& c) {
        // Each case either changes the state and goes round again, or returns after it has set a
        // watch, closed the connection or given it to a worker. Returning without one of these
        // would leave the connection waiting for an event that does not come.
        for (;;) {
            switch (c.state) {
            case State::Handshake: {
                ERR_clear_error();
                const int rc = SSL_accept(c.ssl);
                if (rc == 1) {
                    c.state = State::Head;
                    c.wait = EPOLLIN;
                    continue;
                }
                if (!Want(c, rc)) return Close(c, false);
                return Watch(c);
            }
            case State::Idle:
            case State::Head:
            case State::Body: {
                // The 100 Continue goes out before the body is awaited, as the client may send
                // nothing until it has it.
                if (c.state == State::Body && !Flush(c)) return;
                const auto parsed = Parse(c);
                if (parsed == Parsed::Dispatched) return;
                if (parsed == Parsed::Refused) continue;
                // Leaves room for the rest of the body and a bounded amount of what follows. With
                // a head of 500 bytes and a body of 100,000 the limit is 100,500 + 65,537 =
                // 166,037. In Head it is 65,537, one more than Parse tolerates, so an endless head
                // is refused there instead of stalling with a full buffer.
                const std::size_t limit = (c.state == State::Body ? c.requestEnd : 0) + MaxHeadBytes + 1;
                const std::size_t had = c.in.size();
                if (!Fill(c, limit)) return Close(c, false);
                // No new bytes, so Fill has just set `wait` and the peer is awaited. Otherwise
                // Parse looks at the grown input first.
                if (c.in.size() == had) return Watch(c);
                continue;
            }
            case State::Writing: {
                if (!Flush(c)) return;
                c.out = std::string();
                c.sent = 0;
                if (c.closeAfter) {
                    BeginLinger(c);
                    continue;
                }
                // Going round again lets Parse see a request already in `in`. No socket event
                // would announce those bytes.
                c.state = State::Idle;
                c.since = Clock::now();
                c.wait = EPOLLIN;
                continue;
            }
            case State::Linger: {
                char buffer[16 * 1024];
                for (;;) {
                    // A result of 0 means the peer has closed its side too, and ends the wait
                    // early. `since` is not renewed here, so a peer that keeps sending is still
                    // cut off after LingerTime.
                    const ssize_t n = ::recv(c.sock, buffer, sizeof buffer, MSG_DONTWAIT);
                    if (n > 0) continue;
                    if (n < 0 && errno == EAGAIN) return Watch(c); // EWOULDBLOCK is the same value here
                    if (n < 0 && errno == EINTR) continue;
                    return Close(c, false);
                }
            }
            case State::Working:
            case State::Closed: return;
            }
        }
    }

    void Tick(Clock::time_point now) {
        const auto head = _server._limits.headTimeout;
        const auto keepAlive = std::chrono::seconds(_server.keep_alive_timeout_sec_);
        const auto write = Duration(_server.write_timeout_sec_, _server.write_timeout_usec_);
        const auto& limits = _server._limits;
        // Gathered first and closed after the loop, because Close erases from `_open`.
        std::vector<Connection*> late;
        for (auto* c : _open) {
            switch (c->state) {
            case State::Handshake:
            case State::Head:
                if (now - c->requestSince >= head) late.push_back(c);
                break;
            case State::Body: {
                // After the grace time the body must keep up an average rate. With a grace of 5 s
                // and 1000 bytes per second, 8 s after the head 3 s count and 3000 bytes are due;
                // a body with fewer is late. During the grace nothing is due, and requestTimeout
                // still limits head and body together.
                const auto grace = now - c->bodySince - limits.bodyGrace;
                const auto due = grace.count() > 0
                                     ? static_cast<std::size_t>(std::chrono::duration<double>(grace).count() *
                                                                static_cast<double>(limits.bodyBytesPerSecond))
                                     : 0;
                if (now - c->requestSince >= limits.requestTimeout || c->in.size() - c->headEnd < due)
                    late.push_back(c);
                break;
            }
            case State::Idle:
                // While the server stops, idle connections are closed at the next tick without
                // waiting for their timeout.
                if (now - c->since >= keepAlive || _server._stopping) late.push_back(c);
                break;
            case State::Writing:
                if (now - c->since >= write) late.push_back(c);
                break;
            case State::Linger:
                if (now - c->since >= LingerTime) late.push_back(c);
                break;
            case State::Working:
            case State::Closed: break;
            }
        }
        // A client that missed a deadline of its request gets no answer, only the close.
        for (auto* c : late) Close(*c, c->state == State::Idle);
    }

    void Close(Connection& c, bool gracefully) {
        // Makes a second call harmless, which matters because a connection may be reached from
        // `_open`, the inbox and an event alike.
        if (c.state == State::Closed) return;
        if (gracefully) {
            ERR_clear_error();
            // Only for a connection whose TLS calls have not failed: OpenSSL forbids SSL_shutdown
            // after a fatal error, so the failure paths pass false.
            SSL_shutdown(c.ssl);
        }
        // Must come before the descriptor is closed. Its number may be given to the next accepted
        // socket, and removing it later would then hit that one.
        Unwatch(c);
        SSL_free(c.ssl);
        c.ssl = nullptr;
        ::close(c.sock);
        _server.Release(c.address);
        c.state = State::Closed;
        _open.erase(&c);
        _dead.push_back(&c);
    }

    // A closed connection is freed only after the events of its batch that may name it.
    void Bury() {
        for (auto* c : _dead) delete c;
        _dead.clear();
    }

    void CloseAll() {
        // A copy, since Close erases from `_open` while this runs.
        std::vector<Connection*> open(_open.begin(), _open.end());
        for (auto* c : open) Close(*c, false);
        std::lock_guard lock(_inboxMutex);
        for (auto* c : _inbox) {
            // An answered connection is in both `_open` and the inbox and was closed just above.
            // One that was never added is inserted first, so that Close treats it like the others.
            // Bury has to wait until after this loop, which still reads their states.
            if (c->state == State::Closed) continue;
            _open.insert(c);
            Close(*c, false);
        }
        _inbox.clear();
        Bury();
        if (_accepts && _server.svr_sock_ != INVALID_SOCKET) ::close(_server.svr_sock_.exchange(INVALID_SOCKET));
    }

    TlsServer& _server;
    const std::size_t _limit;
    const bool _accepts;
    int _epoll = -1;
    int _wake = -1;
    // Only its address is used, as a tag that no Connection can share.
    char _listenTag = 0;
    std::thread _thread;
    std::mutex _inboxMutex;
    std::vector<Connection*> _inbox;
    bool _exit = false;
    std::unordered_set<Connection*> _open;
    std::vector<Connection*> _dead;
    std::vector<char> _buffer = std::vector<char>(ReadChunk);
};

// Points to a local of Answer while a request runs on this thread. Elsewhere it is null, and
// CloseAfterResponse does nothing.
thread_local bool* TlsServer::_closeRequested = nullptr;

TlsServer::TlsServer(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
                     TlsLimits limits)
    : _limits(limits) {
    // A peer that goes away mid-answer must fail the write, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    _context = SSL_CTX_new(TLS_server_method());
    if (!_context) return;
    // Our own floor, whatever the system's OpenSSL configuration allows.
    SSL_CTX_set_min_proto_version(_context, TLS1_2_VERSION);
    // Raises the level but never lowers it: a configured 1 becomes 2, a configured 3 stays.
    SSL_CTX_set_security_level(_context, std::max(2, SSL_CTX_get_security_level(_context)));
    SSL_CTX_set_options(_context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    // Partial writes let Flush advance `sent` piece by piece. The moving buffer is needed because
    // the bytes may lie at another address when a write is tried again.
    SSL_CTX_set_mode(_context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Any failure, a key that does not match the certificate included, leaves `_context` null.
    // Start then does nothing.
    if (SSL_CTX_use_certificate_chain_file(_context, certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(_context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(_context) != 1) {
        SSL_CTX_free(_context);
        _context = nullptr;
    }
}

TlsServer::~TlsServer() {
    // The loops use both the socket and the context, so they have to end before either is
    // released.
    Shutdown();
    if (svr_sock_ != INVALID_SOCKET) ::close(svr_sock_.exchange(INVALID_SOCKET));
    if (_context) SSL_CTX_free(_context);
}

int TlsServer::Bind(const std::string& host, int port) {
    // Port 0 asks for any free port; the number returned is the one really bound, or -1 on
    // failure.
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    // The library listened with a queue of 5: a burst of connects overflows it and the kernel
    // drops their SYNs, which the clients retry only after a second.
    if (::listen(svr_sock_, SOMAXCONN) != 0) return -1;
    return bound;
}

void TlsServer::Start() {
    // Does nothing when already started, when Bind has not succeeded, or when the constructor
    // could not load the certificate.
    if (!_loops.empty() || svr_sock_ == INVALID_SOCKET || !_context) return;
    // Accepts are taken on an event thread until none is left waiting.
    const int flags = ::fcntl(svr_sock_, F_GETFL, 0);
    if (flags < 0 || ::fcntl(svr_sock_, F_SETFL, flags | O_NONBLOCK) != 0) return;
    _workers.reset(new_task_queue());
    int loops = _limits.eventThreads;
    // A quarter of the hardware threads, kept from 2 to 4: 12 give 3, 4 give 2 and 32 give 4. An
    // unknown count is reported as 0 and gives 2.
    if (loops <= 0) loops = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 2, 4);
    const std::size_t limit = std::max<std::size_t>(1, _limits.maxConnections / static_cast<std::size_t>(loops));
    // All loops are made before the first one starts, because Accept reads `_loops` from its own
    // thread and the vector must not grow under it.
    for (int i = 0; i < loops; ++i) _loops.push_back(std::make_unique<Loop>(*this, limit, i == 0));
    for (auto& loop : _loops) loop->Start();
}

void TlsServer::Shutdown() {
    if (_loops.empty()) return;
    // Set before the workers are drained, so that the loops dispatch nothing more. The loops must
    // still exist then, as each worker ends by posting to one.
    _stopping = true;
    // Every request a worker holds is answered and handed back before the loops end.
    _workers->shutdown();
    for (auto& loop : _loops) loop->Join();
    _loops.clear();
    _workers.reset();
}

void TlsServer::SetLogger(httplib::Logger logger) {
    // Kept here as well, because a request that Refuse turns away never reaches the library, and
    // Refusal has to log it itself.
    _logger = logger;
    set_logger(std::move(logger));
}

void TlsServer::CloseAfterResponse() {
    if (_closeRequested) *_closeRequested = true;
}

bool TlsServer::Admit(const std::string& address) {
    if (_limits.connectionsPerClient == 0) return true;
    std::lock_guard lock(_clientsMutex);
    // Creates the count at 0 for a new address. As the limit is at least 1 here, that count is
    // always raised, so no entry of 0 remains. With a limit of 2 the third connection is refused.
    auto& count = _connectionsByAddress[address];
    if (count >= _limits.connectionsPerClient) return false;
    ++count;
    return true;
}

void TlsServer::Release(const std::string& address) {
    if (_limits.connectionsPerClient == 0) return;
    std::lock_guard lock(_clientsMutex);
    auto it = _connectionsByAddress.find(address);
    // The entry goes with its last connection, so the map does not grow with every address ever
    // seen.
    if (it != _connectionsByAddress.end() && --it->second == 0) _connectionsByAddress.erase(it);
}

void TlsServer::Answer(Connection& c) {
    RequestStream stream(c.in, c.requestEnd, c.expectContinue, c.answer, c);
    bool closeRequested = false;
    _closeRequested = &closeRequested;
    bool closed = false;
    // The answer is only gathered in c.answer; sending it is left to the event thread. The library
    // receives the TLS object through the request, for routes that look at the connection.
    const bool ok = process_request(stream, c.lastRequest, closed, [&c](httplib::Request& req) { req.ssl = c.ssl; });
    _closeRequested = nullptr;
    // Removes this request alone. Bytes of a following one move to the front, where Parse expects
    // them.
    c.in.erase(0, std::min(c.requestEnd, c.in.size()));
    // A large body's room is not kept for an idle connection.
    if (c.in.capacity() > 2 * MaxHeadBytes) c.in.shrink_to_fit();
    // Each of these means the stream cannot or may not go on: the request limit is reached, the
    // library or a route asked for the close, processing failed, or it read past the request's
    // end.
    c.closeAfter = c.closeAfter || c.lastRequest || closed || closeRequested || !ok || stream.overread();
}

std::string TlsServer::Refusal(int status, const std::string& requestLine) {
    httplib::Request req;
    const auto space = requestLine.find(' ');
    // Takes the text before the first space, 16 characters at most; without a space the min yields
    // 16 as well. The target's length is bounded below, so a refused request cannot fill the log.
    req.method = requestLine.substr(0, std::min<std::size_t>(space, 16));
    if (space != std::string::npos) {
        std::string target = requestLine.substr(space + 1);
        target = target.substr(0, target.find(' '));
        if (target.size() > LoggedTarget) target = target.substr(0, LoggedTarget) + "...";
        req.target = req.path = target;
    }
    httplib::Response res;
    res.status = status;
    if (_refusalWriter) _refusalWriter(res);
    std::string out =
        "HTTP/1.1 " + std::to_string(status) + (status == 414 ? " URI Too Long" : " Bad Request") + "\r\n";
    // Content-Length and Connection are written below from the real body, so the refusal writer's
    // own are left out and neither appears twice.
    for (const auto& [name, value] : res.headers)
        if (!EqualsIgnoreCase(name, "Content-Length") && !EqualsIgnoreCase(name, "Connection"))
            out += name + ": " + value + "\r\n";
    out += "Content-Length: " + std::to_string(res.body.size()) + "\r\nConnection: close\r\n\r\n" + res.body;
    if (_logger) _logger(req, res);
    return out;
}

} // namespace Quor::Server
