// The home page as quor runs it (its data folders, server link, headless frames and first scene)
// against an in-process quor-server, driven by script steps: a first launch meets the first-run
// tutorial; a user whose tutorials the server marked finished gets the home information, links
// the device opens the app with and the settings (the example script home.txt).
#include "AppProcess.h"
#include "ExampleSeeds.h"
#include "TempDir.h"
#include "app/ProcessDeepLink.h"
#include "app/QuorNotificationServices.h"
#include "apps/quor/HeadlessFrames.h"
#include "collection/MyNameCardDetailScene.h"
#include "core/QuorPreferencesStore.h"
#include "engine/device/IPushService.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "exchange/OnlineExchangeFilterSettingsPopup.h"
#include "exchange/OnlineExchangeListScene.h"
#include "root/SystemManager.h"
#include "server/ServerTestSupport.h"
#include "support/ScreenLayout.h"
#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quor;
using Engine::Testing::Script;
using Engine::Testing::ScriptRunner;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The install's push service: a token at once, every registration and unregistration counted.
class CountingPushService final : public Engine::Device::IPushService {
public:
    void Initialize(const Engine::Device::PushCredentials&) override { _initialized = true; }
    bool initialized() const override { return _initialized; }
    std::string deviceToken() override { return "push-token"; }
    void SetTag(const std::string&, const std::string&) override {}
    // An empty token is how the app takes its registration back, so it raises the second counter;
    // a token with text in it raises the first.
    void RegisterClientToken(const std::string& token) override { ++(token.empty() ? unregistered : registered); }
    int registered = 0;
    int unregistered = 0;

private:
    bool _initialized = false;
};

// The steps start on the title page, which Launch has already waited for, and end on the home page
// with a new user. The last step closes with a line break, so a test can append its own steps
// directly.
const std::string FirstLaunch = "tap \"TOUCH TO START\"\n"
                                "until scene PrivacyAndTermsPopup timeout 30\n"
                                "tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
                                "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                                "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                                "until scene HomeScene timeout 60\n";

// One server and one data folder last for a whole test, while Launch may run several times in it.
// A second Launch is therefore the same user coming back to what the first one stored, and this is
// how the tests get past the tutorials.
class HomeScriptTest : public ::testing::Test {
protected:
    // The example script takes a screenshot.
    HomeScriptTest() { Engine::Render::InstallSceneRendering(); }
    ~HomeScriptTest() override {
        // The frames were built on the app's harness, so they go before the app closes. The push
        // service is taken out last; otherwise this test's counter would stay installed for the
        // next test.
        frames.reset();
        app.Close();
        Engine::Device::IPushService::Install(nullptr);
    }

    void Launch() {
        // On a relaunch the old frames still refer to the harness of the previous run, so they are
        // dropped before the app starts again.
        frames.reset();
        // Folder and server address are the same at each launch, which keeps the stored user and
        // settings valid. The callback installs the same counter object again, so its counts run
        // on across the launches of a test.
        app.Launch(data.path(), server.server().baseUrl(), server.server().certificates().caFile(),
                   [&] { Engine::Device::IPushService::Install(push); });
        frames = std::make_unique<Program::HeadlessFrames>(app.harness());
        ASSERT_TRUE(Run("until scene TitleScene timeout 30"));
        // Requests made up to the title page, by this launch or an earlier one, are left out of
        // later checks. If the log holds 40 lines here, Requests starts at index 40.
        from = server.RequestLog().size();
    }
    bool Run(const Script& script) {
        // Each call gets a new runner on the current frames, so only the app's own state carries
        // over from one Run to the next. Files a script writes land in the test's temporary
        // folder.
        ScriptRunner runner(*frames, {.outputDir = data.path()});
        if (runner.Run(script)) return true;
        // The failure is recorded here with the script's report, and the false result lets the
        // caller's ASSERT_TRUE end the test. The runner's failure is read only after Run has
        // returned false.
        ADD_FAILURE() << ScriptRunner::Report(script, *runner.failure());
        return false;
    }
    bool Run(const std::string& steps) { return Run(Script::Parse(steps, "steps")); }

    Lines Requests() const {
        Lines lines;
        const auto log = server.RequestLog();
        // Downloads, web pages and the test's own admin calls are dropped, so that their number
        // and timing do not matter. The space before the slash ties the match to the start of the
        // path: "GET /storage/a 200" goes, while "GET /api/storage/a 200" would stay.
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].find(" /storage/") == std::string::npos && log[i].find(" /webview/") == std::string::npos &&
                log[i].find(" /admin/") == std::string::npos)
                lines.push_back(log[i]);
        return lines;
    }
    bool Sent(const std::string& line) const {
        // The whole line has to match: method, path with its query, and status. A request that got
        // another status, or that has an extra query, does not count as sent.
        const auto lines = Requests();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::int64_t UserId() { return QuorTest::DeviceUserId(server); }
    // The flags belong to the device's user, so a first launch must have created one. The tests
    // set them between two launches, and the next start then meets the new state.
    void ServerFlags(bool tutorialFinished, bool onlineFinished) {
        QuorTest::MarkTutorials(server, tutorialFinished, onlineFinished);
    }

    // Members are destroyed in reverse order, so the app goes before the folder and the server it
    // was launched on. Keep the two above it.
    QuorTest::TestServer server;
    QuorTest::TempDir data;
    QuorTest::AppProcess app;
    std::unique_ptr<Program::HeadlessFrames> frames;
    std::shared_ptr<CountingPushService> push = std::make_shared<CountingPushService>();
    // Index in the server's log of the first line that Requests looks at; Launch moves it forward.
    std::size_t from = 0;
};

TEST_F(HomeScriptTest, AFirstLaunchMeetsTheTutorialAndAFinishedOneTheHomeInformationLinksAndSettings) {
    // The first launch: the home page's first tip, then the create button above the shield.
    Launch();
    ASSERT_TRUE(Run(FirstLaunch +
                    "until text \"トヴァリンとは？\" timeout 30\nexpect text \"閉じる\"\ntap \"閉じる\"\nwait 1"));
    // The text is found on the label, and its parent is the button. at(0) throws when nothing is
    // found, so a missing button fails the test instead of reading past the list.
    Engine::Node* create = ScriptRunner::FindVisibleText("作成する", true).at(0)->parent();
    ASSERT_NE(create, nullptr);
    ASSERT_EQ(create->parent()->name(), "TutorialCanvas");
    EXPECT_EQ(create->parent()->GetComponent<Engine::Canvas>()->effectiveSortingOrder(), 2110);
    Lines sent = Requests();
    // Only the last line is pinned, so any API request the page sends after the count breaks this
    // check. Together with the next line it shows that the tutorial holds the home information
    // back.
    EXPECT_EQ(sent.back(), "GET /api/v1/collections/count 200");
    EXPECT_FALSE(Sent("GET /api/v1/home/information 200"));

    // The server says both tutorials are over and an online exchange was accepted.
    ServerFlags(true, true);
    ASSERT_EQ(server.Admin("/admin/home-information", {{"user_id", UserId()}, {"accepted", true}}).status, 200);
    Launch();
    ASSERT_TRUE(Run(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/home.txt")));
    EXPECT_TRUE(Sent("GET /api/v1/home/information 200"));
    // The stored text is compared as it stands, so the order of the fields and the form 1.0 matter
    // too. A missing key becomes an empty text and fails.
    EXPECT_EQ(Core::Preferences::Store()->GetString("kQuor_MyOptionSettingParam").value_or(""),
              R"({"_isBgmMute":true,"_isSeMute":false,"_bgmVolume":1.0,"_seVolume":1.0,"_remoteNotifiEnable":true})");
    auto* notifications = SystemManager::Instance().notificationServices();
    ASSERT_TRUE(notifications && notifications->isRegistered());

    // Push notifications off: one unregistration.
    ASSERT_TRUE(
        Run("tap \"システム設定\"\nuntil scene SettingPopup timeout 30\ntap \"OFF\"\nwait 0.5\ntap \"決定\"\nwait 2"));
    // The counter is not reset between launches, so this is the total for the whole test up to
    // here, not just for the tap on OFF.
    EXPECT_EQ(push->unregistered, 1);
    EXPECT_FALSE(notifications->isRegistered());

    // While the online tutorial is unfinished a tweet's link leads to the online search and waits.
    ServerFlags(true, false);
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 60\nwait 2\n"
                    "deeplink \"vessa://twitter?id=123\"\nuntil scene OnlineExchangeListScene timeout 30\n"
                    "until text \"オンライン交換とは？\" timeout 30"));
    EXPECT_EQ(ProcessDeepLink::Instance().pendingLink(), "vessa://twitter?id=123");
    // The link's id 123 is not in the query: user_id is empty and the mode is tutorial. The search
    // has not used the link, which fits its still being pending.
    EXPECT_TRUE(Sent("GET /api/v1/cards/online-exchanges?idol_id=&user_id=&mode=tutorial 200"));
}

// What the new user sees of the tutorial's start: the first tip's picture, then the page dimmed
// but for 作成する; and every tap leaves its burst.
TEST_F(HomeScriptTest, TheFirstTipShowsItsPictureAndTheShieldDimsAllButTheCreateButton) {
    namespace L = QuorTest::Layout;
    Launch();
    ASSERT_TRUE(Run(FirstLaunch + "until text \"トヴァリンとは？\" timeout 30\nwait 1"));
    auto& harness = app.harness();
    Engine::Node* pager = ScriptRunner::FindPath("Panel/Pager");
    ASSERT_NE(pager, nullptr);
    {
        // The picture's own ground (its top-left corner) where the page lies.
        const L::Rect page = L::ScreenRectOf(*pager);
        // Screen rectangles count upwards from the bottom, image rows downwards from the top. With
        // a height of 1000 and a top edge at 900, the row is 1000 - 900 + 12 = 112, which is 12
        // pixels inside the page.
        const auto frame = L::Frame(harness);
        const auto p =
            frame.GetPixel(static_cast<int>(page.left) + 12, frame.height() - static_cast<int>(page.top) + 12);
        // The expected colour is 253, 227, 236. Each channel may be off by 10, which leaves room
        // for scaling and blending.
        EXPECT_NEAR(p.r, 0xfd, 10);
        EXPECT_NEAR(p.g, 0xe3, 10);
        EXPECT_NEAR(p.b, 0xec, 10);
    }

    ASSERT_TRUE(Run("tap \"閉じる\"\nwait 1"));
    Engine::Node* create = ScriptRunner::FindVisibleText("作成する", true).at(0)->parent();
    ASSERT_NE(create, nullptr);
    const L::Rect button = L::ScreenRectOf(*create);
    // Both checks below read this one frame, taken after the tip has closed and the page has had a
    // second to settle.
    const auto dimmed = L::Frame(harness);
    // The page's ground at the left edge, under the shield, against the lifted button.
    const auto ground = dimmed.GetPixel(12, dimmed.height() / 2);
    // The three channels together must stay below 420, an average under 140 each; plain white
    // would give 765.
    EXPECT_LT(ground.r + ground.g + ground.b, 3 * 140) << "the page is dimmed";
    EXPECT_GT(L::InkContrast(dimmed, button), 3.0) << "作成する reads above the shield";

    // The system manager carries the tap effect; a tap draws its burst at the point.
    ASSERT_NE(SystemManager::Instance().tapEffect(), nullptr);
    const auto before = L::Frame(harness);
    // No wait follows the tap, so the next frame catches the burst while it is still drawn. Script
    // taps and image pixels both count from the top left, so the same 300 and 200 serve as the
    // centre below.
    ASSERT_TRUE(Run("tap 300 200"));
    const auto after = L::Frame(harness);
    int changed = 0;
    // The window is 140 by 140 pixels, 19600 in all, and just over one percent of them must
    // change. A pixel counts when its channel differences add up to more than 60: 20 in each
    // channel is not enough, 21, 20 and 20 is.
    for (int y = 200 - 70; y < 200 + 70; ++y)
        for (int x = 300 - 70; x < 300 + 70; ++x) {
            const auto a = before.GetPixel(x, y), b = after.GetPixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
        }
    EXPECT_GT(changed, 200) << "a burst round the tap";
}

// The first launch only creates the user; the second is the one under test. The link is handed
// over on the title page and must not skip it: the page is still there a second later, and the tap
// alone leads on.
TEST_F(HomeScriptTest, ALinkGivenAtStartIsOpenedOnceTheHomePageHasItsInformation) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch));
    ServerFlags(true, true);
    Launch();
    // As quor --deep-link does once the app has started.
    EXPECT_EQ(frames->DeepLink("vessa://SettingScene"), "");
    ASSERT_TRUE(Run("wait 1\nexpect scene TitleScene\ntap \"TOUCH TO START\"\nuntil scene SettingScene timeout 60"));
    EXPECT_TRUE(Sent("GET /api/v1/home/information 200")) << "opened from the home page";
}

TEST_F(HomeScriptTest, TheMissionButtonOpensTheMissionsWhoseRewardsLeadToTheHistory) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch));
    ServerFlags(true, true);
    const nlohmann::json missions = QuorTest::ExampleMissions();
    // The missions are stored for the user the first launch created, and before the next start.
    // The call itself never shows up in Requests, which drops admin paths.
    ASSERT_EQ(server.Admin("/admin/missions", {{"user_id", UserId()}, {"missions", missions}}).status, 200);
    Launch();
    ASSERT_TRUE(Run(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/missions.txt")));
    EXPECT_TRUE(Sent("POST /api/v1/missions/receive-rewards 200"));
    EXPECT_TRUE(Sent("GET /api/v1/missions?listtype=2 200"));
}

TEST_F(HomeScriptTest, TheProfilePageSavesASlotThatTheNextLaunchReadsFromTheServer) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch));
    ServerFlags(true, true);
    Launch();
    ASSERT_TRUE(Run(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/profile.txt")));
    // Slots count from 0 in the path, so number 2 is the page's プロフィール3, which the next launch
    // opens to find the new name.
    EXPECT_TRUE(Sent("PUT /api/v1/users/me/profiles/2 200"));
    // Another run on the same data folder reads the slot from the server.
    Launch();
    // The new name must show on the third profile and be gone on the first, which proves that only
    // the one slot was changed.
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 60\ntap \"プロフィール\"\n"
                    "until scene NameCardDescriptionInfoScene timeout 30\ntap \"プロフィール3\"\n"
                    "until text \"新しい名前\" timeout 10\ntap \"プロフィール1\"\nwait 0.5\n"
                    "expect no text \"新しい名前\""));
    // Launch has moved the start of the log, so a read made by an earlier run cannot satisfy this.
    EXPECT_TRUE(Sent("GET /api/v1/users/me/profiles 200"));
}

} // namespace

namespace {

// Deriving from the home fixture gives these tests its server, folder and launches, without
// running the home tests again.
class TwitterScriptTest : public HomeScriptTest {
protected:
    // A user past the tutorials, on the next launch.
    void FinishedUser() {
        Launch();
        ASSERT_TRUE(Run(FirstLaunch));
        // The running app is left as it is, still on its first launch. Callers seed their data
        // next and then call Launch, so that one start picks up both the flags and the data.
        ServerFlags(true, true);
    }
    nlohmann::json AdminGet(const std::string& path) {
        auto client = server.Client();
        auto answer = server.Send(*client, "GET", path, "", {{"X-Admin-Token", QuorTest::AdminToken}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        // A body that is not JSON gives a discarded value here instead of an exception.
        return nlohmann::json::parse(answer.body, nullptr, false);
    }
    // Index of the first request line starting so, or -1.
    long IndexOf(const std::string& start) {
        const auto lines = Requests();
        // This is a prefix test, so the status at the end of the line is ignored. Two results can
        // be compared as long as no Launch lies between them, because the list only grows at its
        // end.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return static_cast<long>(i);
        return -1;
    }
};

TEST_F(TwitterScriptTest, TheAccountIsLinkedInTheSettingsAndACardPostedFromItsDetailPage) {
    FinishedUser();
    const auto seeded = server.Admin("/admin/seed-cards", {{"user_id", UserId()}, {"own", 1}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    Launch();
    ASSERT_TRUE(Run(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/twitter.txt")));
    EXPECT_TRUE(Sent("POST /api/v1/users/me 200")) << "the new Twitter id listed";
    ASSERT_TRUE(Run(
        "wait 2\ntap @TwitterButton\nuntil scene TwitterPostPopup timeout 60\nexpect text \"test_producerで認証中\"\n"
        "tap @InputBoxPost/EditButton\nuntil scene TextInputPopup timeout 30\ntap @InputArea/Input\ntype \"名刺を作りました\"\ntap \"OK\"\n"
        "until text \"名刺を作りました\" timeout 30\ntap \"投稿する\"\n"
        "until text \"投稿が完了しました。\" timeout 60\ntap \"OK\"\nwait 1\n"
        "expect scene MyNameCardDetailScene\nexpect no text \"エラー\""));

    const auto tweets = AdminGet("/admin/twitter/tweets");
    // A missing count reads as 0 and fails with the whole answer printed, before the first list
    // entry is touched.
    ASSERT_EQ(tweets.value("count", 0), 1) << tweets.dump();
    const auto& tweet = tweets["list"][0];
    EXPECT_EQ(tweet["screen_name"], "test_producer");
    const std::string status = tweet["status"];
    // The typed text, then the first tab's template (the fixture's "tweet" row), each closed by a line break.
    EXPECT_EQ(status, "名刺を作りました\n名刺を作りました！ #プロデューサー名刺\n");
    // The size has to be asserted first: indexing a constant JSON array past its end is undefined
    // behaviour.
    ASSERT_GE(tweet["media"].size(), 1u) << "the card's image reached the server";
    EXPECT_EQ(tweet["media"][0]["w"], 1254) << "the card's full width at 350 ppi";
    // The mission is reported when the post starts, before the status update.
    const long fulfil = IndexOf("POST /api/v1/missions/fulfill");
    const long update = IndexOf("POST /twitter/1.1/statuses/update.json");
    // A request that was not found gives -1, which is below every real index. Without these two
    // checks a missing mission report would pass the order test.
    ASSERT_GE(fulfil, 0);
    ASSERT_GE(update, 0);
    EXPECT_LT(fulfil, update);
}

TEST_F(TwitterScriptTest, ATweetsLinkAsksToApplyToItsAuthorOrSaysTheAuthorOffersNoCard) {
    FinishedUser();
    const auto seeded = server.Admin("/admin/seed-cards", {{"user_id", UserId()}, {"received", 2}});
    ASSERT_EQ(seeded.status, 200) << seeded.body;
    const auto senders = nlohmann::json::parse(seeded.body)["senders"];
    // The first sender is opened to online exchange below and the second is left as seeded, so the
    // two links take different ways through the popup.
    const std::int64_t open = senders[0], closed = senders[1];
    {
        auto& db = server.server().database();
        // The row is changed directly in the server's database. The braces give the lock back
        // before Launch, whose requests the server in this same process has to answer.
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET public_online_exchange=1 WHERE id=?1").Bind(1, open).Run();
    }
    Launch();
    // The closed author comes first, because that popup has only OK and leaves the home page in
    // place for the second link. The doubled backslashes keep \n inside the quoted script text as
    // a line break to match; a single one would end the step.
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 60\nwait 2\n"
                    "deeplink \"vessa://twitter?id=" +
                    std::to_string(closed) +
                    "\"\n"
                    "until scene TwitterExchangeConfirmPopup timeout 30\nuntil text \"交換申請不可\" timeout 30\n"
                    "expect no text \"キャンセル\"\ntap \"OK\"\nwait 1\nexpect scene HomeScene\n"
                    "deeplink \"vessa://twitter?id=" +
                    std::to_string(open) +
                    "\"\n"
                    "until text \"交換申請確認\" timeout 30\n"
                    "expect text \"Twitterの投稿を確認した\\nシードP1さんに\\n名刺の交換申請を行いますか？\"\n"
                    "tap \"OK\"\nuntil scene OnlineExchangeListScene timeout 30\n"
                    "until scene OnlineExchangeApplyCautionPopup timeout 30\nwait 0.5\ntap \"閉じる\"\n"
                    "until scene OnlineExchangeFilterSettingsPopup timeout 30"));
    EXPECT_TRUE(Sent("GET /api/v1/collections/count 200"));
    // The search's filter stands on the author's id.
    auto* filter =
        dynamic_cast<OnlineExchangeFilterSettingsPopup*>(Core::Scene::QuorSceneManager::Instance().currentPopup());
    // The cast also gives null when a different popup is on top, so this checks the kind of popup
    // as well as its presence.
    ASSERT_NE(filter, nullptr);
    // The whole list is compared: there is exactly one condition, and it holds the id as text.
    EXPECT_EQ(filter->filterType(), (OnlineExchangeListScene::FilterTypes{{1000, std::to_string(open)}}));
}

} // namespace
