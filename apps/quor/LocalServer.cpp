#include "apps/quor/LocalServer.h"

#include "apps/quor/StartupError.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace Quor::Program {

namespace {

constexpr const char* kPortFile = "port";
constexpr const char* kAdminTokenVariable = "QUOR_SERVER_ADMIN_TOKEN";
constexpr std::string_view kListening = "listening on https://127.0.0.1:";
constexpr std::string_view kCa = "ca ";

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

int StoredPort(const fs::path& file) {
    std::optional<std::string> text;
    try {
        text = Engine::Io::ReadFileText(file);
    } catch (const std::exception&) {}
    if (!text) return 0;
    const int port = std::atoi(text->c_str());
    return port > 0 && port <= 65535 ? port : 0;
}

std::string Describe(int status) {
    if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("it was ended by ") + strsignal(WTERMSIG(status));
    return "it ended";
}

} // namespace

std::optional<fs::path> LocalServer::FindExecutable() {
    std::error_code ec;
    std::vector<fs::path> candidates;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = self.parent_path();
        candidates.push_back(dir / "quor-server");
        // The build tree: build/<preset>/apps/quor/quor beside build/<preset>/server/quor-server.
        candidates.push_back(dir.parent_path().parent_path() / "server" / "quor-server");
    }
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) candidates.push_back(fs::path(entry) / "quor-server");
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const auto& candidate : candidates)
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    return std::nullopt;
}

LocalServer::LocalServer(Options options) : _options(std::move(options)) {
    _adminToken = _options.adminToken.empty() ? Hex(Engine::Io::Crypto::RandomBytes(32)) : _options.adminToken;
    const fs::path portFile = _options.dataDir / kPortFile;
    const int stored = StoredPort(portFile);
    std::string problem;
    bool started = Launch(stored, problem);
    if (!started && stored != 0) {
        std::fprintf(stderr, "quor: the local server could not use its port %d again; it takes a free one\n", stored);
        started = Launch(0, problem);
    }
    if (!started) throw StartupError("the local server " + _options.executable.string() + " did not start: " + problem);
    if (_port != stored) Engine::Io::AtomicWriteFile(portFile, std::to_string(_port), {.sync = false});
}

LocalServer::~LocalServer() { Stop(); }

bool LocalServer::Launch(int port, std::string& problem) {
    {
        std::lock_guard lock(_mutex);
        _listening = _outputEnded = false;
        _reportedPort = 0;
        _reportedCa.clear();
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        problem = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::string exe = _options.executable.string();
    std::vector<std::string> args{exe, "--data-dir", _options.dataDir.string(), "--port", std::to_string(port)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, std::strlen(kAdminTokenVariable) + 1) !=
            std::string(kAdminTokenVariable) + "=")
            env.emplace_back(*e);
    env.push_back(std::string(kAdminTokenVariable) + "=" + _adminToken);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) {
        problem = std::string("fork failed: ") + std::strerror(errno);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        // Its own process group: a Ctrl+C in the terminal reaches the app, which logs out first
        // and then stops the server.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    _pid = pid;
    if (_reader.joinable()) _reader.join();
    _reader = std::thread([this, fd = pipeFds[0]] { ReadOutput(fd); });

    std::unique_lock lock(_mutex);
    const bool answered = _changed.wait_for(lock, std::chrono::duration<double>(_options.startTimeout),
                                            [&] { return (_listening && !_reportedCa.empty()) || _outputEnded; });
    if (answered && _listening && !_reportedCa.empty()) {
        _port = _reportedPort;
        _caFile = _reportedCa;
        return true;
    }
    lock.unlock();
    if (!answered) {
        problem = "it did not report within " + std::to_string(static_cast<int>(_options.startTimeout)) + " s";
        Stop();
    } else {
        const int status = Reap(true);
        problem = Describe(status);
        _pid = -1;
        if (_reader.joinable()) _reader.join();
    }
    return false;
}

void LocalServer::ReadOutput(int fd) {
    std::string pending;
    char buf[4096];
    auto line = [&](const std::string& text) {
        std::lock_guard lock(_mutex);
        if (!_listening && text.starts_with(kListening)) {
            _reportedPort = std::atoi(text.c_str() + kListening.size());
            _listening = _reportedPort > 0;
        } else if (_reportedCa.empty() && text.starts_with(kCa)) {
            _reportedCa = text.substr(kCa.size());
        }
        std::fprintf(stderr, "quor-server: %s\n", text.c_str());
        _changed.notify_all();
    };
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            line(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
    }
    if (!pending.empty()) line(pending);
    ::close(fd);
    std::lock_guard lock(_mutex);
    _outputEnded = true;
    _changed.notify_all();
}

int LocalServer::Reap(bool wait) {
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(_pid, &status, wait ? 0 : WNOHANG);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) return -1; // still running
        return r == _pid ? status : 0;
    }
}

void LocalServer::Stop() {
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = -1;
        while ((status = Reap(false)) == -1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (status == -1) {
            std::fprintf(stderr, "quor: the local server did not stop in 10 s; it is killed\n");
            ::kill(_pid, SIGKILL);
            Reap(true);
        }
        _pid = -1;
    }
    if (_reader.joinable()) _reader.join();
}

} // namespace Quor::Program
