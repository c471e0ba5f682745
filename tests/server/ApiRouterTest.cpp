/*
 * Sends requests to a running test server and checks what holds across its routes: the shape of a
 * 400, the date header, maintenance mode and the unescaping of addresses. Each test starts its own
 * server and player, so state such as the maintenance switch doesn't carry over. Most calls go
 * through the player or a client of the server, while the escaping test writes its request by hand
 * over TLS so that the target arrives exactly as spelled.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "RawTlsClient.h"
#include "ServerTestSupport.h"
#include "engine/io/Files.h"

using namespace QuorTest;
using nlohmann::json;

TEST(ApiRouterTest, BadInputIsA400WithAnErrorBodyNeverACrash) {
    TestServer server;
    Player player(server);
    // A card that exists, so the cases aimed at it are refused for their body or side and not for
    // an unknown id.
    const std::string card = player.RegisterCard("c");
    struct Case {
        std::string method, path, body;
    };
    // The PUT rows, bar the one with a malformed id, use a fresh well-formed card id, which leaves
    // the body as the only thing to refuse.
    const std::vector<Case> cases{
        {"PUT", "/api/v1/mycards/" + NewOperationId(), "{not json"},
        {"PUT", "/api/v1/mycards/" + NewOperationId(), "[1,2,3]"},
        {"PUT", "/api/v1/mycards/" + NewOperationId(), "null"},
        {"PUT", "/api/v1/mycards/" + NewOperationId(), ""},
        {"PUT", "/api/v1/mycards/not-a-ulid", R"({"name":"x"})"},
        {"PUT", "/api/v1/mycards/" + NewOperationId(), R"({"name":12})"},
        {"PUT", "/api/v1/mycards/" + NewOperationId(), R"({"name":")" + std::string(300, 'x') + R"("})"},
        {"POST", "/api/v1/mycards/" + card, R"({"front_side":"side_c"})"},
        {"POST", "/api/v1/mycards/" + card, R"({"is_favorite":"yes"})"},
        {"POST", "/api/v1/users/me", R"({"icon_id":99999999999})"},
        {"POST", "/api/v1/users/me", R"({"icon_id":-1})"},
        {"POST", "/api/v1/users/me", R"({"exchange_card_id":"01ARZ3NDEKTSV4RRFFQ69G5FAV"})"},
        {"POST", "/api/v1/mycards/trashbox", R"({"card_ids":[null]})"},
        {"POST", "/api/v1/mycards/trashbox", R"({"card_ids":["../../etc"]})"},
        {"POST", "/api/v1/exchange/select", R"({"select_user_id":1,"exchange_type":"Fax"})"},
        {"POST", "/api/v1/online-exchange/complete", R"({"arrivals_number":null,"exchange_id":null})"},
        {"POST", "/api/v1/device", R"({"secret_key":"short"})"},
        {"GET", "/api/v1/mycards?next=abc", ""},
        {"GET", "/api/v1/gps/neighbors?count=100000", ""},
        {"GET", "/api/v1/design-gallery/designs?category_id=1e3", ""},
        {"GET", "/api/v1/system/env/1.0;drop", ""},
        {"GET", "/api/v1/download-urls/cards/" + card + "/side_c", ""},
    };
    for (const auto& c : cases) {
        // Calls that write carry a valid operation id, so the 400 has to come from the input under
        // test. GET calls pass an empty one.
        auto answer = player.Call(c.method, c.path, c.body, c.method == "GET" ? std::string() : NewOperationId());
        EXPECT_EQ(answer.status, 400) << c.method << " " << c.path << " " << c.body.substr(0, 40) << " -> "
                                      << answer.body;
        // With exceptions turned off, a body that isn't JSON parses to a discarded value. The
        // is_object check then stops the test before the members are read.
        auto error = json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(error.is_object()) << answer.body;
        EXPECT_EQ(error["code"], 4000001) << c.path;
        EXPECT_EQ(error["type"], "BadRequest");
        EXPECT_TRUE(error["message"].is_string());
        EXPECT_TRUE(error.contains("data"));
    }
    // Still only the card registered at the start: a bad PUT that had stored something would raise
    // the count.
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/count").json()["count"], 1);
    // Here the path and body are good and the operation id alone is malformed.
    EXPECT_EQ(
        player.Call("PUT", "/api/v1/mycards/" + NewOperationId(), std::string(R"({"name":"x"})"), "not-an-id").status,
        400);
}

TEST(ApiRouterTest, EveryAnswerCarriesTheServerDateInRfc1123) {
    TestServer server;
    Player player(server);
    auto client = server.Client();
    // A known API path, an unknown one and a web page, so the header can't depend on the route
    // being found.
    for (const auto& path : {"/api/v1/system/data", "/api/v1/nowhere", "/webview/news"}) {
        auto answer = server.Send(*client, "GET", path, {}, {});
        const std::string date = answer.Header("x-application-date");
        std::tm tm{};
        ASSERT_NE(strptime(date.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm), nullptr) << path << ": " << date;
        // timegm reads the parsed fields as UTC, so the result doesn't shift with the machine's
        // time zone. The header has whole seconds, hence the division: 1999 ms compares as 1.
        EXPECT_EQ(static_cast<std::int64_t>(timegm(&tm)), server.nowMs() / 1000) << path;
    }
    auto missing = server.Send(*client, "GET", "/api/v1/nowhere", {}, {});
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json()["code"], 4040001);
}

TEST(ApiRouterTest, MaintenanceAnswersEveryApiCallWith503AndTheMessage) {
    TestServer server;
    Player player(server);
    ASSERT_EQ(server.Admin("/admin/maintenance", json{{"enabled", true}, {"message", "until noon"}}).status, 200);
    // The player's token is valid, so the 503 takes the place of answers these paths would
    // otherwise give.
    for (const auto& path : {"/api/v1/users/me", "/api/v1/system/data", "/api/v1/connection"}) {
        auto answer = player.Call("GET", path);
        EXPECT_EQ(answer.status, 503) << path;
        EXPECT_EQ(answer.json()["type"], "Maintenance");
        EXPECT_EQ(answer.json()["message"], "until noon");
        EXPECT_FALSE(answer.Header("x-application-date").empty());
    }
    // Admin calls are still handled during maintenance, which is what lets the switch be turned
    // off again below. The string "yes" is refused as a value for enabled.
    EXPECT_EQ(server.Admin("/admin/maintenance", json{{"enabled", "yes"}}).status, 400);
    // The switch itself needs the admin token.
    auto client = server.Client();
    // A wrong token gets a 404, the same status as a path that doesn't exist, and not a 401 or
    // 403.
    EXPECT_EQ(
        server
            .Send(*client, "POST", "/admin/maintenance", json{{"enabled", false}}.dump(), {{"X-Admin-Token", "guess"}})
            .status,
        404);
    ASSERT_EQ(server.Admin("/admin/maintenance", json{{"enabled", false}}).status, 200);
    // The same player and token work again at once, with no restart or new login.
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me").status, 200);
}

// The app escapes a path id or query value itself and its platform escapes the whole address
// again, so "a b/c" reaches the wire as a+b%252fc.
TEST(ApiRouterTest, PathIdsAndQueryValuesAreReadInTheAppsDoubleEscapedForm) {
    TestServer server;
    Player player(server);
    // Puts a real file where the first case's address points once it is unescaped.
    const auto contents = server.dataDir() / "storage" / "resources" / "contents";
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(contents / "bg" / "a.png", std::string_view("png")));
    const std::string card = player.RegisterCard("plain");
    struct Case {
        std::string target;
        int status;
        std::string message; // part of the error message, when one is expected
    };
    // Undone twice, a%252epng becomes a%2epng and then a.png, and like%255fall becomes like%5fall
    // and then like_all. For the refused rows the message matters as much as the status, as it
    // shows which check turned the request down.
    const std::vector<Case> cases{
        {"/api/v1/download-urls/contents/bg/a%252epng", 200, ""},
        {"/api/v1/design-gallery/designs?order=like%255fall", 200, ""},
        {"/api/v1/mycards/" + card, 200, ""},
        // One segment, however it is escaped: the id is refused, the route still found.
        {"/api/v1/mycards/a+b%252fc", 400, "card_id must be a ULID"},
        // What the app sends for an empty card id: the placeholder, escaped.
        {"/api/v1/mycards/%257bcard_id%257d", 400, "card_id must be a ULID"},
        // An escaped slash is part of a name, never a folder.
        {"/api/v1/download-urls/contents/bg%252fx/a.png", 400, "plain names"},
        {"/api/v1/design-gallery/designs?order=like%2b30", 400, "order must be"},
    };
    for (const auto& c : cases) {
        // The client trusts the server's own CA file, and a new connection for each case keeps one
        // answer from running into the next.
        RawTlsClient raw(server.port(), server.server().certificates().caFile().string());
        ASSERT_TRUE(
            raw.Send("GET " + c.target + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + player.token + "\r\n\r\n"));
        const std::string answer = raw.ReadAnswer(std::chrono::seconds(2));
        // The first 12 characters are the protocol, a space and the three-digit status, as in
        // "HTTP/1.1 200".
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + std::to_string(c.status)) << c.target << "\n" << answer;
        // An empty expected message is found at position 0, so the 200 cases pass this line
        // without a special case.
        EXPECT_NE(answer.find(c.message), std::string::npos) << c.target << "\n" << answer;
    }
    // The unescaping itself.
    EXPECT_EQ(Quor::Server::ApiRequest::Unescape("a+b%2fc"), "a b/c");
    // Hex digits count in either case, upper or lower.
    EXPECT_EQ(Quor::Server::ApiRequest::Unescape("%7Bcard_id%7d"), "{card_id}");
    // A percent sign without two hex digits after it stays as it is, at the end of the text or
    // before other characters, and is no error.
    EXPECT_EQ(Quor::Server::ApiRequest::Unescape("100%"), "100%");
    EXPECT_EQ(Quor::Server::ApiRequest::Unescape("%zz%2"), "%zz%2");
    // Each escape gives one byte, so a three-byte UTF-8 character comes back whole.
    EXPECT_EQ(Quor::Server::ApiRequest::Unescape("%e3%81%82"), "\xe3\x81\x82");
}
