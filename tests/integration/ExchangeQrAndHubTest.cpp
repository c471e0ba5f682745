// The QR exchange page, the nearby hub and the card QR reader against quor-server: the camera
// sees QR codes made by the app's own encoder, the location service plays a scripted fix, and
// what reached the server is read back from its request record.

#include "ExchangeFixture.h"

#include "api/services/MyNameCardService.h"
#include "core/QrCodeHelper.h"
#include "engine/device/FakeCameraService.h"
#include "engine/device/ILocationService.h"
#include "engine/render/Image.h"
#include "exchange/DeviceCameraManager.h"
#include "exchange/DeviceLocationManager.h"
#include "exchange/ExchangeHomeScene.h"
#include "exchange/ExchangeQRCodeScene.h"
#include "exchange/ExchangeRecheckScene.h"
#include "exchange/GroupItem.h"
#include "exchange/QRReaderScene.h"
#include "ui/CommonButton.h"
#include "ui/TextInputObject.h"

namespace {

using namespace QuorTest;
using Engine::Device::FakeCameraService;
using Engine::Device::FakeLocationService;
using Engine::Device::ILocationService;
using Engine::Device::LocationServiceStatus;

class ExchangeQrTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        camera = std::make_shared<FakeCameraService>();
        Engine::Device::ICameraService::Install(camera);
    }
    void TearDown() override {
        Engine::Device::ICameraService::Install(nullptr);
        ILocationService::Install(nullptr);
        ExchangeTest::TearDown();
    }
    // What the camera sees: the code of the text on a white page.
    void Show(const std::string& text) {
        constexpr int Side = 600;
        const auto pixels = Core::QrCodeHelper::Write(text, Side, Side);
        Engine::Render::Image picture(Side, Side);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                const auto& c = pixels[static_cast<std::size_t>((Side - 1 - y) * Side + x)];
                picture.SetPixel(x, y, {c.r, c.g, c.b, 255});
            }
        camera->SetPicture(std::move(picture));
    }
    template <class Page>
    Page* OpenPage(SceneBase::SceneParamPtr param = nullptr) {
        scenes().ChangeScene<Page>(std::move(param));
        if (!Settled(std::string(Page::ClassName))) return nullptr;
        return dynamic_cast<Page*>(scenes().currentScene());
    }
    MessagePopup* DialogTitled(const std::string& title, int seconds = 20) {
        MessagePopup* shown = nullptr;
        Until(
            [&] {
                shown = Shown<MessagePopup>();
                return shown && shown->titleText() == title;
            },
            seconds);
        return shown && shown->titleText() == title ? shown : nullptr;
    }
    ExchangeQRCodeScene* OpenQr() {
        auto param = std::make_shared<ExchangeQRCodeScene::SceneParam>();
        param->myUserId = userId;
        param->myCardData = ExchangeCardData(UserDataManager::exchangeCard());
        return OpenPage<ExchangeQRCodeScene>(param);
    }

    std::shared_ptr<FakeCameraService> camera;
};

TEST_F(ExchangeQrTest, ExchangeCodesOtherThanAPlainUserIdAreRefusedWithoutARequest) {
    EXPECT_EQ(ExchangeQRCodeScene::ParseUserId("12345"), 12345);
    EXPECT_EQ(ExchangeQRCodeScene::ParseUserId("0"), 0);
    EXPECT_EQ(ExchangeQRCodeScene::ParseUserId("9223372036854775807"), INT64_MAX);
    for (const char* text : {"-5", "abc", "9223372036854775808", "+5", " 5", "05", "１２", "٣", ""})
        EXPECT_FALSE(ExchangeQRCodeScene::ParseUserId(text)) << text;

    Show("+5");
    auto* page = OpenQr();
    ASSERT_NE(page, nullptr);
    Mark();
    // Each refused code shows the dialog; the next is read once it is closed.
    for (const char* next : {"abc", "05", "01HZX3Q5J8M6T2W9Y4V7N1K0AB", "9223372036854775808"}) {
        auto* dialog = DialogTitled("交換相手未発見");
        ASSERT_NE(dialog, nullptr) << next;
        EXPECT_EQ(dialog->messageText(), "交換相手が見つかりませんでした。");
        Show(next);
        dialog->Close();
        Until([&] { return scenes().currentPopup() != dialog; });
    }
    ASSERT_NE(DialogTitled("交換相手未発見"), nullptr);
    EXPECT_TRUE(CallsSince("POST /api/v1/exchange/select").empty());
}

TEST_F(ExchangeQrTest, AReadIdSelectsThePartnerAndOpensTheExchange) {
    Show(std::to_string(partner->userId));
    auto* page = OpenQr();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Settled("ExchangeScene"));
    const auto selects = CallsSince("POST /api/v1/exchange/select");
    ASSERT_GE(selects.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(selects[0].body),
              (nlohmann::json{{"select_user_id", partner->userId}, {"exchange_type", "QRCode"}}));
    auto* exchange = dynamic_cast<ExchangeScene*>(scenes().currentScene());
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->param()->targetUserId, partner->userId);
    EXPECT_EQ(exchange->param()->exchangeMethod, ExchangeScene::ExchangeMethodMode::QRCode);
}

TEST_F(ExchangeQrTest, TheStartButtonTakesThePartnerWhoReadThisPhone) {
    auto* page = OpenQr();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(partner
                  ->Call("POST", "/api/v1/exchange/select",
                         nlohmann::json{{"select_user_id", userId}, {"exchange_type", "QRCode"}})
                  .status,
              200);
    Mark();
    ASSERT_TRUE(Tap(page->_exchangeStartButton.get()));
    ASSERT_TRUE(Settled("ExchangeScene"));
    const auto autoSelect = CallsSince("POST /api/v1/exchange/auto-select");
    ASSERT_EQ(autoSelect.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(autoSelect[0].body), (nlohmann::json{{"exchange_type", "QRCode"}}));
    auto* exchange = dynamic_cast<ExchangeScene*>(scenes().currentScene());
    ASSERT_NE(exchange, nullptr);
    const auto& urls = exchange->param()->targetUrlCards;
    ASSERT_EQ(urls.size(), 4u);
    const char* parts[] = {"side_a/thumbnail", "side_a/card", "side_b/thumbnail", "side_b/card"};
    for (int i = 0; i < 4; ++i) {
        if (!urls[i].empty()) {
            EXPECT_NE(urls[i].find(parts[i]), std::string::npos) << urls[i];
        }
    }
    EXPECT_NE(urls[0].find(partnerCard), std::string::npos);
    // Leaving the QR page stopped the camera.
    EXPECT_FALSE(DeviceCameraManager::Instance().cameraTexture()->isPlaying());
}

TEST_F(ExchangeQrTest, TheReaderLooksUpCardCodesInCanonicalFormOnly) {
    EXPECT_EQ(QRReaderScene::CardIdOf("01hzx3q5j8m6t2w9y4v7n1k0ab"), "01HZX3Q5J8M6T2W9Y4V7N1K0AB");
    EXPECT_FALSE(QRReaderScene::CardIdOf("81HZX3Q5J8M6T2W9Y4V7N1K0AB"));
    EXPECT_FALSE(QRReaderScene::CardIdOf("000000"));
    EXPECT_FALSE(QRReaderScene::CardIdOf("12345"));

    // The own card: one dialog, then the same code is passed over.
    std::optional<bool> synced;
    Services::MyNameCardService::GetMyCollection([&] { synced = true; });
    ASSERT_TRUE(Until([&] { return synced.has_value(); }));
    Show(ownCards[0]);
    auto* reader = OpenPage<QRReaderScene>();
    ASSERT_NE(reader, nullptr);
    Mark();
    auto* dialog = DialogTitled("交換相手未発見");
    ASSERT_NE(dialog, nullptr);
    dialog->Close();
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
    harness.RunFor(1.0);
    EXPECT_EQ(Shown<MessagePopup>(), nullptr);
    EXPECT_TRUE(CallsSince("GET /api/v1/cards/").empty());

    // The placeholder is ignored; another producer's card is looked up upper-case.
    Show("000000");
    harness.RunFor(0.5);
    EXPECT_TRUE(CallsSince("GET /api/v1/cards/").empty());
    // (A lower-case id needs the byte mode, which no version-3-H code holds: printed codes are
    // upper-case; the lower-case reading is the table above.)
    Show(partnerCard);
    ASSERT_TRUE(Settled("ExchangeRecheckScene"));
    const auto lookups = CallsSince("GET /api/v1/cards/");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].target, "/api/v1/cards/" + partnerCard);
    auto* recheck = dynamic_cast<ExchangeRecheckScene*>(scenes().currentScene());
    ASSERT_NE(recheck, nullptr);
    EXPECT_TRUE(recheck->param()->fromQrReaderScene);
    EXPECT_EQ(recheck->_commentText->text(), ExchangeRecheckScene::DefaultMemo(true, recheck->param()->targetCardData));
    // OK stores it and comes back to a fresh reader.
    Mark();
    ASSERT_TRUE(Tap(recheck->_okButton.get()));
    ASSERT_TRUE(Settled("QRReaderScene"));
    const auto put = CallsSince("PUT /api/v1/collections/" + partnerCard);
    ASSERT_EQ(put.size(), 1u);
    auto held = Wait(Service<Services::CollectionService>()->GetCollectionsCardId(partnerCard));
    ASSERT_TRUE(held->success());
    EXPECT_EQ(held->result()->exchangeUserId, partner->userId);
}

class HubTest : public ExchangeQrTest {
protected:
    ExchangeHomeScene* OpenHub() {
        Mark();
        return OpenPage<ExchangeHomeScene>();
    }
    void PartnerNearby(int group) {
        ASSERT_EQ(partner
                      ->Call("PUT", "/api/v1/gps/me",
                             nlohmann::json{{"latitude", 35.6817}, {"longitude", 139.7671}, {"accuracy", 5}})
                      .status,
                  200);
        ASSERT_EQ(partner->Call("GET", "/api/v1/gps/neighbors?group=" + std::to_string(group) + "&count=0").status,
                  200);
    }
    // The hub opened from the settings with the partner nearby on the first tab, its list loaded;
    // null when it did not load.
    ExchangeHomeScene* OpenHubFromTheSettings(std::shared_ptr<FakeLocationService> location) {
        ILocationService::Install(std::move(location));
        PartnerNearby(1);
        if (HasFatalFailure()) return nullptr;
        scenes().ChangeScene<SettingScene>();
        if (!Settled("SettingScene")) return nullptr;
        auto* hub = OpenHub();
        if (!hub || !Until([&] { return hub->elementList().Count() == 1 && !hub->isLoading(); })) return nullptr;
        return hub;
    }
};

TEST_F(HubTest, PublishesListsTheTabsNeighboursAndWithdrawsOnBack) {
    auto location = FakeLocationService::At({35.6812, 139.7671, 8});
    auto* hub = OpenHubFromTheSettings(location);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->elementList()[0]->data->userId, partner->userId);
    EXPECT_EQ(location->calls(), (std::vector<std::string>{"start 0.1 0.1", "stop"}));
    EXPECT_EQ(CallsSince("PUT /api/v1/gps/me").size(), 1u);
    EXPECT_EQ(CallsSince("GET /api/v1/gps/neighbors?group=1&count=0").size(), 1u);
    const auto tabs = hub->groupItems();
    ASSERT_EQ(tabs.size(), 6u);
    EXPECT_TRUE(tabs[0]->isSelected());
    // Another tab: nobody there.
    tabs[2]->_button->Invoke();
    ASSERT_TRUE(Until([&] { return hub->elementList().Count() == 0; }));
    EXPECT_EQ(CallsSince("GET /api/v1/gps/neighbors?group=3&count=0").size(), 1u);
    EXPECT_TRUE(tabs[2]->isSelected());
    EXPECT_FALSE(tabs[0]->isSelected());

    Mark();
    hub->BackScene();
    ASSERT_TRUE(Settled("SettingScene"));
    EXPECT_EQ(CallsSince("DELETE /api/v1/gps/me").size(), 1u);
    EXPECT_EQ(server.Calls().back().method + " " + server.Calls().back().target, "DELETE /api/v1/gps/me");
}

TEST_F(HubTest, LeavingWhileAListLoadsWithdrawsThePositionAfterItsAnswer) {
    auto* hub = OpenHubFromTheSettings(FakeLocationService::At({35.6812, 139.7671, 8}));
    ASSERT_NE(hub, nullptr);
    // The next list answers late; the user leaves before it does.
    ASSERT_EQ(
        server.Admin("/admin/faults", {{"path", "/api/v1/gps/neighbors"}, {"delay_ms", 800}, {"count", 1}}).status,
        200);
    Mark();
    hub->groupItems()[2]->_button->Invoke();
    ASSERT_TRUE(hub->groupItems()[2]->isSelected());
    hub->BackScene();
    ASSERT_TRUE(Settled("SettingScene"));
    EXPECT_EQ(scenes().currentPopup(), nullptr) << "no error for a list asked before the position went";
    std::vector<std::string> gps;
    for (const auto& call : CallsSince(""))
        if (call.target.rfind("/api/v1/gps/", 0) == 0) gps.push_back(call.method + " " + call.target);
    EXPECT_EQ(gps, (std::vector<std::string>{"GET /api/v1/gps/neighbors?group=3&count=0", "DELETE /api/v1/gps/me"}));
    auto& db = server.server().database();
    auto lock = db.Lock();
    auto row = db.Prepare("SELECT COUNT(*) FROM gps WHERE user_id=?1");
    row.Bind(1, userId);
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Int(0), 0);
}

TEST_F(HubTest, TheGaugeReloadsAtTheSixtyFirstSecondAndTabsWaitForTheLoad) {
    ILocationService::Install(FakeLocationService::At({35.6812, 139.7671, 8}));
    auto* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Until([&] { return !hub->isLoading() && CallsSince("GET /api/v1/gps/neighbors").size() == 1; }));
    Mark();
    harness.RunFor(60.5);
    EXPECT_TRUE(CallsSince("PUT /api/v1/gps/me").empty());
    EXPECT_LT(hub->gauge(), 1.0f);
    // The 61st step starts the reload; a tab tapped while the list loads is ignored.
    ASSERT_TRUE(Until([&] { return hub->isLoading(); }));
    hub->groupItems()[4]->_button->Invoke();
    EXPECT_EQ(hub->activateGroupIndex(), 0);
    ASSERT_TRUE(Until([&] { return !CallsSince("PUT /api/v1/gps/me").empty() && !hub->isLoading(); }));
    EXPECT_EQ(hub->gauge(), 0.0f);
}

TEST_F(HubTest, AFixThatNeverComesGivesUpAtTheHundredAndFiftiethPoll) {
    auto location = std::make_shared<FakeLocationService>();
    location->script = {LocationServiceStatus::Initializing};
    ILocationService::Install(location);
    auto* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Until([&] { return hub->_locationErrorText->activeSelf(); }));
    EXPECT_EQ(location->polls(), 150);
    EXPECT_EQ(location->calls(), (std::vector<std::string>{"start 0.1 0.1", "stop"}));
    EXPECT_FALSE(hub->canUseLocation());
    EXPECT_TRUE(CallsSince("PUT /api/v1/gps/me").empty());
    // Back with nothing published leaves at once.
    Mark();
    hub->BackScene();
    ASSERT_TRUE(Until([&] { return PageShown() != "ExchangeHomeScene"; }));
    EXPECT_TRUE(CallsSince("DELETE /api/v1/gps/me").empty());
}

TEST_F(HubTest, TappingAProducerSelectsThemByGps) {
    ILocationService::Install(FakeLocationService::At({35.6812, 139.7671, 8}));
    PartnerNearby(1);
    auto* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Until([&] { return hub->elementList().Count() == 1 && !hub->isLoading(); }));
    Mark();
    hub->elementList()[0]->onClickItem();
    ASSERT_TRUE(Settled("ExchangeScene"));
    EXPECT_EQ(nlohmann::json::parse(CallsSince("POST /api/v1/exchange/select")[0].body),
              (nlohmann::json{{"select_user_id", partner->userId}, {"exchange_type", "GPS"}}));
    auto* exchange = dynamic_cast<ExchangeScene*>(scenes().currentScene());
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->param()->exchangeMethod, ExchangeScene::ExchangeMethodMode::GPS);
    EXPECT_EQ(exchange->param()->targetCardId, partnerCard);
}

} // namespace
