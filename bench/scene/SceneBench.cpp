// Frame cost of the scene (input, first-frame, update, late update, deferred destroy; no
// rendering) over a 5,000-node UI tree, against the same frame over an empty tree, and the cost
// of a raycast into that tree, against a raycast into an empty scene.

#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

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

// 1,000 points spread over the screen per iteration; the time per raycast is the rate counter.
void BM_Raycast1000Points5000Nodes(benchmark::State& state) {
    Harness h;
    BuildTree(h);
    std::vector<Vector2> points;
    for (int i = 0; i < 1000; ++i)
        points.push_back({static_cast<float>((i * 37) % 1920), static_cast<float>((i * 53) % 1080)});
    for (auto _ : state)
        for (Vector2 p : points) benchmark::DoNotOptimize(h.eventSystem().Raycast(p));
    state.counters["raycasts"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast1000Points5000Nodes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
