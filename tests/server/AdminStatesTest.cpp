// The admin calls that put a user in the states scripts and testers start from: tutorial flags,
// the exchange card, and other producers whose cards are open online, some applying for it.
#include <gtest/gtest.h>

#include "ServerTestSupport.h"

#include <set>

using namespace QuorTest;
using nlohmann::json;

namespace {

// Reads the three tutorial columns straight from the users table, so the checks don't rely on what
// the admin call reports about itself. An unknown user gives an empty vector, which can't equal a
// three-value expectation, so a missing row fails the check rather than passing as all zeros.
std::vector<std::int64_t> Flags(TestServer& server, std::int64_t user) {
    auto& db = server.server().database();
    auto lock = db.Lock();
    auto row = db.Prepare(
        "SELECT tutorial_finished, online_tutorial_finished, twitter_tutorial_finished FROM users WHERE id=?1");
    row.Bind(1, user);
    if (!row.Step()) return {};
    return {row.Int(0), row.Int(1), row.Int(2)};
}

TEST(AdminStatesTest, TutorialFlagsAreSetOneByOneAndABadCallChangesNothing) {
    TestServer server;
    Player player(server);
    // The starting state has to be all zeros, or the 1 seen after the first call would prove
    // nothing.
    ASSERT_EQ(Flags(server, player.userId), (std::vector<std::int64_t>{0, 0, 0}));
    ASSERT_EQ(server.Admin("/admin/tutorials", {{"user_id", player.userId}, {"tutorial_finished", true}}).status, 200);
    EXPECT_EQ(Flags(server, player.userId), (std::vector<std::int64_t>{1, 0, 0})) << "a missing member stays";
    // An explicit false clears a flag, while a member left out keeps its value: {1, 0, 0} becomes
    // {0, 1, 1} in one call.
    ASSERT_EQ(server
                  .Admin("/admin/tutorials", {{"user_id", player.userId},
                                              {"online_tutorial_finished", true},
                                              {"twitter_tutorial_finished", true},
                                              {"tutorial_finished", false}})
                  .status,
              200);
    EXPECT_EQ(Flags(server, player.userId), (std::vector<std::int64_t>{0, 1, 1}));

    // An unknown id is a 404, a value of the wrong type a 400. The number 1 doesn't pass for true,
    // although the column stores it that way.
    const struct {
        json body;
        int status;
    } bad[] = {
        {{{"user_id", player.userId + 100}, {"tutorial_finished", true}}, 404},
        {{{"user_id", "me"}, {"tutorial_finished", true}}, 400},
        {{{"user_id", player.userId}, {"tutorial_finished", 1}}, 400},
    };
    for (const auto& c : bad) EXPECT_EQ(server.Admin("/admin/tutorials", c.body).status, c.status) << c.body.dump();
    // The last bad row names the real player, so accepting it would have turned the first flag to
    // 1 here.
    EXPECT_EQ(Flags(server, player.userId), (std::vector<std::int64_t>{0, 1, 1}));
}

TEST(AdminStatesTest, TheExchangeCardThenProducersWhoApplyForItInTheRequestList) {
    TestServer server;
    Player player(server);
    // These two refusals must come before any card is seeded or registered, because they depend on
    // the player having none.
    EXPECT_EQ(server.Admin("/admin/exchange-card", {{"user_id", player.userId}}).status, 404) << "no own card yet";
    EXPECT_EQ(server.Admin("/admin/seed-exchange", {{"user_id", player.userId}}).status, 409)
        << "no exchange card to apply for";
    const auto seeded = server.Admin("/admin/seed-cards", {{"user_id", player.userId}, {"own", 2}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    // A real card of the player's. The stranger's call below names it, so that 404 comes from
    // ownership and not from an unknown id.
    const std::string other = player.RegisterCard("他人");
    EXPECT_EQ(server.Admin("/admin/exchange-card", {{"user_id", player.userId + 100}}).status, 404);
    Player stranger(server);
    EXPECT_EQ(server.Admin("/admin/exchange-card", {{"user_id", stranger.userId}, {"card_id", other}}).status, 404)
        << "not the stranger's card";

    const auto set = server.Admin(
        "/admin/exchange-card",
        {{"user_id", player.userId}, {"card_id", seeded.json()["own"][0]}, {"public_online_exchange", true}});
    ASSERT_EQ(set.status, 200) << set.body;
    EXPECT_EQ(set.json()["card_id"], seeded.json()["own"][0]);
    {
        // The inner block ends the statement and releases the database lock before the next admin
        // call, so the test doesn't hold the database while the server answers.
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT exchange_card_id, public_online_exchange FROM users WHERE id=?1");
        row.Bind(1, player.userId);
        ASSERT_TRUE(row.Step());
        EXPECT_EQ(row.Text(0), seeded.json()["own"][0].get<std::string>());
        EXPECT_EQ(row.Int(1), 1);
    }

    EXPECT_EQ(
        server.Admin("/admin/seed-exchange", {{"user_id", player.userId}, {"producers", 1}, {"applicants", 2}}).status,
        400)
        << "more applicants than producers";
    const auto peers =
        server.Admin("/admin/seed-exchange", {{"user_id", player.userId}, {"producers", 2}, {"applicants", 1}});
    ASSERT_EQ(peers.status, 200) << peers.body;
    ASSERT_EQ(peers.json()["producers"].size(), 2u);
    // Applicants are taken from the front of the producers: with two producers and one applicant,
    // the list holds just the first producer.
    ASSERT_EQ(peers.json()["applicants"], json::array({peers.json()["producers"][0]}));

    // The applicant's request waits in the user's list; both producers' cards are in the search.
    const auto requests = player.Call("GET", "/api/v1/online-exchange/mylist").json();
    // A count of 1 also shows that the refused call with two applicants left no request behind.
    ASSERT_EQ(requests["count"], 1) << requests.dump();
    const auto search = player.Call("GET", "/api/v1/cards/online-exchanges").json();
    std::set<std::int64_t> owners;
    // A card without a user_id counts as owner 0 instead of throwing. The owners are only searched
    // for the producers, so other cards in the list do no harm.
    for (const auto& card : search["list"]) owners.insert(card.value("user_id", std::int64_t{0}));
    const json producers = peers.json()["producers"];
    for (const auto& peer : producers) EXPECT_TRUE(owners.count(peer.get<std::int64_t>())) << search.dump();
}

} // namespace
