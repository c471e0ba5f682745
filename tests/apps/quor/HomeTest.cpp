// The home page as quor runs it (its data folders, server link, headless frames and first scene)
// against an in-process quor-server, driven by script steps: a first launch meets the first-run
// tutorial; a user whose tutorials the server marked finished gets the home information, links
// the device opens the app with and the settings (the example script home.txt).
#include "AppProcess.h"
#include "TempDir.h"
#include "app/ProcessDeepLink.h"
#include "app/QuorNotificationServices.h"
#include "app/SystemManager.h"
#include "apps/quor/HeadlessFrames.h"
#include "core/QuorPreferencesStore.h"
#include "engine/device/IPushService.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/testing/HarnessRendering.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    void RegisterClientToken(const std::string& token) override { ++(token.empty() ? unregistered : registered); }
    int registered = 0;
    int unregistered = 0;

private:
    bool _initialized = false;
};

const std::string FirstLaunch = "tap \"TOUCH TO START\"\n"
                                "until scene PrivacyAndTermsPopup timeout 30\n"
                                "tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
                                "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                                "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                                "until scene HomeScene timeout 60\n";

class HomeScriptTest : public ::testing::Test {
protected:
    // The example script takes a screenshot.
    HomeScriptTest() { Engine::Testing::InstallHarnessRenderer(); }
    ~HomeScriptTest() override {
        frames.reset();
        app.Close();
        Engine::Device::IPushService::Install(nullptr);
    }

    void Launch() {
        frames.reset();
        app.Launch(data.path(), server.server().baseUrl(), server.server().certificates().caFile(),
                   [&] { Engine::Device::IPushService::Install(push); });
        frames = std::make_unique<Program::HeadlessFrames>(app.harness());
        ASSERT_TRUE(Run("until scene TitleScene timeout 30"));
        from = server.RequestLog().size();
    }
    bool Run(const Script& script) {
        ScriptRunner runner(*frames, {.outputDir = data.path()});
        if (runner.Run(script)) return true;
        ADD_FAILURE() << ScriptRunner::Report(script, *runner.failure());
        return false;
    }
    bool Run(const std::string& steps) { return Run(Script::Parse(steps, "steps")); }

    Lines Requests() const {
        Lines lines;
        const auto log = server.RequestLog();
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].find(" /storage/") == std::string::npos && log[i].find(" /webview/") == std::string::npos &&
                log[i].find(" /admin/") == std::string::npos)
                lines.push_back(log[i]);
        return lines;
    }
    bool Sent(const std::string& line) const {
        const auto lines = Requests();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::int64_t UserId() {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT user_id FROM devices");
        return row.Step() ? row.Int(0) : 0;
    }
    void ServerFlags(bool tutorialFinished, bool onlineFinished) {
        auto& db = server.server().database();
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET tutorial_finished=?1, online_tutorial_finished=?2")
            .Bind(1, tutorialFinished ? 1 : 0)
            .Bind(2, onlineFinished ? 1 : 0)
            .Run();
    }

    QuorTest::TestServer server;
    QuorTest::TempDir data;
    QuorTest::AppProcess app;
    std::unique_ptr<Program::HeadlessFrames> frames;
    std::shared_ptr<CountingPushService> push = std::make_shared<CountingPushService>();
    std::size_t from = 0;
};

TEST_F(HomeScriptTest, AFirstLaunchMeetsTheTutorialAndAFinishedOneTheHomeInformationLinksAndSettings) {
    // The first launch: the home page's first tip, then the create button above the shield.
    Launch();
    ASSERT_TRUE(Run(FirstLaunch +
                    "until text \"トヴァリンとは？\" timeout 30\nexpect text \"閉じる\"\ntap \"閉じる\"\nwait 1"));
    Engine::Node* create = ScriptRunner::FindVisibleText("作成する", true).at(0)->parent();
    ASSERT_NE(create, nullptr);
    ASSERT_EQ(create->parent()->name(), "TutorialCanvas");
    EXPECT_EQ(create->parent()->GetComponent<Engine::Canvas>()->effectiveSortingOrder(), 2110);
    Lines sent = Requests();
    EXPECT_EQ(sent.back(), "GET /api/v1/collections/count 200");
    EXPECT_FALSE(Sent("GET /api/v1/home/information 200"));

    // The server says both tutorials are over and an online exchange was accepted.
    ServerFlags(true, true);
    ASSERT_EQ(server.Admin("/admin/home-information", {{"user_id", UserId()}, {"accepted", true}}).status, 200);
    Launch();
    ASSERT_TRUE(Run(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/home.txt")));
    EXPECT_TRUE(Sent("GET /api/v1/home/information 200"));
    EXPECT_EQ(Core::Preferences::Store()->GetString("kQuor_MyOptionSettingParam").value_or(""),
              R"({"_isBgmMute":true,"_isSeMute":false,"_bgmVolume":1.0,"_seVolume":1.0,"_remoteNotifiEnable":true})");
    auto* notifications = SystemManager::Instance().notificationServices();
    ASSERT_TRUE(notifications && notifications->isRegistered());

    // Push notifications off: one unregistration.
    ASSERT_TRUE(
        Run("tap \"システム設定\"\nuntil scene SettingPopup timeout 30\ntap \"OFF\"\nwait 0.5\ntap \"決定\"\nwait 2"));
    EXPECT_EQ(push->unregistered, 1);
    EXPECT_FALSE(notifications->isRegistered());

    // While the online tutorial is unfinished a tweet's link leads to the online search and waits.
    ServerFlags(true, false);
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 60\nwait 2\n"
                    "deeplink \"vessa://twitter?id=123\"\nuntil scene OnlineExchangeListScene timeout 30\n"
                    "until text \"isShowFilterPopup: true\""));
    EXPECT_EQ(ProcessDeepLink::Instance().pendingLink(), "vessa://twitter?id=123");
}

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
    const nlohmann::json missions = nlohmann::json::array({{{"id", 1},
                                                            {"condition_text", "名刺を作ろう"},
                                                            {"reward_text", "限定フレーム"},
                                                            {"reward_ids", {301}},
                                                            {"cleared", true},
                                                            {"thumbnail", true}},
                                                           {{"id", 2},
                                                            {"condition_text", "交換しよう"},
                                                            {"reward_text", "背景"},
                                                            {"end_at", "2099-12-31T23:59:59+09:00"}}});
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
    EXPECT_TRUE(Sent("PUT /api/v1/users/me/profiles/2 200"));
    // Another run on the same data folder reads the slot from the server.
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 60\ntap \"プロフィール\"\n"
                    "until scene NameCardDescriptionInfoScene timeout 30\ntap \"プロフィール3\"\n"
                    "until text \"新しい名前\" timeout 10\ntap \"プロフィール1\"\nwait 0.5\n"
                    "expect no text \"新しい名前\""));
    EXPECT_TRUE(Sent("GET /api/v1/users/me/profiles 200"));
}

} // namespace
