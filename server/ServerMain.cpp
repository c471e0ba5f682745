// quor-server --data-dir DIR --port N [--admin-token T] [--token-lifetime SECONDS] [--env staging|production]
//             [--request-log FILE] [--twitter-consumer FILE] [--client-id ID]
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/QuorServer.h"
#include "server/RequestLog.h"

namespace {
// A signal handler may do little more than write a volatile sig_atomic_t, so OnSignal only sets
// this flag and main's loop polls it. The shutdown itself then runs on the main thread.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// Ends the process with status 2, for --help as well. As it does not return, Number needs no value
// after its catch, and an option refused while parsing goes no further.
[[noreturn]] void Usage(const std::string& problem) {
    std::cerr << "quor-server: " << problem << "\n"
              << "usage: quor-server --data-dir DIR --port N [--admin-token TOKEN] [--token-lifetime SECONDS] "
                 "[--env staging|production] [--request-log FILE] [--twitter-consumer FILE] [--client-id ID]\n"
              << "The admin token may also come from QUOR_SERVER_ADMIN_TOKEN.\n";
    std::exit(2);
}

// std::stoll stops at the first character it cannot use, so the count of characters used must
// match the length: "80x" uses 2 of 3 and is refused. Empty or out-of-range text throws in stoll
// itself and ends in Usage too.
long long Number(const std::string& text, const std::string& what) {
    try {
        std::size_t used = 0;
        long long value = std::stoll(text, &used);
        if (used != text.size()) throw std::invalid_argument(what);
        return value;
    } catch (const std::exception&) {
        Usage(what + " must be a number");
    }
}
} // namespace

int main(int argc, char** argv) {
    Quor::Server::ServerOptions options;
    // Read before the arguments, so that --admin-token replaces the token from the environment.
    if (const char* token = std::getenv("QUOR_SERVER_ADMIN_TOKEN")) options.adminToken = token;
    bool havePort = false;
    std::string requestLog;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves `i` on to the value, so the loop's own ++i lands on the next option. Whatever
        // follows is taken as the value, even when it starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--data-dir")
            options.dataDir = value();
        else if (arg == "--port") {
            const auto port = Number(value(), "--port");
            if (port < 0 || port > 65535) Usage("--port must be from 0 to 65535");
            options.port = static_cast<int>(port);
            // Port 0 passes the check above, so a flag and not the number tells whether the option
            // was given.
            havePort = true;
        } else if (arg == "--admin-token")
            options.adminToken = value();
        else if (arg == "--token-lifetime") {
            const auto seconds = Number(value(), "--token-lifetime");
            // Ten years at most: expiry times are kept in milliseconds.
            if (seconds < 1 || seconds > 315'360'000) Usage("--token-lifetime must be from 1 to 315360000");
            options.tokenLifetimeSeconds = seconds;
        } else if (arg == "--env") {
            options.environment = value();
            if (options.environment != "staging" && options.environment != "production")
                Usage("--env must be staging or production");
        } else if (arg == "--request-log")
            requestLog = value();
        else if (arg == "--twitter-consumer")
            options.twitterConsumerFile = value();
        else if (arg == "--client-id") {
            options.accountClientId = value();
            if (options.accountClientId.empty()) Usage("--client-id must not be empty");
        } else if (arg == "--help" || arg == "-h")
            Usage("help");
        else
            Usage("unknown option " + arg);
    }
    if (options.dataDir.empty() || !havePort) Usage("--data-dir and --port are required");

    try {
        // Each request's line goes to stdout (where the app that started us shows it) and to the
        // request log when there is one.
        std::unique_ptr<Quor::Server::RequestLog> log;
        if (!requestLog.empty()) log = std::make_unique<Quor::Server::RequestLog>(requestLog);
        std::mutex stdoutMutex;
        // The lambda holds `log` and `stdoutMutex` by reference. Both are declared before the
        // server and are therefore destroyed after it.
        options.accessLog = [&log, &stdoutMutex](const std::string& line) {
            if (log) log->Write(line);
            std::lock_guard lock(stdoutMutex);
            std::cout << line << std::endl;
        };
        Quor::Server::QuorServer server(options);
        // Handlers first: whoever reads the first line may ask us to stop right away.
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        const int port = server.Start();
        {
            // No request's line may come before these two.
            std::lock_guard lock(stdoutMutex);
            // std::endl flushes, so a program reading through a pipe gets the port and the CA path
            // at once. The port is the one Start returned, not options.port.
            std::cout << "listening on https://127.0.0.1:" << port << std::endl;
            std::cout << "ca " << server.certificates().caFile().string() << std::endl;
        }
        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Reached about 100 ms after a signal at the latest, the length of one sleep.
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "quor-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
