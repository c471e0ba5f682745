/*
 * Runs the built quor-server as a child process and checks its exit codes, stdout lines, files on
 * disk and handling of SIGTERM. Process forks the server with its stdout on a pipe; a test reads
 * the port from the first line, connects over TLS with the CA file from the data folder and stops
 * the server. Tests that expect a refused start call Wait instead, which sends no signal. Lines
 * come off the pipe in order, so earlier ones have to be read before a later one can be checked.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include "RawTlsClient.h"
#include "ServerTestSupport.h"
#include "engine/io/Files.h"

using namespace QuorTest;

namespace {

// Starts the built quor-server and reads the first line of its stdout.
struct Process {
    pid_t pid = -1;
    FILE* out = nullptr;
    // `environment` holds NAME=VALUE entries added to the server's environment.
    Process(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            // putenv keeps the pointer itself, so the entries have to stay alive until execv has
            // copied them.
            for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit ends the child at once, so it neither returns
            // into the test runner nor flushes stdio buffers copied from the parent.
            _exit(127);
        }
        // With the parent's write end closed, the server's exit gives Line an end of file instead
        // of a read that blocks forever.
        close(fds[1]);
        out = fdopen(fds[0], "r");
    }
    std::string Line() {
        char buffer[256] = {};
        // Blocks until a line arrives. A line over 255 characters comes in pieces, and end of file
        // gives an empty string just as a blank line does.
        if (!out || !fgets(buffer, sizeof buffer, out)) return {};
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    int Stop() {
        int status = 0;
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, &status, 0);
            // The system may reuse a reaped pid, so it is forgotten here; the destructor's second
            // Stop then sends no signal.
            pid = -1;
        }
        // Closed only after the server has ended, so that its last writes don't meet a pipe
        // without a reader.
        if (out) fclose(out);
        out = nullptr;
        return status;
    }
    // Waits up to five seconds for the process to end by itself; -1 when it is still running.
    int Wait() {
        for (int i = 0; i < 500 && pid > 0; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return status;
            }
            usleep(10'000);
        }
        return -1;
    }
    ~Process() { Stop(); }
};

const std::string Executable = std::string(QUOR_BINARY_DIR) + "/server/quor-server";

} // namespace

TEST(ServerMainTest, PortZeroPrintsTheChosenPortFirstAndServesTheSameCertificateAfterARestart) {
    TempDir dir;
    std::string thumbprint;
    for (int run = 0; run < 2; ++run) {
        Process server({Executable, "--data-dir", dir.path().string(), "--port", "0"});
        const std::string line = server.Line();
        const std::string prefix = "listening on https://127.0.0.1:";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        const int port = std::stoi(line.substr(prefix.size()));
        httplib::SSLClient client("127.0.0.1", port);
        client.set_ca_cert_path((dir.path() / "tls" / "ca.pem").c_str());
        client.enable_server_certificate_verification(true);
        auto answer = client.Get("/api/v1/system/env/1.0.0");
        ASSERT_TRUE(answer) << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(nlohmann::json::parse(answer->body)["env"], "production");
        EXPECT_EQ(server.Line().rfind("ca ", 0), 0u);
        client.Get("/webview/news?token=secret");
        EXPECT_EQ(server.Line(), "GET /api/v1/system/env/1.0.0 200") << "one line per request";
        EXPECT_EQ(server.Line(), "GET /webview/news?token=*** 200") << "the credential masked";
        auto pem = Engine::Io::ReadFileText(dir.path() / "tls" / "server.pem");
        ASSERT_TRUE(pem);
        // The whole PEM text is kept from the first run and compared in the second, which starts
        // on the same data folder.
        if (run == 0)
            thumbprint = *pem;
        else
            EXPECT_EQ(*pem, thumbprint);
        const int status = server.Stop();
        // WIFEXITED is false for a process killed by the signal, so this shows that the server
        // ends by itself on SIGTERM.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

TEST(ServerMainTest, BadArgumentsExitWithUsage) {
    // The cases are: no arguments, a port above 65535, the largest signed 64-bit number as
    // lifetime, and an unknown option. Status 2 also differs from the 127 of a failed launch.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {Executable},
             {Executable, "--data-dir", "/tmp/x", "--port", "70000"},
             {Executable, "--data-dir", "/tmp/x", "--port", "0", "--token-lifetime", "9223372036854775807"},
             {Executable, "--what"}}) {
        Process server(args);
        const int status = server.Wait();
        ASSERT_NE(status, -1) << "still running with " << args.size() << " arguments";
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
}

TEST(ServerMainTest, TlsBelowOnePointTwoIsRefusedEvenWhereTheSystemWouldAllowIt) {
    TempDir dir;
    // An OpenSSL configuration that allows every protocol version, as some systems ship.
    const auto config = dir.path() / "openssl.cnf";
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(config, std::string_view("openssl_conf = quor_test\n"
                                                                     "[quor_test]\nssl_conf = ssl\n"
                                                                     "[ssl]\nsystem_default = relaxed\n"
                                                                     "[relaxed]\nMinProtocol = TLSv1\n"
                                                                     "CipherString = ALL:@SECLEVEL=0\n")));
    Process server({Executable, "--data-dir", (dir.path() / "data").string(), "--port", "0"},
                   {"OPENSSL_CONF=" + config.string()});
    const std::string line = server.Line();
    const std::string prefix = "listening on https://127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = std::stoi(line.substr(prefix.size()));
    const std::string ca = (dir.path() / "data" / "tls" / "ca.pem").string();

    // Equal minimum and maximum pin the client to one version. OPENSSL_CONF was set only in the
    // child, so the relaxed defaults apply to the server's process.
    for (int version : {TLS1_VERSION, TLS1_1_VERSION}) {
        RawTlsClient old(port, ca, {.minVersion = version, .maxVersion = version, .legacy = true});
        EXPECT_FALSE(old.connected()) << "handshake succeeded with " << old.version();
    }
    // The counterpart to the loop above: the same server and CA do accept newer versions, so the
    // refusals come from the version.
    for (int version : {TLS1_2_VERSION, TLS1_3_VERSION}) {
        RawTlsClient current(port, ca, {.minVersion = version, .maxVersion = version});
        ASSERT_TRUE(current.connected()) << version;
        ASSERT_TRUE(current.Send("GET /api/v1/system/env/1.0.0 HTTP/1.1\r\nHost: x\r\n\r\n"));
        EXPECT_EQ(current.ReadAnswer(std::chrono::seconds(2)).substr(0, 15), "HTTP/1.1 200 OK");
    }
}

TEST(ServerMainTest, RequestLogFileHoldsOneLinePerRequestAndOnlyItsOwnerReadsIt) {
    TempDir dir;
    const auto log = dir.path() / "requests.log";
    Process server(
        {Executable, "--data-dir", (dir.path() / "data").string(), "--port", "0", "--request-log", log.string()});
    const std::string line = server.Line();
    const std::string prefix = "listening on https://127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    httplib::SSLClient client("127.0.0.1", std::stoi(line.substr(prefix.size())));
    client.set_ca_cert_path((dir.path() / "data" / "tls" / "ca.pem").c_str());
    client.enable_server_certificate_verification(true);
    ASSERT_TRUE(client.Get("/api/v1/system/env/1.0.0"));
    ASSERT_TRUE(client.Get("/api/v1/pellum/terms?consent_type="));
    ASSERT_TRUE(client.Get("/storage/x?expires=1&sig=0123"));
    // Stopped before the file is read, so the server can't still be writing to it.
    EXPECT_EQ(WEXITSTATUS(server.Stop()), 0);

    EXPECT_EQ(*Engine::Io::ReadFileText(log), "GET /api/v1/system/env/1.0.0 200\n"
                                              "GET /api/v1/pellum/terms?consent_type= 401\n"
                                              "GET /storage/x?expires=1&sig=*** 403\n");
    EXPECT_EQ(std::filesystem::status(log).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ServerMainTest, AnUnreadableOrOpenTwitterConsumerFileStopsTheStart) {
    TempDir dir;
    const auto consumer = dir.path() / "consumer";
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(consumer, std::string_view("key\nsecret\n")));
    // Readable by the group too, which makes the first file "open"; the second one doesn't exist.
    // Both have to end the start with 1, not the 2 of bad arguments.
    std::filesystem::permissions(consumer, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    for (const auto& file : {consumer, dir.path() / "missing"}) {
        Process server({Executable, "--data-dir", (dir.path() / "data").string(), "--port", "0", "--twitter-consumer",
                        file.string()});
        const int status = server.Wait();
        ASSERT_NE(status, -1);
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}
