/*
 * Checks the cache of received exchange cards against a real in-process server. Cards reach the
 * server by a swap with the other player or by direct seeding; a sync then copies them into the
 * cache, and the tests compare the cache with what the server holds. Changes go the other way,
 * through the service to the server, and are read again after an app restart. The loading shield's
 * counters tell how often a call went out with the shield.
 */
#include "CardCacheTestSupport.h"

#include <iostream>

#include "api/net/ErrorHandler.h"
#include "api/net/HttpExceptions.h"
#include "api/services/ExchangeService.h"
#include "support/Faults.h"

using namespace QuorTest;
using nlohmann::json;
using Quor::Services::ExchangeCardService;

namespace {

class ExchangeCardServiceTest : public CardCacheFixture {
protected:
    // Maintenance is lifted before the shared teardown. RestartApp calls TearDown too, so this
    // also runs in the middle of a test and would end a maintenance period set there.
    void TearDown() override {
        server.server().router().SetMaintenance(false, "");
        CardCacheFixture::TearDown();
    }
    bool SyncReceived() {
        return Sync([] { return ExchangeCardService::GetMyCollection({}); });
    }
    static std::shared_ptr<Quor::Model::Data::CollectionInfoData> Cached(const std::string& id) {
        return ExchangeCardService::collectionInfoDataDict().Find(id);
    }
    // Bob and alice swap cards; returns the card alice received.
    std::string SwapWithBob(const std::string& name) {
        const std::string aliceCard = alice.RegisterCard("alice " + name);
        const std::string bobCard = bob.RegisterCard("bob " + name);
        SetExchangeCard(alice, aliceCard);
        SetExchangeCard(bob, bobCard);
        FaceToFace(alice, aliceCard, bob, bobCard);
        return bobCard;
    }
};

TEST_F(ExchangeCardServiceTest, TwoThousandCardsPageInAndTheLimitRefusesTheNext) {
    // Fills the collection exactly to the limit, so the next exchange is the first one refused.
    // Seeding writes to the store directly, without 2000 swaps.
    SeedReceivedCards(alice, bob, 2000);
    ASSERT_TRUE(SyncReceived());
    EXPECT_EQ(ExchangeCardService::collectionInfoDataDict().size(), 2000u);
    EXPECT_EQ(*ExchangeCardService::collectionInfoDataDict().begin()->second->name, "seed 0");

    // The request goes through the app's service instead of the player's direct call, so the
    // refusal passes through the app's error handling and raises the dialog checked below.
    auto select = std::make_shared<Quor::Model::Data::ExchangeSelectRequestData>();
    select->selectUserId = bob.userId;
    select->exchangeType = Quor::Model::Data::ExchangeSelectRequestData::ExchangeTypeEnum::QRCode;
    auto refused = Quor::Services::Services::Get<Quor::Services::ExchangeService>()->PostExchangeSelect(select);
    ASSERT_TRUE(Await(refused));
    ASSERT_TRUE(refused->isFaulted());
    const auto failure = QuorTest::ServiceFailureOf(*refused);
    EXPECT_EQ(failure.status, 400) << "unexpected fault: " << failure.message;
    ASSERT_TRUE(failure.error);
    EXPECT_EQ(failure.error->code, 4001102);
    std::cout << "server: " << failure.error->code << " " << failure.error->message.value_or("") << "\n";
    // One dialog, the server's message.
    MessagePopup* dialog = screens->Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(screens->manager().hasWaitingMsgPopup());
    std::cout << "dialog: " << dialog->titleText() << ": " << dialog->messageText() << "\n";
}

TEST_F(ExchangeCardServiceTest, AnExchangeByTheOtherPlayerShowsUpAndUnchangedIdsReadNoPage) {
    ASSERT_TRUE(SyncReceived());
    EXPECT_TRUE(ExchangeCardService::collectionInfoDataDict().empty());
    const std::string received = SwapWithBob("one");
    ASSERT_TRUE(SyncReceived());
    auto card = Cached(received);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->exchangeUserId, bob.userId);
    EXPECT_EQ(card->memo.value_or(""), "hello");
    ASSERT_TRUE(SyncReceived());
    // Compares addresses, not contents: the sync must leave the cached object in place. The card
    // held here keeps the old object alive, so a new one cannot reuse its address.
    EXPECT_EQ(Cached(received).get(), card.get());
}

TEST_F(ExchangeCardServiceTest, ChangesRoundTripThroughTheServer) {
    std::vector<std::string> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(SwapWithBob(std::to_string(i)));
    // Seeded after the four swaps so that its id sorts last, which is how it is picked out with
    // back() below.
    SeedReceivedCards(alice, bob, 1);
    ASSERT_TRUE(SyncReceived());
    ASSERT_EQ(ExchangeCardService::collectionInfoDataDict().size(), 5u);
    const std::string seeded = Ids(ExchangeCardService::collectionInfoDataDict()).back();
    int successes = 0;
    auto count = [&] { ++successes; };

    // One change at a time, as the screens make them, so that each shows the shield on its own.
    const std::vector<std::function<void()>> changes{
        [&] { ExchangeCardService::UpdateCardFavorite(ids[0], true, count); },
        [&] { ExchangeCardService::UpdateCardMemo(ids[1], "new memo", count); },
        [&] {
            // The second id belongs to no card; the change must still succeed for the one that
            // exists.
            ExchangeCardService::CollectionsFavoites({ids[2], NewOperationId()}, count);
        },
        [&] { ExchangeCardService::DeleteCollection(ids[3], count); },
        [&] { ExchangeCardService::RemoveCollections({seeded}, count); },
    };
    for (const auto& change : changes) {
        const int before = successes;
        change();
        // Waits for the success callback, so a change that fails runs into the timeout and ends
        // the test here.
        ASSERT_TRUE(AwaitUntil([&] { return successes == before + 1; }));
        Settle();
    }
    EXPECT_EQ(shown(), 4); // the single delete shows no shield
    EXPECT_EQ(hidden(), 4);

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // Ids are compared in order, and the absence of the fourth swapped card and the seeded one
        // proves both kinds of removal.
        EXPECT_EQ(Ids(ExchangeCardService::collectionInfoDataDict()),
                  (std::vector<std::string>{ids[0], ids[1], ids[2]}));
        EXPECT_TRUE(Cached(ids[0])->isFavorite);
        EXPECT_EQ(Cached(ids[1])->memo.value_or(""), "new memo");
        EXPECT_FALSE(Cached(ids[1])->isFavorite);
        EXPECT_TRUE(Cached(ids[2])->isFavorite);
    };
    check("mirrored in the cache");
    // Empties the caches, so the second check can only pass with values the server stored.
    RestartApp();
    ASSERT_TRUE(SyncReceived());
    check("reloaded from the server");
}

TEST_F(ExchangeCardServiceTest, FetchByIdGoesOnPastAFailedCard) {
    const std::string received = SwapWithBob("fetched");
    // The unknown id comes first, so the real card is cached only if the loop continues after the
    // failure. The empty list must still show and hide the shield once.
    const std::vector<std::vector<std::string>> cases{{NewOperationId(), received}, {}};
    for (const auto& ids : cases) {
        SCOPED_TRACE(ids.size());
        RestartApp();
        *loading = {};
        auto operation = Quor::AsyncOperationRunner::Run(ExchangeCardService::GetCollectionCardIdList(ids));
        ASSERT_TRUE(Await(operation));
        EXPECT_TRUE(operation->success());
        EXPECT_EQ(shown(), 1);
        EXPECT_EQ(hidden(), 1);
        EXPECT_EQ(ExchangeCardService::collectionInfoDataDict().size(), ids.empty() ? 0u : 1u);
        if (!ids.empty()) {
            EXPECT_TRUE(Cached(received));
        }
    }
}

TEST_F(ExchangeCardServiceTest, DesignAnswersAreRememberedButFailuresAreNot) {
    std::vector<bool> answers;
    auto ask = [&] {
        const auto before = answers.size();
        ExchangeCardService::RequestCheckExistsDesignUpload(bob.userId,
                                                            [&](bool exists) { answers.push_back(exists); });
        ASSERT_TRUE(AwaitUntil([&] { return answers.size() > before; }));
    };
    server.server().router().SetMaintenance(true, "down");
    ask();
    server.server().router().SetMaintenance(false, "");
    ask();
    ask();
    // All three answers are false, so they cannot tell a remembered answer from a fresh one; the
    // shield count does that.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(shown(), 2); // the failure and the first answer asked the server; the third did not
    // Forgets the remembered answer, so the next question goes to the server again and raises the
    // count from 2 to 3.
    ExchangeCardService::ResetUseExistsUploadDesignInfo();
    ask();
    EXPECT_EQ(shown(), 3);
}

} // namespace
