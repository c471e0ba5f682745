// The start-up as quor runs it (its data folders, its server link, its first scene) against an
// in-process quor-server holding the fixtures' content.
//   - A returning user's launch, from the tap on the title page to the home page shown, against
//     as baseline the requests that launch sends (environment, system data, connection, user,
//     profiles, versions) sent one after the other straight through the services, on the same
//     frames. Goal: within 1.3x.
//   - The longest main-thread frame while the master data and the content download (a launch
//     after the cache clear). Goal: 16 ms at most.
// Frames run unthrottled on the harness's stepped clock, so the app's fades and animations cost
// their frames' work, not their seconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "AppProcess.h"
#include "api/services/ConnectionService.h"
#include "api/services/Services.h"
#include "api/services/SystemService.h"
#include "api/services/UserService.h"
#include "app/TitleScene.h"
#include "apps/quor/HeadlessFrames.h"
#include "bench/support/BenchGoals.h"
#include "content/DownloadContentPopup.h"
#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "server/ServerTestSupport.h"
#include "ui/CommonButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"

namespace {

using namespace Quor;
using Clock = std::chrono::steady_clock;
using Core::Scene::QuorSceneManager;

struct World {
    QuorTest::TestServer server{[](Server::ServerOptions& options) { options.seedContent = true; }};
    QuorTest::TempDir data;
    QuorTest::AppProcess app;

    World() {
        Launch();
        // The first launch, every question answered as a user would.
        Program::HeadlessFrames frames(app.harness());
        const auto script = Engine::Testing::Script::Parse(
            "until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
            "until scene PrivacyAndTermsPopup timeout 30\ntap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
            "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\nuntil scene PersonalInformationScene timeout 30\n"
            "until text \"すべて同意\"\ntap \"すべて同意\"\nuntil text \"不足データのダウンロード\" timeout 120\n"
            "tap \"開始\"\nuntil scene HomeScene timeout 120\n",
            "first launch");
        Engine::Testing::ScriptRunner runner(frames);
        if (!runner.Run(script))
            throw std::runtime_error(Engine::Testing::ScriptRunner::Report(script, *runner.failure()));
    }

    // A new process on this device, on its title page.
    void Launch() {
        app.Launch(data.path(), server.server().baseUrl(), server.server().certificates().caFile());
        if (!Until([] { return Title() != nullptr; })) throw std::runtime_error("no title page");
    }

    static TitleScene* Title() {
        auto& scenes = QuorSceneManager::Instance();
        auto* title = dynamic_cast<TitleScene*>(scenes.currentScene());
        return title && title->isSceneLoaded() && !scenes.isChangingScene() ? title : nullptr;
    }
    static bool HomeShown() {
        auto& scenes = QuorSceneManager::Instance();
        auto* page = scenes.currentScene();
        return page && !scenes.isChangingScene() && ScreenType::OfObject(*page)->name == "HomeScene";
    }
    // Frames until pred holds (the bound only keeps a broken run from hanging).
    bool Until(const std::function<bool()>& pred, int frames = 200000) {
        for (int i = 0; i < frames && !pred(); ++i) app.harness().RunFrames(1);
        return pred();
    }
    void TapTitle() {
        for (int i = 0; i < 600 && !app.harness().Tap(Title()->_baseInput->node()); ++i) app.harness().RunFrames(1);
    }
    template <class Operation>
    auto Await(const std::shared_ptr<Operation>& operation) {
        while (!operation->isDone()) app.harness().RunFrames(1);
        if (!operation->success()) throw std::runtime_error("request failed");
        return operation->result();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

template <class S>
std::shared_ptr<S> Service() {
    return Services::Services::Get<S>();
}

void BM_ReconnectLaunchToHome(benchmark::State& state) {
    auto& world = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        world.Launch();
        state.ResumeTiming();
        world.TapTitle();
        if (!world.Until(&World::HomeShown)) state.SkipWithError("the home page did not come");
    }
}
BENCHMARK(BM_ReconnectLaunchToHome)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the launch's requests alone, in its order, each awaited on the frames.
void BM_BaselineReconnectRequests(benchmark::State& state) {
    auto& world = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        world.Launch();
        state.ResumeTiming();
        world.Await(Service<Services::SystemService>()->GetSystemEnvAppVersion(Core::Settings::Get("app_version")));
        std::vector<std::string> pins;
        for (const auto& entry : *world.Await(Service<Services::SystemService>()->GetSystemData())->data)
            pins.push_back(entry.value_or(""));
        ApplicationConfig::SetFingerPrints(std::move(pins));
        ApplicationConfig::SetAccessToken(
            world.Await(Service<Services::ConnectionService>()->GetConnection())->accessToken.value_or(""));
        world.Await(Service<Services::UserService>()->GetUserMe());
        world.Await(Service<Services::UserService>()->GetUsersMeProfiles());
        world.Await(Service<Services::SystemService>()->GetSystemVersions());
    }
}
BENCHMARK(BM_BaselineReconnectRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frames while the download popup shows, after the cache clear's reset of both versions.
void BM_LongestFrameDuringDownloads(benchmark::State& state) {
    auto& world = TheWorld();
    double longest = 0;
    int measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Launch();
        QuorPreferences::downloadedMasterDataVersion().SetValue(0).Save();
        QuorPreferences::downloadedContentVersion().SetValue(0).Save();
        state.ResumeTiming();
        world.TapTitle();
        auto& scenes = QuorSceneManager::Instance();
        while (!World::HomeShown()) {
            const bool downloading = scenes.IsWindowActive<DownloadContentPopup>();
            const auto start = Clock::now();
            world.app.harness().RunFrames(1);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (downloading) {
                longest = std::max(longest, ms);
                ++measured;
            }
            // The content's size question.
            if (auto* ask = dynamic_cast<MessagePopup*>(scenes.currentPopup());
                ask && ask->isSceneLoaded() && ask->titleText() == "不足データのダウンロード")
                world.app.harness().Tap(ask->button2()->node());
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = measured;
}
BENCHMARK(BM_LongestFrameDuringDownloads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("reconnect launch to the home page / its requests alone", {"BM_ReconnectLaunchToHome", ""},
                     {"BM_BaselineReconnectRequests", ""}, 1.3);
    Bench::LimitGoal("longest main-thread frame during the downloads",
                     {"BM_LongestFrameDuringDownloads", "longest_frame_ms"}, 16, "ms");
    return Bench::Main(argc, argv);
}
