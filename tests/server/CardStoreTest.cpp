#include <gtest/gtest.h>

#include <set>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

TEST(CardStoreTest, OwnCardsRegisterListInPagesFavouriteAndDelete) {
    TestServer server;
    Player player(server);
    std::vector<std::string> ids;
    for (int i = 0; i < 45; ++i) ids.push_back(player.RegisterCard("card" + std::to_string(i), i % 2 == 0));

    std::set<std::string> seen;
    std::string next;
    int pages = 0;
    do {
        auto page = player.Call("GET", "/api/v1/mycards" + (next.empty() ? "" : "?next=" + next)).json();
        ++pages;
        for (const auto& card : page["list"]) EXPECT_TRUE(seen.insert(card["id"].get<std::string>()).second);
        EXPECT_EQ(page["count"], page["list"].size());
        next = page["next"].is_string() ? page["next"].get<std::string>() : "";
    } while (!next.empty());
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(seen, std::set<std::string>(ids.begin(), ids.end()));

    auto count = player.Call("GET", "/api/v1/mycards/count").json();
    EXPECT_EQ(count["count"], 45);
    EXPECT_EQ(count["reach_limit"], false);

    auto favourites = player.Call("POST", "/api/v1/mycards/favorites",
                                  json{{"add_card_ids", {ids[0], ids[1], "01ARZ3NDEKTSV4RRFFQ69G5FAV"}},
                                       {"remove_card_ids", nullptr},
                                       {"card_ids", nullptr}},
                                  NewOperationId());
    ASSERT_EQ(favourites.status, 200) << favourites.body;
    EXPECT_EQ(favourites.json()["count"], 2); // the unknown id is left out
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/" + ids[1]).json()["is_favorite"], true);

    auto renamed =
        player.Call("POST", "/api/v1/mycards/" + ids[0],
                    json{{"name", "renamed"}, {"is_favorite", nullptr}, {"front_side", "side_b"}, {"profile", nullptr}},
                    NewOperationId());
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    EXPECT_EQ(renamed.json()["name"], "renamed");
    EXPECT_EQ(renamed.json()["front_side"], "side_b");
    // A single-sided card cannot turn to side B.
    EXPECT_EQ(player.Call("POST", "/api/v1/mycards/" + ids[1], json{{"front_side", "side_b"}}, NewOperationId()).status,
              400);

    EXPECT_EQ(player.Call("DELETE", "/api/v1/mycards/" + ids[2], std::string(), NewOperationId()).status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/" + ids[2]).status, 404);
    EXPECT_EQ(
        player.Call("POST", "/api/v1/mycards/trashbox", json{{"card_ids", {ids[3], ids[4]}}}, NewOperationId()).status,
        200);
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/count").json()["count"], 42);

    // Another player sees neither the card record nor its download addresses.
    Player other(server);
    EXPECT_EQ(other.Call("GET", "/api/v1/mycards/" + ids[5]).status, 404);
    EXPECT_EQ(other.Call("GET", "/api/v1/download-urls/cards/" + ids[5] + "/side_a").status, 404);
    EXPECT_EQ(other.Call("DELETE", "/api/v1/mycards/" + ids[5], std::string(), NewOperationId()).status, 404);
}

TEST(CardStoreTest, OwnCardLimitIsOneHundred) {
    TestServer server;
    Player player(server);
    for (int i = 0; i < 100; ++i) player.RegisterCard("c" + std::to_string(i));
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/count").json()["reach_limit"], true);
    auto refused =
        player.Call("PUT", "/api/v1/mycards/" + NewOperationId(), json{{"name", "one too many"}}, NewOperationId());
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["code"], 4001101);
    auto lock = server.server().database().Lock();
    auto row = server.server().database().Prepare("SELECT COUNT(*) FROM mycards WHERE user_id=?1");
    row.Bind(1, player.userId);
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Int(0), 100);
}

TEST(CardStoreTest, OperationIdReplayGivesTheSameAnswerAndNoSecondRow) {
    TestServer server;
    Player player(server);
    const std::string cardId = NewOperationId();
    const std::string op = NewOperationId();
    const json body{{"name", "once"}, {"has_both_sides", false}};
    auto first = player.Call("PUT", "/api/v1/mycards/" + cardId, body, op);
    auto replay = player.Call("PUT", "/api/v1/mycards/" + cardId, body, op);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(replay.status, 200);
    EXPECT_EQ(replay.body, first.body);
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/count").json()["count"], 1);
    // The same card id under a new operation is a conflict, and the id reused for another path too.
    EXPECT_EQ(player.Call("PUT", "/api/v1/mycards/" + cardId, body, NewOperationId()).status, 409);
    EXPECT_EQ(player.Call("POST", "/api/v1/mycards/trashbox", json{{"card_ids", {cardId}}}, op).status, 409);

    // The change shows in the recent operation ids exactly once.
    auto ids = player.Call("GET", "/api/v1/mycards/recent-operation-ids").json()["operation_ids"];
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], op);
}

TEST(CardStoreTest, UploadUrlsStoreTheImageAndMarkTheCardUploaded) {
    TestServer server;
    Player player(server);
    auto answer = player.Call("PUT", "/api/v1/mycards/" + NewOperationId(),
                              json{{"name", "img"}, {"has_both_sides", true}}, NewOperationId());
    ASSERT_EQ(answer.status, 200);
    auto registered = answer.json();
    const std::string cardId = registered["my_card_info"]["id"];
    EXPECT_EQ(registered["my_card_info"]["uploaded"], false);
    const std::string uploadUrl = registered["side_a_card_upload_url"];
    ASSERT_TRUE(registered["side_b_thumbnail_upload_url"].is_string());

    const std::string prefix = server.server().baseUrl();
    ASSERT_EQ(uploadUrl.rfind(prefix, 0), 0u);
    auto client = server.Client();
    const std::string png("\x89PNG\r\n\x1a\nbytes", 12);
    auto put = client->Put(uploadUrl.substr(prefix.size()).c_str(), png, "application/octet-stream");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/" + cardId).json()["uploaded"], true);

    auto urls = player.Call("GET", "/api/v1/download-urls/cards/" + cardId + "/side_a?require=cardfile").json();
    EXPECT_TRUE(urls["thumbnail_url"].is_null());
    const std::string download = urls["card_url"];
    auto got = client->Get(download.substr(prefix.size()).c_str());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, png);

    // A download address does not upload, a changed key or signature is refused, and it expires.
    EXPECT_EQ(client->Put(download.substr(prefix.size()).c_str(), "x", "application/octet-stream")->status, 403);
    std::string tampered = download.substr(prefix.size());
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    EXPECT_EQ(client->Get(tampered.c_str())->status, 403);
    std::string otherKey = download.substr(prefix.size());
    otherKey.replace(otherKey.find("side_a"), 6, "side_b");
    EXPECT_EQ(client->Get(otherKey.c_str())->status, 403);
    server.Advance(std::chrono::hours(2));
    EXPECT_EQ(client->Get(download.substr(prefix.size()).c_str())->status, 403);
}
