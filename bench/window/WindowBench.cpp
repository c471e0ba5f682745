// The desktop window's frame loop on SDL's offscreen video driver against the headless harness
// running and drawing the same frames of the home page (the app started as quor starts it).
// Two kinds of frame: the title changes every frame (a small changed area, the usual case), and
// the whole screen changes every frame (the window uploads everything). Goal: the window adds at
// most 10 % per frame. Then the idle window: paced 60 Hz frames in which nothing changes against
// paced frames that are drawn anyway, in process CPU time. Goal: every idle frame skipped, and
// an idle window taking at most 2 % of a core.

#include "apps/quor/AppFrames.h"
#include "apps/quor/AppStart.h"
#include "apps/quor/WindowedFrames.h"
#include "core/QuorPreferencesStore.h"
#include "engine/device/DesktopWindow.h"
#include "engine/render/HarnessRendering.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/text/FontSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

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

void Setup() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
    Engine::Render::InstallHarnessRenderer();
}

void BM_HeadlessFrame(benchmark::State& state) {
    Setup();
    {
        Harness h({.screen = {.width = kW, .height = kH}});
        StartApp();
        h.RunFrames(180);
        Changer changer(h, static_cast<Change>(state.range(0)));
        Engine::Render::CairoSurface surface(kW, kH);
        auto& renderer = Engine::Render::SharedSceneRenderer();
        for (auto _ : state) {
            changer.Next();
            h.RunFrames(1);
            const Engine::Color bg = h.mainCamera().backgroundColor();
            renderer.RenderScreen(h.scene(), surface, {bg.r, bg.g, bg.b, 1});
        }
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
        for (int i = 0; i < 180; ++i) frames.RunFrame();
        Changer changer(h, static_cast<Change>(state.range(0)));
        const auto drawn = frames.framesDrawn();
        const auto uploaded = frames.pixelsUploaded();
        for (auto _ : state) {
            changer.Next();
            frames.RunFrame();
        }
        state.counters["drawn"] = static_cast<double>(frames.framesDrawn() - drawn) / state.iterations();
        state.counters["uploaded_px"] = static_cast<double>(frames.pixelsUploaded() - uploaded) / state.iterations();
        state.SetLabel(window.videoDriver() + " / " + window.rendererName());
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
        for (int i = 0; i < 180; ++i) frames.RunFrame();
        const auto drawn = frames.framesDrawn();
        for (auto _ : state) frames.RunFrame();
        state.counters["drawn"] = static_cast<double>(frames.framesDrawn() - drawn) / state.iterations();
    }
    Engine::FontSystem::Shutdown();
}

BENCHMARK(BM_HeadlessFrame)->Arg(Title)->Arg(WholeScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowedFrame)->Arg(Title)->Arg(WholeScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PacedFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double real = 0, cpu = 0, drawn = -1;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            Figures f{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            if (auto it = run.counters.find("drawn"); it != run.counters.end()) f.drawn = it->second;
            figures[run.run_name.function_name + "/" + run.run_name.args] = f;
        }
    }
    std::map<std::string, Figures> figures;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& f = reporter.figures;
    for (const char* arg : {"0", "1"}) {
        const auto headless = f.find(std::string("BM_HeadlessFrame/") + arg);
        const auto windowed = f.find(std::string("BM_WindowedFrame/") + arg);
        if (headless == f.end() || windowed == f.end() || headless->second.real <= 0) continue;
        const double ratio = windowed->second.real / headless->second.real;
        std::printf("window / headless per frame, %s: %.3fx (%.1f vs %.1f fps; goal <= 1.10x): %s\n",
                    arg[0] == '0' ? "title changing" : "whole screen changing", ratio, 1000 / windowed->second.real,
                    1000 / headless->second.real, ratio <= 1.10 ? "goal met" : "goal missed");
    }
    const auto busy = f.find("BM_PacedFrame/0"), idle = f.find("BM_PacedFrame/1");
    if (busy != f.end() && idle != f.end() && busy->second.cpu > 0) {
        const double ratio = idle->second.cpu / busy->second.cpu;
        const double core = 100 * idle->second.cpu / idle->second.real;
        const bool skipped = idle->second.drawn == 0;
        std::printf("idle / drawn CPU per paced frame: %.3fx (%.2f vs %.2f ms CPU; idle %.1f%% vs drawing %.1f%% of a "
                    "core; idle frames drawn: %.0f%%; goal: all skipped, idle <= 2%% of a core): %s\n",
                    ratio, idle->second.cpu, busy->second.cpu, core, 100 * busy->second.cpu / busy->second.real,
                    100 * idle->second.drawn, skipped && core <= 2 ? "goal met" : "goal missed");
    }
    benchmark::Shutdown();
    return 0;
}
