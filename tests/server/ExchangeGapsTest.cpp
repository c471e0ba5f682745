// What the exchange hub and the card QR reader need of the server: the count of 0, the tabs as the
// group of each user's last query, the operators' account on its tab, a card added by PUT
// collections/{id}, and the images of a card looked up by its id.

#include <gtest/gtest.h>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

namespace {

json Near(double lat) { return json{{"latitude", lat}, {"longitude", 139.7671}, {"accuracy", 10}}; }

} // namespace

TEST(ExchangeGapsTest, TabsAreTheGroupOfEachUsersLastQueryAndZeroIsTheServersLimit) {
    TestServer server;
    Player a(server), b(server), c(server);
    for (auto* p : {&a, &b, &c}) ASSERT_EQ(p->Call("PUT", "/api/v1/gps/me", Near(35.6812)).status, 200);
    // Nobody has queried yet: a tab is empty.
    EXPECT_EQ(a.Call("GET", "/api/v1/gps/neighbors?group=1&count=0").json()["list"].size(), 0u);
    ASSERT_EQ(b.Call("GET", "/api/v1/gps/neighbors?group=1&count=0").status, 200);
    ASSERT_EQ(c.Call("GET", "/api/v1/gps/neighbors?group=2&count=0").status, 200);
    auto one = a.Call("GET", "/api/v1/gps/neighbors?group=1&count=0").json()["list"];
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["user_id"], b.userId);
    auto two = b.Call("GET", "/api/v1/gps/neighbors?group=2&count=0").json()["list"];
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0]["user_id"], c.userId);
    // b now stands on tab 2 with c: a's tab 1 holds nobody.
    EXPECT_EQ(a.Call("GET", "/api/v1/gps/neighbors?group=1&count=0").json()["list"].size(), 0u);
    EXPECT_EQ(a.Call("GET", "/api/v1/gps/neighbors?group=1&count=101").status, 400);
    EXPECT_EQ(a.Call("GET", "/api/v1/gps/neighbors?group=1&count=-1").status, 400);
    // Withdrawn: the remembered tab goes with the position.
    ASSERT_EQ(c.Call("DELETE", "/api/v1/gps/me").status, 200);
    EXPECT_EQ(b.Call("GET", "/api/v1/gps/neighbors?group=2&count=0").json()["list"].size(), 0u);
}

TEST(ExchangeGapsTest, PutAddsAnotherUsersCardAndALookupOpensItsImages) {
    TestServer server;
    Player owner(server), reader(server);
    const std::string card = owner.RegisterCard("printed");
    const std::string own = reader.RegisterCard("mine");
    // Before the lookup the card's images are not the reader's to see.
    EXPECT_EQ(reader.Call("GET", "/api/v1/download-urls/cards/" + card + "/side_a").status, 404);
    ASSERT_EQ(reader.Call("GET", "/api/v1/cards/" + card).status, 200);
    EXPECT_EQ(reader.Call("GET", "/api/v1/download-urls/cards/" + card + "/side_a").status, 200);

    // POST stays an update of a held card.
    EXPECT_EQ(reader.Call("POST", "/api/v1/collections/" + card, json{{"memo", "x"}}).status, 404);
    auto put = reader.Call("PUT", "/api/v1/collections/" + card,
                           json{{"memo", "QRで受け取りました"}, {"front_side", "side_a"}, {"is_favorite", nullptr}},
                           Engine::Io::Ulid::NewUlid().ToString());
    ASSERT_EQ(put.status, 200) << put.body;
    EXPECT_EQ(put.json()["exchange_user_id"], owner.userId);
    EXPECT_EQ(put.json()["memo"], "QRで受け取りました");
    EXPECT_EQ(reader.Call("GET", "/api/v1/collections/count").json()["count"], 1);
    // A second PUT updates it.
    ASSERT_EQ(reader.Call("PUT", "/api/v1/collections/" + card, json{{"memo", "again"}}).status, 200);
    EXPECT_EQ(reader.Call("GET", "/api/v1/collections/" + card).json()["memo"], "again");
    EXPECT_EQ(reader.Call("GET", "/api/v1/collections/count").json()["count"], 1);
    // An own card, and a card nobody has, are refused.
    EXPECT_EQ(reader.Call("PUT", "/api/v1/collections/" + own, json{{"memo", "x"}}).status, 400);
    EXPECT_EQ(
        reader.Call("PUT", "/api/v1/collections/" + Engine::Io::Ulid::NewUlid().ToString(), json{{"memo", "x"}}).status,
        404);
}

TEST(ExchangeGapsTest, TheOperatorsTabListsTheOperatorWhoSendsAtOnce) {
    TestServer server;
    Player user(server), other(server);
    const std::string own = user.RegisterCard("mine");
    ASSERT_EQ(user.Call("POST", "/api/v1/users/me", json{{"exchange_card_id", own}}).status, 200);
    // Nobody stands near (0, 0); the tab still answers the operator, and the same one each time.
    ASSERT_EQ(user.Call("PUT", "/api/v1/gps/me", json{{"latitude", 0}, {"longitude", 0}, {"accuracy", 0}}).status, 200);
    ASSERT_EQ(other.Call("PUT", "/api/v1/gps/me", Near(35.6812)).status, 200);
    auto listed = user.Call("GET", "/api/v1/gps/neighbors?group=6&count=1").json()["list"];
    ASSERT_EQ(listed.size(), 1u);
    const std::int64_t operatorId = listed[0]["user_id"];
    EXPECT_EQ(listed[0]["producer_name"], "運営事務局");
    EXPECT_EQ(listed[0]["group_id"], 6);
    EXPECT_EQ(other.Call("GET", "/api/v1/gps/neighbors?group=6&count=0").json()["list"][0]["user_id"], operatorId);
    EXPECT_TRUE(other.Call("GET", "/api/v1/gps/neighbors?group=1&count=0").json()["list"].empty());

    auto chosen =
        user.Call("POST", "/api/v1/exchange/select", json{{"select_user_id", operatorId}, {"exchange_type", "GPS"}});
    ASSERT_EQ(chosen.status, 200) << chosen.body;
    const std::string card = chosen.json()["exchange_card_id"];
    EXPECT_EQ(user.Call("GET", "/api/v1/download-urls/cards/" + card + "/side_a").status, 200);
    // Its card is there before the user sent anything.
    auto received = user.Call("GET", "/api/v1/exchange/receive").json();
    ASSERT_TRUE(received.contains("card_info")) << received.dump();
    EXPECT_EQ(received["card_info"]["id"], card);
    EXPECT_EQ(received["card_info"]["is_system_user"], true);
    ASSERT_EQ(user.Call("POST", "/api/v1/exchange/send",
                        json{{"select_user_id", operatorId}, {"exchange_card_id", own}, {"front_side", "side_a"}})
                  .status,
              200);
    auto done = user.Call("POST", "/api/v1/exchange/complete",
                          json{{"card_id", card}, {"memo", "運営さんと交換"}, {"front_side", "side_a"}},
                          Engine::Io::Ulid::NewUlid().ToString());
    ASSERT_EQ(done.status, 200) << done.body;
    EXPECT_EQ(done.json()["is_system_user"], true);
    EXPECT_EQ(user.Call("GET", "/api/v1/collections/" + card).json()["is_system_user"], true);
    // The exchange is over: nothing more to receive.
    EXPECT_EQ(user.Call("GET", "/api/v1/exchange/receive").status, 409);
    // A card from an ordinary user is not marked.
    const std::string printed = other.RegisterCard("printed");
    ASSERT_EQ(user.Call("GET", "/api/v1/cards/" + printed).status, 200);
    auto put = user.Call("PUT", "/api/v1/collections/" + printed, json{{"memo", "x"}, {"front_side", "side_a"}},
                         Engine::Io::Ulid::NewUlid().ToString());
    ASSERT_EQ(put.status, 200) << put.body;
    EXPECT_EQ(put.json()["is_system_user"], false);
}
