#pragma once
// The app as quor runs it (its data folders, its server link, its first scene) against an
// in-process quor-server with the fixtures' content, for benchmarks of whole pages: a user past
// the first-run tutorial on the home page, with the design cautions switched off. Frames run
// unthrottled on the harness's stepped clock; script steps and waits (`Until`) at most a few times
// faster than the wall clock. The target links quor_program and quor_server_lib
// and has tests/ and tests/support/ on its include path.

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "AppProcess.h"
#include "TempDir.h"
#include "apps/quor/HeadlessFrames.h"
#include "core/QuorPreferencesTable.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "server/ServerTestSupport.h"
#include "ui/QuorSceneManager.h"

namespace Bench {

class AppUser {
public:
    using Clock = std::chrono::steady_clock;

    AppUser() {
        Launch();
        Run("until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
            "until scene PrivacyAndTermsPopup timeout 30\ntap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
            "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\nuntil scene PersonalInformationScene timeout 30\n"
            "until text \"すべて同意\"\ntap \"すべて同意\"\nuntil text \"不足データのダウンロード\" timeout 120\n"
            "tap \"開始\"\nuntil scene HomeScene timeout 120\n");
        {
            auto& db = server.server().database();
            auto lock = db.Lock();
            db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1").Run();
        }
        Launch();
        Quor::QuorPreferences::cardDesignCautionNotDisplay().SetValue(true).Save();
        Run("until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\nuntil scene HomeScene timeout 60\n"
            "wait 1\n");
    }

    // A new process on the same folder, on its title page.
    void Launch() { app.Launch(data.path(), server.server().baseUrl(), server.server().certificates().caFile()); }

    // Script steps as a user takes them; a failed step ends the benchmark with its report.
    void Run(const std::string& steps) {
        const auto script = Engine::Testing::Script::Parse(steps, "steps");
        Quor::Program::HeadlessFrames frames(app.harness());
        Engine::Testing::ScriptRunner runner(frames);
        if (!runner.Run(script))
            throw std::runtime_error(Engine::Testing::ScriptRunner::Report(script, *runner.failure()));
    }

    // Frames until pred holds; the bound only keeps a broken run from hanging. Paced as the
    // script runner paces them: unthrottled, the stepped clock would run the app's time-outs
    // (a page's 180 s set-up limit) out in a fraction of a second of real work.
    bool Until(const std::function<bool()>& pred, int frames = 20000) {
        Quor::Program::HeadlessFrames paced(app.harness());
        for (int i = 0; i < frames && !pred(); ++i) paced.RunFrame();
        return pred();
    }
    void Frames(int n) { app.harness().RunFrames(n); }
    // One frame's wall time, in milliseconds.
    double TimedFrame() {
        const auto start = Clock::now();
        app.harness().RunFrames(1);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    static Quor::Core::Scene::QuorSceneManager& screens() { return Quor::Core::Scene::QuorSceneManager::Instance(); }

    QuorTest::TestServer server{[](Quor::Server::ServerOptions& options) { options.seedContent = true; }};
    QuorTest::TempDir data;
    QuorTest::AppProcess app;
};

} // namespace Bench
