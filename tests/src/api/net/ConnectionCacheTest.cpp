// What the transport does with the connections it keeps: how many it opens to one host, and what
// happens to a request when the server has closed the ones it would reuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api/net/CurlMulti.h"
#include "api/net/NetConfig.h"
#include "api/net/WebRequest.h"
#include "core/ProcessState.h"
#include "server/ServerTestSupport.h"
#include "support/NetTestFixture.h"
#include "support/ServerLinks.h"
#include "support/TlsTestServer.h"

using namespace Quor::Net::Http;

namespace {

class ConnectionCacheTest : public ::testing::Test {
protected:
    void SetUp() override { Quor::Core::ProcessState::ResetForTests(); }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    // Sends every request at once and waits for all of them.
    static void RunAll(const std::vector<std::unique_ptr<WebRequest>>& requests) {
        for (const auto& request : requests) request->Send();
        ASSERT_TRUE(QuorTest::PumpUntil(
            [&] { return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); }); }));
    }
    static std::vector<std::unique_ptr<WebRequest>> Gets(const std::string& url, int count) {
        std::vector<std::unique_ptr<WebRequest>> requests;
        for (int i = 0; i < count; ++i) {
            requests.push_back(std::make_unique<WebRequest>(url, "GET"));
            requests.back()->SetDownloadBuffer(true);
        }
        return requests;
    }
};

TEST_F(ConnectionCacheTest, ABurstToOneHostWaitsForAFewConnections) {
    QuorTest::TlsTestServer server;
    server.server().Get("/ok",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.KeepConnectionsAlive();
    server.Start();
    NetConfig::settings().caInfoPath = server.caFile().string();
    auto requests = Gets(server.Url("/ok"), 60);
    RunAll(requests);
    for (const auto& request : requests) EXPECT_EQ(request->responseCode(), 200) << request->error();
    std::set<int> connections;
    for (const auto& recorded : server.Requests()) connections.insert(recorded.remotePort);
    EXPECT_EQ(server.RequestCount(), requests.size());
    EXPECT_LE(connections.size(), static_cast<std::size_t>(CurlMulti::MaxConnectionsPerHost));
}

// This process's connections to `port`: those still open both ways, and those the other end has
// closed (TCP's ESTABLISHED and CLOSE_WAIT).
struct Connections {
    std::size_t open = 0;
    std::size_t closedByPeer = 0;
};
Connections ConnectionsTo(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line); // the column titles
    Connections connections;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        const auto colon = remote.find(':');
        if (colon == std::string::npos || std::stoi(remote.substr(colon + 1), nullptr, 16) != port) continue;
        connections.open += state == "01";
        connections.closedByPeer += state == "08";
    }
    return connections;
}

TEST_F(ConnectionCacheTest, ARequestWhoseKeptConnectionsTheServerClosedGoesOutOnANewOne) {
    // quor-server closes a connection idle for its keep-alive time with a TLS close alert, which
    // leaves the client's end looking alive; a full cache of them must not fail the next request.
    QuorTest::TestServer server;
    const std::string url = server.baseUrl() + "/api/v1/system/data";
    NetConfig::settings().caInfoPath = server.caFile().string();
    auto burst = Gets(url, CurlMulti::MaxConnectionsPerHost);
    RunAll(burst);
    for (const auto& request : burst) ASSERT_EQ(request->responseCode(), 200) << request->error();
    auto allClosed = [&] {
        const Connections now = ConnectionsTo(server.port());
        return now.open == 0 && now.closedByPeer > 0;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!allClosed() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(allClosed());
    // More than libcurl tries on its own (five) before it gives up.
    ASSERT_GT(ConnectionsTo(server.port()).closedByPeer, 5u);

    // A POST: no filter above the transport sends one again.
    const std::size_t answered = server.RequestLog().size();
    WebRequest request(url, "POST");
    request.SetDownloadBuffer(true);
    request.Send();
    ASSERT_TRUE(QuorTest::PumpUntil([&] { return request.isDone(); }));
    EXPECT_FALSE(request.transferFailed()) << request.error();
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(server.RequestLog().size(), answered + 1);
}

} // namespace
