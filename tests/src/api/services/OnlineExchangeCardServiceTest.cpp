#include "CardCacheTestSupport.h"

#include <filesystem>

#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "src/card/records/RecordTestSupport.h"

using namespace QuorTest;
using Quor::NameCardManager;
using Quor::Services::OnlineExchangeCardService;
using SavePathType = Quor::NameCardManager::SavePathType;
using nlohmann::json;

namespace {

class OnlineExchangeCardServiceTest : public CardCacheFixture {
protected:
    void SetUp() override {
        CardCacheFixture::SetUp();
        Quor::Services::CardCacheHooks::hooks().deleteCard = &NameCardManager::Delete;
        aliceCard = alice.RegisterCard("alice");
        SetExchangeCard(alice, aliceCard);
        bobCard = bob.RegisterCard("bob");
        SetExchangeCard(bob, bobCard);
    }

    // `applicant` asks `owner` for `ownerCard`, offering `applicantCard`.
    static void Apply(Player& applicant, const std::string& applicantCard, Player& owner,
                      const std::string& ownerCard) {
        auto sent = applicant.Call("POST", "/api/v1/online-exchange/send",
                                   json{{"select_user_id", owner.userId},
                                        {"select_card_id", ownerCard},
                                        {"exchange_card_id", applicantCard},
                                        {"front_side", "side_a"},
                                        {"message", "please"}},
                                   NewOperationId());
        ASSERT_EQ(sent.status, 200) << sent.body;
    }
    // The request's card images as the card store keeps them.
    static std::vector<std::string> WriteTempFiles(const std::string& cardId) {
        using Quor::Core::tools::DataHandler;
        std::vector<std::string> paths;
        Quor::Model::Data::NameCardBinaryData record;
        record.binary = PatternPng(8, 5);
        record.size = static_cast<std::int64_t>(record.binary.size());
        for (bool thumbnail : {false, true}) {
            const auto folder = NameCardManager::GetFolderPath(SavePathType::TempCard, thumbnail);
            const auto name = NameCardManager::GetFileName(cardId, true);
            EXPECT_TRUE(DataHandler::SaveCacheData(record, name, folder));
            paths.push_back(DataHandler::JoinPath(DataHandler::CACHE_DATA_PATH(), folder, name).string());
        }
        return paths;
    }
    static bool AnyExists(const std::vector<std::string>& paths) {
        for (const auto& path : paths)
            if (std::filesystem::exists(path)) return true;
        return false;
    }
    bool SyncRequests() {
        return Sync([] { return OnlineExchangeCardService::GetMyCollection({}); });
    }

    std::string aliceCard;
    std::string bobCard;
};

TEST_F(OnlineExchangeCardServiceTest, RequestIsCheckedAcceptedAndCompleted) {
    Apply(bob, bobCard, alice, aliceCard);
    ASSERT_TRUE(SyncRequests());
    auto request = OnlineExchangeCardService::cardInfoDataDict().Find(bobCard);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->userId, bob.userId);
    const auto written = WriteTempFiles(bobCard);

    std::optional<bool> checked;
    OnlineExchangeCardService::AcceptCheck(bob.userId, bobCard, [&](bool ok) { checked = ok; });
    ASSERT_TRUE(AwaitUntil([&] { return checked.has_value(); }));
    EXPECT_TRUE(*checked);

    bool accepted = false;
    std::shared_ptr<Quor::Model::Data::OnlineExchangeInfoData> answer;
    OnlineExchangeCardService::Accept(bob.userId, *request->exchangeId, bobCard, "sure", [&](auto info) {
        answer = info;
        accepted = true;
    });
    ASSERT_TRUE(AwaitUntil([&] { return accepted; }));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->cardId.value_or(""), bobCard);
    EXPECT_FALSE(OnlineExchangeCardService::cardInfoDataDict().contains(bobCard));
    EXPECT_FALSE(AnyExists(written));

    std::optional<bool> completed;
    OnlineExchangeCardService::Complete(*request->exchangeId, "memo", [&](bool ok) { completed = ok; });
    ASSERT_TRUE(AwaitUntil([&] { return completed.has_value(); }));
    EXPECT_TRUE(*completed);
    EXPECT_TRUE(OnlineExchangeCardService::newCollectionList().empty()); // the answer is not kept
    EXPECT_EQ(alice.Call("GET", "/api/v1/collections/" + bobCard).json()["memo"], "memo");
    Settle();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(hidden(), 3);

    // The list no longer holds the request after the next sync either.
    ASSERT_TRUE(SyncRequests());
    EXPECT_TRUE(OnlineExchangeCardService::cardInfoDataDict().empty());
}

TEST_F(OnlineExchangeCardServiceTest, ArrivalsAreCompletedAllAtOnce) {
    Apply(alice, aliceCard, bob, bobCard);
    auto mylist = bob.Call("GET", "/api/v1/online-exchange/mylist").json();
    const std::string exchangeId = mylist["list"][0]["exchange_id"];
    ASSERT_EQ(bob.Call("POST", "/api/v1/online-exchange/accept",
                       json{{"user_id", alice.userId}, {"exchange_id", exchangeId}, {"message", "ok"}},
                       NewOperationId())
                  .status,
              200);
    ASSERT_EQ(bob.Call("POST", "/api/v1/online-exchange/complete",
                       json{{"exchange_id", exchangeId}, {"memo", "m"}, {"front_side", "side_a"}}, NewOperationId())
                  .status,
              200);

    std::optional<bool> fetched;
    OnlineExchangeCardService::GetArrivals([&](bool ok) { fetched = ok; });
    ASSERT_TRUE(AwaitUntil([&] { return fetched.has_value(); }));
    ASSERT_TRUE(*fetched);
    EXPECT_EQ(Ids(OnlineExchangeCardService::arrivalsInfoDataDict()), std::vector<std::string>{bobCard});
    EXPECT_NE(OnlineExchangeCardService::arrivalsNumber(), 0);

    std::optional<bool> completed;
    OnlineExchangeCardService::Complete([&](bool ok) { completed = ok; });
    ASSERT_TRUE(AwaitUntil([&] { return completed.has_value(); }));
    ASSERT_TRUE(*completed);
    ASSERT_EQ(OnlineExchangeCardService::newCollectionList().size(), 1u);
    EXPECT_EQ(OnlineExchangeCardService::newCollectionList()[0]->id.value_or(""), bobCard);

    // Nothing waits any more: an empty answer empties the arrivals and keeps its number.
    fetched.reset();
    OnlineExchangeCardService::GetArrivals([&](bool ok) { fetched = ok; });
    ASSERT_TRUE(AwaitUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(OnlineExchangeCardService::arrivalsInfoDataDict().empty());
}

TEST_F(OnlineExchangeCardServiceTest, TrashboxDiscardsEveryNamedRequestAndItsFiles) {
    Player carol(server);
    const std::string carolCard = carol.RegisterCard("carol");
    SetExchangeCard(carol, carolCard);
    Apply(bob, bobCard, alice, aliceCard);
    Apply(carol, carolCard, alice, aliceCard);
    ASSERT_TRUE(SyncRequests());
    ASSERT_EQ(Ids(OnlineExchangeCardService::cardInfoDataDict()), (std::vector<std::string>{bobCard, carolCard}));
    auto bobFiles = WriteTempFiles(bobCard);
    auto carolFiles = WriteTempFiles(carolCard);

    std::vector<Quor::Services::DeleteData> discard;
    for (const auto& [id, request] : OnlineExchangeCardService::cardInfoDataDict())
        discard.push_back({request->userId, request->exchangeId.value_or(""), id});
    bool done = false;
    OnlineExchangeCardService::Trashbox(discard, [&] {
        done = true;
        EXPECT_TRUE(OnlineExchangeCardService::cardInfoDataDict().empty());
        EXPECT_FALSE(AnyExists(bobFiles) || AnyExists(carolFiles));
    });
    ASSERT_TRUE(AwaitUntil([&] { return done; }));
    EXPECT_EQ(alice.Call("GET", "/api/v1/online-exchange/mylist").json()["count"], 0);
}

TEST_F(OnlineExchangeCardServiceTest, RefusedAcceptPassesNullAndKeepsTheRequest) {
    Apply(bob, bobCard, alice, aliceCard);
    ASSERT_TRUE(SyncRequests());
    const auto written = WriteTempFiles(bobCard);
    bool called = false;
    std::shared_ptr<Quor::Model::Data::OnlineExchangeInfoData> answer =
        std::make_shared<Quor::Model::Data::OnlineExchangeInfoData>();
    OnlineExchangeCardService::Accept(bob.userId, NewOperationId(), bobCard, "sure", [&](auto info) {
        answer = info;
        called = true;
    });
    ASSERT_TRUE(AwaitUntil([&] { return called; }));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(OnlineExchangeCardService::cardInfoDataDict().contains(bobCard));
    EXPECT_TRUE(std::filesystem::exists(written[0]) && std::filesystem::exists(written[1]));
    Settle();
    EXPECT_EQ(hidden(), 1);
}

TEST_F(OnlineExchangeCardServiceTest, TutorialSyncsAlwaysReloadAndLeaveTheIdsAlone) {
    Apply(bob, bobCard, alice, aliceCard);
    Quor::Services::CardCacheHooks::hooks().isOnlineExchangeTutorial = [] { return true; };
    ASSERT_TRUE(SyncRequests());
    auto first = OnlineExchangeCardService::cardInfoDataDict().Find(bobCard);
    ASSERT_TRUE(first);
    EXPECT_FALSE(OnlineExchangeCardService::state().operationIdsData);
    ASSERT_TRUE(SyncRequests());
    ASSERT_TRUE(OnlineExchangeCardService::cardInfoDataDict().Find(bobCard));
    EXPECT_NE(OnlineExchangeCardService::cardInfoDataDict().Find(bobCard).get(), first.get());

    // Outside the tutorial the ids are kept and an unchanged check reads no page.
    Quor::Services::CardCacheHooks::hooks().isOnlineExchangeTutorial = [] { return false; };
    ASSERT_TRUE(SyncRequests());
    EXPECT_TRUE(OnlineExchangeCardService::state().operationIdsData);
    first = OnlineExchangeCardService::cardInfoDataDict().Find(bobCard);
    ASSERT_TRUE(SyncRequests());
    EXPECT_EQ(OnlineExchangeCardService::cardInfoDataDict().Find(bobCard).get(), first.get());
}

} // namespace
