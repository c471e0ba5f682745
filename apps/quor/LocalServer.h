#pragma once
// The embedded backend: quor-server as a child process on 127.0.0.1, with its data in the
// app's data folder. Its port is kept in that folder and asked for again on the next start
// (the app's stored device credentials are keyed by the server's URI), falling back to a free
// port when it is taken. Its admin token is the one given, else random per run, handed over in the environment
// (never on the command line, never printed). Its lines on stdout reach the app's stderr as
// "quor-server: ..."; its stderr is the app's. It ends with this object, and with the app even
// when the app dies (the kernel sends it SIGTERM).

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>

namespace Quor::Program {

class LocalServer {
public:
    struct Options {
        std::filesystem::path executable;
        std::filesystem::path dataDir;
        // Seconds the server may take to report that it listens.
        double startTimeout = 60;
        // Empty: a random one.
        std::string adminToken;
    };

    // quor-server beside the running executable, in the build tree's server folder, or on PATH.
    static std::optional<std::filesystem::path> FindExecutable();

    // Starts the server and waits until it listens; raises StartupError with the reason.
    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return _port; }
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(_port); }
    const std::filesystem::path& caFile() const { return _caFile; }
    pid_t pid() const { return _pid; }
    const std::string& adminToken() const { return _adminToken; }
    bool running() const { return _pid > 0; }

    // SIGTERM, up to 10 s for it to finish, then SIGKILL. Idempotent.
    void Stop();

private:
    // False when the server ended before it listened (a taken port, for one).
    bool Launch(int port, std::string& problem);
    void ReadOutput(int fd);
    // The exit status; -1 while it still runs (only without `wait`).
    int Reap(bool wait);

    Options _options;
    std::string _adminToken;
    pid_t _pid = -1;
    int _port = 0;
    std::filesystem::path _caFile;
    std::thread _reader;

    std::mutex _mutex;
    std::condition_variable _changed;
    bool _listening = false;
    bool _outputEnded = false;
    int _reportedPort = 0;
    std::string _reportedCa;
};

} // namespace Quor::Program
