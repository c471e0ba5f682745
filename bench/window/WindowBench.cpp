// The desktop window's frame loop on SDL's offscreen video driver against the headless harness
// running and drawing the same frames of the home page (the app started as quor starts it).
// Both draw with the renderer's screen updates into a kept frame (only what changed is
// repainted); the window then shows those rectangles. Two kinds of frame: the title changes
// every frame (a small changed area, the usual case), and the whole screen changes every frame
// (everything is drawn and shown). Goal: the window adds at most 10 % per frame. For reference,
// the window against a headless frame drawn whole every time. Then the idle window: paced
// 60 Hz frames in which nothing changes against paced frames that are drawn anyway, in process
// CPU time; an idle window sleeps between its frames until something needs one. Goals: every
// idle frame skipped and followed by a sleep, and an idle window taking at most 2 % of a core.
// The repetitions of all of them take turns (random interleaving), 9 by default.

#include "apps/quor/AppFrames.h"
#include "apps/quor/AppStart.h"
#include "apps/quor/WindowedFrames.h"
#include "core/QuorPreferencesStore.h"
#include "engine/device/DesktopWindow.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/text/FontSystem.h"
#include "engine/tween/TweenManager.h"

#include "bench/support/BenchGoals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

using namespace Quor::Program;
using Engine::Testing::Harness;

namespace {

constexpr int kW = 1920, kH = 1080;

enum Change { Title = 0, WholeScreen = 1 };

// What changes between two frames, the same for both loops.
class Changer {
public:
    Changer(Harness& h, Change change) : _h(h), _change(change) {
        const auto titles = Engine::Testing::ScriptRunner::FindVisibleText("ホーム", true);
        if (!titles.empty()) _title = titles.front()->GetComponent<Engine::TextLabel>();
        // The largest image: the page's backdrop, behind everything.
        float largest = 0;
        for (auto* image : _h.scene().FindObjectsOfType<Engine::Image>()) {
            const auto size = image->node().rectTransform().rect().size();
            if (size.x * size.y > largest) {
                largest = size.x * size.y;
                _backdrop = image;
                _colour = image->color();
            }
        }
    }
    void Next() {
        ++_n;
        if (_change == Title) {
            if (_title) _title->text(_n % 2 ? "ホーム" : "ホーム画面");
        } else {
            const float g = static_cast<float>(_n % 2) * 0.02f;
            _h.mainCamera().backgroundColor({0.5f, 0.5f - g, 0.5f, 1});
            if (_backdrop) _backdrop->color({_colour.r, std::max(0.0f, _colour.g - g), _colour.b, _colour.a});
        }
    }

private:
    Harness& _h;
    Change _change;
    Engine::TextLabel* _title = nullptr;
    Engine::Image* _backdrop = nullptr;
    Engine::Color _colour;
    int _n = 0;
};

// Frames for the home page's show animations to end.
int SettleFrames() { return Bench::Work(180, 60); }

// The windowed loop runs on the real clock: it settles for as long in time as the headless one
// does in stepped frames, so that both measure the same settled page. A paced loop that may
// sleep settles by the time alone, and then until no tween runs (the music's fade-in on the
// first page outlasts the page's own animations), for at most a few seconds more.
void Settle(WindowedFrames& frames, bool paced = false) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(SettleFrames() / 60.0);
    for (int i = 0; (!paced && i < SettleFrames()) || std::chrono::steady_clock::now() < until; ++i) frames.RunFrame();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (paced && Engine::TweenManager::Instance().activeCount() > 0 && std::chrono::steady_clock::now() < limit)
        frames.RunFrame();
}

// The screen the window gives the app, so that the headless harness lays out the same frames.
Engine::ScreenInfo WindowScreen() {
    const Engine::Device::DesktopWindow window({.width = kW, .height = kH, .vsync = false});
    return WindowedFrames::ScreenOf(window);
}

// Every thread of the process: a renderer may draw on threads of its own.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Setup() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
    Engine::Render::InstallSceneRendering();
}

// The headless harness's frames drawn into a kept surface: repainted where they changed
// (range 1 = 0) or whole (range 1 = 1).
void BM_HeadlessFrame(benchmark::State& state) {
    Setup();
    {
        Harness h({.screen = WindowScreen()});
        StartApp();
        h.RunFrames(SettleFrames());
        Changer changer(h, static_cast<Change>(state.range(0)));
        const bool whole = state.range(1) != 0;
        Engine::Render::CairoSurface surface(kW, kH);
        Engine::Render::ScreenFrame shown;
        auto& renderer = Engine::Render::SharedSceneRenderer();
        {
            // The first frame of a target is drawn whole, as the window's was while settling.
            const Engine::Color bg = h.mainCamera().backgroundColor();
            renderer.UpdateScreen(h.scene(), surface, shown, {bg.r, bg.g, bg.b, 1});
        }
        std::int64_t repainted = 0;
        for (auto _ : state) {
            changer.Next();
            h.RunFrames(1);
            const Engine::Color bg = h.mainCamera().backgroundColor();
            if (whole) {
                renderer.RenderScreen(h.scene(), surface, {bg.r, bg.g, bg.b, 1});
                repainted += static_cast<std::int64_t>(kW) * kH;
            } else {
                repainted += renderer.UpdateScreen(h.scene(), surface, shown, {bg.r, bg.g, bg.b, 1}).pixels();
            }
        }
        state.counters["repainted_px"] = static_cast<double>(repainted) / static_cast<double>(state.iterations());
    }
    Engine::FontSystem::Shutdown();
}

void BM_WindowedFrame(benchmark::State& state) {
    Setup();
    {
        Engine::Device::DesktopWindow window({.width = kW, .height = kH, .vsync = false});
        Harness h({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
        WindowedFrames frames(window, h, {.pace = false});
        StartApp();
        Settle(frames);
        Changer changer(h, static_cast<Change>(state.range(0)));
        const auto drawn = frames.framesDrawn();
        const auto uploaded = frames.pixelsUploaded();
        for (auto _ : state) {
            changer.Next();
            frames.RunFrame();
        }
        state.counters["drawn"] = static_cast<double>(frames.framesDrawn() - drawn) / state.iterations();
        state.counters["uploaded_px"] = static_cast<double>(frames.pixelsUploaded() - uploaded) / state.iterations();
        state.SetLabel(window.videoDriver() + " / " + window.rendererName() +
                       (frames.drawsInPlace() ? ", drawn in place" : ", copied"));
    }
    Engine::FontSystem::Shutdown();
}

// Paced frames of a settled home page: skipped (range 1) or drawn anyway (range 0).
void BM_PacedFrame(benchmark::State& state) {
    Setup();
    {
        Engine::Device::DesktopWindow window({.width = kW, .height = kH, .vsync = true});
        Harness h({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
        WindowedFrames frames(window, h, {.pace = true, .skipUnchanged = state.range(0) != 0});
        StartApp();
        Settle(frames, true);
        const auto drawn = frames.framesDrawn();
        const auto waits = frames.idleWaits();
        const double cpuStart = ProcessCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (auto _ : state) frames.RunFrame();
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.counters["drawn"] = static_cast<double>(frames.framesDrawn() - drawn) / state.iterations();
        state.counters["cpu_ms"] = 1000 * cpu / state.iterations();
        state.counters["awake"] =
            1.0 - static_cast<double>(frames.idleWaits() - waits) / static_cast<double>(state.iterations());
        state.counters["core_percent"] = wall > 0 ? 100 * cpu / wall : 0;
    }
    Engine::FontSystem::Shutdown();
}

BENCHMARK(BM_HeadlessFrame)
    ->Args({Title, 0})
    ->Args({WholeScreen, 0})
    ->Args({Title, 1})
    ->Args({WholeScreen, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WindowedFrame)->Arg(Title)->Arg(WholeScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
// An idle frame lasts up to an idle tick: fewer of them take as long as the others.
BENCHMARK(BM_PacedFrame)->Arg(0)->Iterations(120)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PacedFrame)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("window / headless per frame, title changing", {"BM_WindowedFrame/0", ""},
                     {"BM_HeadlessFrame/0/0", ""}, 1.10);
    Bench::RatioGoal("window / headless per frame, whole screen changing", {"BM_WindowedFrame/1", ""},
                     {"BM_HeadlessFrame/1/0", ""}, 1.10);
    Bench::ReportRatio("window / headless drawn whole, title changing", {"BM_WindowedFrame/0", ""},
                       {"BM_HeadlessFrame/0/1", ""});
    Bench::ReportRatio("window / headless drawn whole, whole screen changing", {"BM_WindowedFrame/1", ""},
                       {"BM_HeadlessFrame/1/1", ""});
    Bench::ReportRatio("idle / drawn process CPU per paced frame", {"BM_PacedFrame/1", "cpu_ms"},
                       {"BM_PacedFrame/0", "cpu_ms"});
    Bench::LimitGoal("idle frames drawn", {"BM_PacedFrame/1", "drawn"}, 0, "per frame");
    Bench::LimitGoal("idle frames not followed by a sleep", {"BM_PacedFrame/1", "awake"}, 0, "per frame");
    Bench::LimitGoal("idle window's share of a core", {"BM_PacedFrame/1", "core_percent"}, 2, "%");
    Bench::Report("drawing window's share of a core", {"BM_PacedFrame/0", "core_percent"}, "%");
    // The two loops differ by little against how much a shared machine drifts over a run: their
    // repetitions take turns, and there are more of them.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin() + 1, args.end(),
                     [](const char* a) { return std::strstr(a, "random_interleaving") != nullptr; }))
        args.insert(args.begin() + 1, interleave.data());
    return Bench::Main(static_cast<int>(args.size()), args.data(), {}, 9);
}
