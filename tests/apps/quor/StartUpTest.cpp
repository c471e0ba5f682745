// The start-up as quor runs it (its data folders, its server link, its headless frames, its first
// scene) against an in-process quor-server, driven by script steps as a user taps: which requests
// each kind of launch sends and in which order, what the device and the server keep, and what each
// failure leaves on screen. A relaunch is a new process on the same data folder.
#include "AppProcess.h"
#include "TempDir.h"
#include "api/records/AccountRecords.h"
#include "app/PersonalInformationScene.h"
#include "app/PrivacyAndTermsPopup.h"
#include "app/StartService.h"
#include "app/TitleScene.h"
#include "app/WebView.h"
#include "app/WebviewOpenHelper.h"
#include "apps/quor/HeadlessFrames.h"
#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "engine/device/HeadlessPushService.h"
#include "engine/device/IAttributionService.h"
#include "engine/device/IPlatformWebView.h"
#include "engine/device/UrlOpener.h"
#include "engine/io/Files.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "server/ServerTestSupport.h"
#include "social/AuthorInfo.h"
#include "support/ScreenLayout.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/SettingParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Quor;
using Engine::Device::HeadlessPushService;
using Engine::Testing::Script;
using Engine::Testing::ScriptRunner;
using Lines = std::vector<std::string>;
using Quor::ScreenType;

// The first launch from the title page to the home page, every question answered yes.
std::string FirstLaunch(const std::string& accountButton = "新規作成") {
    // Assumes the title page is already up, as Launch leaves it. Each "until scene" holds the next
    // tap back until its page or popup is there, so a step cannot hit the screen before it. The
    // account button is tapped by its label, so passing "ログイン" takes the login way through the
    // same steps.
    return "tap \"TOUCH TO START\"\n"
           "until scene PrivacyAndTermsPopup timeout 30\n"
           "tap @TermsToggle\n"
           "tap @PrivacyToggle\n"
           "tap \"同意する\"\n"
           "until scene RukanLoginPopup timeout 30\n"
           "tap \"" +
           accountButton +
           "\"\n"
           "until scene PersonalInformationScene timeout 30\n"
           "tap \"すべて同意\"\n"
           "until scene HomeScene timeout 60\n";
}

// Log lines read method, path with query, status, and the tests compare them whole, so a changed
// status or query fails as surely as a missing request. A restart inside the same process sends
// the second of these without the first.
const Lines SystemRequests{"GET /api/v1/system/env/1.0.0 200", "GET /api/v1/system/data 200"};
// The profiles and versions requests come last before the downloads, so an expected list ending in
// Tail lines up with what RequestsToVersions cuts off. Where another request falls between the
// two, as when the Twitter account is added, the list has to be written out instead.
const Lines Tail{"GET /api/v1/users/me/profiles 200", "GET /api/v1/system/versions 200"};
// What the home page asks while the first-run tutorial runs.
const Lines Home{"GET /api/v1/collections/count 200"};

// Keeps the parts in the order given and drops no duplicates, since the tests compare order and
// count. Join({SystemRequests, {"GET /api/v1/connection 200"}}) gives three lines.
Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The server and the data folder live as long as the test, while Launch replaces the app, its
// frames and its attribution recorder. What a test finds after a second Launch was therefore kept
// by the folder or by the server. logFrom separates the requests of one launch from those before
// it in the shared log.
class StartUpTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the frames, which were built on the app's harness,
    // go before the app, and the installed services are taken out while the fixture is still
    // whole.
    ~StartUpTest() override { Close(); }

    // One launch of the app on this device, on its title page: a new process on the same data
    // folder (and so the same push token), the same server.
    void Launch(HeadlessPushService::Delivery push = HeadlessPushService::Delivery::AfterDelay) {
        // The frames belong to the harness of the launch that ends here, so they go before the app
        // is replaced.
        frames.reset();
        // Read before the app starts, so that a request sent during the launch itself already
        // counts as this launch's.
        logFrom = server.RequestLog().size();
        app.Launch(data->path(), server.server().baseUrl(), server.server().certificates().caFile(), [&] {
            // The push service is replaced just for the case without a token. It is given the same
            // push_token path that the tests read the delivered token from.
            if (push == HeadlessPushService::Delivery::Never)
                Engine::Device::IPushService::Install(
                    std::make_shared<HeadlessPushService>(app.folders().files() / "push_token", push));
            // Set anew at each launch, so a test that wants other settings fills the list before
            // it calls Launch.
            for (const auto& [key, value] : settings) Core::Settings::Set(key, value);
            // A new recorder for each launch: calls() after a relaunch lists that launch alone,
            // which is how a test can tell that the reconnect passes on no user id.
            attribution = std::make_shared<Engine::Device::AttributionRecorder>();
            Engine::Device::IAttributionService::Install(attribution);
        });
        frames = std::make_unique<Program::HeadlessFrames>(app.harness());
        // ASSERT_TRUE needs a function returning void, and a failure here leaves Launch, not the
        // test that called it.
        ASSERT_TRUE(Run("until scene TitleScene timeout 30"));
    }

    // Tests also call this in mid-test, before they edit the preferences file or swap the data
    // folder, so that no running app holds either. A later Launch starts again from there. The
    // order is the same as in Launch: frames first, then the app.
    void Close() {
        frames.reset();
        app.Close();
        Engine::Device::IPushService::Install(nullptr);
        Engine::Device::IAttributionService::Install(nullptr);
    }

    // Script steps on the running app; a failed step fails the test with what was on screen.
    bool Run(const std::string& steps) {
        // The failure is recorded without ending the test, and the result is returned as well:
        // callers wrap the call in ASSERT_TRUE where the following checks make no sense without
        // it, while Settle ignores the result and still fails the test.
        const Script script = Script::Parse(steps, "steps");
        ScriptRunner runner(*frames);
        if (runner.Run(script)) return true;
        ADD_FAILURE() << ScriptRunner::Report(script, *runner.failure());
        return false;
    }
    // Frames for `seconds` of app time, so that what follows a request has happened.
    void Settle(double seconds = 2) { Run("wait " + std::to_string(seconds)); }

    // The requests of this launch, without the downloads and the documents the web views load
    // beside them.
    Lines Requests() const {
        // Copies the log from logFrom on, so the result is a snapshot and a test has to ask again
        // after running more frames. The space before "/storage/" and "/webview/" ties the match
        // to the start of the path: "GET /storage/x 200" is left out, while "GET
        // /api/v1/download-urls/master-data?newer-than=0 200" stays.
        Lines lines;
        const auto log = server.RequestLog();
        for (std::size_t i = logFrom; i < log.size(); ++i)
            if (log[i].find(" /storage/") == std::string::npos && log[i].find(" /webview/") == std::string::npos)
                lines.push_back(log[i]);
        return lines;
    }
    // The requests of this launch up to and with the versions check (what follows downloads).
    Lines RequestsToVersions() const {
        // Cuts after the first versions line with status 200. One answered 500 does not end the
        // list, so after a retry the result runs through the failed attempt to the one that
        // succeeded. Without such a line the whole list comes back, and a comparison then shows
        // where the start-up stopped.
        Lines lines = Requests();
        auto versions = std::find(lines.begin(), lines.end(), "GET /api/v1/system/versions 200");
        if (versions != lines.end()) lines.erase(versions + 1, lines.end());
        return lines;
    }
    // Matches the whole line with its status: a request answered 409 does not count as sent when
    // the test asks for it with 200.
    bool Sent(const std::string& line) const {
        const auto lines = Requests();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Names the page, not the popup in front of it: with a dialog open over the title this is
    // still "TitleScene". With no page, or one whose type is not known to ScreenType, it is empty.
    std::string PageShown() const {
        auto* page = Core::Scene::QuorSceneManager::Instance().currentScene();
        auto type = page ? ScreenType::OfObject(*page) : std::nullopt;
        return type ? type->name : "";
    }
    // Null both when no popup is in front and when the one in front is of another kind, so a null
    // here means no message dialog, not an empty screen.
    MessagePopup* Dialog() const {
        return dynamic_cast<MessagePopup*>(Core::Scene::QuorSceneManager::Instance().currentPopup());
    }
    // The dialog once the scene manager has it in front (its text shows while it loads).
    MessagePopup* WaitDialog() {
        // Gives up after 300 frames and returns null, so callers check the result before they use
        // Dialog()->closeable().
        for (int i = 0; i < 300 && !Dialog(); ++i) frames->RunFrame();
        return Dialog();
    }
    bool TouchToStartShown() const { return !ScriptRunner::FindVisibleText(TitleScene::TouchToStart, true).empty(); }

    // The server's record of this device.
    struct Device {
        // The token is empty when the column is null, which keeps "no token stored" apart from a
        // stored empty string.
        std::string model, os;
        std::optional<std::string> token;
        std::int64_t userId = 0;
    };
    // Looks the row up by the device id the running app holds, so it answers for the current
    // launch's device. When that id has no row the result is a default Device: empty texts, no
    // token, user id 0.
    Device StoredDevice() {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT model, os, device_token, user_id FROM devices WHERE id=?1");
        row.Bind(1, ApplicationConfig::deviceId());
        if (!row.Step()) return {};
        return {row.Text(0), row.Text(1), row.OptionalText(2), row.Int(3)};
    }

    // Another install that logs in with the maker's account `account` and takes it over.
    void TakeOverOnAnotherDevice() {
        // The steps are those of a login: the login page redirects with a code, the linkage with
        // that code is refused because the account is in use on the test's own device, and the
        // forced connection then takes it over. The 409 is thus part of the way and is asserted
        // like the other answers.
        QuorTest::Player other(server);
        auto page = other.Call("GET", "/login.html?client_id=quor&redirect_uri=vessa://quor-vessa/accepted");
        ASSERT_EQ(page.status, 302);
        const std::string location = page.Header("Location");
        // The code is what follows "code=" (five characters) up to the end of the address, so it
        // has to be the last parameter of the redirect.
        const std::string code = location.substr(location.find("code=") + 5);
        ASSERT_EQ(other.Call("POST", "/api/v1/users/me/rukan-linkage", nlohmann::json{{"auth_code", code}}).status,
                  409);
        // Counts the lines instead of looking for one, because earlier ones stay in the log. When
        // a test takes the account over a second time, the first takeover and the app's own "起動する"
        // have already left two such lines, so the wait has to last until there are three.
        const auto forced = [&] {
            const auto log = server.RequestLog();
            return std::count(log.begin(), log.end(), "GET /api/v1/connection?connect=force 200");
        };
        const auto before = forced();
        ASSERT_EQ(other.Connect("?connect=force").status, 200);
        // The server logs a request once its answer is out: wait for the line, so the next launch's log starts after
        // it.
        for (int i = 0; i < 500 && forced() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GT(forced(), before);
    }

    // Members are destroyed in reverse order, so the server and the data folder outlast the app
    // that uses them.
    QuorTest::TestServer server;
    std::unique_ptr<QuorTest::TempDir> data = std::make_unique<QuorTest::TempDir>();
    std::vector<std::pair<std::string, std::string>> settings;
    QuorTest::AppProcess app;
    std::unique_ptr<Program::HeadlessFrames> frames;
    std::shared_ptr<Engine::Device::AttributionRecorder> attribution;
    // Index into the server's log where the requests under test begin. Launch sets it, and tests
    // move it forward by hand to look just at what follows a step within one launch.
    std::size_t logFrom = 0;
};

// The first half checks one registration in three places: the requests sent, the server's row and
// the app's preferences. The second half relaunches on the same folder, where the stored
// credentials turn the registration, terms and linkage into a single connection request.
TEST_F(StartUpTest, AFirstLaunchRegistersAndASecondOneReconnectsWithNothingToAsk) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));
    EXPECT_EQ(RequestsToVersions(),
              Join({SystemRequests,
                    {"POST /api/v1/device 200", "POST /api/v1/logging/agree-to-terms 200",
                     "GET /signup.html?client_id=quor&redirect_uri=vessa://quor-vessa/accepted 302",
                     "POST /api/v1/users/me/rukan-linkage 200", "GET /api/v1/users/me 200",
                     "GET /api/v1/pellum/consent-infos 200", "GET /api/v1/pellum/terms?consent_type= 200",
                     "POST /api/v1/pellum/consent-infos 200"},
                    Tail}));
    // Checked apart from the list above, since this request follows the versions check where
    // RequestsToVersions stops. The 0 says that the device has no master data yet.
    EXPECT_TRUE(Sent("GET /api/v1/download-urls/master-data?newer-than=0 200"));
    const Device device = StoredDevice();
    EXPECT_EQ(device.model, "Quor Desktop");
    EXPECT_EQ(device.os, "Debian GNU/Linux 12");
    const std::string token = *Engine::Io::ReadFileText(app.folders().files() / "push_token");
    EXPECT_EQ(device.token, token);
    EXPECT_TRUE(QuorPreferences::finishedRegisterSeq().GetValue());
    // The preference keeps the id as text, while the server's column is a number.
    EXPECT_EQ(QuorPreferences::userId().GetValue(), std::to_string(device.userId));
    EXPECT_EQ(QuorPreferences::deviceToken().GetValue(), token);
    EXPECT_EQ(QuorPreferences::operatingSystem().GetValue(), "Debian GNU/Linux 12");
    EXPECT_GT(QuorPreferences::downloadedMasterDataVersion().GetValue(), 0);
    // Compares the whole list, so the order counts too: the token is passed on before the user id
    // is known, and tracking is asked about last.
    EXPECT_EQ(attribution->calls(),
              (Lines{"start k2tn8qv5xa7w", "device_token " + token,
                     "param app_user_id=" + std::to_string(device.userId), "tracking_authorization"}));
    auto push = std::dynamic_pointer_cast<HeadlessPushService>(Engine::Device::IPushService::Current());
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->tags().at("user_id"), std::to_string(device.userId)) << "the push installation knows the user";

    // The same install again: the device credentials, the same token, the same master data.
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 30"));
    // No device request appears between these, because neither the OS string nor the push token
    // differs from what the first launch stored.
    EXPECT_EQ(RequestsToVersions(),
              Join({SystemRequests, {"GET /api/v1/connection 200", "GET /api/v1/users/me 200"}, Tail}));
    EXPECT_EQ(attribution->calls(), (Lines{"start k2tn8qv5xa7w", "device_token " + token}))
        << "the reconnect tells the SDK no user id";
}

// Each screen of a first launch as the user sees it, at the reference width and the expand fit's
// wider and narrower screens: nothing cut by the screen's edge, nothing lying on another part.
TEST_F(StartUpTest, EachFirstLaunchScreenShowsWholeAtEveryWidth) {
    namespace L = QuorTest::Layout;
    Engine::Render::InstallSceneRendering();
    Launch();
    struct Check {
        const char* a;
        const char* b; // null: a lies inside the screen; otherwise a and b lie apart
    };
    // The three widths at height 1080 are 16:9 (1920), 20:9 (2400) and 4:3 (1440). A frame runs
    // after each change so that the layout has taken the new size before anything is measured. The
    // nodes are looked up again at each width, and a path that leads nowhere fails with the
    // finder's reason.
    auto checkAtEveryWidth = [&](const char* screen, std::initializer_list<Check> checks) {
        for (const int width : {1920, 2400, 1440}) {
            app.harness().SetScreen({.width = width, .height = 1080});
            frames->RunFrame();
            for (const auto& c : checks) {
                std::string reason;
                Engine::Node* a = ScriptRunner::FindPath(c.a, &reason);
                ASSERT_NE(a, nullptr) << screen << ": " << reason;
                const L::Rect ra = L::ScreenRectOf(*a);
                if (!c.b) {
                    EXPECT_TRUE(ra.Inside(L::ScreenRect())) << screen << " at " << width << ": " << c.a << ra;
                    continue;
                }
                Engine::Node* b = ScriptRunner::FindPath(c.b, &reason);
                ASSERT_NE(b, nullptr) << screen << ": " << reason;
                EXPECT_FALSE(ra.Overlaps(L::ScreenRectOf(*b)))
                    << screen << " at " << width << ": " << c.a << ra << " on " << c.b << L::ScreenRectOf(*b);
            }
        }
        // Back to the reference size, so the script steps between two checks run on the same
        // layout whatever was measured before.
        app.harness().SetScreen({.width = 1920, .height = 1080});
        frames->RunFrame();
    };

    checkAtEveryWidth("title", {{"BaseInput/TouchToStart", "PageContent/NameCard"},
                                {"PageContent/CacheClear", nullptr},
                                {"PageContent/CacheClear", "PageContent/Copyright"}});

    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene PrivacyAndTermsPopup timeout 30"));
    checkAtEveryWidth("terms", {{"Panel/Note", "Panel/Terms"},
                                {"Panel/Message", "Panel/Note"},
                                {"Panel/Terms", "Panel/Privacy"},
                                {"Panel/Privacy", "Panel/Ok"},
                                {"Panel/Ok", nullptr},
                                {"PageContent/Copyright", "Panel"}});

    ASSERT_TRUE(Run("tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\nuntil scene RukanLoginPopup timeout 30"));
    {
        // No title bar; each line of the message stays whole (four lines, none wrapped).
        Engine::Node* bar = ScriptRunner::FindPath("Panel/TitleBar");
        // A bar that is missing and one that is there but inactive are both right, as neither is
        // seen.
        EXPECT_TRUE(!bar || !bar->activeInHierarchy());
        Engine::Node* message = ScriptRunner::FindPath("Panel/Message/Label");
        ASSERT_NE(message, nullptr);
        auto& label = *message->GetComponent<Engine::TextLabel>();
        const std::string text = label.text();
        ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
        // Measures the height of one line by adding a fifth and taking the difference, which needs
        // no font size. With lines of 40 the text is 160 high and 160 / 40 is 4; if one line
        // wrapped it would be 200 high, giving 5, outside the tolerance of 0.5.
        const float four = label.preferredHeight();
        label.text(text + "\n一");
        const float line = label.preferredHeight() - four;
        // The real text goes back before the checks below, which measure the label and the message
        // as the user sees them.
        label.text(text);
        ASSERT_GT(line, 0);
        EXPECT_NEAR(four / line, 4, 0.5) << "a line of the message wrapped";
        EXPECT_TRUE(L::FitsItsRect(label));
        checkAtEveryWidth("account", {{"Panel/Message", "Panel/SignUp"}, {"Panel/SignUp", "Panel/Login"}});
    }

    // The consent page: its document shown as text, no empty header bar.
    ASSERT_TRUE(Run("tap \"新規作成\"\nuntil scene PersonalInformationScene timeout 30\n"
                    "until text \"お客様情報の取扱いについて（概要）\" timeout 30"));
    checkAtEveryWidth("consent", {{"PageContent/Title", "PageContent/Tabs"},
                                  {"PageContent/Tabs", "PageContent/WebView"},
                                  {"PageContent/WebView", "PageContent/Disagree"},
                                  {"PageContent/Disagree", nullptr},
                                  {"PageContent/AgreeSelection", nullptr},
                                  {"PageContent/AgreeAll", nullptr}});
    const auto frame = L::Frame(app.harness());
    // Samples the middle of the frame 20 pixels below the top edge. The sum above 600 asks for
    // channels that average over 200, a light ground; a dark bar across the top would fall below
    // that.
    const auto top = frame.GetPixel(frame.width() / 2, 20);
    EXPECT_GT(top.r + top.g + top.b, 3 * 200) << "the page's own ground at the top, no header bar";
    // The second document has its own heading, so waiting for that text shows that the tab changed
    // the document and not just its own look.
    ASSERT_TRUE(Run("tap @Tabs/Tab2\nuntil text \"分析への利用について\" timeout 30"));
}

TEST_F(StartUpTest, ADeviceUpdateGoesOnlyWhenTheOsStringOrThePushTokenChanged) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));
    const std::string token = *Engine::Io::ReadFileText(app.folders().files() / "push_token");
    const Lines reconnect = Join({SystemRequests, {"GET /api/v1/connection 200"}});
    const Lines update = Join({reconnect, {"POST /api/v1/device 200"}});
    // The rows run in order on one device, and each starts from what the row before it stored. The
    // third repeats the second's values and so has nothing to report; the fourth brings back the
    // same token that the second took away. Reordering them changes what is expected.
    const struct {
        const char* what;
        std::string os;
        bool push;
        Lines requests;
        std::optional<std::string> storedToken;
    } cases[] = {
        {"an OS update", "Debian GNU/Linux 13", true, update, token},
        {"push switched off: the token goes", "Debian GNU/Linux 13", false, update, std::nullopt},
        {"nothing changed since", "Debian GNU/Linux 13", false, reconnect, std::nullopt},
        {"push back on", "Debian GNU/Linux 13", true, update, token},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before Launch, which hands the settings to the new app.
        settings = {{StartService::OperatingSystemKey, c.os}};
        Launch();
        // Set on the title page, after the app has loaded its preferences and before the tap that
        // begins the start-up. The push choice is the last argument, and it is the one that varies
        // here.
        QuorPreferences::mySetting<SettingParam>().SetValue(SettingParam(false, 1, false, 1, c.push)).Save();
        ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 30"));
        Lines sent = Requests();
        // Compares just the beginning of the launch, as the rest does not matter to this test. The
        // min keeps resize from padding a list that is too short with empty strings, so the
        // failure shows what was really sent.
        sent.resize(std::min(sent.size(), c.requests.size()));
        EXPECT_EQ(sent, c.requests);
        const Device device = StoredDevice();
        EXPECT_EQ(device.model, "Quor Desktop") << "a null model keeps the stored one";
        EXPECT_EQ(device.os, c.os);
        EXPECT_EQ(device.token, c.storedToken);
        // The server stores a missing token as null and the app stores it as an empty string,
        // hence the value_or.
        EXPECT_EQ(QuorPreferences::deviceToken().GetValue(), c.storedToken.value_or(""));
        EXPECT_EQ(QuorPreferences::operatingSystem().GetValue(), c.os);
    }
    // What the update sends: nulls for what it leaves alone.
    EXPECT_EQ(StartService::DeviceUpdateInfo("Debian GNU/Linux 13", "")->ToJson(),
              R"({"device_token":null,"secret_key":null,"model":null,"os":"Debian GNU/Linux 13"})");
    EXPECT_EQ(StartService::DeviceUpdateInfo("Debian GNU/Linux 13", "t0k")->ToJson(),
              R"({"device_token":"t0k","secret_key":null,"model":null,"os":"Debian GNU/Linux 13"})");
}

TEST_F(StartUpTest, AnInterruptedFirstLaunchResumesWhereTheDeviceLeftOff) {
    // Killed while the terms are asked: the device is registered already.
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene PrivacyAndTermsPopup timeout 30"));
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene PrivacyAndTermsPopup timeout 30"));
    // Two lines and no more: with the device's credentials on disk, the relaunch goes from the
    // system data straight back to the terms.
    EXPECT_EQ(Requests(), SystemRequests) << "no second registration";

    // Killed on the consent page: the user is known, so no terms, login or linkage again, but
    // the consent page comes back until the registration is finished.
    ASSERT_TRUE(Run("tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\nuntil scene RukanLoginPopup timeout 30\n"
                    "tap \"新規作成\"\nuntil scene PersonalInformationScene timeout 30\nuntil text \"すべて同意\""));
    // This flag is what brings the consent page back: it turns true once the consent page is done,
    // not when the user is created.
    EXPECT_FALSE(QuorPreferences::finishedRegisterSeq().GetValue());
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                    "until scene HomeScene timeout 30"));
    // The resumed launch asks for the user directly, without a connection request, and goes on
    // with the consent requests as a first launch does.
    EXPECT_EQ(RequestsToVersions(),
              Join({SystemRequests,
                    {"GET /api/v1/users/me 200", "GET /api/v1/pellum/consent-infos 200",
                     "GET /api/v1/pellum/terms?consent_type= 200", "POST /api/v1/pellum/consent-infos 200"},
                    Tail}));
    EXPECT_TRUE(QuorPreferences::finishedRegisterSeq().GetValue());
}

// Both halves begin with the account taken over elsewhere, which makes the server answer the
// reconnect with 409. The user's answer to the dialog then decides between a forced connection and
// a logout.
TEST_F(StartUpTest, TheAccountInUseElsewhereIsTakenOverOrTheAppQuits) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch("ログイン")));

    // The account logged in on another device meanwhile: "起動する" takes it back.
    TakeOverOnAnotherDevice();
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil text \"起動する\" timeout 30"));
    // The button's text can be found before the scene manager has the dialog in front, so the test
    // waits before it asks whether the dialog can be closed.
    ASSERT_NE(WaitDialog(), nullptr);
    EXPECT_FALSE(Dialog()->closeable());
    ASSERT_TRUE(Run("tap \"起動する\"\nuntil scene HomeScene timeout 30"));
    EXPECT_EQ(RequestsToVersions(), Join({SystemRequests,
                                          {"GET /api/v1/connection 409", "GET /api/v1/connection?connect=force 200",
                                           "GET /api/v1/users/me 200"},
                                          Tail}));

    // Again, and this time the user stops here: the app quits, logging out first.
    TakeOverOnAnotherDevice();
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil text \"起動する\" timeout 30\ntap \"キャンセル\"\n"
                    "until text \"この端末でのアプリ起動を中断しました。\" timeout 10"));
    ASSERT_NE(WaitDialog(), nullptr);
    EXPECT_FALSE(Dialog()->closeable());
    ASSERT_TRUE(Run("tap \"OK\""));
    // Quitting takes frames, because the logout request goes out first. The bound of 600 turns a
    // quit that never comes into a failed check instead of an endless loop.
    for (int i = 0; i < 600 && !frames->quitFinished(); ++i) frames->RunFrame();
    EXPECT_TRUE(frames->quitFinished());
    const Lines sent = Requests();
    ASSERT_FALSE(sent.empty());
    // Compares the start of the line alone and leaves the status open, since the account belongs
    // to the other device by now. What matters is that the logout is the last request.
    EXPECT_EQ(sent.back().rfind("DELETE /api/v1/connection ", 0), 0u) << sent.back();
    EXPECT_EQ(PageShown(), "TitleScene");
}

TEST_F(StartUpTest, AConflictOnTheLinkageAsksTheSameQuestion) {
    // Set before the launch, so that the linkage of a quite new device meets the conflict. No
    // second device is needed here.
    ASSERT_EQ(server.Admin("/admin/account", {{"mode", "conflict"}}).status, 200);
    Launch();
    ASSERT_TRUE(
        Run("tap \"TOUCH TO START\"\nuntil scene PrivacyAndTermsPopup timeout 30\ntap @TermsToggle\n"
            "tap @PrivacyToggle\ntap \"同意する\"\nuntil scene RukanLoginPopup timeout 30\ntap \"ログイン\"\n"
            "until text \"起動する\" timeout 30\ntap \"起動する\"\nuntil scene PersonalInformationScene timeout 30\n"
            "tap \"すべて同意\"\nuntil scene HomeScene timeout 60"));
    const Lines sent = RequestsToVersions();
    auto linkage = std::find(sent.begin(), sent.end(), "POST /api/v1/users/me/rukan-linkage 409");
    ASSERT_NE(linkage, sent.end());
    // From the refused linkage on. The forced connection settles the conflict by itself, so the
    // user's data come next and then the consent page of a first launch.
    EXPECT_EQ(Lines(linkage, sent.end()),
              Join({{"POST /api/v1/users/me/rukan-linkage 409", "GET /api/v1/connection?connect=force 200",
                     "GET /api/v1/users/me 200", "GET /api/v1/pellum/consent-infos 200",
                     "GET /api/v1/pellum/terms?consent_type= 200", "POST /api/v1/pellum/consent-infos 200"},
                    Tail}))
        << "the linkage is not sent again";
}

TEST_F(StartUpTest, ARequiredVersionAboveNineForcesTheUpdate) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));
    // Either number is enough: 9 and 9 pass, while 10 for the master data or 10 for the contents
    // stops the start-up even though the other is 1.
    const struct {
        int masterData, contents;
        bool forced;
    } cases[] = {{9, 9, false}, {10, 1, true}, {1, 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.masterData) + "/" + std::to_string(c.contents));
        ASSERT_EQ(
            server.Admin("/admin/versions", {{"master_data_required", c.masterData}, {"contents_required", c.contents}})
                .status,
            200);
        Launch();
        if (!c.forced) {
            EXPECT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 30"));
            continue;
        }
        ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil text \"アップデート\" timeout 30"));
        ASSERT_NE(WaitDialog(), nullptr);
        EXPECT_FALSE(Dialog()->closeable());
        // Two more seconds of app time, so that a download begun behind the dialog would show up
        // in the log before it is checked.
        Settle();
        EXPECT_EQ(PageShown(), "TitleScene");
        // The versions request itself is answered 200: it is the app that compares the numbers and
        // stops, not an error from the server.
        EXPECT_EQ(Requests().back(), "GET /api/v1/system/versions 200") << "no download";
    }
}

TEST_F(StartUpTest, TheLinkedTwitterAccountIsAddedToTheServersListOnce) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));
    for (const bool first : {true, false}) {
        Launch();
        // Saved after Launch and before the tap, so this start-up already finds the linked
        // account.
        QuorPreferences::twitterAuthorInfo<AuthorInfo>().SetValue({"98765", "producer_tw", "a", "s"}).Save();
        ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 30"));
        const Lines sent = RequestsToVersions();
        // In the first round the account is sent between the profiles and the versions requests,
        // which is why Tail cannot be used. In the second the profiles already hold it and nothing
        // is posted.
        const Lines expected =
            first
                ? Join({SystemRequests,
                        {"GET /api/v1/connection 200", "GET /api/v1/users/me 200", "GET /api/v1/users/me/profiles 200",
                         "POST /api/v1/users/me 200", "GET /api/v1/system/versions 200"}})
                : Join({SystemRequests, {"GET /api/v1/connection 200", "GET /api/v1/users/me 200"}, Tail});
        EXPECT_EQ(sent, expected) << (first ? "added" : "already there");
    }
}

TEST_F(StartUpTest, WithoutAPushTokenTheRegistrationWaitsThreeSecondsAndGoesOnWithNone) {
    Launch(HeadlessPushService::Delivery::Never);
    // Taken in app time, as is the moment of registration below, so the wait does not depend on
    // how fast the test machine runs its frames.
    const double tapped = frames->now();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene PrivacyAndTermsPopup timeout 30"));
    double registered = -1;
    // Looks at the log before each frame and keeps the app time at which the line is first seen;
    // -1 means not seen yet. After 600 frames without it the assertion below fails.
    for (int i = 0; i < 600 && registered < 0; ++i) {
        if (Sent("POST /api/v1/device 200")) registered = frames->now();
        frames->RunFrame();
    }
    ASSERT_GE(registered, 0);
    EXPECT_GE(registered - tapped, 3.0) << "the push registration's deadline";
    EXPECT_LT(registered - tapped, 8.0);
    // A null token and an empty one both count as none.
    EXPECT_EQ(StoredDevice().token.value_or(""), "");
    EXPECT_EQ(QuorPreferences::deviceToken().GetValue(), "");
}

// The two faults differ in their status: the 409 ends the start-up without a word, the 500 brings
// up the dialog with a retry. Each is set with count 1, so the next request to that path is
// answered normally again.
TEST_F(StartUpTest, FailuresLeaveTheTitlePageAndOnlyTheErrorDialogRestarts) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));

    // A failure no dialog reports: the title stays, and a tap starts nothing.
    ASSERT_EQ(
        server.Admin("/admin/faults", {{"path", "/api/v1/users/me/profiles"}, {"status", 409}, {"count", 1}}).status,
        200);
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nwait 3"));
    EXPECT_EQ(Requests().back(), "GET /api/v1/users/me/profiles 409");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(PageShown(), "TitleScene");
    EXPECT_FALSE(TouchToStartShown());
    const std::size_t sent = Requests().size();
    // The page itself is tapped, as the "TOUCH TO START" text is gone by now. The number of
    // requests must stay as it was before the two taps.
    ASSERT_TRUE(Run("tap @BaseInput\nwait 2\ntap @BaseInput\nwait 2"));
    EXPECT_EQ(Requests().size(), sent) << "no second start-up";

    // A failure the error dialog reports: its button restarts, without the environment again.
    ASSERT_EQ(
        server.Admin("/admin/faults", {{"path", "/api/v1/system/versions"}, {"status", 500}, {"count", 1}}).status,
        200);
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil text \"リトライ\" timeout 30"));
    ASSERT_NE(WaitDialog(), nullptr);
    EXPECT_FALSE(Dialog()->closeable());
    ASSERT_TRUE(Run("tap \"リトライ\"\nuntil scene HomeScene timeout 30"));
    // One list over both attempts. The second begins at the system data, repeats the connection
    // and the user, and then gets the versions, whose 200 ends the list.
    EXPECT_EQ(RequestsToVersions(),
              Join({SystemRequests,
                    {"GET /api/v1/connection 200", "GET /api/v1/users/me 200"},
                    {"GET /api/v1/users/me/profiles 200", "GET /api/v1/system/versions 500"},
                    {"GET /api/v1/system/data 200", "GET /api/v1/connection 200", "GET /api/v1/users/me 200"},
                    Tail}));
}

// Stored credentials whose Base64 does not decipher. The access token alone: the reconnect
// renews it. The device's own too: the start ends with a message on screen and on stderr saying
// what is wrong and what to do, its OK quits, and the file keeps every value as it was.
TEST_F(StartUpTest, CredentialsThatDoNotDecipherEndTheStartWithAMessageAndStayStored) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));
    // The app has to be closed before the file is changed, so that the change is what the next
    // launch reads.
    Close();
    const std::filesystem::path file = data->path() / "preferences";
    // Rewrites the values of the chosen keys and leaves the other entries as parsed. The new value
    // is valid Base64, so the reading fails at the deciphering and not already at the decoding.
    auto damage = [&](const std::function<bool(const std::string&)>& which) {
        auto prefs = nlohmann::json::parse(*Engine::Io::ReadFileText(file));
        for (auto& [key, value] : prefs.items())
            if (which(key)) value = {{"string", "q83vASNFZ4mrze8BI0VniQ=="}}; // 16 bytes, no valid padding
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(file, prefs.dump(), {.sync = false}));
    };
    // With the device's own credentials intact this launch still reaches the home page.
    damage([](const std::string& key) { return key == "kQuor_actk"; });
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene HomeScene timeout 60"));
    Close();

    damage([](const std::string& key) {
        // Two of the keys are matched by their beginning, since they go on after it; rfind from
        // position 0 finds the text nowhere but at the start.
        return key == "kQuor_actk" || key == "kQuor_device_token" || key.rfind("kQuor_dvId_", 0) == 0 ||
               key.rfind("kQuor_s_t_cr_", 0) == 0;
    });
    // Read after the damage, so the later comparisons show that the app wrote nothing to the file,
    // neither while the message was up nor when it quit.
    const auto stored = Engine::Io::ReadFileText(file);
    Launch();
    ::testing::internal::CaptureStderr();
    // The result is kept and asserted two statements later: an ASSERT here would leave the test
    // while stderr is still being captured.
    const bool shown = Run("tap \"TOUCH TO START\"\nuntil text \"認証情報を読み取れない\" timeout 30\n"
                           "expect text \"preferences\"");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    EXPECT_EQ(PageShown(), "TitleScene");
    EXPECT_NE(err.find("quor: the preferences file " + file.string() + " holds credentials that cannot be deciphered"),
              std::string::npos)
        << err;
    for (const char* key : {"kQuor_actk", "kQuor_dvId_", "kQuor_s_t_cr_", "move the file away"})
        EXPECT_NE(err.find(key), std::string::npos) << key << " in " << err;
    // The start-up ends after the two system requests, before the connection that would need the
    // credentials.
    EXPECT_EQ(Requests(), SystemRequests) << "nothing sent with what could not be read";
    EXPECT_EQ(Engine::Io::ReadFileText(file), stored) << "nothing erased";
    ASSERT_TRUE(Run("tap \"OK\""));
    for (int i = 0; i < 600 && !frames->quitFinished(); ++i) frames->RunFrame();
    EXPECT_TRUE(frames->quitFinished()) << "the OK quits";
    EXPECT_EQ(Engine::Io::ReadFileText(file), stored);
}

TEST_F(StartUpTest, TheConsentPageNeverHoldsTheFirstLaunchUp) {
    // Its documents cannot be had (no dialog says so): the start-up goes on and finishes.
    ASSERT_EQ(server.Admin("/admin/faults", {{"path", "/api/v1/pellum/terms"}, {"status", 409}, {"count", 1}}).status,
              200);
    // And the decision's first answer fails without a dialog: the document stays hidden until
    // the user decides again.
    ASSERT_EQ(server
                  .Admin("/admin/faults",
                         {{"method", "POST"}, {"path", "/api/v1/pellum/consent-infos"}, {"status", 409}, {"count", 1}})
                  .status,
              200);
    // The failing documents request means that no decision is posted in this first part, so the
    // fault set for the post is still unused when the second part needs it.
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene PrivacyAndTermsPopup timeout 30\ntap @TermsToggle\n"
                    "tap @PrivacyToggle\ntap \"同意する\"\nuntil scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                    "until scene HomeScene timeout 60"));
    EXPECT_TRUE(QuorPreferences::finishedRegisterSeq().GetValue());
    EXPECT_TRUE(Sent("GET /api/v1/pellum/terms?consent_type= 409"));
    EXPECT_FALSE(Sent("POST /api/v1/pellum/consent-infos 200"));

    // The same page on another new device, whose decision fails.
    Close();
    // A new folder has no credentials or preferences, so the next launch is a new device to the
    // same server. The app was closed first, because it works in the old folder.
    data = std::make_unique<QuorTest::TempDir>();
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene PrivacyAndTermsPopup timeout 30\ntap @TermsToggle\n"
                    "tap @PrivacyToggle\ntap \"同意する\"\nuntil scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                    "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\nwait 2"));
    EXPECT_EQ(PageShown(), "PersonalInformationScene");
    EXPECT_TRUE(Sent("POST /api/v1/pellum/consent-infos 409"));
    EXPECT_EQ(Dialog(), nullptr);
    auto* consent = dynamic_cast<PersonalInformationScene*>(Core::Scene::QuorSceneManager::Instance().currentScene());
    // Checked link by link before the web view is used, so a page that did not open fails here
    // with a message instead of crashing the test.
    ASSERT_TRUE(consent && consent->_webView && consent->_webView->platformWebView());
    EXPECT_FALSE(consent->_webView->platformWebView()->visible()) << "hidden until a dialog has come and gone";
    // The fault was used up by the first decision, so the same button now gets through and the
    // page closes.
    ASSERT_TRUE(Run("tap \"すべて同意\"\nuntil scene HomeScene timeout 60"));
    EXPECT_TRUE(Sent("POST /api/v1/pellum/consent-infos 200"));
}

TEST_F(StartUpTest, TheTitlePageRestartsRetriesAndClearsTheCache) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));

    // Retry after a completed start-up goes home at once; Restart from another page opens a
    // title page whose tap runs the whole start-up again.
    TitleScene::Open(TitleScene::StartMode::Restart);
    ASSERT_TRUE(Run("until scene TitleScene timeout 10\nwait 1"));
    EXPECT_FALSE(TouchToStartShown()) << "the start-up has finished";
    // Moved forward so that the retry is judged by its own requests, not by those of the start-up
    // before it.
    logFrom = server.RequestLog().size();
    TitleScene::Open(TitleScene::StartMode::Retry);
    ASSERT_TRUE(Run("until scene HomeScene timeout 10\nwait 1"));
    EXPECT_EQ(Requests(), Home) << "no start-up, only the home page's own request";
    TitleScene::Open(TitleScene::StartMode::Restart);
    ASSERT_TRUE(Run("until scene TitleScene timeout 10\ntap @BaseInput\nuntil scene HomeScene timeout 30\nwait 1"));
    // The log is still read from before the retry, hence Home at the beginning. The restart then
    // runs the start-up without the environment request, which this process has already made, and
    // ends with the home page's own request again.
    EXPECT_EQ(Requests(),
              Join({Home,
                    {"GET /api/v1/system/data 200", "GET /api/v1/connection 200", "GET /api/v1/users/me 200"},
                    Tail,
                    Home}));

    // The cache clear goes with the first tap; once done, the master data come again.
    Launch();
    ASSERT_TRUE(Run("tap \"キャッシュクリア\"\nuntil text \"キャッシュクリアを行いますか？\" timeout 10\ntap \"OK\"\n"
                    "until text \"キャッシュクリアを行いました。\" timeout 10\ntap \"OK\"\nwait 1"));
    // 0 is the state of a device without master data, so the next start-up asks with newer-than=0,
    // as on a first launch.
    EXPECT_EQ(QuorPreferences::downloadedMasterDataVersion().GetValue(), 0);
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nexpect no text \"キャッシュクリア\"\nuntil scene HomeScene timeout 60"));
    EXPECT_TRUE(Sent("GET /api/v1/download-urls/master-data?newer-than=0 200"));
}

} // namespace

namespace {

TEST_F(StartUpTest, TheTermsNeedBothTicksAndRefusingOnTheTitlePageAsksAgain) {
    Launch();
    ASSERT_TRUE(Run("tap \"TOUCH TO START\"\nuntil scene PrivacyAndTermsPopup timeout 30"));
    // False as well when another popup or none is in front, so the step that expects true is what
    // shows that the right popup is being read.
    auto okEnabled = [] {
        auto* popup = dynamic_cast<PrivacyAndTermsPopup*>(Core::Scene::QuorSceneManager::Instance().currentPopup());
        return popup && popup->popupPanel()->ok()->enabled();
    };
    // Taps add up: the terms alone are not enough, both ticks enable the button, and taking the
    // privacy tick back disables it. The last state, terms on and privacy off, is the one that
    // must come back after the refusal below.
    const struct {
        const char* tap;
        bool ok;
    } steps[] = {{"TermsToggle", false}, {"PrivacyToggle", true}, {"PrivacyToggle", false}};
    EXPECT_FALSE(okEnabled());
    for (const auto& step : steps) {
        ASSERT_TRUE(Run(std::string("tap @") + step.tap));
        EXPECT_EQ(okEnabled(), step.ok) << step.tap;
    }
    // The first wait lets the refused popup go away; otherwise "until scene" could be met by the
    // one that is just closing.
    ASSERT_TRUE(Run("tap \"同意しない\"\nwait 1\nuntil scene PrivacyAndTermsPopup timeout 10\nwait 1"));
    EXPECT_TRUE(PrivacyAndTermsPopup::isTermsToggleOn()) << "the ticks as the user left them";
    EXPECT_FALSE(PrivacyAndTermsPopup::isPrivacyToggleOn());
    EXPECT_FALSE(okEnabled());
    ASSERT_TRUE(Run("tap @PrivacyToggle\ntap \"同意する\"\nuntil scene RukanLoginPopup timeout 30"));
    // The refusal leaves no trace here: one registration and one agreement, although the terms
    // were shown twice.
    EXPECT_EQ(Requests(),
              Join({SystemRequests, {"POST /api/v1/device 200", "POST /api/v1/logging/agree-to-terms 200"}}));
    EXPECT_TRUE(QuorPreferences::didAgreedPrivacyAndTerms().GetValue());
}

TEST_F(StartUpTest, TheConsentPageShowsTheStoredChoicesAndStoresTheDecision) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));
    // StoredDevice takes the database lock again while this lambda holds it, so that lock has to
    // allow a second hold on the same thread. Without a row the result is an empty string.
    auto stored = [&] {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT body FROM consents WHERE user_id=?1");
        row.Bind(1, StoredDevice().userId);
        return row.Step() ? row.Text(0) : std::string();
    };
    // Builds the stored text character for character, with the advertisement choice (type 2)
    // before the analysis choice (type 1). The button is 2 for agreeing to everything, 1 for the
    // selection and 0 for refusing everything: body(1, 0, 1) is a selection with analysis alone.
    auto body = [](int button, int advertisement, int analysis) {
        return "{\"details\":[{\"consent_type\":2,\"consent_flg\":" + std::to_string(advertisement) +
               ",\"consentTypeEnum\":2},{\"consent_type\":1,\"consent_flg\":" + std::to_string(analysis) +
               ",\"consentTypeEnum\":1}],\"button\":" + std::to_string(button) + "}";
    };
    EXPECT_EQ(stored(), body(2, 1, 1));
    // Each row opens the page with the choices the row before it stored, so the order matters. The
    // first starts from both on and switches the advertisement off; the second therefore shows off
    // and on, and refuses both; the third shows both off and stores them so. Tracking is asked
    // about just in the first, the one row that leaves a choice on.
    const struct {
        bool advertisementShown, analysisShown;
        std::string steps;
        std::string stored;
        bool tracking;
    } cases[] = {
        {true, true, "tap @AdvertisementToggle\ntap \"選択項目のみ同意\"", body(1, 0, 1), true},
        {false, true, "tap \"すべて不同意\"", body(0, 0, 0), false},
        {false, false, "tap \"選択項目のみ同意\"", body(1, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The recorder runs through the whole test and already holds the call from the first
        // launch, so each row compares with the count it started from.
        const std::size_t asked =
            std::count(attribution->calls().begin(), attribution->calls().end(), "tracking_authorization");
        // The home page greets with the first-run tutorial's tip first.
        ASSERT_TRUE(Run("until text \"閉じる\" timeout 10\ntap \"閉じる\"\nwait 1"));
        WebviewOpenHelper::OpenConfirmationOfUseOfPersonalInformation(false, nullptr);
        ASSERT_TRUE(Run("until text \"すべて不同意\" timeout 10\nwait 1"));
        auto* page = dynamic_cast<PersonalInformationScene*>(Core::Scene::QuorSceneManager::Instance().currentScene());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->_advertisementToggle->isOn(), c.advertisementShown);
        EXPECT_EQ(page->_analysisToggle->isOn(), c.analysisShown);
        const std::string url = server.server().baseUrl() + "/webview/terms?consent_type=";
        // The keys are tab positions, not consent types: tab 1 shows type 2 and tab 2 shows type
        // 1.
        EXPECT_EQ(page->urls(), (std::map<int, std::string>{{0, url + "0"}, {1, url + "2"}, {2, url + "1"}}));
        ASSERT_TRUE(Run(c.steps + "\nuntil scene HomeScene timeout 10"));
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(std::count(attribution->calls().begin(), attribution->calls().end(), "tracking_authorization"),
                  asked + (c.tracking ? 1 : 0));
    }
}

TEST_F(StartUpTest, TheMaintenanceNoticeStaysWhileTheServerIsDownAndItsReconnectRestarts) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));
    ASSERT_EQ(server.Admin("/admin/maintenance", {{"enabled", true}, {"message", "夜まで点検中です。"}}).status, 200);
    Launch();
    // Waits for the text and then for the popup itself, so that the reconnect button is tapped on
    // a notice that is in front.
    ASSERT_TRUE(
        Run("tap \"TOUCH TO START\"\nuntil text \"夜まで点検中です。\" timeout 30\nuntil scene MaintenancePopup"));
    // Still in maintenance: the reconnect meets a new notice with the new text.
    ASSERT_EQ(server.Admin("/admin/maintenance", {{"enabled", true}, {"message", "朝まで点検中です。"}}).status, 200);
    ASSERT_TRUE(Run("tap \"再接続\"\nuntil text \"朝まで点検中です。\" timeout 30\nuntil scene MaintenancePopup"));
    // The new text alone would also be found if the second notice lay over the first; the old one
    // has to be gone.
    EXPECT_TRUE(ScriptRunner::FindVisibleText("夜まで点検中です。", true).empty());
    EXPECT_EQ(Dialog(), nullptr) << "the notice alone";

    // The news over the notice; the contact page in the browser.
    auto browser = std::make_shared<Engine::Device::RecordingUrlOpener>();
    Engine::Device::UrlOpener::Install(browser);
    ASSERT_TRUE(Run("tap \"お問い合わせ\"\ntap \"お知らせ\"\nuntil scene WebviewPopup timeout 10"));
    EXPECT_EQ(browser->opened, Lines{Core::Settings::Get("maker_faq_url") + "/ne"});
    Engine::Device::UrlOpener::Install(nullptr);
    ASSERT_TRUE(Run("tap \"閉じる\"\nuntil scene MaintenancePopup timeout 10"));

    ASSERT_EQ(server.Admin("/admin/maintenance", {{"enabled", false}}).status, 200);
    // Leaves out the attempts made during the maintenance, so the list below holds what the last
    // reconnect sets off.
    logFrom = server.RequestLog().size();
    ASSERT_TRUE(Run("tap \"再接続\"\nuntil scene HomeScene timeout 30"));
    // The system data are asked for twice, once by themselves and once after the environment,
    // which no attempt during the maintenance had got.
    EXPECT_EQ(RequestsToVersions(), Join({{"GET /api/v1/system/data 200"},
                                          SystemRequests,
                                          {"GET /api/v1/connection 200", "GET /api/v1/users/me 200"},
                                          Tail}))
        << "the title page restarts at once; the environment was never fetched";
}

TEST_F(StartUpTest, TheBanNoticeNamesTheUserAndOnlyItsOkEndsIt) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch()));
    const std::string userId = QuorPreferences::userId().GetValue();
    // The id is stored as text, but the ban takes a number.
    ASSERT_EQ(server.Admin("/admin/ban", {{"user_id", std::stoll(userId)}, {"banned", true}}).status, 200);
    Launch();
    ASSERT_TRUE(
        Run("tap \"TOUCH TO START\"\nuntil scene BanPopup timeout 30\nuntil text \"ユーザーID:" + userId + "\""));
    auto browser = std::make_shared<Engine::Device::RecordingUrlOpener>();
    Engine::Device::UrlOpener::Install(browser);
    ASSERT_TRUE(Run("tap \"お問い合わせ\"\nwait 1\nexpect scene BanPopup"));
    // Opening the browser must not close the notice: the script step before this expects the ban
    // popup still in front.
    EXPECT_EQ(browser->opened, Lines{Core::Settings::Get("maker_faq_url") + "/ne"}) << "the notice stays";
    Engine::Device::UrlOpener::Install(nullptr);
    ASSERT_TRUE(
        Run("tap \"利用規約\"\nuntil scene WebviewPopup timeout 10\ntap \"閉じる\"\nuntil scene BanPopup timeout 10"));
    ASSERT_TRUE(Run("tap \"OK\""));
    for (int i = 0; i < 600 && !frames->quitFinished(); ++i) frames->RunFrame();
    EXPECT_TRUE(frames->quitFinished());
    // The 403 on the connection is where the start-up ends. No user data are asked for, and the OK
    // logs out before it quits.
    EXPECT_EQ(Requests(), Join({SystemRequests, {"GET /api/v1/connection 403", "DELETE /api/v1/connection 200"}}));
}

} // namespace
