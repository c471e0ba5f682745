/*
 * Runs the user data store against an in-process server with one registered player and checks what
 * it keeps after each success or failure. Most calls go through Report, which runs frames until
 * the callback arrives and also checks that it comes exactly once. The user record names the
 * chosen exchange card, while that card's own record is fetched separately, so tests choose a
 * card, see the cached record go stale and then fetch it. Maintenance mode on the server's router
 * is the switch that makes requests fail.
 */
#include <gtest/gtest.h>

#include "core/ProcessState.h"
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

#include "ServerTestClient.h"
#include "api/records/RecordHooks.h"
#include "api/services/MyNameCardService.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "content/UserDataManager.h"
#include "root/CardCacheLinker.h"
#include "src/card/records/RecordTestSupport.h"

using namespace QuorTest;
using nlohmann::json;
using Quor::Model::Data::UserDataManager;
using Quor::Services::MyNameCardService;

namespace {

class UserDataManagerTest : public ServerContentFixture {
protected:
    UserDataManagerTest() {
        // The link the composition root makes from the own-card record to this store.
        Quor::Model::Data::RecordHooks::hooks().isExchangeCard = [](const Quor::Model::Data::MycardInfoData& card) {
            return UserDataManager::IsExchangeCard(card);
        };
    }
    // A failed assertion leaves a test before its own line that ends maintenance, so it is
    // switched off here as well. The server belongs to the base class and still exists at this
    // point.
    ~UserDataManagerTest() override { server.server().router().SetMaintenance(false, ""); }

    // Runs a store call to its callback and returns what it reported.
    bool Report(const std::function<void(UserDataManager::Callback)>& call) {
        std::optional<bool> reported;
        int calls = 0;
        call([&](bool ok) {
            reported = ok;
            ++calls;
        });
        EXPECT_TRUE(RunUntil([&] { return reported.has_value(); }));
        // A second, mistaken callback would come later, so a few more frames run while the locals
        // it writes to still exist.
        Frames(3);
        EXPECT_EQ(calls, 1);
        return reported.value_or(false);
    }
    // Sends an update with only the card id set, through the same store call the tests examine. It
    // changes which card is chosen and does not fetch that card's record.
    bool ChooseExchangeCard(const std::string& cardId) {
        auto update = std::make_shared<Quor::Model::Data::UserRegisterInfoData>();
        update->exchangeCardId = cardId;
        return Report([&](auto done) { UserDataManager::UpdateUserInfo(update, done); });
    }
    // Registers a one-sided card of the player and uploads its side A images (real PNGs).
    std::string RegisterUploadedCard() {
        const auto png = PatternPng(64, 40);
        // Built from iterators, so zero bytes inside the PNG do not cut the text short.
        const std::string body(png.begin(), png.end());
        return player.RegisterUploadedCard("shown", {.thumbnailA = body, .cardA = body});
    }
};

TEST_F(UserDataManagerTest, UserRecordLoadsTagsPushAndFollowsTheExchangeCard) {
    std::string tagged;
    // Keeps the id passed to the notification hook, which is expected as the decimal text of the
    // numeric user id.
    UserDataManager::hooks().setNotificationUserId = [&](const std::string& id) { tagged = id; };
    ASSERT_TRUE(Report([](auto done) { UserDataManager::GetUserInfo(done); }));
    ASSERT_TRUE(UserDataManager::userInfo());
    EXPECT_EQ(UserDataManager::userInfo()->id, player.userId);
    EXPECT_EQ(tagged, std::to_string(player.userId));

    // No exchange card chosen: nothing to fetch, and no card carries the mark.
    EXPECT_FALSE(Report([](auto done) { UserDataManager::GetExchangeCard(done); }));
    // A record with a fresh id that is never chosen. Its mark is worked out through the hook set
    // in the constructor, so it has to stay false both before and after a card is chosen.
    Quor::Model::Data::MycardInfoData other;
    other.id = NewOperationId();
    EXPECT_FALSE(other.usageExchange());

    const std::string chosen = player.RegisterCard("chosen");
    ASSERT_TRUE(ChooseExchangeCard(chosen));
    EXPECT_EQ(UserDataManager::exchangeCardId(), chosen);
    EXPECT_TRUE(UserDataManager::needUpdateExchangeCard());
    ASSERT_TRUE(Report([](auto done) { UserDataManager::GetExchangeCard(done); }));
    // Fetching the record makes it match the chosen id again, which clears the stale state.
    EXPECT_FALSE(UserDataManager::needUpdateExchangeCard());
    EXPECT_TRUE(UserDataManager::exchangeCard()->usageExchange());
    EXPECT_FALSE(other.usageExchange());

    // Switching cards makes the cached record stale until it is fetched again.
    ASSERT_TRUE(ChooseExchangeCard(player.RegisterCard("next")));
    EXPECT_TRUE(UserDataManager::needUpdateExchangeCard());
    // The old record is still cached, but its id is no longer the chosen one, so it loses the mark
    // without any request for the card.
    EXPECT_FALSE(UserDataManager::exchangeCard()->usageExchange());
}

TEST_F(UserDataManagerTest, ProfileSaveReportsTheReloadAndAFailureKeepsTheList) {
    ASSERT_TRUE(Report([](auto done) { UserDataManager::GetProfileList(done); }));
    const auto before = UserDataManager::profileList();
    ASSERT_TRUE(before);

    auto profile = std::make_shared<Quor::Model::Data::ProfileInfoData>();
    profile->producerName = "Saved P";
    profile->officeName = "Office";
    ASSERT_TRUE(Report([&](auto done) { UserDataManager::UpdateProfile(2, profile, done); }));
    // Read again after the save: the report comes once the list has been reloaded, so the new name
    // must already be in it.
    auto list = UserDataManager::profileList();
    ASSERT_TRUE(list && list->list);
    bool found = false;
    for (const auto& entry : *list->list)
        if (entry->number == 2)
            found = entry->profile && entry->profile->producerName == std::optional<std::string>("Saved P");
    EXPECT_TRUE(found);

    EXPECT_FALSE(Report([&](auto done) { UserDataManager::UpdateProfile(9, profile, done); })); // no such slot
    // Compares the object, not its content: a failed save must neither replace nor clear the list
    // already held.
    EXPECT_EQ(UserDataManager::profileList().get(), list.get());
}

TEST_F(UserDataManagerTest, RewardIdsAreCachedOnlyAfterSuccess) {
    auto& store = UserDataManager::Instance();
    std::optional<std::vector<std::int32_t>> ids;
    server.server().router().SetMaintenance(true, "down");
    store.RequestMissionRewardIds([&](const auto& list) { ids = list; });
    ASSERT_TRUE(RunUntil([&] { return ids.has_value(); }));
    // A failed request still calls back, with an empty list, so the caller cannot tell it from a
    // player without rewards.
    EXPECT_TRUE(ids->empty());
    server.server().router().SetMaintenance(false, "");

    ids.reset();
    store.RequestMissionRewardIds([&](const auto& list) { ids = list; });
    EXPECT_FALSE(ids.has_value()); // the failure was not cached: the server is asked
    ASSERT_TRUE(RunUntil([&] { return ids.has_value(); }));

    ids.reset();
    store.RequestMissionRewardIds([&](const auto& list) { ids = list; });
    // No frame runs between the call and this check, so a value here can only have come from
    // inside the call. The same check made the other way round shows that a request is still under
    // way.
    EXPECT_TRUE(ids.has_value()); // answered from the cache, before returning

    // Drops the cached ids, so the next request goes to the server again.
    store.SetMissionRewardHasUpdated();
    ids.reset();
    store.RequestMissionRewardIds([&](const auto& list) { ids = list; });
    EXPECT_FALSE(ids.has_value());
    ASSERT_TRUE(RunUntil([&] { return ids.has_value(); }));
}

// The report says the download has called back; only the files tell whether it stored anything.
TEST_F(UserDataManagerTest, ExchangeCardDownloadReportsItsEndAndStoresOnlyWhatWasUploaded) {
    Quor::CardCacheLinker::Link();
    ASSERT_TRUE(Report([](auto done) { UserDataManager::GetUserInfo(done); }));
    EXPECT_FALSE(Report([](auto done) { MyNameCardService::DownloadUseExchangeCardIfNeed(done); })) << "none chosen";

    const std::string uploaded = RegisterUploadedCard();
    // The server knows this card but holds no images for it.
    const std::string missing = player.RegisterCard("never uploaded");
    struct Case {
        const char* name;
        std::string cardId;
        bool delivered;
    };
    // Both cases report true and differ only in the files. The folder is checked with and without
    // the thumbnail flag, so a download that stored just one of the two images would fail the
    // first case.
    for (const auto& c : {Case{"uploaded", uploaded, true}, Case{"not uploaded", missing, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ChooseExchangeCard(c.cardId));
        EXPECT_TRUE(Report([](auto done) { MyNameCardService::DownloadUseExchangeCardIfNeed(done); }));
        // The download fetches the card's record on its way, so the stale state is gone even when
        // no image was stored.
        EXPECT_FALSE(UserDataManager::needUpdateExchangeCard());
        for (bool thumbnail : {false, true})
            EXPECT_EQ(Quor::Core::tools::DataHandler::HasFile(
                          Quor::NameCardManager::GetFileName(c.cardId, true),
                          Quor::NameCardManager::GetFolderPath(Quor::NameCardManager::SavePathType::MyCard, thumbnail),
                          false),
                      c.delivered);
    }
    // A record that cannot be fetched: nothing was downloaded.
    ASSERT_TRUE(ChooseExchangeCard(uploaded));
    // Must hold for the next check to mean anything: the images of this card are already on disk,
    // and with a current record the call would deliver them without asking the server.
    ASSERT_TRUE(UserDataManager::needUpdateExchangeCard());
    server.server().router().SetMaintenance(true, "");
    EXPECT_FALSE(Report([](auto done) { MyNameCardService::DownloadUseExchangeCardIfNeed(done); }));
    server.server().router().SetMaintenance(false, "");

    // Stored as card records holding the uploaded PNG.
    auto record = Quor::Core::tools::DataHandler::loadData<Quor::Model::Data::NameCardBinaryData>(
        Quor::NameCardManager::GetFileName(uploaded, true),
        Quor::NameCardManager::GetFolderPath(Quor::NameCardManager::SavePathType::MyCard, false));
    ASSERT_TRUE(record);
    // The file is a serialized record around the image, so it is loaded as one and its content
    // compared with the same generated pattern.
    EXPECT_EQ(record->binary, PatternPng(64, 40));

    // Stored images and a current record: delivered at once.
    ASSERT_TRUE(ChooseExchangeCard(uploaded));
    ASSERT_TRUE(Report([](auto done) { UserDataManager::GetExchangeCard(done); }));
    // Read directly after the call with no frames in between, so the callback has to run before
    // the call returns.
    bool delivered = false;
    MyNameCardService::DownloadUseExchangeCardIfNeed([&](bool ok) { delivered = ok; });
    EXPECT_TRUE(delivered);
}

} // namespace
