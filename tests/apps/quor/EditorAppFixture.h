#pragma once
// The app as quor runs it (data folders, server link, headless frames, first scene) against an
// in-process quor-server, for the card editor's tests: a user past the first-run tutorial on the
// home page with the design cautions switched off, script steps, the server's request log, and
// the editor opened on a canvas as its openers do.
#include "AppProcess.h"
#include "TempDir.h"
#include "app/HomeScene.h"
#include "apps/quor/HeadlessFrames.h"
#include "card/canvas/NameCardObject.h"
#include "card/records/NameCardData.h"
#include "core/QuorPreferencesTable.h"
#include "editor/CreateNameCardScene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "server/ServerTestSupport.h"
#include "ui/QuorSceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace EditorTest {

using namespace Quor;
using Engine::Testing::Script;
using Engine::Testing::ScriptRunner;
namespace fs = std::filesystem;

const std::string FirstLaunch = "tap \"TOUCH TO START\"\n"
                                "until scene PrivacyAndTermsPopup timeout 30\n"
                                "tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
                                "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                                "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                                "until scene HomeScene timeout 60\n";

// The first launch against a server with the fixtures' content: the content comes after its size
// question, as a user's first launch downloads it.
const std::string FirstLaunchWithContent = "tap \"TOUCH TO START\"\n"
                                           "until scene PrivacyAndTermsPopup timeout 30\n"
                                           "tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
                                           "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                                           "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                                           "until text \"不足データのダウンロード\" timeout 120\ntap \"開始\"\n"
                                           "until scene HomeScene timeout 120\n";

class EditorApp : public ::testing::Test {
protected:
    EditorApp() { Engine::Render::InstallSceneRendering(); }
    // `tune` sets the server's options (its content, for one) before it starts.
    explicit EditorApp(const QuorTest::TestServer::Tune& tune) : server(tune) {
        Engine::Render::InstallSceneRendering();
    }
    ~EditorApp() override {
        frames.reset();
        app.Close();
    }

    void Launch() {
        frames.reset();
        app.Launch(data.path(), server.server().baseUrl(), server.server().certificates().caFile());
        frames = std::make_unique<Program::HeadlessFrames>(app.harness());
    }
    // A user whose tutorials are over, on the home page, with the design cautions switched off.
    void FinishedUser(const std::string& firstLaunch = FirstLaunch) {
        Launch();
        ASSERT_TRUE(Run(firstLaunch));
        {
            auto& db = server.server().database();
            auto lock = db.Lock();
            db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1").Run();
        }
        Launch();
        QuorPreferences::cardDesignCautionNotDisplay().SetValue(true).Save();
        ASSERT_TRUE(Run("until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                        "until scene HomeScene timeout 60\nwait 1"));
        from = server.RequestLog().size();
    }
    bool Run(const Script& script) {
        ScriptRunner runner(*frames, {.outputDir = data.path()});
        if (runner.Run(script)) return true;
        ADD_FAILURE() << ScriptRunner::Report(script, *runner.failure());
        return false;
    }
    bool Run(const std::string& steps) { return Run(Script::Parse(steps, "steps")); }
    int Count(const std::string& line) const {
        const auto log = server.RequestLog();
        return static_cast<int>(std::count(log.begin() + static_cast<long>(from), log.end(), line));
    }

    Core::Scene::QuorSceneManager& screens() { return Core::Scene::QuorSceneManager::Instance(); }
    CreateNameCardScene* Page() {
        auto* page = dynamic_cast<CreateNameCardScene*>(screens().currentScene());
        return page && page->isSceneLoaded() ? page : nullptr;
    }
    // Frames until done() holds (at most `seconds` of the app's clock).
    bool Until(const std::function<bool()>& done, double seconds = 20) {
        const double start = frames->now();
        while (!done() && frames->now() - start < seconds) frames->RunFrame();
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames->RunFrame();
    }
    // The editor on a canvas, as an opener's parameter has it; null when it did not open.
    CreateNameCardScene* Open(std::shared_ptr<CreateNameCardScene::SceneParam> param) {
        if (Page()) { // a page is not changed into itself: by way of the home page
            screens().JumpToScene<HomeScene>(nullptr, false);
            if (!Until([&] { return dynamic_cast<HomeScene*>(screens().currentScene()) && screens().isAvalible(); }))
                return nullptr;
        }
        screens().ChangeScene<CreateNameCardScene>(param);
        auto opened = [&] { return Page() && Page()->nameCardData() == param->nameCardData && screens().isAvalible(); };
        if (!Until(opened)) return nullptr;
        Frames(2);
        return Page();
    }
    CreateNameCardScene* Open(std::shared_ptr<Model::Data::NameCardData> canvas) {
        auto param = std::make_shared<CreateNameCardScene::SceneParam>();
        param->nameCardData = std::move(canvas);
        return Open(param);
    }

    QuorTest::TestServer server;
    QuorTest::TempDir data;
    QuorTest::AppProcess app;
    std::unique_ptr<Program::HeadlessFrames> frames;
    std::size_t from = 0;
};

} // namespace EditorTest
