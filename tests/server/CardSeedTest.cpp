#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ServerTestSupport.h"
#include "engine/render/PngCodec.h"

using namespace QuorTest;
using Engine::Render::PngCodec;
using nlohmann::json;

namespace {

std::vector<std::uint8_t> Get(TestServer& server, const std::string& url) {
    auto client = server.Client();
    auto answer = client->Get(url.substr(server.server().baseUrl().size()).c_str());
    return answer && answer->status == 200 ? std::vector<std::uint8_t>(answer->body.begin(), answer->body.end())
                                           : std::vector<std::uint8_t>{};
}

// Every page of a card list, through the app's cursor.
std::vector<json> AllPages(Player& player, const std::string& path) {
    std::vector<json> cards;
    std::string next;
    do {
        auto page = player.Call("GET", path + (next.empty() ? "" : "?next=" + next)).json();
        for (const auto& card : page["list"]) cards.push_back(card);
        next = page["next"].is_string() ? page["next"].get<std::string>() : std::string();
    } while (!next.empty());
    return cards;
}

} // namespace

TEST(CardSeedTest, TwoThousandReceivedCardsWithRealImagesFavouritesAndTwitterEntries) {
    TestServer server;
    Player player(server);
    auto seeded = server.Admin("/admin/seed-cards",
                               {{"user_id", player.userId}, {"own", 100}, {"received", 2000}, {"favorites", 40}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    const auto ids = seeded.json();
    ASSERT_EQ(ids["received"].size(), 2000u);
    ASSERT_EQ(ids["own"].size(), 100u);

    const auto countAnswer = player.Call("GET", "/api/v1/collections/count");
    ASSERT_EQ(countAnswer.status, 200) << countAnswer.body;
    const auto count = countAnswer.json();
    EXPECT_EQ(count["count"], 2000);
    EXPECT_EQ(count["reach_limit"], true);
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/count").json()["reach_limit"], true);
    EXPECT_FALSE(player.Call("GET", "/api/v1/collections/recent-operation-ids").json()["operation_ids"].empty());

    const auto received = AllPages(player, "/api/v1/collections");
    ASSERT_EQ(received.size(), 2000u);
    std::map<std::string, int> byDate;
    int favourites = 0, twitter = 0;
    std::set<std::int64_t> senders;
    for (std::size_t i = 0; i < received.size(); ++i) {
        const auto& card = received[i];
        EXPECT_EQ(card["id"], ids["received"][i]);
        ++byDate[card["exchange_at"].get<std::string>()];
        favourites += card["is_favorite"].get<bool>() ? 1 : 0;
        for (const auto& account : card["profile"]["sns"]) twitter += account["type_id"] == 1 ? 1 : 0;
        senders.insert(card["exchange_user_id"].get<std::int64_t>());
        EXPECT_TRUE(card["hash"].is_string());
    }
    EXPECT_EQ(favourites, 40);
    EXPECT_EQ(twitter, 667);
    EXPECT_EQ(senders.size(), 2000u);
    // Cards share their dates in fours, so that sorting by date must keep an order among equals.
    EXPECT_EQ(byDate.size(), 500u);
    for (const auto& [date, cards] : byDate) EXPECT_EQ(cards, 4) << date;

    // The images are stored as uploads are: real PNGs of the card sizes, the full ones at 350 ppi.
    for (const auto& card : {received[0], received[1]}) {
        const std::string id = card["id"];
        auto urls = player.Call("GET", "/api/v1/download-urls/cards/" + id + "/side_a").json();
        const auto full = Get(server, urls["card_url"]);
        const auto thumbnail = Get(server, urls["thumbnail_url"]);
        auto image = PngCodec::Decode(full);
        EXPECT_EQ(image.width(), 1364);
        EXPECT_EQ(image.height(), 868);
        EXPECT_EQ(PngCodec::ChunkTypes(full)[1], "pHYs");
        EXPECT_EQ(PngCodec::ReadResolution(full)->pixelsPerUnitX, 13779u);
        EXPECT_EQ(PngCodec::Decode(thumbnail).width(), 500);
        EXPECT_EQ(PngCodec::Decode(thumbnail).height(), 302);
        if (card["has_both_sides"].get<bool>()) {
            auto back = player.Call("GET", "/api/v1/download-urls/cards/" + id + "/side_b").json();
            EXPECT_EQ(PngCodec::Decode(Get(server, back["card_url"])).width(), 1364);
        }
    }
    EXPECT_EQ(received[1]["has_both_sides"], true);
    // Cards differ from each other.
    auto first = player.Call("GET", "/api/v1/download-urls/cards/" + received[0]["id"].get<std::string>() + "/side_a");
    auto second = player.Call("GET", "/api/v1/download-urls/cards/" + received[2]["id"].get<std::string>() + "/side_a");
    EXPECT_NE(Get(server, first.json()["card_url"]), Get(server, second.json()["card_url"]));
    EXPECT_NE(received[0]["hash"], received[2]["hash"]);

    // Own cards are the user's, uploaded.
    const auto own = AllPages(player, "/api/v1/mycards");
    ASSERT_EQ(own.size(), 100u);
    EXPECT_EQ(own[0]["uploaded"], true);

    // Nothing more fits.
    EXPECT_EQ(server.Admin("/admin/seed-cards", {{"user_id", player.userId}, {"received", 1}}).status, 400);
}

TEST(CardSeedTest, BadRequestsAndTheAdminTokenAreChecked) {
    TestServer server;
    Player player(server);
    for (const auto& [body, status] : std::vector<std::pair<json, int>>{
             {{{"user_id", player.userId}, {"own", 101}}, 400},
             {{{"user_id", player.userId}, {"received", 2001}}, 400},
             {{{"user_id", player.userId}, {"received", 3}, {"favorites", 4}}, 400},
             {{{"user_id", player.userId}, {"own", -1}}, 400},
             {{{"own", 1}}, 400},
             {{{"user_id", 987654}, {"own", 1}}, 404},
         })
        EXPECT_EQ(server.Admin("/admin/seed-cards", body).status, status) << body.dump();
    auto client = server.Client();
    EXPECT_EQ(server
                  .Send(*client, "POST", "/admin/seed-cards", json{{"user_id", player.userId}, {"own", 1}}.dump(),
                        {{"Authorization", "Bearer " + player.token}})
                  .status,
              404);
    EXPECT_EQ(player.Call("GET", "/api/v1/mycards/count").json()["count"], 0);

    // Without a configured token the switches do not exist.
    TestServer closed([](Quor::Server::ServerOptions& options) { options.adminToken.clear(); });
    EXPECT_EQ(closed.Admin("/admin/seed-cards", {{"user_id", 1}, {"own", 1}}).status, 404);
    EXPECT_EQ(closed.Admin("/admin/faults", {{"path", "/api/"}, {"status", 500}}).status, 404);
}

TEST(CardSeedTest, LaterSeedingsCountTheNamesOn) {
    TestServer server;
    Player player(server);
    for (const json& body : {json{{"own", 2}, {"received", 1}}, json{{"own", 1}, {"received", 2}}}) {
        json call = body;
        call["user_id"] = player.userId;
        ASSERT_EQ(server.Admin("/admin/seed-cards", call).status, 200);
    }
    auto names = [&](const std::string& path) {
        std::set<std::pair<std::string, std::string>> seen;
        for (const auto& card : AllPages(player, path))
            seen.emplace(card["name"].get<std::string>(), card["profile"]["producer_name"].get<std::string>());
        return seen;
    };
    using Names = std::set<std::pair<std::string, std::string>>;
    EXPECT_EQ(names("/api/v1/mycards"),
              (Names{{"マイ名刺1", "マイP1"}, {"マイ名刺2", "マイP2"}, {"マイ名刺3", "マイP3"}}));
    EXPECT_EQ(names("/api/v1/collections"),
              (Names{{"名刺1", "シードP1"}, {"名刺2", "シードP2"}, {"名刺3", "シードP3"}}));
}
