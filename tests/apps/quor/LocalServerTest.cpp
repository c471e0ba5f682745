// The embedded backend as a real child process: it listens on loopback in its folder, keeps its
// port across starts, keeps its admin token off the command line and ends with its owner.
#include "apps/quor/LocalServer.h"
#include "apps/quor/StartupError.h"

#include "TempDir.h"
#include "engine/io/Files.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using Quor::Program::LocalServer;
using Quor::Program::StartupError;

namespace {

// Only the executable and the folder are set. The admin token stays at its default, which makes
// the server's owner draw a random one.
LocalServer::Options Options(const std::filesystem::path& dir) {
    return {std::filesystem::path(QUOR_SERVER_EXECUTABLE), dir};
}

// Returns -1 when no answer comes at all, as with a refused connection or a certificate that does
// not verify. The client accepts only certificates that lead back to the server's own CA file.
int SystemDataStatus(const LocalServer& server) {
    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(server.caFile().c_str());
    client.enable_server_certificate_verification(true);
    auto answer = client.Get("/api/v1/system/data");
    return answer ? answer->status : -1;
}

// Signal 0 delivers nothing and only asks whether the process exists. A child that has ended but
// was not waited for still exists, so false means that it was reaped too.
bool Alive(pid_t pid) { return ::kill(pid, 0) == 0; }

// Turning maintenance off on a server that is not in maintenance leaves it usable, so the call can
// serve as a probe for the token.
int MaintenanceOffStatus(const LocalServer& server, const std::string& token) {
    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(server.caFile().c_str());
    client.enable_server_certificate_verification(true);
    auto answer =
        client.Post("/admin/maintenance", {{"X-Admin-Token", token}}, R"({"enabled":false})", "application/json");
    return answer ? answer->status : -1;
}

TEST(LocalServerTest, ListensOnLoopbackInItsFolderAndEndsWithItsOwner) {
    QuorTest::TempDir dir;
    // Both values are kept outside the inner block, because they are checked again after the
    // server's destructor has run.
    pid_t pid = 0;
    int port = 0;
    {
        LocalServer server(Options(dir.path()));
        pid = server.pid();
        port = server.port();
        EXPECT_EQ(server.baseUrl(), "https://127.0.0.1:" + std::to_string(port));
        EXPECT_EQ(server.caFile(), dir / "tls" / "ca.pem");
        EXPECT_TRUE(std::filesystem::exists(dir / "quor-server.db"));
        EXPECT_EQ(SystemDataStatus(server), 200) << "trusting its own CA";

        const auto cmdline = Engine::Io::ReadFileText("/proc/" + std::to_string(pid) + "/cmdline");
        ASSERT_TRUE(cmdline);
        EXPECT_EQ(cmdline->find("admin"), std::string::npos) << "the admin token is not on the command line";
        const auto environment = Engine::Io::ReadFileText("/proc/" + std::to_string(pid) + "/environ");
        ASSERT_TRUE(environment);
        // Entries in environ end with a zero byte, so the distance to the next one is the entry's
        // length: 24 characters for the name and its equals sign plus 64 for the token, 88 in all.
        const auto at = environment->find("QUOR_SERVER_ADMIN_TOKEN=");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(environment->find('\0', at) - at, std::string("QUOR_SERVER_ADMIN_TOKEN=").size() + 64)
            << "32 random bytes";
    }
    EXPECT_FALSE(Alive(pid)) << "stopped and reaped";
    EXPECT_EQ(Engine::Io::ReadFileText(dir / "port"), std::to_string(port));

    // The next start asks for the same port (the app's credentials are keyed by the server URI).
    LocalServer again(Options(dir.path()));
    // The port file outlives the first server, and the second start in the same folder reads it.
    EXPECT_EQ(again.port(), port);
}

TEST(LocalServerTest, ATakenPortGivesWayToAFreeOneAndAServerThatCannotStartIsReported) {
    QuorTest::TempDir dir;
    // Hold a loopback port so that the stored one is taken.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so the system picks a free one; getsockname then reads back which one
    // it was. The socket stays open until the server below has come and gone, so the port is
    // really in use.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
    const int taken = ntohs(address.sin_port);
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(dir / "port", std::to_string(taken), {.sync = false}));
    {
        LocalServer server(Options(dir.path()));
        EXPECT_NE(server.port(), taken);
        EXPECT_EQ(SystemDataStatus(server), 200);
        // The new port replaces the stored one, so later starts ask for the port that worked.
        EXPECT_EQ(Engine::Io::ReadFileText(dir / "port"), std::to_string(server.port()));
    }
    ::close(holder);

    try {
        // This program exits at once with status 1, so the constructor has to notice the early end
        // and throw. An exception of another type is not caught here and fails the test.
        LocalServer broken({"/bin/false", dir.path()});
        ADD_FAILURE() << "started";
    } catch (const StartupError& e) {
        EXPECT_EQ(std::string(e.what()), "the local server /bin/false did not start: it exited with status 1");
    }
}

TEST(LocalServerTest, AGivenAdminTokenOpensItsAdminCallsAndNoOtherDoes) {
    QuorTest::TempDir dir;
    LocalServer::Options options = Options(dir.path());
    options.adminToken = "given-admin-token-0123";
    LocalServer server(options);
    EXPECT_EQ(server.adminToken(), "given-admin-token-0123");
    EXPECT_EQ(MaintenanceOffStatus(server, "given-admin-token-0123"), 200);
    // The wrong token has the same length as the right one, 22 characters, so a check of the
    // length alone would not pass. The answer is 404, as for a path that does not exist.
    EXPECT_EQ(MaintenanceOffStatus(server, "another-admin-token-01"), 404);
    const auto cmdline = Engine::Io::ReadFileText("/proc/" + std::to_string(server.pid()) + "/cmdline");
    ASSERT_TRUE(cmdline);
    EXPECT_EQ(cmdline->find("given-admin-token"), std::string::npos) << "still in the environment only";

    QuorTest::TempDir other;
    // The first server is still running in its own folder, so this one gets another.
    LocalServer random(Options(other.path()));
    EXPECT_EQ(random.adminToken().size(), 64u) << "none given: 32 random bytes";
}

} // namespace
