#include <gtest/gtest.h>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

TEST(UserStoreTest, MissionsClearAndRewardsAreReceivedOnce) {
    TestServer server;
    Player player(server);
    EXPECT_EQ(player.Call("GET", "/api/v1/missions?listtype=1").json()["count"], 3);
    EXPECT_EQ(player.Call("GET", "/api/v1/home/information").json()["mission"]["reward"], false);
    ASSERT_EQ(player
                  .Call("POST", "/api/v1/missions/fulfill",
                        json{{"mission_type", "twitter_post"}, {"additional_info", {{"card_id", NewOperationId()}}}})
                  .status,
              200);
    EXPECT_EQ(player.Call("POST", "/api/v1/missions/fulfill", json{{"mission_type", "nothing"}}).status, 400);
    EXPECT_EQ(player.Call("GET", "/api/v1/home/information").json()["mission"]["reward"], true);
    auto received = player.Call("POST", "/api/v1/missions/1/receive-rewards").json();
    EXPECT_EQ(received["list"], json::array({101}));
    EXPECT_EQ(player.Call("POST", "/api/v1/missions/receive-rewards").json()["count"], 0);
    EXPECT_EQ(player.Call("GET", "/api/v1/missions/rewards").json()["list"], json::array({101}));
    EXPECT_EQ(player.Call("GET", "/api/v1/missions?listtype=2").json()["list"][0]["id"], 1);
    EXPECT_EQ(player.Call("GET", "/api/v1/missions?listtype=3").status, 400);
    EXPECT_EQ(player.Call("POST", "/api/v1/missions/99/receive-rewards").status, 404);
}

TEST(UserStoreTest, NeighboursAreNearbyRecentAndGrouped) {
    TestServer server;
    Player me(server), near(server), far(server);
    ASSERT_EQ(
        me.Call("PUT", "/api/v1/gps/me", json{{"latitude", 35.6812}, {"longitude", 139.7671}, {"accuracy", 10}}).status,
        200);
    ASSERT_EQ(near.Call("PUT", "/api/v1/gps/me", json{{"latitude", 35.6815}, {"longitude", 139.7675}, {"accuracy", 10}})
                  .status,
              200);
    ASSERT_EQ(
        far.Call("PUT", "/api/v1/gps/me", json{{"latitude", 34.70}, {"longitude", 135.50}, {"accuracy", 10}}).status,
        200);
    auto list = me.Call("GET", "/api/v1/gps/neighbors?group=&count=").json()["list"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["user_id"], near.userId);
    EXPECT_EQ(me.Call("GET", "/api/v1/gps/neighbors?group=5&count=").json()["list"].size(), 0u);
    server.Advance(std::chrono::minutes(11));
    EXPECT_EQ(me.Call("GET", "/api/v1/gps/neighbors?group=&count=").json()["list"].size(), 0u);
    EXPECT_EQ(near.Call("DELETE", "/api/v1/gps/me").status, 200);
    EXPECT_EQ(near.Call("GET", "/api/v1/gps/me").status, 404);
    for (const auto& bad : {json{{"latitude", 91}, {"longitude", 0}, {"accuracy", 1}},
                            json{{"latitude", 0}, {"longitude", -181}, {"accuracy", 1}},
                            json{{"latitude", 0}, {"longitude", 0}, {"accuracy", -1}}})
        EXPECT_EQ(me.Call("PUT", "/api/v1/gps/me", bad).status, 400) << bad.dump();
}

TEST(UserStoreTest, WordCheckConsentTermsAndLogs) {
    TestServer server;
    Player player(server);
    EXPECT_EQ(player.Call("POST", "/api/v1/word-check/profile", json{{"producer_name", "fine"}}).status, 200);
    auto refused = player.Call("POST", "/api/v1/word-check/profile", json{{"producer_name", "an NGWORD here"}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["code"], 4001201);

    EXPECT_EQ(player.Call("GET", "/api/v1/pellum/consent-infos").json()["details"].size(), 2u);
    const json consents{
        {"details", {{{"consent_type", 1}, {"consent_flg", 1}}, {{"consent_type", 2}, {"consent_flg", 0}}}},
        {"button", 1}};
    EXPECT_EQ(player.Call("POST", "/api/v1/pellum/consent-infos", consents).status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/pellum/consent-infos").json()["details"][0]["consent_flg"], 1);
    // The consent page asks without a consent type, the service with an empty one: both list all.
    EXPECT_EQ(player.Call("GET", "/api/v1/pellum/terms?consent_type=").json()["count"], 3);
    EXPECT_EQ(player.Call("GET", "/api/v1/pellum/terms").json()["count"], 3);
    auto terms = player.Call("GET", "/api/v1/pellum/terms?consent_type=2").json();
    ASSERT_EQ(terms["count"], 1);
    const std::string url = terms["list"][0]["url"];
    auto client = server.Client();
    auto page = client->Get(url.substr(server.server().baseUrl().size()).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);

    for (const auto& [path, status] :
         std::vector<std::pair<std::string, int>>{{"/api/v1/logging/card-output/print", 200},
                                                  {"/api/v1/logging/card-output/jpeg", 400},
                                                  {"/api/v1/logging/agree-to-terms", 200},
                                                  {"/api/v1/logging/Bad_Name", 400},
                                                  {"/api/v1/logging/tutorial/11", 200},
                                                  {"/api/v1/logging/tutorial/12", 400}})
        EXPECT_EQ(player.Call("POST", path).status, status) << path;
}
