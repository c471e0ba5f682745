// The start-up as quor runs it (its data folders, its server link, its first scene) against an
// in-process quor-server holding the fixtures' content.
//   - A returning user's launch, from the tap on the title page to the home page shown, against
//     as baseline the requests that launch sends (environment, system data, connection, user,
//     profiles, versions) in the same order on plain libcurl over one kept connection, no app.
//     Goal: within 1.3x.
//   - The longest main-thread frame while the master data and the content download (a launch
//     after the cache clear). Goal: 16 ms at most.
// Frames run unthrottled on the harness's stepped clock, so the app's fades and animations cost
// their frames' work, not their seconds.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "AppProcess.h"
#include "api/net/StringUtility.h"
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
using Quor::ScreenType;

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

// Baseline: the launch's requests, in its order, on one libcurl handle that keeps its connection.
class PlainSession {
public:
    PlainSession(std::string baseUrl, const std::string& caFile) : _base(std::move(baseUrl)), _easy(curl_easy_init()) {
        curl_easy_setopt(_easy, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &PlainSession::Append);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &_body);
    }
    ~PlainSession() { curl_easy_cleanup(_easy); }

    const std::string& Get(const std::string& path, const std::string& authorization) {
        _body.clear();
        curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
        if (!authorization.empty()) headers = curl_slist_append(headers, ("Authorization: " + authorization).c_str());
        curl_easy_setopt(_easy, CURLOPT_URL, (_base + path).c_str());
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, headers);
        const CURLcode code = curl_easy_perform(_easy);
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        if (code != CURLE_OK || status != 200) throw std::runtime_error("plain request failed: " + path);
        return _body;
    }

private:
    static std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    }
    std::string _base;
    CURL* _easy;
    std::string _body;
};

void BM_BaselineReconnectRequests(benchmark::State& state) {
    auto& world = TheWorld();
    PlainSession session(world.server.server().baseUrl(), world.server.server().certificates().caFile().string());
    const std::string basic = "Basic " + Net::Http::Utility::StringUtility::Base64Encode(
                                             ApplicationConfig::deviceId() + ":" + ApplicationConfig::GetSecretKey());
    for (auto _ : state) {
        session.Get("/api/v1/system/env/" + Core::Settings::Get("app_version"), "");
        benchmark::DoNotOptimize(nlohmann::json::parse(session.Get("/api/v1/system/data", "")));
        const std::string bearer =
            "Bearer " +
            nlohmann::json::parse(session.Get("/api/v1/connection", basic)).at("access_token").get<std::string>();
        benchmark::DoNotOptimize(nlohmann::json::parse(session.Get("/api/v1/users/me", bearer)));
        benchmark::DoNotOptimize(nlohmann::json::parse(session.Get("/api/v1/users/me/profiles", bearer)));
        benchmark::DoNotOptimize(nlohmann::json::parse(session.Get("/api/v1/system/versions", bearer)));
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
