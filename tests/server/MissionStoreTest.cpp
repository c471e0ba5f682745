/*
 * Checks the missions a user sees and the badges on the home information, both through the HTTP
 * API. A user without a table of their own gets the common missions; /admin/missions replaces them
 * for one user, and lists, rewards and the reward badge then follow that table.
 * /admin/home-information lays fixed values over the badges for one user. The tests change state
 * step by step, so later expectations rest on the earlier calls.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "engine/render/PngCodec.h"

using namespace QuorTest;
using nlohmann::json;

namespace {

// The bytes behind a signed address of this server.
std::vector<std::uint8_t> Download(TestServer& server, const std::string& url) {
    auto client = server.Client();
    auto answer = client->Get(url.substr(server.server().baseUrl().size()).c_str());
    // A missing answer or any status but 200 gives an empty vector, so callers have to check the
    // bytes before they use them.
    if (!answer || answer->status != 200) return {};
    return std::vector<std::uint8_t>(answer->body.begin(), answer->body.end());
}

} // namespace

TEST(MissionStoreTest, CommonMissionsCarryTheirImagesAndOneAnEndDate) {
    TestServer server;
    Player player(server);
    auto list = player.Call("GET", "/api/v1/missions?listtype=1").json();
    ASSERT_EQ(list["count"], 3);
    for (const auto& mission : list["list"]) {
        // Adds the mission's JSON to any failure inside this pass of the loop, which tells which
        // of the three it was.
        SCOPED_TRACE(mission.dump());
        for (const char* image : {"thumbnail_url", "banner_url"}) {
            ASSERT_TRUE(mission[image].is_string());
            const auto bytes = Download(server, mission[image]);
            EXPECT_TRUE(Engine::Render::PngCodec::IsPng(bytes));
        }
    }
    // No end date may be sent either as a missing member or as null; both pass.
    EXPECT_FALSE(list["list"][0].contains("end_at") && !list["list"][0]["end_at"].is_null());
    EXPECT_EQ(list["list"][1]["end_at"], "2099-12-31T14:59:59Z");
    // The third has no detail text: its detail is the banner.
    EXPECT_TRUE(list["list"][2]["detail_text"].is_null());
    EXPECT_TRUE(list["list"][0]["detail_text"].is_string());
}

TEST(MissionStoreTest, AUserGetsATableOfItsOwn) {
    TestServer server;
    Player player(server);
    Player other(server);
    json missions = json::array();
    // Ids run from 101 to 112 and reward ids from 201 to 212. Missions 101 to 110 are cleared but
    // not received, 111 is neither, and 112 is already received. The counts below follow from this
    // split.
    for (int id = 1; id <= 12; ++id)
        missions.push_back({{"id", 100 + id},
                            {"condition_text", "条件" + std::to_string(id)},
                            {"reward_text", "報酬" + std::to_string(id)},
                            {"reward_ids", {200 + id}},
                            {"cleared", id <= 10},
                            {"received", id == 12},
                            {"thumbnail", true},
                            {"banner", id == 1 ? json("banner_1.png") : json(nullptr)}});
    missions[11]["end_at"] = "2030-01-02T03:04:05+09:00";
    missions[11]["mission_type"] = "twitter_post";
    ASSERT_EQ(server.Admin("/admin/missions", {{"user_id", player.userId}, {"missions", missions}}).status, 200);

    auto open = player.Call("GET", "/api/v1/missions?listtype=1").json();
    // The open list holds what has not been received, 101 to 111, so index 10 is the uncleared
    // 111.
    ASSERT_EQ(open["count"], 11);
    EXPECT_EQ(open["list"][0]["id"], 101);
    EXPECT_EQ(open["list"][0]["cleared"], true);
    EXPECT_EQ(open["list"][10]["cleared"], false);
    EXPECT_TRUE(open["list"][1]["banner_url"].is_null());
    // Each mission has a picture of its own.
    const auto first = Download(server, open["list"][0]["thumbnail_url"]);
    const auto second = Download(server, open["list"][1]["thumbnail_url"]);
    ASSERT_TRUE(Engine::Render::PngCodec::IsPng(first));
    EXPECT_NE(first, second);
    // The table said only "thumbnail": true and named no file, and the server still serves a PNG
    // 64 pixels wide for it.
    EXPECT_EQ(Engine::Render::PngCodec::Decode(first).width(), 64);

    auto history = player.Call("GET", "/api/v1/missions?listtype=2").json();
    ASSERT_EQ(history["count"], 1);
    // The end was given at +09:00 and comes back in UTC: 03:04:05 less nine hours is 18:04:05 on
    // the day before.
    EXPECT_EQ(history["list"][0]["end_at"], "2030-01-01T18:04:05Z");
    // Only received rewards are listed, so before the call below this is 212 alone, from mission
    // 112.
    EXPECT_EQ(player.Call("GET", "/api/v1/missions/rewards").json()["list"], json::array({212}));

    // Receiving all gives the ten cleared rewards; the home badge follows.
    EXPECT_EQ(player.Call("GET", "/api/v1/home/information").json()["mission"]["reward"], true);
    auto all = player.Call("POST", "/api/v1/missions/receive-rewards").json();
    EXPECT_EQ(all["count"], 10);
    // The one reward held before plus the ten just received. Mission 111 stays uncleared, so
    // nothing is left to collect and the badge goes out.
    EXPECT_EQ(player.Call("GET", "/api/v1/missions/rewards").json()["count"], 11);
    EXPECT_EQ(player.Call("GET", "/api/v1/home/information").json()["mission"]["reward"], false);
    // Only the user's own types clear its missions.
    EXPECT_EQ(player.Call("POST", "/api/v1/missions/fulfill", json{{"mission_type", "others_twitter_access"}}).status,
              400);
    // The table belongs to one user; the other player still sees the three common missions.
    EXPECT_EQ(other.Call("GET", "/api/v1/missions?listtype=1").json()["count"], 3);

    // An empty table says there are no missions; null gives the common table back.
    ASSERT_EQ(server.Admin("/admin/missions", {{"user_id", player.userId}, {"missions", json::array()}}).status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/missions?listtype=1").json()["count"], 0);
    ASSERT_EQ(server.Admin("/admin/missions", {{"user_id", player.userId}, {"missions", nullptr}}).status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/missions?listtype=1").json()["count"], 3);

    // Refused in turn: two missions with the same id, an end date that is no time, a thumbnail
    // path leading upwards, a thumbnail file that does not exist, and an unknown user. The check
    // accepts any status from 400 up.
    for (const json& bad : {json{{"user_id", player.userId}, {"missions", {{{"id", 1}}, {{"id", 1}}}}},
                            json{{"user_id", player.userId}, {"missions", {{{"id", 1}, {"end_at", "soon"}}}}},
                            json{{"user_id", player.userId}, {"missions", {{{"id", 1}, {"thumbnail", "../x.png"}}}}},
                            json{{"user_id", player.userId}, {"missions", {{{"id", 1}, {"thumbnail", "none.png"}}}}},
                            json{{"user_id", 999999}, {"missions", json::array()}}})
        EXPECT_GE(server.Admin("/admin/missions", bad).status, 400) << bad.dump();
}

TEST(MissionStoreTest, HomeInformationCanBeOverridden) {
    TestServer server;
    Player player(server);
    auto info = player.Call("GET", "/api/v1/home/information").json();
    EXPECT_EQ(info["online_exchange"]["accepted"], false);
    // Nothing has been exchanged or cleared in this test, so the three true values below come from
    // the override alone. The reward value appears under mission, the other two under
    // online_exchange.
    ASSERT_EQ(server
                  .Admin("/admin/home-information",
                         {{"user_id", player.userId}, {"accepted", true}, {"applied", true}, {"reward", true}})
                  .status,
              200);
    info = player.Call("GET", "/api/v1/home/information").json();
    EXPECT_EQ(info["online_exchange"]["accepted"], true);
    EXPECT_EQ(info["online_exchange"]["applied"], true);
    EXPECT_EQ(info["mission"]["reward"], true);
    // A member left out follows the real state again.
    ASSERT_EQ(server.Admin("/admin/home-information", {{"user_id", player.userId}, {"applied", true}}).status, 200);
    info = player.Call("GET", "/api/v1/home/information").json();
    // A new post replaces the earlier override instead of merging with it: only applied was sent
    // this time, so accepted and reward fall back to false.
    EXPECT_EQ(info["online_exchange"]["accepted"], false);
    EXPECT_EQ(info["online_exchange"]["applied"], true);
    EXPECT_EQ(info["mission"]["reward"], false);
    // An unknown user gives 404, while a value that is not a boolean gives 400.
    EXPECT_EQ(server.Admin("/admin/home-information", {{"user_id", 424242}, {"accepted", true}}).status, 404);
    EXPECT_EQ(server.Admin("/admin/home-information", {{"user_id", player.userId}, {"accepted", "yes"}}).status, 400);
}
