// The tutorials, the home page, links and deep links and the settings, driven through the app's
// screens against quor-server, with the device's store review, browser, attribution SDK and push
// service as stand-ins.
#include "AppAgainstServerFixture.h"

#include "app/LinkLogic.h"
#include "app/OnlineExchangeTutorial.h"
#include "app/ProcessDeepLink.h"
#include "app/QuorNotificationServices.h"
#include "app/SettingPopup.h"
#include "app/SettingScene.h"
#include "app/TitleScene.h"
#include "app/TutorialImagePopup.h"
#include "app/WebviewScene.h"
#include "card/canvas/NameCardView.h"
#include "core/QuorPreferencesTable.h"
#include "engine/device/IAttributionService.h"
#include "engine/device/IDeepLinkRegistrar.h"
#include "engine/device/IPushService.h"
#include "engine/device/IStoreReview.h"
#include "engine/device/UrlOpener.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Toggle.h"
#include "exchange/ExchangeScene.h"
#include "exchange/OnlineExchangeListScene.h"
#include "exchange/OnlineExchangeNotificationCompo.h"
#include "exchange/OnlineExchangeResiveScene.h"
#include "exchange/OnlineExchangeTransitionPopup.h"
#include "social/TwitterExchangeConfirmPopup.h"
#include "ui/ColorOverlayGroup.h"
#include "ui/CommonButton.h"
#include "ui/EventSystemManager.h"
#include "ui/PlaceholderScene.h"
#include "ui/SettingParam.h"
#include "ui/SoundManager.h"
#include "ui/SystemSoundComp.h"

namespace {

using namespace QuorTest;
using Progress = TutorialManager::Progress;
using Online = OnlineExchangeTutorial::Progress;
using Lines = std::vector<std::string>;
using Quor::ScreenType;

// A push service that has a token at once and counts what is registered and unregistered.
class CountingPushService final : public Engine::Device::IPushService {
public:
    void Initialize(const Engine::Device::PushCredentials&) override { _initialized = true; }
    bool initialized() const override { return _initialized; }
    std::string deviceToken() override { return "push-token"; }
    void SetTag(const std::string&, const std::string&) override {}
    // An empty token stands for unregistering, so one call feeds two counters: "push-token" raises
    // registered and "" raises unregistered.
    void RegisterClientToken(const std::string& token) override { ++(token.empty() ? unregistered : registered); }

    int registered = 0;
    int unregistered = 0;

private:
    bool _initialized = false;
};

class HomeTest : public AppAgainstServerTest {
protected:
    void SetUp() override {
        Engine::Device::IStoreReview::Install(review);
        Engine::Device::UrlOpener::Install(browser);
        Engine::Device::IAttributionService::Install(attribution);
        Engine::Device::IPushService::Install(push);
        AppAgainstServerTest::SetUp();
    }
    void TearDown() override {
        AppAgainstServerTest::TearDown();
        Engine::Device::IStoreReview::Install(nullptr);
        Engine::Device::UrlOpener::Install(nullptr);
        Engine::Device::IAttributionService::Install(nullptr);
        Engine::Device::IPushService::Install(nullptr);
    }

    // Reads the user's row straight from the server's database, under its lock, so the check adds
    // no line to the request log that Requests reads. A user without a row counts as not finished.
    bool ServerSaysFinished() {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT tutorial_finished FROM users WHERE id=?1");
        row.Bind(1, userId);
        return row.Step() && row.Int(0) == 1;
    }
    // The start-up's tutorial step, from a stored step, in a new process's tutorial state.
    void InitTutorial(Progress stored) {
        // Stored before the new tutorial state is built, because CoInit chooses the step to play
        // from this value and the server's flag. GoogleTest's ASSERT macros need a function
        // returning void, and a failure below ends this helper without ending the test that called
        // it.
        QuorPreferences::tutorialProgress<Progress>().SetValue(stored).Save();
        // A new process: no highlight and no tutorial shield left from the last one.
        TutorialManager::EndSelect();
        TutorialManager::ResetInstanceForTesting();
        auto init = AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
        ASSERT_TRUE(Until([&] { return init->isDone(); }));
    }
    // A returning user whose tutorials are over (the online one as asked).
    void FinishedUser(bool onlineFinished = true) {
        // The server's flags are set first, since InitTutorial runs the start-up step that depends
        // on them. With the first-run tutorial finished on both sides, what remains to choose is
        // whether the online one is open.
        ServerFlags(true, onlineFinished);
        InitTutorial(Progress::End);
    }

    // The API requests since the mark (not the downloads, documents or the test's own switches).
    void Mark() { _from = server.RequestLog().size(); }
    Lines Requests() {
        Lines lines;
        const auto log = server.RequestLog();
        for (std::size_t i = _from; i < log.size(); ++i)
            if (log[i].find(" /storage/") == std::string::npos && log[i].find(" /webview/") == std::string::npos &&
                log[i].find(" /admin/") == std::string::npos)
                lines.push_back(log[i]);
        return lines;
    }
    // Compares whole lines, method, path and status together, so "POST /api/v1/users/me 200" is
    // not met by the same request with another status. It looks once and does not wait, so the
    // request must be over by then.
    bool Sent(const std::string& line) {
        const auto lines = Requests();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // The page has loaded and started, and no request is pending behind the shield.
    bool Settled(const std::string& page) {
        return Until([&] { return PageShown() == page && !scenes().isChangingScene() && !ShieldManager::isLoading(); });
    }
    // Returns null when the home page does not come to rest in front, so callers assert on the
    // result before using it. Where the home page is expected to lead on to another page by
    // itself, tests call ChangeScene directly, as this wait would be for the wrong page.
    HomeScene* GoHome(SceneBase::SceneParamPtr param = nullptr) {
        scenes().ChangeScene<HomeScene>(std::move(param));
        if (!Settled("HomeScene")) return nullptr;
        Settle(30);
        return dynamic_cast<HomeScene*>(scenes().currentScene());
    }
    // The front popup's class name ("" for none), once it has started.
    std::string PopupShown() {
        auto* popup = scenes().currentPopup();
        if (!popup || !popup->isSceneLoaded()) return "";
        auto type = ScreenType::OfObject(*popup);
        return type ? type->name : "";
    }
    // Looks at a popup before the page behind it. The confirm popup's id is reported only above 0,
    // so a link without an id, with "abc" or with -5 reads as "", while 123 reads as "userId:
    // 123".
    std::string ParameterShown() {
        if (auto* popup = dynamic_cast<PlaceholderPopup*>(scenes().currentPopup())) return popup->parameterText();
        if (auto* page = dynamic_cast<PlaceholderPage*>(scenes().currentScene())) return page->parameterText();
        // The tweet's author the link named, as the popup took it.
        if (auto* confirm = dynamic_cast<TwitterExchangeConfirmPopup*>(scenes().currentPopup()))
            return confirm->userId() > 0 ? "userId: " + std::to_string(confirm->userId()) : "";
        return "";
    }
    // Closes from the front backwards, since closing one popup can bring another forward. Each
    // round waits until the front popup is a different one, and if a popup will not go the helper
    // gives up instead of looping on it.
    void ClosePopups() {
        while (auto* popup = scenes().currentPopup()) {
            popup->Close();
            if (!Until([&] { return scenes().currentPopup() != popup; })) return;
            Settle(20);
        }
    }
    // The popup once it has opened and takes taps.
    template <class T>
    T* Front() {
        // Stays null if no such popup comes, which callers must check before they tap. The second
        // wait matters because a popup can be found before the scenes accept input.
        T* popup = WaitFor<T>();
        if (popup && Until([&] { return scenes().isAvalible(); })) Settle(20);
        return popup;
    }
    std::string Banner(HomeScene& home) {
        // The cast yields null both for an empty handle and for another kind of component, so
        // either case reads as an empty banner.
        auto* banner = dynamic_cast<OnlineExchangeNotificationCompo*>(home._exchangeNotifi.get());
        return banner ? banner->message() : "";
    }

    // Shared ownership lets the installed service and the test use one object: the app writes its
    // calls there and the test reads them.
    std::shared_ptr<Engine::Device::StoreReviewRecorder> review =
        std::make_shared<Engine::Device::StoreReviewRecorder>();
    std::shared_ptr<Engine::Device::RecordingUrlOpener> browser =
        std::make_shared<Engine::Device::RecordingUrlOpener>();
    std::shared_ptr<Engine::Device::AttributionRecorder> attribution =
        std::make_shared<Engine::Device::AttributionRecorder>();
    std::shared_ptr<CountingPushService> push = std::make_shared<CountingPushService>();

private:
    std::size_t _from = 0;
};

// Each row pairs the server's flag with a stored step. The stored step is the last one completed,
// so the next one plays: Start gives CreateMode and ExchangeCard gives Home. A finished flag on
// the server overrules the stored step and leads to End.
TEST_F(HomeTest, TheStartUpsTutorialStepFollowsTheServerFlagAndTheStoredStep) {
    const struct {
        bool serverFinished;
        Progress stored;
        Progress playing;
        bool sendsFlag;
        bool pendingEnd;
    } cases[] = {
        {true, Progress::Start, Progress::End, false, false},
        {true, Progress::Home, Progress::End, false, false},
        {false, Progress::Start, Progress::CreateMode, false, false},
        {false, Progress::ExchangeCard, Progress::Home, false, false},
        {false, Progress::Home, Progress::End, false, true},
        {false, Progress::End, Progress::End, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.stored)) + (c.serverFinished ? " finished" : ""));
        ServerFlags(c.serverFinished);
        // Marked before the start-up step, so a flag sent in an earlier row cannot satisfy the
        // check of this one.
        Mark();
        InitTutorial(c.stored);
        auto& tutorial = TutorialManager::Instance();
        EXPECT_EQ(tutorial.playingProgress(), c.playing);
        EXPECT_EQ(TutorialManager::IsTutorial(), c.playing != Progress::End);
        // The start-up does not move the stored step forward: ExchangeCard stays stored while Home
        // plays. Only a finished flag on the server rewrites it, to End.
        EXPECT_EQ(QuorPreferences::tutorialProgress<Progress>().GetValue(),
                  c.serverFinished ? Progress::End : c.stored);
        EXPECT_EQ(Sent("POST /api/v1/users/me 200"), c.sendsFlag);
        // The flag is set either because the row began that way or because the start-up sent it
        // just now. In the row with Home stored it stays unset, as End is still to be played.
        EXPECT_EQ(ServerSaysFinished(), c.serverFinished || c.sendsFlag);
        // Taking the pending end also clears it, which is why the same call on the next line must
        // answer false.
        EXPECT_EQ(tutorial.TakePendingEnd(), c.pendingEnd);
        EXPECT_FALSE(tutorial.TakePendingEnd()) << "played once";
        // Lets a request still behind the shield finish before the next row changes the server's
        // flags.
        EXPECT_TRUE(Until([] { return !ShieldManager::isLoading(); }));
    }
}

// Covers the way from a stored online step to the page where the following step is played, then
// the contrast: the same progress on the home page changes the step and not the page.
TEST_F(HomeTest, AResumedOnlineTutorialLeadsOnFromTheTitlePageOnly) {
    ExchangeScene::SceneParam stored;
    // An id that nothing else here uses, so finding 77 in the exchange page's parameter shows that
    // it came from the stored one.
    stored.targetUserId = 77;
    stored.targetProducerName = "P";
    // The exchange page is entered only with an own card it can show.
    const auto seeded = server.Admin("/admin/seed-cards", {{"user_id", userId}, {"own", 1}, {"received", 0}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    // The card data is built from the id the seeding answered with, and its front is set to side
    // A, so the stored parameter names a card that exists on the server.
    stored.myCardData = ExchangeCardData(Quor::CardSavePathType::MyCard, seeded.json()["own"][0].get<std::string>());
    stored.myCardData.frontSide = stored.myCardData.SideA;
    // The playing step is the one after the stored step, and the page is where it is played: with
    // ListFilter stored, ApplyTargetSelect plays on the list page. The last two rows stay on the
    // title page, one because the server says finished, the other because nothing beyond Start is
    // stored.
    const struct {
        Online stored;
        bool serverFinished;
        std::string page;
        Online playing;
    } cases[] = {
        {Online::ListFilter, false, "OnlineExchangeListScene", Online::ApplyTargetSelect},
        {Online::ApplyTargetSelect, false, "ExchangeScene", Online::ExchangeApply},
        {Online::ExchangeApply, false, "HomeScene", Online::ReceivedExchange},
        {Online::ChangeReceivedListScene, false, "OnlineExchangeRequestListScene", Online::ApplyStatusConfirm},
        {Online::ApplyTargetSelect, true, "TitleScene", Online::End},
        {Online::Start, false, "TitleScene", Online::Start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.stored)) + (c.serverFinished ? " finished" : ""));
        FinishedUser(c.serverFinished);
        TitleScene::Open(TitleScene::StartMode::None);
        ASSERT_TRUE(Settled("TitleScene"));
        // Both values are stored before the first question to the online tutorial below.
        // FinishedUser has already replaced the tutorial state, so no step from the previous row
        // is left in memory.
        QuorPreferences::olExchangeTutorialProgress<Online>().SetValue(c.stored).Save();
        QuorPreferences::olExchangeTutorialSceneParam<ExchangeScene::SceneParam>().SetValue(stored).Save();

        // The server's flag alone says no; built anyway, the tutorial stores its end.
        if (c.serverFinished) TutorialManager::Instance().onlineExchange();
        const bool running = TutorialManager::IsOnlineExchangeTutorial();
        // End and Start both mean that no online tutorial is running, so for those rows the answer
        // is no and IsPlaying is not asked.
        EXPECT_EQ(running, c.playing != Online::End && c.playing != Online::Start);
        ASSERT_TRUE(Settled(c.page));
        if (running) {
            EXPECT_TRUE(TutorialManager::IsPlaying(c.playing));
        }
        if (c.serverFinished) {
            EXPECT_EQ(OnlineExchangeTutorial::StoredProgress(), Online::End);
        }
        // Applies just to the row that lands on the exchange page; for the other rows the cast
        // gives null and the block is skipped.
        if (auto* exchange = dynamic_cast<ExchangeScene*>(scenes().currentScene())) {
            ASSERT_NE(exchange->param(), nullptr);
            EXPECT_EQ(exchange->param()->targetUserId, 77) << "the stored parameter";
        }
        // Resuming after ExchangeApply goes home and puts the stored parameter back to its
        // default, target id 0. The other rows must leave it alone, so 77 is still there.
        const auto kept = QuorPreferences::olExchangeTutorialSceneParam<ExchangeScene::SceneParam>().GetValue();
        EXPECT_EQ(kept.targetUserId, c.stored == Online::ExchangeApply ? 0 : 77) << "reset on the way home";
        ClosePopups();
    }

    // Completing a step anywhere but on the title page leaves the page alone.
    FinishedUser(false);
    // The same stored step as the first row. There it opened the list page; here the step is
    // resumed on the home page, which stays in front.
    QuorPreferences::olExchangeTutorialProgress<Online>().SetValue(Online::ListFilter).Save();
    ASSERT_NE(GoHome(), nullptr);
    ClosePopups();
    ASSERT_TRUE(TutorialManager::IsPlaying(Online::ApplyTargetSelect));
    // Completing stores the step just done and moves play to the next: ApplyTargetSelect becomes
    // the stored value and ExchangeApply the playing one.
    TutorialManager::Instance().CompleteOnlineExchangeStep();
    Settle();
    EXPECT_EQ(PageShown(), "HomeScene");
    EXPECT_TRUE(TutorialManager::IsPlaying(Online::ExchangeApply));
    EXPECT_EQ(OnlineExchangeTutorial::StoredProgress(), Online::ApplyTargetSelect);
}

// With Start stored, CreateMode plays: one tip, then a single button that can be pressed. The test
// follows it from the tip to the page that the button opens.
TEST_F(HomeTest, ANewUsersHomePageShowsTheFirstTipThenLiftsTheCreateButton) {
    ServerFlags(false);
    InitTutorial(Progress::Start);
    Mark();
    ASSERT_NE(GoHome(), nullptr);
    auto* tips = Front<TutorialImagePopup>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->popupPanel()->labelText(), "トヴァリンとは？");
    EXPECT_TRUE(tips->closeButtonShown());
    EXPECT_EQ(tips->popupPanel()->cancel()->_textTMPro->text(), "閉じる");
    EXPECT_FALSE(tips->closeable());
    // Compares the whole list and not just one entry, so an additional request from the page would
    // fail the test too. The mark was set after InitTutorial, which keeps the start-up's own
    // requests out.
    EXPECT_EQ(Requests(), Lines{"GET /api/v1/collections/count 200"}) << "no home information in the tutorial";

    ASSERT_TRUE(Tap(tips->popupPanel()->cancel()));
    auto* home = dynamic_cast<HomeScene*>(scenes().currentScene());
    ASSERT_NE(home, nullptr);
    // The highlight moves the button's node under another parent, and this happens after the tip
    // has gone, so the test waits for the new parent instead of reading it once.
    ASSERT_TRUE(Until([&] { return home->_createBtn->node().parent()->name() == "TutorialCanvas"; }));
    auto* lifted = home->_createBtn->node().parent()->GetComponent<Engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    // The drawing order is read from the canvas the button now hangs under, because that is what
    // raises it above the shield.
    EXPECT_EQ(lifted->effectiveSortingOrder(), 2110);
    Settle(30);
    EXPECT_TRUE(ShieldManager::Instance()._tutorialShield->node().activeInHierarchy());
    // Tap reports success although the shield takes the tap, so its result says nothing about the
    // button. The page still in front after settling is the actual check.
    ASSERT_TRUE(Tap(home->_settingBtn.get()));
    Settle();
    EXPECT_EQ(PageShown(), "HomeScene") << "the shield takes every other tap";
    ASSERT_TRUE(Tap(home->_createBtn.get()));
    ASSERT_TRUE(Settled("CreateModeSelectScene"));
    EXPECT_TRUE(Sent("POST /api/v1/logging/tutorial/1 200")) << "the tutorial point first";
    EXPECT_FALSE(ShieldManager::Instance()._tutorialShield->node().activeInHierarchy()) << "gone with the page";
}

// With ExchangeCard stored, the home tips play. Their completion starts a chain: the End step, the
// notice page, the server's flag and, on the way back, the review request.
TEST_F(HomeTest, TheHomeTipsLeadToTheEndWhoseNoticePageAsksForTheReview) {
    ServerFlags(false);
    InitTutorial(Progress::ExchangeCard);
    ASSERT_NE(GoHome(), nullptr);
    auto* tips = Front<TutorialImagePopup>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->pageCount(), 3);
    // Three pages need two steps forward; the close button is tapped on the last one.
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(Tap(tips->_nextBtn.get()));
        Settle(30);
    }
    ASSERT_TRUE(Tap(tips->popupPanel()->cancel()));
    // Home completes, End opens the notice page, sends the event and the server's flag.
    ASSERT_TRUE(Settled("WebviewScene"));
    // The tutorial already counts as over while its notice page is still open, which is why the
    // return to the home page loads the home information.
    EXPECT_FALSE(TutorialManager::IsTutorial());
    EXPECT_EQ(QuorPreferences::tutorialProgress<Progress>().GetValue(), Progress::End);
    // The flag travels in its own request, which may finish after the page is in front, so it is
    // waited for. The attribution check below reads the last recorded call.
    ASSERT_TRUE(Until([&] { return ServerSaysFinished(); }));
    EXPECT_EQ(attribution->calls().back(), "event pqzsta");
    EXPECT_TRUE(review->calls().empty()) << "not before the user leaves the notice page";

    // Marked while the notice page is in front, so the information request found below belongs to
    // the return home.
    Mark();
    scenes().currentScene()->BackScene();
    ASSERT_TRUE(Settled("HomeScene"));
    ASSERT_TRUE(Until([&] { return review->launched() == 1; }));
    EXPECT_EQ(QuorPreferences::reviewPopupOpenCount().GetValue(), 1);
    EXPECT_TRUE(Sent("GET /api/v1/home/information 200")) << "the tutorial is over";
}

TEST_F(HomeTest, AResumedEndIsPlayedOnceByTheHomePage) {
    // The home tips were completed in an earlier run: the start-up lands on End.
    ServerFlags(false);
    // Home stored means that the tips are done but the End step is not. The start-up therefore
    // plays End and leaves it pending for the home page.
    InitTutorial(Progress::Home);
    ASSERT_FALSE(TutorialManager::IsTutorial());
    Mark();
    // GoHome would not fit here: the home page takes the pending end and leads on to the notice
    // page.
    scenes().ChangeScene<HomeScene>();
    ASSERT_TRUE(Settled("WebviewScene"));
    ASSERT_TRUE(Until([&] { return ServerSaysFinished(); }));
    EXPECT_FALSE(Sent("GET /api/v1/home/information 200"));
    EXPECT_EQ(attribution->calls().back(), "event pqzsta");
    scenes().currentScene()->BackScene();
    ASSERT_TRUE(Settled("HomeScene"));
    ASSERT_TRUE(Until([&] { return review->launched() == 1; }));
    // The mark still dates from before the first visit, and the request was absent on the notice
    // page, so it must have come with the return.
    EXPECT_TRUE(Sent("GET /api/v1/home/information 200"));
    // A second visit shows that the pending end was used up; otherwise the notice page would open
    // again.
    ASSERT_NE(GoHome(), nullptr);
    EXPECT_EQ(PageShown(), "HomeScene") << "played once";
}

TEST_F(HomeTest, TheHomeInformationShowsTheBannerBadgesAndTheInvitation) {
    FinishedUser();
    ASSERT_EQ(
        server.Admin("/admin/home-information", {{"user_id", userId}, {"accepted", true}, {"reward", true}}).status,
        200);
    Mark();
    // The test keeps its own pointer to the parameter that the page receives. That is how it can
    // see, further down, that the page cleared the invitation flag in the shared object.
    auto param = std::make_shared<HomeScene::SceneParam>(false, true);
    HomeScene* home = GoHome(param);
    ASSERT_NE(home, nullptr);
    // An exact list in order: the collection count is asked for before the home information.
    EXPECT_EQ(Requests(), (Lines{"GET /api/v1/collections/count 200", "GET /api/v1/home/information 200"}));
    EXPECT_EQ(Banner(*home), "【オンライン交換】交換が成立しました！");
    EXPECT_TRUE(home->_notifcationBatchObj->activeSelf());
    EXPECT_TRUE(home->_missionBatchObj->activeSelf());
    ASSERT_TRUE(Until([&] { return PopupShown() == "OnlineExchangeTransitionPopup"; }));
    auto* invitation = Shown<OnlineExchangeTransitionPopup>();
    ASSERT_TRUE(invitation && invitation->param());
    EXPECT_EQ(invitation->param()->title, "オンラインで名刺を交換しよう");
    EXPECT_EQ(invitation->param()->imageName, "tutorial_online_12");
    EXPECT_TRUE(invitation->param()->closeable);
    EXPECT_FALSE(param->isOnlineExchangeTransitionPopup) << "a return to this history entry shows it no more";
    ClosePopups();
    // The same button has two destinations. With an accepted exchange it opens the reveal page,
    // and with just an application waiting it opens the request list, as the second half shows.
    ASSERT_TRUE(Tap(home->_applyExchangeListBtn.get()));
    ASSERT_TRUE(Settled("OnlineExchangeResiveScene"));
    auto* reveal = dynamic_cast<OnlineExchangeResiveScene*>(scenes().currentScene());
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->isCameHome());

    // Leaves out the accepted and reward keys, and they count as off: the banner changes and the
    // mission badge disappears. This visit passes no parameter either, so no invitation is
    // expected.
    ASSERT_EQ(server.Admin("/admin/home-information", {{"user_id", userId}, {"applied", true}}).status, 200);
    home = GoHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Banner(*home), "【オンライン交換】名刺が届いています！");
    EXPECT_FALSE(home->_missionBatchObj->activeSelf());
    EXPECT_EQ(PopupShown(), "");
    ASSERT_TRUE(Tap(home->_applyExchangeListBtn.get()));
    ASSERT_TRUE(Settled("OnlineExchangeRequestListScene"));
}

TEST_F(HomeTest, AFullCollectionGreysTheExchangeEntriesAndAnswersThemWithTheLimitDialog) {
    FinishedUser();
    {
        // Writes the cards straight into the database instead of exchanging them one by one; the
        // query counts from 1 to 2000 and names them card00001 to card02000. The block releases
        // the lock before the home page asks the server for the count.
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO collections (user_id, card_id, exchange_user_id, exchange_at) "
                   "SELECT ?1, printf('card%05d', i), 1, 0 FROM n")
            .Bind(1, userId)
            .Run();
    }
    HomeScene* home = GoHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->collectionCardReachLimit());
    // Greying is read from the overlay colour, where white means no tint. The create button must
    // stay white, since making a card does not depend on room in the collection.
    for (auto* greyed : {home->_exchangeBtn.get(), home->_qrBtn.get()})
        EXPECT_NE(greyed->colorOverlay()->color(), Engine::Color::white());
    EXPECT_EQ(home->_createBtn->colorOverlay()->color(), Engine::Color::white());
    // One button more than the greyed ones: the list of applications keeps its colour here but
    // answers with the same dialog, as accepting would add a card too.
    for (auto* full : {home->_exchangeBtn.get(), home->_qrBtn.get(), home->_applyExchangeListBtn.get()}) {
        ASSERT_TRUE(Tap(full));
        auto* dialog = Front<MessagePopup>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleText(), TextDefines::Exchange::olrExchangeCardMaxPopupTitle());
        ClosePopups();
        EXPECT_EQ(PageShown(), "HomeScene");
    }
}

TEST_F(HomeTest, TheHomePageRendersItsMenu) {
    // Installed before the home page is opened, so that the page is drawn with rendering in place.
    Engine::Render::InstallSceneRendering();
    FinishedUser();
    ASSERT_NE(GoHome(), nullptr);
    Settle();
    const auto png = data.path() / "home.png";
    ASSERT_TRUE(harness.RenderToPng(png));
    // The dereference relies on the file having been written, which the assertion above has just
    // established.
    const auto home = Engine::Render::PngCodec::Decode(*Engine::Io::ReadFileBytes(png));
    const auto create = home.GetPixel(1260, 290);
    // Both bounds are needed: a white background passes the red one and fails the green one, and a
    // dark pixel fails the red one. The position belongs to the page's layout and has to follow
    // the button if that moves.
    EXPECT_GT(create.r, 200);
    EXPECT_LT(create.g, 120) << "the pink create button right of centre";
}

TEST_F(HomeTest, TheExchangeCardShowsWhenTheUserHasOne) {
    FinishedUser();
    HomeScene* home = GoHome();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->_cardView.get(), nullptr);
    EXPECT_FALSE(home->_cardView->node().activeSelf()) << "no exchange card: no card, and the page opens";

    const auto seeded = server.Admin("/admin/seed-cards", {{"user_id", userId}, {"own", 1}, {"received", 0}});
    ASSERT_EQ(seeded.status, 200);
    const std::string cardId = nlohmann::json::parse(seeded.body)["own"][0].get<std::string>();
    auto choose = std::make_shared<Model::Data::UserRegisterInfoData>();
    choose->exchangeCardId = cardId;
    // Empty until the callback has run, so a refusal, which is false, can be told from an answer
    // still on its way.
    std::optional<bool> chosen;
    UserDataManager::UpdateUserInfo(choose, [&](bool ok) { chosen = ok; });
    ASSERT_TRUE(Until([&] { return chosen.has_value(); }));
    ASSERT_TRUE(*chosen);
    // Another page in between makes sure that the wait in GoHome cannot be met by the home page
    // opened before the card was chosen.
    scenes().ChangeScene<SettingScene>();
    ASSERT_TRUE(Settled("SettingScene"));
    home = GoHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Until([&] { return home->_cardView->node().activeSelf(); })) << "the card's images were downloaded";
    auto* view = dynamic_cast<NameCardView*>(home->_cardView.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->cardId(), cardId);
    EXPECT_TRUE(view->hasSprite());
    EXPECT_FALSE(view->isThumbnail()) << "the full image";
}

TEST_F(HomeTest, TheHomeEntriesOpenTheirScreens) {
    FinishedUser();
    const struct {
        // A pointer to the member and not to the button itself, because the rows are written once
        // while the home page is fetched anew in every round.
        Engine::Handle<CommonButton> HomeScene::*button;
        std::string screen;
    } cases[] = {
        {&HomeScene::_createBtn, "CreateModeSelectScene"},
        {&HomeScene::_exchangeBtn, "CardExchangeMethodSelectionPopup"},
        {&HomeScene::_qrBtn, "QRReaderScene"},
        {&HomeScene::_myAlbum, "MyNameCardScene"},
        {&HomeScene::_exchangedAlbum, "ExchangeNameCardScene"},
        {&HomeScene::_settingBtn, "SettingScene"},
        {&HomeScene::_userInfoBtn, "NameCardDescriptionInfoScene"},
        {&HomeScene::_applyExchangeListBtn, "OnlineExchangeRequestListScene"},
        {&HomeScene::_missionBtn, "MissionListScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        HomeScene* home = GoHome();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(Tap((home->*c.button).get()));
        // A target can be a popup over the home page or a page of its own, so either match will
        // do; for a page the change must also be over.
        ASSERT_TRUE(Until(
            [&] { return PopupShown() == c.screen || (PageShown() == c.screen && !scenes().isChangingScene()); }));
        ClosePopups();
    }

    // Twitter: with no account linked it asks first; a failed authorisation asks again.
    HomeScene* home = GoHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Tap(home->_twitterBtn.get()));
    auto* ask = Front<MessagePopup>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->titleText(), "Twitter認証");
    EXPECT_EQ(ask->messageText(), "この機能を使用するにはTwitterの認証が必要です。\n認証設定を行いますか？");
    ASSERT_TRUE(Tap(ask->button1())); // キャンセル
    Settle();
    EXPECT_EQ(PopupShown(), "");
    EXPECT_EQ(PageShown(), "HomeScene");
}

TEST_F(HomeTest, LinksOpenTheirScreenOrTheBrowserAfterAQuestion) {
    FinishedUser();
    // An id is accepted with or without its "id=", and what follows "&" is dropped. A bad id still
    // opens the popup, without a user. A "Quor." prefix and a missing scheme are both tolerated.
    // The last row names a page that may be opened, but its 21 characters before the padding put
    // it that far over the limit, so length alone refuses it.
    const struct {
        std::string link;
        bool opens;
        std::string screen; // page or popup shown
        std::string parameter;
    } cases[] = {
        {"vessa://twitter?id=123", true, "TwitterExchangeConfirmPopup", "userId: 123"},
        {"twitter?123", true, "TwitterExchangeConfirmPopup", "userId: 123"},
        {"vessa://twitter?id=123&x=1", true, "TwitterExchangeConfirmPopup", "userId: 123"},
        {"vessa://twitter", true, "TwitterExchangeConfirmPopup", ""},
        {"vessa://twitter?id=abc", true, "TwitterExchangeConfirmPopup", ""},
        {"vessa://twitter?id=-5", true, "TwitterExchangeConfirmPopup", ""},
        {"vessa://SettingScene", true, "SettingScene", ""},
        {"vessa://Quor.MissionListScene", true, "MissionListScene", ""},
        {"OnlineExchangeRequestListScene", true, "OnlineExchangeRequestListScene", ""},
        {"vessa://BanPopup", false, "HomeScene", ""},
        {"vessa://TitleScene", false, "HomeScene", ""},
        {"HomeScene?x=1:2", false, "HomeScene", ""},
        {"", false, "HomeScene", ""},
        {"vessa://SettingScene?" + std::string(LinkLogic::MaxLinkLength, 'a'), false, "HomeScene", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.substr(0, 60));
        // Going home, to the settings and home again checks that arriving at the home page cuts
        // the history back to one entry. The size checked after the link depends on that start.
        ASSERT_NE(GoHome(), nullptr);
        scenes().ChangeScene<SettingScene>();
        ASSERT_TRUE(Settled("SettingScene"));
        ASSERT_NE(GoHome(), nullptr);
        ASSERT_EQ(scenes().sceneHistory().size(), 1u);
        EXPECT_EQ(LinkLogic::OpenLink(c.link), c.opens);
        ASSERT_TRUE(Until(
            [&] { return (PopupShown() == c.screen || PageShown() == c.screen) && !scenes().isChangingScene(); }));
        Settle(30);
        EXPECT_EQ(ParameterShown(), c.parameter);
        // Rows that end in a popup or are refused keep the home page in front and add nothing to
        // the history, so the check is for linked pages.
        if (PageShown() != "HomeScene") {
            EXPECT_EQ(scenes().sceneHistory().size(), 2u) << "a linked page's history is the home page alone";
            EXPECT_EQ(scenes().sceneHistory().front().sceneType.name, "HomeScene");
        }
        ClosePopups();
    }

    // Web addresses: any scheme with "http" asks first; only http and https reach the browser.
    for (const std::string link : {"https://example.com/news", "xhttp://X"}) {
        ASSERT_NE(GoHome(), nullptr);
        EXPECT_TRUE(LinkLogic::OpenLink(link));
        auto* ask = Front<MessagePopup>();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->titleText(), "注意");
        EXPECT_EQ(ask->messageText(), "外部ウェブサイトに移動します。");
        ASSERT_TRUE(Tap(ask->button2())); // OK
        Settle();
    }
    EXPECT_EQ(browser->opened, Lines{"https://example.com/news"});
    // True means that the link was taken up with a question, not that the browser opened; after
    // the cancel the list still holds one address.
    EXPECT_TRUE(LinkLogic::OpenLink("https://example.com/cancelled"));
    auto* ask = Front<MessagePopup>();
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(Tap(ask->button1())); // キャンセル
    Settle();
    EXPECT_EQ(browser->opened.size(), 1u);
}

// Follows a single waiting link through the states that hold it back: the first-run tutorial,
// another page in front, and an unfinished online tutorial. A link is delivered through the
// registrar, as one from outside the app would be.
TEST_F(HomeTest, DeepLinksWaitForTheHomePageOutsideTheTutorials) {
    auto deliver = [](const std::string& url) { return Engine::Device::IDeepLinkRegistrar::Current()->Deliver(url); };
    // During the first-run tutorial the home page keeps it; a second link replaces the first.
    ServerFlags(false, true);
    InitTutorial(Progress::Start);
    ASSERT_NE(GoHome(), nullptr);
    // Delivery answers true even though the link is just being kept, so the pending link has to be
    // checked separately.
    EXPECT_TRUE(deliver("vessa://MissionListScene"));
    EXPECT_TRUE(deliver("vessa://SettingScene"));
    Settle();
    EXPECT_EQ(ProcessDeepLink::Instance().pendingLink(), "vessa://SettingScene");
    ClosePopups();

    // On another page it waits too; the home page opens it once its information arrived.
    FinishedUser();
    scenes().ChangeScene<SettingScene>();
    ASSERT_TRUE(Settled("SettingScene"));
    // Takes the place of the settings link still waiting from the tutorial part, so it is the one
    // that the home page opens.
    EXPECT_TRUE(deliver("vessa://twitter?id=123"));
    Settle();
    EXPECT_EQ(PageShown(), "SettingScene");
    scenes().ChangeScene<HomeScene>();
    ASSERT_TRUE(Until([&] { return PopupShown() == "TwitterExchangeConfirmPopup"; }));
    EXPECT_EQ(ParameterShown(), "userId: 123");
    // Opening the link empties the slot, so a later visit to the home page does not open it again.
    EXPECT_EQ(ProcessDeepLink::Instance().pendingLink(), "");
    ClosePopups();

    // On the home page outside the tutorials it opens at once.
    EXPECT_TRUE(deliver("vessa://Quor.MissionListScene"));
    ASSERT_TRUE(Settled("MissionListScene"));

    // Before the online tutorial is finished a "twitter" link leads to the search first and is
    // kept until that tutorial ends.
    FinishedUser(false);
    ASSERT_NE(GoHome(), nullptr);
    EXPECT_TRUE(deliver("vessa://twitter?id=123"));
    ASSERT_TRUE(Settled("OnlineExchangeListScene"));
    auto* search = dynamic_cast<OnlineExchangeListScene*>(scenes().currentScene());
    ASSERT_NE(search, nullptr);
    // The page was entered with the request to show its filter. That request and the tutorial's
    // first tips compete here, and the tips come first.
    EXPECT_TRUE(search->isShowFilterPopup());
    EXPECT_EQ(ProcessDeepLink::Instance().pendingLink(), "vessa://twitter?id=123");
    // There the online tutorial begins with its first tips, not with the filter of the link.
    auto* firstTips = Front<TutorialImagePopup>();
    ASSERT_NE(firstTips, nullptr);
    EXPECT_EQ(firstTips->popupPanel()->labelText(), "オンライン交換とは？");
    ClosePopups();
    // The tutorial's last step sends its flag, then opens the link.
    QuorPreferences::olExchangeTutorialProgress<Online>().SetValue(Online::ApplyStatusConfirm).Save();
    TutorialManager::ResetInstanceForTesting();
    // InitTutorial and not FinishedUser, so the server's flags stay as set above, with the online
    // tutorial still open. ApplyStatusConfirm is the stored step, which makes BeforeEnd the one to
    // play.
    InitTutorial(Progress::End);
    ASSERT_NE(GoHome(), nullptr);
    ASSERT_TRUE(TutorialManager::IsPlaying(Online::BeforeEnd));
    auto* tips = Front<TutorialImagePopup>();
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(Tap(tips->popupPanel()->cancel()));
    ASSERT_TRUE(Until([&] { return PopupShown() == "TwitterExchangeConfirmPopup"; }))
        << PageShown() << " " << PopupShown();
    EXPECT_EQ(ParameterShown(), "userId: 123");
    // The last completed step is what stays stored, not End. That the online tutorial is over is
    // told by the user's own data, checked next.
    EXPECT_EQ(OnlineExchangeTutorial::StoredProgress(), Online::BeforeEnd);
    EXPECT_TRUE(UserDataManager::userInfo()->onlineTutorialFinished);
}

TEST_F(HomeTest, SettingsStoreOnlyOnOkAndEveryOtherWayOutPutsTheSoundBack) {
    FinishedUser();
    // A reference to the stored setting, read anew through GetValue at each check, so it shows
    // what was saved and not what the popup has in hand.
    auto& stored = QuorPreferences::mySetting<SettingParam>();
    auto* notifications = root->notificationServices();
    ASSERT_NE(notifications, nullptr);
    // The starting point for the first OK: notifications are enabled in the setting but not
    // registered, so deciding has to register them although that switch was not touched.
    ASSERT_FALSE(notifications->isRegistered());
    auto open = [&]() -> SettingPopup* {
        SettingPopup::Open();
        return Front<SettingPopup>();
    };

    // Mute the music and decide: the record, exactly, and the push registration that was missing.
    SettingPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupPanel()->labelText(), "システム設定");
    // Switching the toggle off mutes, so its value is the reverse of the mute flag. The sound
    // follows at once, before anything is stored.
    popup->_bgmSliderComp->_toggleEvent->isOn(false);
    EXPECT_TRUE(SoundManager::isBgmMute()) << "live";
    EXPECT_FALSE(popup->_bgmSliderComp->_slider->interactable());
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && !ShieldManager::isLoading(); }));
    // Compares the raw text and not the parsed values, so a renamed field, another order or a
    // different number format fails here. Settings already saved on a device are in this form.
    EXPECT_EQ(Core::Preferences::Store()->GetString("kQuor_MyOptionSettingParam").value_or(""),
              R"({"_isBgmMute":true,"_isSeMute":false,"_bgmVolume":1.0,"_seVolume":1.0,"_remoteNotifiEnable":true})");
    EXPECT_TRUE(notifications->isRegistered());
    EXPECT_EQ(push->unregistered, 0);

    // Reset, then leave by cancel, the dimmer and the back key: the stored sound comes back.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        popup = open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Tap(popup->_resetButton.get()));
        EXPECT_FALSE(SoundManager::isBgmMute());
        EXPECT_TRUE(popup->_bgmSliderComp->_slider->interactable());
        Settle(20); // a click locks the buttons for 0.2 s
        if (way == 0) {
            ASSERT_TRUE(Tap(popup->popupPanel()->cancel()));
        } else if (way == 1) {
            popup->OnClickShield();
        } else {
            harness.Back();
        }
        ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr; }));
        // Leaving has to undo the live change as well: the reset had switched the music on, and
        // the stored record says muted.
        EXPECT_TRUE(SoundManager::isBgmMute()) << "the stored mute";
        EXPECT_TRUE(stored.GetValue().BgmMute());
    }

    // OFF unregisters once; deciding again without changes stores nothing and asks nothing.
    popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(popup->_notifiOffButton.get()));
    // The tint marks the choice that is not active, so after OFF it is the ON button that loses
    // its white.
    EXPECT_NE(popup->_notifiOnButton->colorOverlay()->color(), Engine::Color::white());
    Settle(20);
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && !ShieldManager::isLoading(); }));
    EXPECT_FALSE(stored.GetValue().RemoteNotifiEnable());
    EXPECT_FALSE(notifications->isRegistered());
    EXPECT_EQ(push->unregistered, 1);
    // Takes the count as it stands instead of a fixed number, since the check is that an unchanged
    // OK adds no further registration.
    const int registered = push->registered;
    popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(popup->popupPanel()->ok()));
    ASSERT_TRUE(Until([&] { return scenes().currentPopup() == nullptr && !ShieldManager::isLoading(); }));
    EXPECT_EQ(push->unregistered, 1);
    EXPECT_EQ(push->registered, registered);
}

TEST_F(HomeTest, TheSettingsPageOpensEachEntry) {
    FinishedUser();
    scenes().ChangeScene<SettingScene>();
    ASSERT_TRUE(Settled("SettingScene"));
    auto* page = dynamic_cast<SettingScene*>(scenes().currentScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_textPersonalData->text(), "データ提供に関する\n同意状態の確認");
    EXPECT_EQ(page->_textTwitter->text(), "Twitter認証");
    // The entries are static functions, so they can be held as plain calls and need no page
    // object. That keeps them usable after the settings page has been left and opened again.
    const struct {
        std::function<void()> click;
        std::string screen;
    } cases[] = {
        {&SettingScene::OnClickSettingPopup, "SettingPopup"},
        {&SettingScene::OnClicCardDesignCaution, "NameCardDesignCautionPopup"},
        {&SettingScene::OnClickTwitter, "SettingTwitterPopup"},
        {[] { SettingScene::OnClickOpenWebView(SettingScene::WebViewType::Terms); }, "WebviewPopup"},
        {[] { SettingScene::OnClickOpenWebView(SettingScene::WebViewType::Permission); }, "PersonalInformationScene"},
        {&SettingScene::OnClickNameCardDescriptionInfo, "NameCardDescriptionInfoScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // After a popup the settings page is still in front and is used again; it is reopened just
        // when the row before went to another page.
        if (PageShown() != "SettingScene") {
            scenes().ChangeScene<SettingScene>();
            ASSERT_TRUE(Settled("SettingScene"));
        }
        c.click();
        ASSERT_TRUE(Until(
            [&] { return PopupShown() == c.screen || (PageShown() == c.screen && !scenes().isChangingScene()); }));
        ClosePopups();
    }
    // FAQ goes to the browser; the contact entry opens nothing.
    browser->opened.clear();
    SettingScene::OnClickOpenWebView(SettingScene::WebViewType::Faq);
    SettingScene::OnClickOpenWebView(SettingScene::WebViewType::Contact);
    Settle();
    // Two clicks and one address: the contact entry adds nothing. The list was emptied first, so
    // visits from the rows above cannot count.
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_NE(browser->opened[0].find("/title/2034"), std::string::npos);
}

} // namespace
