#include "CardCacheTestSupport.h"

#include "api/net/ErrorHandler.h"
#include "api/net/HttpExceptions.h"
#include "core/AsyncOperationRunner.h"
#include "support/Faults.h"
#include "support/NetTestFixture.h"

#include <iostream>
#include <map>
#include <mutex>
#include <set>

using namespace QuorTest;
using nlohmann::json;
using Quor::Services::MyNameCardService;

namespace {

class MyNameCardServiceTest : public CardCacheFixture {
protected:
    void TearDown() override {
        server.server().router().SetMaintenance(false, "");
        CardCacheFixture::TearDown();
    }

    // Own cards of `owner` straight into the server's store: no recent operation is recorded.
    std::vector<std::string> SeedOwnCards(const Player& owner, int count) {
        std::vector<std::string> ids;
        auto& db = server.server().database();
        Quor::Server::Database::Transaction transaction(db);
        for (int i = 0; i < count; ++i) {
            ids.push_back(NewOperationId());
            db.Prepare("INSERT INTO mycards (id, user_id, name, created_at) VALUES (?1, ?2, ?3, 0)")
                .Bind(1, ids.back())
                .Bind(2, owner.userId)
                .Bind(3, "card " + std::to_string(i))
                .Run();
        }
        transaction.Commit();
        return ids;
    }

    bool SyncOwn() {
        return Sync([] { return MyNameCardService::GetMyCollection({}); });
    }
    std::shared_ptr<Quor::Model::Data::MycardInfoData> Cached(const std::string& id) {
        return MyNameCardService::myCardInfoDataDict().Find(id);
    }
};

TEST_F(MyNameCardServiceTest, FirstSyncPagesThroughEveryCardInServerOrderEvenWithoutOperations) {
    const auto ids = SeedOwnCards(alice, 45); // three pages of the server's 20
    ASSERT_TRUE(alice.Call("GET", "/api/v1/mycards/recent-operation-ids").json()["operation_ids"].empty());

    ASSERT_TRUE(SyncOwn());
    EXPECT_EQ(Ids(MyNameCardService::myCardInfoDataDict()), ids);
    EXPECT_TRUE(MyNameCardService::state().lastRequestDataPage.empty());
    EXPECT_EQ(*Cached(ids[44])->name, "card 44");
}

TEST_F(MyNameCardServiceTest, UnchangedIdsCostNoReloadAndTheOtherPlayersChangeShowsUp) {
    const std::string aliceCard = alice.RegisterCard("alice");
    const std::string bobCard = bob.RegisterCard("bob");
    SetExchangeCard(alice, aliceCard);
    SetExchangeCard(bob, bobCard);
    ASSERT_TRUE(SyncOwn());
    auto before = Cached(aliceCard);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->exchangeCount, 0);

    // Nothing changed: the cached record objects stay the very same (no page was read).
    ASSERT_TRUE(SyncOwn());
    EXPECT_EQ(Cached(aliceCard).get(), before.get());

    // Bob receiving alice's card changes her card's exchange count on the server.
    FaceToFace(alice, aliceCard, bob, bobCard);
    ASSERT_TRUE(SyncOwn());
    ASSERT_TRUE(Cached(aliceCard));
    EXPECT_NE(Cached(aliceCard).get(), before.get());
    EXPECT_EQ(Cached(aliceCard)->exchangeCount, 1);
}

TEST_F(MyNameCardServiceTest, ChangesRoundTripThroughTheServer) {
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(alice.RegisterCard("c" + std::to_string(i)));
    ASSERT_TRUE(SyncOwn());
    int successes = 0;
    auto count = [&] { ++successes; };

    const std::string notHers = bob.RegisterCard("not hers");
    // One change at a time, as the screens make them, so that each shows the shield on its own.
    const std::vector<std::function<void()>> changes{
        [&] { MyNameCardService::UpdateCardFavorite(ids[0], true, count); },
        [&] { MyNameCardService::UpdateCardName(ids[1], "renamed", count); },
        [&] { MyNameCardService::UpdateCardReverse(ids[2], Quor::Model::Data::FrontSide::A, count); },
        // An id the cache does not hold is ignored in the answer; the callback still runs.
        [&] {
            MyNameCardService::MycardsFavorites({ids[3], notHers}, count);
        },
        [&] { MyNameCardService::DeleteMyCard(ids[4], count); },
        [&] { MyNameCardService::RemoveMyCards({ids[2]}, count); },
    };
    for (const auto& change : changes) {
        const int before = successes;
        change();
        ASSERT_TRUE(AwaitUntil([&] { return successes == before + 1; }));
        Settle();
    }
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(hidden(), 6);

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Ids(MyNameCardService::myCardInfoDataDict()), (std::vector<std::string>{ids[0], ids[1], ids[3]}));
        EXPECT_TRUE(Cached(ids[0])->isFavorite);
        EXPECT_EQ(*Cached(ids[1])->name, "renamed");
        EXPECT_FALSE(Cached(ids[1])->isFavorite);
        EXPECT_TRUE(Cached(ids[3])->isFavorite);
    };
    check("mirrored in the cache");
    RestartApp();
    ASSERT_TRUE(SyncOwn());
    check("reloaded from the server");
}

TEST_F(MyNameCardServiceTest, RefusedChangeLeavesTheCacheAndSkipsTheCallback) {
    const std::string id = alice.RegisterCard("kept");
    ASSERT_TRUE(SyncOwn());
    bool called = false;
    MyNameCardService::DeleteMyCard(NewOperationId(), [&] { called = true; }); // not her card: 404
    ASSERT_TRUE(AwaitUntil([&] { return hidden() == 1; }));
    MyNameCardService::UpdateCardReverse(id, Quor::Model::Data::FrontSide::B, [&] { called = true; }); // one-sided: 400
    ASSERT_TRUE(AwaitUntil([&] { return hidden() == 2; }));
    for (int i = 0; i < 5; ++i) runtime.RunFrame();
    EXPECT_FALSE(called);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(Ids(MyNameCardService::myCardInfoDataDict()), std::vector<std::string>{id});
    EXPECT_EQ(*Cached(id)->name, "kept");
}

TEST_F(MyNameCardServiceTest, FailedSyncIsReportedAsFailureAndKeepsTheCards) {
    const std::string id = alice.RegisterCard("kept");
    ASSERT_TRUE(SyncOwn());
    alice.RegisterCard("new"); // a change the failed sync cannot fetch
    server.server().router().SetMaintenance(true, "down");

    std::vector<std::string> calls;
    auto operation =
        MyNameCardService::GetMyCollection([&] { calls.push_back("complete"); }, [&] { calls.push_back("failed"); });
    ASSERT_TRUE(Await(operation));
    EXPECT_TRUE(operation->isFaulted());
    EXPECT_EQ(calls, (std::vector<std::string>{"failed", "complete"})) << "onComplete runs whatever the outcome";
    EXPECT_EQ(Ids(MyNameCardService::myCardInfoDataDict()), std::vector<std::string>{id});

    server.server().router().SetMaintenance(false, "");
    calls.clear();
    operation =
        MyNameCardService::GetMyCollection([&] { calls.push_back("complete"); }, [&] { calls.push_back("failed"); });
    ASSERT_TRUE(Await(operation));
    EXPECT_TRUE(operation->success());
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_EQ(MyNameCardService::myCardInfoDataDict().size(), 2u);
}

TEST_F(MyNameCardServiceTest, TheHundredthCardIsTheLastTheServerTakes) {
    SeedOwnCards(alice, 99);
    alice.RegisterCard("hundredth");

    auto body = std::make_shared<Quor::Model::Data::MycardRegisterInfoData>();
    body->name = "one too many";
    body->profile = std::make_shared<Quor::Model::Data::ProfileInfoData>();
    auto refused = Quor::Services::Services::Get<Quor::Services::MycardService>()->PutMycardsCardId(
        NewOperationId(), NewOperationId(), body);
    ASSERT_TRUE(Await(refused));
    ASSERT_TRUE(refused->isFaulted());
    const auto failure = QuorTest::ServiceFailureOf(*refused);
    EXPECT_EQ(failure.status, 400) << "unexpected fault: " << failure.message;
    ASSERT_TRUE(failure.error);
    EXPECT_EQ(failure.error->code, 4001101);
    std::cout << "server: " << failure.error->code << " " << failure.error->message.value_or("") << "\n";
    // One dialog, the server's message.
    MessagePopup* dialog = screens->Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(screens->manager().hasWaitingMsgPopup());
    std::cout << "dialog: " << dialog->titleText() << ": " << dialog->messageText() << "\n";

    ASSERT_TRUE(SyncOwn());
    EXPECT_EQ(MyNameCardService::myCardInfoDataDict().size(), 100u);
}

} // namespace

// The sync's paging rules against a scripted server whose pages can be made to fail.
namespace {

class CardCacheSyncTest : public NetTestFixture {
protected:
    void SetUp() override {
        server.server().Get("/api/v1/mycards/recent-operation-ids",
                            [this](const httplib::Request&, httplib::Response& res) {
                                std::lock_guard lock(_mutex);
                                res.set_content(json{{"operation_ids", {_ids}}}.dump(), "application/json");
                            });
        server.server().Get("/api/v1/mycards", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            const std::string next = req.get_param_value("next");
            if (_failing.count(next)) {
                res.status = 400;
                res.set_content(
                    json{{"code", 4000001}, {"message", "bad cursor"}, {"data", nullptr}, {"type", "BadRequest"}}
                        .dump(),
                    "application/json");
                return;
            }
            res.set_content(_pages[next].dump(), "application/json");
        });
        StartServer();
        NetTestFixture::SetUp();
        PinServer();
    }
    void TearDown() override { NetTestFixture::TearDown(); }

    static json Card(const std::string& id, const std::string& name) { return json{{"id", id}, {"name", name}}; }
    void SetIds(std::string ids) {
        std::lock_guard lock(_mutex);
        _ids = std::move(ids);
    }
    void Fail(const std::string& next, bool fail) {
        std::lock_guard lock(_mutex);
        if (fail)
            _failing.insert(next);
        else
            _failing.erase(next);
    }
    void SetPage(const std::string& next, json page) {
        std::lock_guard lock(_mutex);
        _pages[next] = std::move(page);
    }
    bool SyncOwn() {
        auto operation = MyNameCardService::GetMyCollection({});
        EXPECT_TRUE(Await(operation));
        return operation->success();
    }
    // The "next" of each page request since the last call ("" for the first page).
    std::vector<std::string> PageRequests() {
        std::vector<std::string> cursors;
        for (const auto& request : server.Requests()) {
            if (request.path != "/api/v1/mycards") continue;
            auto at = request.target.find("next=");
            cursors.push_back(at == std::string::npos ? "" : request.target.substr(at + 5));
        }
        server.ClearRequests();
        return cursors;
    }
    static std::vector<std::string> CachedNames() {
        std::vector<std::string> names;
        for (const auto& [id, card] : MyNameCardService::myCardInfoDataDict())
            names.push_back(card->name.value_or("?"));
        return names;
    }

    std::mutex _mutex;
    std::string _ids = "op1";
    std::set<std::string> _failing;
    std::map<std::string, json> _pages{
        {"", json{{"count", 2}, {"list", {Card("A", "a"), Card("B", "b")}}, {"next", "p2"}}},
        {"p2", json{{"count", 2}, {"list", {Card("C", "c"), json{{"name", "no id"}}}}, {"next", "p3"}}},
        {"p3", json{{"count", 1}, {"list", {Card("D", "d")}}, {"next", nullptr}}},
    };
};

TEST_F(CardCacheSyncTest, PagesUntilNextIsEmptySkippingRecordsWithoutId) {
    SetPage("p3", json{{"count", 0}, {"next", ""}}); // no list at all: an empty page
    ASSERT_TRUE(SyncOwn());
    EXPECT_EQ(PageRequests(), (std::vector<std::string>{"", "p2", "p3"}));
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CardCacheSyncTest, FailedLaterPageResumesThereWhileTheIdsHold) {
    Fail("p3", true);
    EXPECT_FALSE(SyncOwn());
    EXPECT_EQ(MyNameCardService::state().lastRequestDataPage, "p3");
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"a", "b", "c"}));
    PageRequests();

    Fail("p3", false);
    ASSERT_TRUE(SyncOwn());
    EXPECT_EQ(PageRequests(), std::vector<std::string>{"p3"}); // resumed, no clear
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"a", "b", "c", "d"}));

    // With changed ids a pending page is abandoned: the reload starts from the first page.
    Fail("p3", true);
    SetIds("op2");
    EXPECT_FALSE(SyncOwn());
    SetIds("op3");
    Fail("p3", false);
    SetPage("", json{{"count", 1}, {"list", {Card("E", "e")}}, {"next", nullptr}});
    PageRequests();
    ASSERT_TRUE(SyncOwn());
    EXPECT_EQ(PageRequests(), std::vector<std::string>{""});
    EXPECT_EQ(CachedNames(), std::vector<std::string>{"e"});
}

TEST_F(CardCacheSyncTest, FailedPageStillCompletesOnceAndOnlyStopsTheWaitedRoutine) {
    Fail("p3", true);
    std::vector<std::string> calls;
    auto operation =
        MyNameCardService::GetMyCollection([&] { calls.push_back("complete"); }, [&] { calls.push_back("failed"); });
    ASSERT_TRUE(Await(operation));
    EXPECT_FALSE(operation->success());
    EXPECT_EQ(calls, (std::vector<std::string>{"failed", "complete"}));
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"a", "b", "c"})) << "what was fetched stays";

    // A caller that waits on the routine itself is not faulted by a failed page.
    auto waited = Quor::AsyncOperationRunner::Run(MyNameCardService::CoGetMyCollection());
    ASSERT_TRUE(Await(waited));
    EXPECT_TRUE(waited->success());
    EXPECT_EQ(MyNameCardService::state().lastRequestDataPage, "p3");
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CardCacheSyncTest, PageThatFailsForGoodIsDroppedAfterBoundedTries) {
    Fail("p3", true);
    for (int i = 0; i < Quor::Services::CardCacheSync::MaxPageFailures; ++i) EXPECT_FALSE(SyncOwn());
    EXPECT_TRUE(MyNameCardService::state().lastRequestDataPage.empty());
    EXPECT_FALSE(MyNameCardService::state().operationIdsData);
    PageRequests();

    // The ids did not change, yet the next sync reloads in full instead of retrying "p3".
    SetPage("p2", json{{"count", 1}, {"list", {Card("C", "c")}}, {"next", nullptr}});
    ASSERT_TRUE(SyncOwn());
    EXPECT_EQ(PageRequests(), (std::vector<std::string>{"", "p2"}));
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CardCacheSyncTest, FailedFirstPageKeepsTheCardsAndForgetsTheIds) {
    ASSERT_TRUE(SyncOwn());
    SetIds("op2");
    Fail("", true);
    EXPECT_FALSE(SyncOwn());
    EXPECT_FALSE(MyNameCardService::state().operationIdsData);
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"a", "b", "c", "d"}));

    Fail("", false);
    SetPage("", json{{"count", 1}, {"list", {Card("B", "b2")}}, {"next", nullptr}});
    PageRequests();
    ASSERT_TRUE(SyncOwn()); // same ids as the failed check, still a full reload
    EXPECT_EQ(PageRequests(), std::vector<std::string>{""});
    EXPECT_EQ(CachedNames(), std::vector<std::string>{"b2"});
}

} // namespace
