// Frame cost of the scene (input, first-frame, update, late update, deferred destroy; no
// rendering) over a 5,000-node UI tree, against the same frame over an empty tree, and the cost
// of a raycast into that tree, against a raycast into an empty scene. Goals: a raycast into the
// 5,000 nodes within 20 us, also in frames where one button moves; a touched frame (two
// raycasts) within 1.5x an untouched one.

#include "bench/support/BenchGoals.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

constexpr int kNodes = 5000;

// A component doing the little per-frame work a typical screen part does.
struct Spinner : Component {
    float angle = 0;
    void OnUpdate() override { angle += 1; }
    void OnLateUpdate() override { angle *= 0.999f; }
};

// Rows of 50 buttons (node + image + button + spinner) in panels of 10, 5,000 nodes in all.
void BuildTree(Harness& h) {
    Node& canvas = h.CreateCanvas("Canvas");
    int made = 1;
    int row = 0;
    while (made < kNodes) {
        UiBuilder panel = UiBuilder(canvas).Child("Row" + std::to_string(row));
        panel.Pos(0, -500.0f + (row % 50) * 20).Size(1900, 18);
        ++made;
        for (int i = 0; i < 49 && made < kNodes; ++i, ++made) {
            UiBuilder cell = panel.Child("Cell");
            cell.Pos(-950.0f + i * 38, 0).Size(36, 18);
            cell.Add<Image>();
            cell.Add<Button>();
            cell.Add<Spinner>();
        }
        ++row;
    }
    h.RunFrames(2);
}

void BM_FrameEmptyTree(benchmark::State& state) {
    Harness h;
    h.RunFrames(2);
    for (auto _ : state) h.RunFrames(1);
}
BENCHMARK(BM_FrameEmptyTree);

void BM_Frame5000Nodes(benchmark::State& state) {
    Harness h;
    BuildTree(h);
    for (auto _ : state) h.RunFrames(1);
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_Frame5000Nodes);

void BM_RaycastEmptyScene(benchmark::State& state) {
    Harness h;
    h.RunFrames(1);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(h.eventSystem().Raycast({static_cast<float>(i % 1920), static_cast<float>(i % 1080)}));
        ++i;
    }
}
BENCHMARK(BM_RaycastEmptyScene);

std::vector<Vector2> SpreadPoints(int count) {
    std::vector<Vector2> points;
    for (int i = 0; i < count; ++i)
        points.push_back({static_cast<float>((i * 37) % 1920), static_cast<float>((i * 53) % 1080)});
    return points;
}

// 1,000 points spread over the screen per iteration; "raycast_us" is the time of one.
void BM_Raycast1000Points5000Nodes(benchmark::State& state) {
    Harness h;
    BuildTree(h);
    const auto points = SpreadPoints(1000);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (Vector2 p : points) benchmark::DoNotOptimize(h.eventSystem().Raycast(p));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["raycast_us"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * 1000);
}
BENCHMARK(BM_Raycast1000Points5000Nodes)->Unit(benchmark::kMillisecond);

// A frame in which one button is nudged (a tween, a drag), then two raycasts as a touch makes.
void BM_RaycastsAfterAButtonMoved(benchmark::State& state) {
    Harness h;
    BuildTree(h);
    Node& moved = *h.scene().Find("Canvas/Row7")->children()[3];
    const auto points = SpreadPoints(64);
    double seconds = 0;
    std::int64_t raycasts = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        moved.rectTransform().anchoredPosition({static_cast<float>(i % 7), 0});
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(h.eventSystem().Raycast(points[i % points.size()]));
        benchmark::DoNotOptimize(h.eventSystem().Raycast(points[(i + 1) % points.size()]));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        raycasts += 2;
        ++i;
    }
    state.counters["raycast_us"] = seconds * 1e6 / static_cast<double>(raycasts);
}
BENCHMARK(BM_RaycastsAfterAButtonMoved);

// A frame of the 5,000-node tree with a finger on the screen (input raycasts it each frame).
void BM_TouchedFrame5000Nodes(benchmark::State& state) {
    Harness h;
    BuildTree(h);
    h.Press({500, 300});
    h.RunFrames(1);
    int i = 0;
    for (auto _ : state) {
        h.MoveTo({500.0f + static_cast<float>(i++ % 40), 300});
        h.RunFrames(1);
    }
}
BENCHMARK(BM_TouchedFrame5000Nodes);

} // namespace

int main(int argc, char** argv) {
    Bench::LimitGoal("one raycast into 5,000 nodes", {"BM_Raycast1000Points5000Nodes", "raycast_us"}, 20, "us");
    Bench::LimitGoal("one raycast after a button moved", {"BM_RaycastsAfterAButtonMoved", "raycast_us"}, 20, "us");
    Bench::RatioGoal("a touched frame / an untouched frame of 5,000 nodes", {"BM_TouchedFrame5000Nodes", ""},
                     {"BM_Frame5000Nodes", ""}, 1.5);
    Bench::ReportRatio("a frame of 5,000 nodes / a frame of an empty tree", {"BM_Frame5000Nodes", ""},
                       {"BM_FrameEmptyTree", ""});
    return Bench::Main(argc, argv);
}
