/*
 * Drives a TestServer over HTTP to check two operator tools: faults queued through /admin/faults,
 * which make later matching requests fail or wait, and the request log. A fault is set by one
 * admin call and used up by the requests that match it, so the order of calls within a test
 * decides what each request meets. The log is then read back as lines of method, target and
 * status. Every test starts a server of its own, so faults and lines do not carry over.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ServerTestSupport.h"
#include "server/RequestLog.h"

using namespace QuorTest;
using nlohmann::json;
using Quor::Server::RequestLog;

TEST(FaultsAndRequestLogTest, TheNextMatchingRequestsFailOrWaitThenAllIsBack) {
    TestServer server;
    Player player(server);
    const std::string card = player.RegisterCard("c");
    auto urls = player.Call("PUT", "/api/v1/mycards/" + NewOperationId(), json{{"name", "x"}}, NewOperationId());
    ASSERT_EQ(urls.status, 200) << urls.body;
    const std::string upload = urls.json()["side_a_card_upload_url"];
    // The upload address is absolute, while the client is already bound to the server and takes a
    // path, so the base address is cut off.
    const std::string path = upload.substr(server.server().baseUrl().size());

    // Two failed uploads of the storage, then the third is stored.
    ASSERT_EQ(
        server.Admin("/admin/faults", {{"method", "PUT"}, {"path", "/storage/cards/"}, {"status", 500}, {"count", 2}})
            .status,
        200);
    auto client = server.Client();
    EXPECT_EQ(client->Get(("/api/v1/mycards/" + card).c_str(), {{"Authorization", "Bearer " + player.token}})->status,
              200); // another method passes
    // With a count of 2, attempts 0 and 1 get 500 and attempt 2 gets 200. The signed address stays
    // usable after the failures, so a retry needs no new one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto fresh = server.Client(); // a failed upload closes its connection
        auto answer = fresh->Put(path.c_str(), std::string(1000, 'x'), "application/octet-stream");
        ASSERT_TRUE(answer) << attempt;
        EXPECT_EQ(answer->status, attempt < 2 ? 500 : 200) << attempt;
    }

    // A delay without a failure, on the API; other paths do not wait.
    ASSERT_EQ(server.Admin("/admin/faults", {{"path", "/api/v1/missions"}, {"delay_ms", 1500}}).status, 200);
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me").status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    started = std::chrono::steady_clock::now();
    // The fault was set without a count and serves one request: this call waits 1500 ms and the
    // same call below does not. The users/me call before it neither waited nor used the fault up.
    EXPECT_EQ(player.Call("GET", "/api/v1/missions?listtype=1").status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    started = std::chrono::steady_clock::now();
    EXPECT_EQ(player.Call("GET", "/api/v1/missions?listtype=1").status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));

    // A failure carries the error body of its status.
    ASSERT_EQ(server.Admin("/admin/faults", {{"path", "/api/v1/home"}, {"status", 503}}).status, 200);
    // The fault names only /api/v1/home, and that beginning is enough to match
    // /api/v1/home/information.
    auto failed = player.Call("GET", "/api/v1/home/information");
    EXPECT_EQ(failed.status, 503);
    EXPECT_TRUE(failed.json()["code"].is_number());

    // Refused in turn: a path without a leading slash, a fault with neither status nor delay, a
    // status of 302, a path under /admin/, a count of 0 next to a path and status, and a negative
    // delay.
    for (const json& bad :
         {json{{"path", "api"}, {"status", 500}}, json{{"path", "/api/"}}, json{{"path", "/api/"}, {"status", 302}},
          json{{"path", "/admin/"}, {"status", 500}}, json{{"path", "/api/"}, {"status", 500}, {"count", 0}},
          json{{"path", "/api/"}, {"delay_ms", -1}}})
        EXPECT_EQ(server.Admin("/admin/faults", bad).status, 400) << bad.dump();
}

TEST(FaultsAndRequestLogTest, ACountOfZeroClearsTheWaitingFaultsAndFailuresAreLogged) {
    TestServer server;
    Player player(server);
    ASSERT_EQ(server.Admin("/admin/faults", {{"path", "/api/v1/home"}, {"status", 503}, {"count", 5}}).status, 200);
    ASSERT_EQ(server.Admin("/admin/faults", {{"method", "GET"}, {"path", "/api/v1/users"}, {"status", 500}}).status,
              200);
    EXPECT_EQ(player.Call("GET", "/api/v1/home/information").status, 503);
    // One of the five home failures is used by now, so four would still be waiting. The 200
    // answers below show that the clearing dropped these and the users fault as well.
    ASSERT_EQ(server.Admin("/admin/faults", {{"count", 0}}).status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/home/information").status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me").status, 200);

    const auto log = server.RequestLog();
    const std::vector<std::string> expected{"GET /api/v1/home/information 503", "POST /admin/faults 200",
                                            "GET /api/v1/home/information 200", "GET /api/v1/users/me 200"};
    // The expression end() - 4 needs at least four lines. Only the tail is compared because the
    // player's setup and the first admin calls are logged before it.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()), expected);
}

TEST(FaultsAndRequestLogTest, OneLinePerRequestWithCredentialsMasked) {
    TestServer server;
    Player player(server);
    player.Call("GET", "/api/v1/design-gallery/designs?category_id=5&brand_id=&order=newest");
    player.Call("GET", "/api/v1/missions?listtype=9");
    auto client = server.Client();
    client->Get("/login.html?client_id=quor&redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted");
    const auto log = server.RequestLog();
    auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("POST /api/v1/device 200"));
    EXPECT_TRUE(has("GET /api/v1/design-gallery/designs?category_id=5&brand_id=&order=newest 200"));
    EXPECT_TRUE(has("GET /api/v1/missions?listtype=9 400"));
    EXPECT_TRUE(has("GET /login.html?client_id=quor&redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted 302"));
    for (const auto& line : log) EXPECT_EQ(line.find(player.token), std::string::npos) << line;

    // Values of sig, code, oauth_token and oauth_verifier become ***, while other parameters stay
    // as sent; a bare code without a value has nothing to mask. CR and LF each turn into a space,
    // so a target with a line break still gives one line.
    const std::pair<std::string, std::string> cases[] = {
        {"/storage/cards/A/side_a/card?expires=17&sig=abcdef",
         "PUT /storage/cards/A/side_a/card?expires=17&sig=*** 200"},
        {"/cb?code=secret&state=1&code", "PUT /cb?code=***&state=1&code 200"},
        {"/twitter/oauth/authorize?oauth_token=t&oauth_verifier=v",
         "PUT /twitter/oauth/authorize?oauth_token=***&oauth_verifier=*** 200"},
        {"/x\r\nFAKE 200", "PUT /x  FAKE 200 200"},
        {"/plain", "PUT /plain 200"},
    };
    for (const auto& [target, line] : cases) EXPECT_EQ(RequestLog::Line("PUT", target, 200), line);
}
