/*
 * Runs card exchanges between players over HTTP, both face to face and online, against a real
 * TestServer. Face to face, a select opens a session, both sides send a card, receive shows what
 * came, and complete stores it in the collection. Online, an application waits in both users'
 * lists until the owner accepts or discards it, and an accepted one is completed by exchange id or
 * as a batch of arrivals. Trader prepares a player for either way, and the later tests cover
 * limits, privacy of cards and the clock, which they move with Advance.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

namespace {

// The longitude is fixed, so the latitude alone sets how far apart two players are.
json Near(double lat) { return json{{"latitude", lat}, {"longitude", 139.7671}, {"accuracy", 10}}; }

json Select(std::int64_t partner, const char* type) {
    return json{{"select_user_id", partner}, {"exchange_type", type}};
}

// A player with one card set as the exchange card.
struct Trader {
    // Failures throw, because the ASSERT macros return from the function and cannot be used in a
    // constructor. GoogleTest reports the exception as a failure of the test that built the
    // Trader.
    explicit Trader(TestServer& server, const std::string& name) : player(server) {
        cardId = player.RegisterCard(name);
        // The card must be registered first, since its id goes into this call. The public flag
        // lets the online search find the card, and its images are open to other users without an
        // exchange.
        auto set = player.Call("POST", "/api/v1/users/me",
                               json{{"exchange_card_id", cardId}, {"public_online_exchange", true}});
        if (set.status != 200) throw std::runtime_error(set.body);
        // Everyone stands in the same place, so that a "GPS" select finds a neighbour.
        auto at = player.Call("PUT", "/api/v1/gps/me", Near(35.6812));
        if (at.status != 200) throw std::runtime_error(at.body);
    }
    Player player;
    // The card on offer by default. Cards registered later through player do not change it.
    std::string cardId;
};

} // namespace

// Follows one whole exchange from select to complete, then uses the received card as an ordinary
// entry of the collection.
TEST(ExchangeStoreTest, FaceToFaceExchangeLeavesEachHoldingTheOthersCard) {
    TestServer server;
    Trader a(server, "alice");
    Trader b(server, "bob");

    auto selected = a.player.Call("POST", "/api/v1/exchange/select",
                                  json{{"select_user_id", b.player.userId}, {"exchange_type", "QRCode"}});
    ASSERT_EQ(selected.status, 200) << selected.body;
    // The select answer already names the partner's exchange card, before anything has been sent.
    EXPECT_EQ(selected.json()["exchange_card_id"], b.cardId);
    EXPECT_EQ(selected.json()["select_producer_name"], "bob P");
    // B's answer to the QR code: the automatic selection finds A.
    auto autoSelected = b.player.Call("POST", "/api/v1/exchange/auto-select", json{{"exchange_type", "QRCode"}});
    // B names no user in this call; the server works out the partner from A's earlier select.
    ASSERT_EQ(autoSelected.status, 200) << autoSelected.body;
    EXPECT_EQ(autoSelected.json()["select_user_id"], a.player.userId);

    // Nothing has arrived before the partner sends.
    auto early = a.player.Call("GET", "/api/v1/exchange/receive").json();
    // Indexing a non-const json with a missing key also yields null, so this holds whether
    // card_info is null or left out.
    EXPECT_TRUE(early["card_info"].is_null());
    ASSERT_EQ(
        a.player
            .Call("POST", "/api/v1/exchange/send",
                  json{{"select_user_id", b.player.userId}, {"exchange_card_id", a.cardId}, {"front_side", "side_a"}})
            .status,
        200);
    ASSERT_EQ(
        b.player
            .Call("POST", "/api/v1/exchange/send",
                  json{{"select_user_id", a.player.userId}, {"exchange_card_id", b.cardId}, {"front_side", "side_a"}})
            .status,
        200);
    // A has sent as well by now, yet what receive shows A is B's card, not its own.
    auto arrived = a.player.Call("GET", "/api/v1/exchange/receive").json();
    ASSERT_FALSE(arrived["card_info"].is_null());
    EXPECT_EQ(arrived["card_info"]["id"], b.cardId);

    // Kept in a variable because the replay below must carry the same id, and the list of recent
    // operations is checked for it.
    const std::string op = NewOperationId();
    auto completeA = a.player.Call("POST", "/api/v1/exchange/complete",
                                   json{{"card_id", b.cardId}, {"memo", "nice"}, {"front_side", "side_a"}}, op);
    ASSERT_EQ(completeA.status, 200) << completeA.body;
    EXPECT_EQ(completeA.json()["memo"], "nice");
    EXPECT_EQ(completeA.json()["exchange_user_id"], b.player.userId);
    // Replaying the completion stores nothing twice.
    EXPECT_EQ(a.player
                  .Call("POST", "/api/v1/exchange/complete",
                        json{{"card_id", b.cardId}, {"memo", "nice"}, {"front_side", "side_a"}}, op)
                  .body,
              completeA.body);
    // A null memo is accepted. B completes separately, as A's completion fills only A's
    // collection.
    auto completeB =
        b.player.Call("POST", "/api/v1/exchange/complete",
                      json{{"card_id", a.cardId}, {"memo", nullptr}, {"front_side", "side_a"}}, NewOperationId());
    ASSERT_EQ(completeB.status, 200) << completeB.body;

    auto listA = a.player.Call("GET", "/api/v1/collections").json();
    ASSERT_EQ(listA["count"], 1);
    EXPECT_EQ(listA["list"][0]["id"], b.cardId);
    auto listB = b.player.Call("GET", "/api/v1/collections").json();
    ASSERT_EQ(listB["count"], 1);
    EXPECT_EQ(listB["list"][0]["id"], a.cardId);
    EXPECT_EQ(a.player.Call("GET", "/api/v1/collections/recent-operation-ids").json()["operation_ids"][0], op);
    // Both sides have completed, yet A's own card counts one exchange, not two.
    EXPECT_EQ(a.player.Call("GET", "/api/v1/mycards/" + a.cardId).json()["exchange_count"], 1);
    // The received card's images are now the receiver's to fetch; the session is over.
    EXPECT_EQ(a.player.Call("GET", "/api/v1/download-urls/cards/" + b.cardId + "/side_a").status, 200);
    // Completion closes the session, so receive answers 409 instead of an empty result.
    EXPECT_EQ(a.player.Call("GET", "/api/v1/exchange/receive").status, 409);

    // The memo step, favourites and the trash box on the received card.
    EXPECT_EQ(b.player.Call("PUT", "/api/v1/collections/" + a.cardId, json{{"memo", "from A"}}, NewOperationId())
                  .json()["memo"],
              "from A");
    EXPECT_EQ(
        b.player.Call("POST", "/api/v1/collections/favorites", json{{"add_card_ids", {a.cardId}}}, NewOperationId())
            .json()["count"],
        1);
    // Moving the card to the trash box takes it out of the collection, so the count below falls
    // from 1 to 0.
    EXPECT_EQ(
        b.player.Call("POST", "/api/v1/collections/trashbox", json{{"card_ids", {a.cardId}}}, NewOperationId()).status,
        200);
    EXPECT_EQ(b.player.Call("GET", "/api/v1/collections/count").json()["count"], 0);
}

// The refusals come in an order that matters: the first two need no session, the later ones need
// the select that succeeds in between.
TEST(ExchangeStoreTest, FaceToFaceRefusesWhatWasNotOffered) {
    TestServer server;
    Trader a(server, "alice");
    Trader b(server, "bob");
    Player stranger(server);
    // Choosing oneself is a bad request (400), while a user who cannot be selected is reported as
    // not found (404).
    EXPECT_EQ(a.player
                  .Call("POST", "/api/v1/exchange/select",
                        json{{"select_user_id", a.player.userId}, {"exchange_type", "GPS"}})
                  .status,
              400);
    // The stranger is a plain Player, with no exchange card set and no position reported in this
    // test.
    EXPECT_EQ(a.player
                  .Call("POST", "/api/v1/exchange/select",
                        json{{"select_user_id", stranger.userId}, {"exchange_type", "GPS"}})
                  .status,
              404);
    // Opens the session for real, so the refusals that follow are about the card and not about a
    // missing partner.
    ASSERT_EQ(a.player
                  .Call("POST", "/api/v1/exchange/select",
                        json{{"select_user_id", b.player.userId}, {"exchange_type", "GPS"}})
                  .status,
              200);
    // Completing before B sent, sending someone else's card, and cancelling.
    EXPECT_EQ(a.player
                  .Call("POST", "/api/v1/exchange/complete", json{{"card_id", b.cardId}, {"front_side", "side_a"}},
                        NewOperationId())
                  .status,
              409);
    // A names B's card as its own to send; the answer is 404, as for a card that does not exist.
    EXPECT_EQ(
        a.player
            .Call("POST", "/api/v1/exchange/send",
                  json{{"select_user_id", b.player.userId}, {"exchange_card_id", b.cardId}, {"front_side", "side_a"}})
            .status,
        404);
    ASSERT_EQ(b.player
                  .Call("POST", "/api/v1/exchange/select",
                        json{{"select_user_id", a.player.userId}, {"exchange_type", "GPS"}})
                  .status,
              200);
    ASSERT_EQ(
        b.player
            .Call("POST", "/api/v1/exchange/send",
                  json{{"select_user_id", a.player.userId}, {"exchange_card_id", b.cardId}, {"front_side", "side_a"}})
            .status,
        200);
    // B cancels after sending, so a card already on its way is withdrawn: A receives nothing and
    // its collection stays empty.
    EXPECT_EQ(b.player.Call("POST", "/api/v1/exchange/cancel").status, 200);
    EXPECT_TRUE(a.player.Call("GET", "/api/v1/exchange/receive").json()["card_info"].is_null());
    EXPECT_EQ(a.player.Call("GET", "/api/v1/collections/count").json()["count"], 0);
}

TEST(ExchangeStoreTest, OnlineExchangeRequestAcceptedAndCompletedOnBothSides) {
    TestServer server;
    Trader applicant(server, "ann");
    Trader owner(server, "olga");

    auto search =
        applicant.player.Call("GET", "/api/v1/cards/online-exchanges?idol_id=3&user_id=&sns_type_id=2").json();
    // Both traders are public, but the search gives the applicant one result, the owner's card,
    // and leaves out the applicant's own.
    ASSERT_EQ(search["count"], 1);
    EXPECT_EQ(search["list"][0]["id"], owner.cardId);
    EXPECT_EQ(applicant.player.Call("GET", "/api/v1/cards/online-exchanges?idol_id=99&user_id=").json()["count"], 0);

    auto select =
        applicant.player.Call("POST", "/api/v1/online-exchange/select",
                              json{{"select_user_id", owner.player.userId}, {"select_card_id", owner.cardId}});
    ASSERT_EQ(select.status, 200) << select.body;
    EXPECT_EQ(select.json()["select_producer_name"], "olga P");
    // Held in one constant because it is sent twice below.
    const json application{{"select_user_id", owner.player.userId},
                           {"select_card_id", owner.cardId},
                           {"exchange_card_id", applicant.cardId},
                           {"front_side", "side_a"},
                           {"message", "please"}};
    ASSERT_EQ(applicant.player.Call("POST", "/api/v1/online-exchange/send", application, NewOperationId()).status, 200);
    // The new operation id makes this a second application rather than a replay of the first, so
    // it is refused with 409.
    EXPECT_EQ(applicant.player.Call("POST", "/api/v1/online-exchange/send", application, NewOperationId()).status, 409);

    EXPECT_EQ(owner.player.Call("GET", "/api/v1/home/information").json()["online_exchange"]["applied"], true);
    // Two sends were made, but the refused one leaves no operation id behind.
    EXPECT_EQ(owner.player.Call("GET", "/api/v1/online-exchange/recent-operation-ids").json()["operation_ids"].size(),
              1u);
    auto mylist = owner.player.Call("GET", "/api/v1/online-exchange/mylist").json();
    ASSERT_EQ(mylist["count"], 1);
    EXPECT_EQ(mylist["list"][0]["id"], applicant.cardId);
    // Status 1 marks an application as seen by the user who received it; the applicant's own list
    // shows 2 for the same exchange.
    EXPECT_EQ(mylist["list"][0]["exchange_status"], 1);
    // The server assigns this id. Both accept and the owner's complete need it.
    const std::string exchangeId = mylist["list"][0]["exchange_id"];

    EXPECT_EQ(
        owner.player.Call("POST", "/api/v1/online-exchange/accept-check", json{{"user_id", applicant.player.userId}})
            .status,
        200);
    auto accepted = owner.player.Call(
        "POST", "/api/v1/online-exchange/accept",
        json{{"user_id", applicant.player.userId}, {"exchange_id", exchangeId}, {"message", "sure"}}, NewOperationId());
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    EXPECT_EQ(accepted.json()["card_id"], applicant.cardId);
    // Accepting returns the message the applicant wrote, not the "sure" sent with this call; that
    // one reaches the applicant through arrivals.
    EXPECT_EQ(accepted.json()["message"], "please");

    // The owner completes this one exchange by its id and passes a null arrivals_number. The
    // applicant below does the reverse and passes only the number.
    auto ownerDone = owner.player.Call(
        "POST", "/api/v1/online-exchange/complete",
        json{{"arrivals_number", nullptr}, {"exchange_id", exchangeId}, {"memo", "sure"}, {"front_side", "side_a"}},
        NewOperationId());
    ASSERT_EQ(ownerDone.status, 200) << ownerDone.body;
    EXPECT_EQ(ownerDone.json()["list"][0]["id"], applicant.cardId);

    // The applicant learns of the acceptance here: the arrival carries the owner's card and
    // message.
    auto arrivals = applicant.player.Call("GET", "/api/v1/online-exchange/arrivals").json();
    ASSERT_EQ(arrivals["count"], 1);
    EXPECT_EQ(arrivals["list"][0]["card_id"], owner.cardId);
    EXPECT_EQ(arrivals["list"][0]["message"], "sure");
    auto applicantDone =
        applicant.player.Call("POST", "/api/v1/online-exchange/complete",
                              json{{"arrivals_number", arrivals["arrivals_number"]}}, NewOperationId());
    ASSERT_EQ(applicantDone.status, 200) << applicantDone.body;
    EXPECT_EQ(applicantDone.json()["count"], 1);
    EXPECT_EQ(applicant.player.Call("GET", "/api/v1/online-exchange/arrivals").json()["count"], 0);
    EXPECT_EQ(applicant.player.Call("GET", "/api/v1/collections/" + owner.cardId).status, 200);
    EXPECT_EQ(owner.player.Call("GET", "/api/v1/collections/" + applicant.cardId).status, 200);
    // The application has left the owner's list, and both collections hold the other's card.
    EXPECT_EQ(owner.player.Call("GET", "/api/v1/online-exchange/mylist").json()["count"], 0);
}

TEST(ExchangeStoreTest, OnlineListsShowBothSidesAndAnAcceptanceLeftUncompletedArrives) {
    TestServer server;
    Trader a(server, "ann");
    Trader b(server, "bob");
    // Sends an application from one trader to the other with a fresh operation id each time, so
    // that no call counts as a replay.
    auto apply = [](Trader& from, Trader& to) {
        return from.player.Call("POST", "/api/v1/online-exchange/send",
                                json{{"select_user_id", to.player.userId},
                                     {"select_card_id", to.cardId},
                                     {"exchange_card_id", from.cardId},
                                     {"front_side", "side_a"},
                                     {"message", "please"}},
                                NewOperationId());
    };
    ASSERT_EQ(apply(a, b).status, 200);
    auto listA = a.player.Call("GET", "/api/v1/online-exchange/mylist").json();
    ASSERT_EQ(listA["count"], 1);
    EXPECT_EQ(listA["list"][0]["id"], b.cardId);
    EXPECT_EQ(listA["list"][0]["exchange_status"], 2);
    EXPECT_EQ(listA["list"][0]["user_id"], b.player.userId);
    auto listB = b.player.Call("GET", "/api/v1/online-exchange/mylist").json();
    ASSERT_EQ(listB["count"], 1);
    EXPECT_EQ(listB["list"][0]["id"], a.cardId);
    EXPECT_EQ(listB["list"][0]["exchange_status"], 1);
    EXPECT_EQ(listB["list"][0]["user_id"], a.player.userId);
    // Both lists describe one exchange: the id is shared, while card, user and status are given
    // from the viewer's side.
    EXPECT_EQ(listA["list"][0]["exchange_id"], listB["list"][0]["exchange_id"]);

    // Crossing applications would name the same card pair twice.
    auto crossing = apply(b, a);
    EXPECT_EQ(crossing.status, 400);
    EXPECT_EQ(crossing.json()["code"], 4000001);

    auto accepted = b.player.Call(
        "POST", "/api/v1/online-exchange/accept",
        json{{"user_id", a.player.userId}, {"exchange_id", listB["list"][0]["exchange_id"]}, {"message", "sure"}},
        NewOperationId());
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    // Acceptance alone empties both lists, before either side has completed.
    EXPECT_EQ(a.player.Call("GET", "/api/v1/online-exchange/mylist").json()["count"], 0);
    EXPECT_EQ(b.player.Call("GET", "/api/v1/online-exchange/mylist").json()["count"], 0);

    // B's single completion never came: the exchange is one of B's arrivals.
    EXPECT_EQ(b.player.Call("GET", "/api/v1/home/information").json()["online_exchange"]["accepted"], true);
    auto arrivalsB = b.player.Call("GET", "/api/v1/online-exchange/arrivals").json();
    ASSERT_EQ(arrivalsB["count"], 1);
    EXPECT_EQ(arrivalsB["list"][0]["card_id"], a.cardId);
    EXPECT_EQ(arrivalsB["list"][0]["user_id"], a.player.userId);
    // Each side's arrival carries the other's words, so B reads the message A applied with.
    EXPECT_EQ(arrivalsB["list"][0]["message"], "please");
    // Both sides finish through the batch form here. Completing B's arrivals must leave A's in
    // place, since A is checked after B and still has to find one.
    for (Trader* side : {&b, &a}) {
        auto arrivals = side->player.Call("GET", "/api/v1/online-exchange/arrivals").json();
        ASSERT_EQ(arrivals["count"], 1);
        auto done = side->player.Call("POST", "/api/v1/online-exchange/complete",
                                      json{{"arrivals_number", arrivals["arrivals_number"]}}, NewOperationId());
        ASSERT_EQ(done.status, 200) << done.body;
        EXPECT_EQ(done.json()["count"], 1);
        EXPECT_EQ(side->player.Call("GET", "/api/v1/online-exchange/arrivals").json()["count"], 0);
    }
    EXPECT_EQ(a.player.Call("GET", "/api/v1/collections/" + b.cardId).status, 200);
    EXPECT_EQ(b.player.Call("GET", "/api/v1/collections/" + a.cardId).status, 200);
    // With B's arrivals completed, the home flag goes back to false.
    EXPECT_EQ(b.player.Call("GET", "/api/v1/home/information").json()["online_exchange"]["accepted"], false);
}

// An applicant may have ten applications waiting; the eleventh is refused.
TEST(ExchangeStoreTest, OnlineApplicationsAreLimitedAndCanBeDiscarded) {
    TestServer server;
    Trader applicant(server, "ann");
    std::vector<std::unique_ptr<Trader>> owners;
    // Eleven owners, one more than the limit. Each application goes to a different one, so the
    // refusal cannot come from applying twice to the same card.
    for (int i = 0; i < 11; ++i) owners.push_back(std::make_unique<Trader>(server, "o" + std::to_string(i)));
    for (int i = 0; i < 11; ++i) {
        auto answer = applicant.player.Call("POST", "/api/v1/online-exchange/send",
                                            json{{"select_user_id", owners[i]->player.userId},
                                                 {"select_card_id", owners[i]->cardId},
                                                 {"exchange_card_id", applicant.cardId},
                                                 {"front_side", "side_a"},
                                                 {"message", "hi"}},
                                            NewOperationId());
        // Indexes 0 to 9 are the ten that pass. Index 10 must fail with the code for this limit,
        // not just with any 400.
        if (i < 10)
            ASSERT_EQ(answer.status, 200) << answer.body;
        else {
            EXPECT_EQ(answer.status, 400);
            EXPECT_EQ(answer.json()["code"], 4001305);
        }
    }
    auto mylist = owners[0]->player.Call("GET", "/api/v1/online-exchange/mylist").json();
    ASSERT_EQ(mylist["count"], 1);
    // The extra braces make list an array holding one object. The entry names the exchange and the
    // user whose card it brought.
    auto discard = owners[0]->player.Call(
        "POST", "/api/v1/online-exchange/trashbox",
        json{
            {"list", {{{"exchange_id", mylist["list"][0]["exchange_id"]}, {"card_user_id", applicant.player.userId}}}}},
        NewOperationId());
    ASSERT_EQ(discard.status, 200) << discard.body;
    EXPECT_EQ(owners[0]->player.Call("GET", "/api/v1/online-exchange/mylist").json()["count"], 0);
}

// Fills a collection to its limit of 2000 and checks that both kinds of exchange are then refused
// with the same code.
TEST(ExchangeStoreTest, AFullCollectionRefusesNewExchanges) {
    TestServer server;
    Trader a(server, "alice");
    Trader b(server, "bob");
    {
        // The rows go straight into the database, since 2000 exchanges over HTTP would be slow.
        // One transaction covers them all, and it must be committed before the requests below can
        // count them.
        auto& db = server.server().database();
        Quor::Server::Database::Transaction transaction(db);
        for (int i = 0; i < 2000; ++i)
            db.Prepare(
                  "INSERT INTO collections (user_id, card_id, exchange_user_id, exchange_at) VALUES (?1, ?2, ?3, 0)")
                .Bind(1, a.player.userId)
                .Bind(2, NewOperationId())
                .Bind(3, b.player.userId)
                .Run();
        transaction.Commit();
    }
    auto count = a.player.Call("GET", "/api/v1/collections/count").json();
    EXPECT_EQ(count["count"], 2000);
    // The limit counts as reached at exactly 2000, not first at 2001.
    EXPECT_EQ(count["reach_limit"], true);
    auto refused = a.player.Call("POST", "/api/v1/exchange/select",
                                 json{{"select_user_id", b.player.userId}, {"exchange_type", "GPS"}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json()["code"], 4001102);
    auto apply = a.player.Call("POST", "/api/v1/online-exchange/send",
                               json{{"select_user_id", b.player.userId},
                                    {"select_card_id", b.cardId},
                                    {"exchange_card_id", a.cardId},
                                    {"front_side", "side_a"},
                                    {"message", "hi"}},
                               NewOperationId());
    EXPECT_EQ(apply.json()["code"], 4001102);
}

// Tracks what B can fetch of A's cards through select, send and cancel. Besides the public
// exchange card A has two private ones, and the one that is never sent must stay closed
// throughout.
TEST(ExchangeStoreTest, FaceToFaceOpensOnlyTheCardOnOfferAndOnlyWhileItIs) {
    TestServer server;
    Trader a(server, "alice");
    Trader b(server, "bob");
    const std::string offered = a.player.RegisterCard("offered");
    const std::string kept = a.player.RegisterCard("kept");
    // Asks as B and returns just the status: 200 when the images are open to B, 404 when they are
    // not.
    auto images = [&](const std::string& cardId) {
        return b.player.Call("GET", "/api/v1/download-urls/cards/" + cardId + "/side_a").status;
    };
    auto send = [&](const std::string& cardId) {
        return a.player
            .Call("POST", "/api/v1/exchange/send",
                  json{{"select_user_id", b.player.userId}, {"exchange_card_id", cardId}, {"front_side", "side_a"}})
            .status;
    };

    // Choosing B as a partner opens none of A's private cards to B.
    ASSERT_EQ(a.player
                  .Call("POST", "/api/v1/exchange/select",
                        json{{"select_user_id", b.player.userId}, {"exchange_type", "QRCode"}})
                  .status,
              200);
    EXPECT_EQ(images(offered), 404);
    EXPECT_EQ(images(kept), 404);

    // Sending one opens that one.
    ASSERT_EQ(send(offered), 200);
    // Opening is tied to the single card sent, so the other private card still answers 404.
    EXPECT_EQ(images(offered), 200);
    EXPECT_EQ(images(kept), 404);

    // Cancelling closes it again.
    ASSERT_EQ(a.player.Call("POST", "/api/v1/exchange/cancel").status, 200);
    EXPECT_EQ(images(offered), 404);
    // The card A shows to everyone stays open to everyone.
    EXPECT_EQ(images(a.cardId), 200);
}

// A GPS select needs a partner with a recent position nearby. The three who fail this, by
// distance, age or absence, must get the same answer, so that the reply does not tell which
// applies.
TEST(ExchangeStoreTest, AGpsSelectFindsOnlyANeighbourAndRevealsNobodyElse) {
    TestServer server;
    Trader a(server, "alice");
    Trader near(server, "near");
    Trader far(server, "far");
    Trader stale(server, "stale");
    Trader unplaced(server, "unplaced");
    // The Trader constructor has already reported a position, so it has to be withdrawn to leave
    // this player without one.
    ASSERT_EQ(unplaced.player.Call("DELETE", "/api/v1/gps/me").status, 200);
    // Eleven minutes on, all but `stale` say where they are; `far` about 13 km north.
    server.Advance(std::chrono::minutes(11));
    for (auto* t : {&a, &near}) ASSERT_EQ(t->player.Call("PUT", "/api/v1/gps/me", Near(35.6812)).status, 200);
    // The difference of 0.1188 degrees of latitude, at about 111 km a degree, is roughly 13.2 km.
    // The position is fresh, so distance alone rules this player out.
    ASSERT_EQ(far.player.Call("PUT", "/api/v1/gps/me", Near(35.80)).status, 200);

    for (auto* t : {&far, &stale, &unplaced}) {
        auto refused = a.player.Call("POST", "/api/v1/exchange/select", Select(t->player.userId, "GPS"));
        EXPECT_EQ(refused.status, 404) << t->cardId;
        // A select that succeeds returns the partner's card id, so a refusal is checked to contain
        // it nowhere in the body.
        EXPECT_EQ(refused.body.find(t->cardId), std::string::npos) << refused.body;
        EXPECT_EQ(refused.json()["message"], "no such user");
    }
    // Refused, so nobody's card is opened and no exchange is under way.
    EXPECT_EQ(a.player.Call("GET", "/api/v1/exchange/receive").status, 409);
    auto found = a.player.Call("POST", "/api/v1/exchange/select", Select(near.player.userId, "GPS"));
    ASSERT_EQ(found.status, 200) << found.body;
    EXPECT_EQ(found.json()["exchange_card_id"], near.cardId);

    // Gone from the place after a cancel: selecting the same partner again still passes.
    ASSERT_EQ(a.player.Call("POST", "/api/v1/exchange/cancel").status, 200);
    ASSERT_EQ(near.player.Call("DELETE", "/api/v1/gps/me").status, 200);
    // The partner has no position any more, so this passes only because A had already selected
    // them successfully.
    EXPECT_EQ(a.player.Call("POST", "/api/v1/exchange/select", Select(near.player.userId, "GPS")).status, 200);
}

// A user may open five new partners by QR code within a minute. Repeats, refused tries and being
// chosen by someone else take none of those places.
TEST(ExchangeStoreTest, AQrSelectOfASixthNewPartnerInAMinuteIsRefused) {
    TestServer server;
    Trader a(server, "alice");
    std::vector<std::unique_ptr<Trader>> partners;
    // Partners 0 to 4 use up the five places, 5 is the sixth, 6 chooses A, and 7 tests the limit
    // again later.
    for (int i = 0; i < 8; ++i) partners.push_back(std::make_unique<Trader>(server, "p" + std::to_string(i)));
    auto select = [&](int i) {
        return a.player.Call("POST", "/api/v1/exchange/select", Select(partners[i]->player.userId, "QRCode"));
    };
    // The selects fall at 0, 5, 10, 15 and 20 seconds, and the clock stands at 25 after the loop.
    // No cancel is needed between them, as each new select replaces the last.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(select(i).status, 200) << i;
        server.Advance(std::chrono::seconds(5));
    }
    auto sixth = select(5);
    EXPECT_EQ(sixth.status, 404);
    EXPECT_EQ(sixth.json()["message"], "no such user");
    EXPECT_EQ(sixth.body.find(partners[5]->cardId), std::string::npos) << sixth.body;
    // The refused select leaves the session with partner 4, the last one accepted, untouched.
    EXPECT_EQ(a.player.Call("GET", "/api/v1/exchange/receive").json()["select_user_id"], partners[4]->player.userId);
    // A partner already shown passes after a cancel; choosing the user does not count against them.
    ASSERT_EQ(a.player.Call("POST", "/api/v1/exchange/cancel").status, 200);
    EXPECT_EQ(select(0).status, 200);
    ASSERT_EQ(partners[6]->player.Call("POST", "/api/v1/exchange/select", Select(a.player.userId, "QRCode")).status,
              200);
    // A takes up a partner who chose A first. This passes although A's five places are used up.
    auto chosen = a.player.Call("POST", "/api/v1/exchange/auto-select", json{{"exchange_type", "QRCode"}});
    ASSERT_EQ(chosen.status, 200) << chosen.body;
    EXPECT_EQ(chosen.json()["select_user_id"], partners[6]->player.userId);
    // The places are still taken at 25 seconds: neither the cancel nor the repeat of partner 0 has
    // freed one.
    EXPECT_EQ(select(7).status, 404);
    // A minute after the first, its place is free again.
    server.Advance(std::chrono::seconds(36));
    // The clock is now at 61 seconds, so the select at 0 has dropped out and those at 5, 10, 15
    // and 20 remain. Partner 7 takes the fifth place, which leaves none for partner 5.
    EXPECT_EQ(select(7).status, 200);
    EXPECT_EQ(select(5).status, 404);
}
