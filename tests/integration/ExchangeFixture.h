#pragma once
// The exchange screens against quor-server: the app's user (two own cards, the first the exchange
// card) and a partner account (another install with its own exchange card), the vibration and the
// store review recorded, and the server's request record read from a mark.

#include "AppAgainstServerFixture.h"

#include "api/services/CollectionService.h"
#include "api/services/ExchangeService.h"
#include "api/services/GpsService.h"
#include "app/SettingScene.h"
#include "core/QuorPreferencesTable.h"
#include "engine/device/IStoreReview.h"
#include "engine/device/IVibration.h"
#include "exchange/ExchangeCardData.h"
#include "exchange/ExchangeDragAbleUI.h"
#include "exchange/ExchangeScene.h"

namespace QuorTest {

class ExchangeTest : public AppAgainstServerTest {
protected:
    using Progress = TutorialManager::Progress;
    using Method = ExchangeScene::ExchangeMethodMode;

    void SetUp() override {
        AppAgainstServerTest::SetUp();
        QuorPreferences::tutorialProgress<Progress>().SetValue(Progress::End).Save();
        TutorialManager::EndSelect();
        TutorialManager::ResetInstanceForTesting();
        auto init = AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
        ASSERT_TRUE(Until([&] { return init->isDone(); }));
        vibration = std::make_shared<Engine::Device::VibrationRecorder>();
        Engine::Device::IVibration::Install(vibration);
        review = std::make_shared<Engine::Device::StoreReviewRecorder>();
        Engine::Device::IStoreReview::Install(review);
        ownCards = Seed(userId, 2);
        ChooseExchangeCard(ownCards[0]);
        partner = std::make_unique<Player>(server);
        partnerCard = Seed(partner->userId, 1)[0];
        ASSERT_EQ(partner->Call("POST", "/api/v1/users/me", nlohmann::json{{"exchange_card_id", partnerCard}}).status,
                  200);
    }
    void TearDown() override {
        Engine::Device::IVibration::Install(nullptr);
        Engine::Device::IStoreReview::Install(nullptr);
        AppAgainstServerTest::TearDown();
    }
    std::vector<std::string> Seed(std::int64_t user, int own) {
        auto answer = server.Admin("/admin/seed-cards", {{"user_id", user}, {"own", own}, {"received", 0}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.json()["own"].get<std::vector<std::string>>();
    }
    void ChooseExchangeCard(const std::string& id) {
        auto choose = std::make_shared<Model::Data::UserRegisterInfoData>();
        choose->exchangeCardId = id;
        std::optional<bool> done;
        UserDataManager::UpdateUserInfo(choose, [&](bool ok) { done = ok; });
        ASSERT_TRUE(Until([&] { return done.has_value(); }));
        done.reset();
        UserDataManager::GetExchangeCard([&](bool ok) { done = ok; });
        ASSERT_TRUE(Until([&] { return done.has_value(); }));
        ASSERT_TRUE(UserDataManager::exchangeCard());
    }
    bool Settled(const std::string& page) {
        // The own card's image is fetched before the page shows: a loaded machine takes a while.
        if (Until([&] { return PageShown() == page && !scenes().isChangingScene() && !ShieldManager::isLoading(); },
                  60))
            return true;
        auto* popup = scenes().currentPopup();
        ADD_FAILURE() << "waiting for " << page << ": " << PageShown()
                      << (scenes().isChangingScene() ? ", changing" : "")
                      << (ShieldManager::isLoading() ? ", loading" : "") << ", popup "
                      << (popup ? popup->node().name() : std::string("none")) << ", transfers "
                      << Net::Http::CurlMulti::Instance().runningCount();
        return false;
    }
    // The partner selected as the QR page or the hub selects it, and the page opened with the answer.
    ExchangeScene* OpenExchange(Method method = Method::QRCode) {
        // A partner found by GPS is a neighbour: both stand in the same place.
        if (method != Method::QRCode) {
            const nlohmann::json here{{"latitude", 35.6812}, {"longitude", 139.7671}, {"accuracy", 10}};
            EXPECT_EQ(partner->Call("PUT", "/api/v1/gps/me", here).status, 200);
            auto own = std::make_shared<Model::Data::GpsInfoData>();
            own->latitude = 35.6812;
            own->longitude = 139.7671;
            own->accuracy = 10;
            EXPECT_TRUE(Wait(Service<Services::GpsService>()->PutGpsMe(own))->success());
        }
        auto select = std::make_shared<Model::Data::ExchangeSelectRequestData>();
        select->selectUserId = partner->userId;
        select->exchangeType = method == Method::QRCode
                                   ? Model::Data::ExchangeSelectRequestData::ExchangeTypeEnum::QRCode
                                   : Model::Data::ExchangeSelectRequestData::ExchangeTypeEnum::GPS;
        auto answer = Wait(Service<Services::ExchangeService>()->PostExchangeSelect(select));
        EXPECT_TRUE(answer->success());
        if (!answer->success()) return nullptr;
        const auto& chosen = *answer->result();
        auto param = std::make_shared<ExchangeScene::SceneParam>();
        param->targetUserId = chosen.selectUserId;
        param->targetIconId = chosen.selectIconId;
        param->targetProducerName = chosen.selectProducerName.value_or("");
        param->targetCardId = chosen.exchangeCardId.value_or("");
        if (method != Method::Online)
            param->targetUrlCards = {chosen.sideAThumbnailUrl.value_or(""), chosen.sideACardUrl.value_or(""),
                                     chosen.sideBThumbnailUrl.value_or(""), chosen.sideBCardUrl.value_or("")};
        param->myCardData = ExchangeCardData(UserDataManager::exchangeCard());
        param->exchangeMethod = method;
        Mark();
        scenes().ChangeScene<ExchangeScene>(param);
        if (!Settled("ExchangeScene")) return nullptr;
        Settle(30);
        return dynamic_cast<ExchangeScene*>(scenes().currentScene());
    }
    Engine::Vector2 CenterOf(const Engine::Component* c) { return harness.ScreenCenterOf(c->node()); }
    // A swipe of the own card up to the middle of the send area.
    void Swipe(ExchangeScene& page) {
        harness.Drag(CenterOf(page._myCardDragAble.get()), harness.ScreenCenterOf(*page._myCardHitArea), 12);
    }
    void ClosePopups() {
        while (auto* popup = scenes().currentPopup()) {
            popup->Close();
            if (!Until([&] { return scenes().currentPopup() != popup; })) return;
            Settle(20);
        }
    }
    void Mark() { _from = server.Calls().size(); }
    std::vector<TestServer::Call> CallsSince(const std::string& prefix) {
        std::vector<TestServer::Call> out;
        const auto calls = server.Calls();
        for (std::size_t i = _from; i < calls.size(); ++i)
            if ((calls[i].method + " " + calls[i].target).rfind(prefix, 0) == 0) out.push_back(calls[i]);
        return out;
    }
    std::vector<std::string> Sequence() {
        std::vector<std::string> out;
        const auto calls = server.Calls();
        for (std::size_t i = _from; i < calls.size(); ++i)
            if (calls[i].target.rfind("/api/v1/exchange/", 0) == 0 || calls[i].target.rfind("/api/v1/online", 0) == 0)
                out.push_back(calls[i].method + " " + calls[i].target);
        return out;
    }
    void PartnerSends() {
        ASSERT_EQ(partner
                      ->Call("POST", "/api/v1/exchange/select",
                             nlohmann::json{{"select_user_id", userId}, {"exchange_type", "QRCode"}})
                      .status,
                  200);
        ASSERT_EQ(partner
                      ->Call("POST", "/api/v1/exchange/send",
                             nlohmann::json{{"select_user_id", userId},
                                            {"exchange_card_id", partnerCard},
                                            {"front_side", "side_a"}})
                      .status,
                  200);
    }

    std::shared_ptr<Engine::Device::VibrationRecorder> vibration;
    std::shared_ptr<Engine::Device::StoreReviewRecorder> review;
    std::vector<std::string> ownCards;
    std::unique_ptr<Player> partner;
    std::string partnerCard;
    std::size_t _from = 0;
};

} // namespace QuorTest
