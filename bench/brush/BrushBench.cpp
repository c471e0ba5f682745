// The brush's pixel work at 1024 x 1024. A painting pass over a stroke that weights every pixel,
// against a plain loop blending the same arrays the same way (goal: at most 1.5 times). And the
// snapshot list: 1,000 strokes of size 20 each pushed as a snapshot, then 1,000 undos and 1,000
// redos, each state checked byte for byte against its record (a 64-bit FNV-1a hash of the whole
// picture taken when it was pushed); the memory the list holds is reported (goal: at most 64 MiB).

#include "bench/support/BenchGoals.h"
#include "editor/tools/BrushSnapshots.h"
#include "editor/tools/BrushStroke.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Engine::Color;
using Quor::BrushMode;
using Quor::BrushSnapshots;
using Quor::BrushStroke;

constexpr int Side = 1024;
constexpr std::size_t Pixels = static_cast<std::size_t>(Side) * Side;

std::vector<Color> Picture() {
    std::vector<Color> p(Pixels);
    for (std::size_t k = 0; k < Pixels; ++k)
        p[k] = {static_cast<float>(k % Side) / Side, static_cast<float>(k / Side) / Side, 0.5f, 1};
    return p;
}

BrushStroke::PassSettings Settings() { return {BrushMode::color, {0.1f, 0.2f, 0.9f, 1}, 0.3f, 1, {}}; }

// Every pixel weighted, nothing painted yet: the pass visits and blends all of them.
void Rearm(BrushStroke& stroke) {
    std::fill(stroke.processWeight().begin(), stroke.processWeight().end(), 0.25f);
    std::fill(stroke.skipProcess().begin(), stroke.skipProcess().end(), std::uint8_t{0});
}

void BM_PaintingPass(benchmark::State& state) {
    BrushStroke stroke(Side, Side, Picture());
    std::vector<Color> painted = stroke.refTexPixel();
    const auto settings = Settings();
    for (auto _ : state) {
        state.PauseTiming();
        Rearm(stroke);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stroke.Paint(settings, painted));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintingPass)->Unit(benchmark::kMillisecond);

void BM_PlainBlendLoop(benchmark::State& state) {
    BrushStroke stroke(Side, Side, Picture());
    std::vector<Color> painted = stroke.refTexPixel();
    const auto s = Settings();
    const float cube = s.brushWeight * s.brushWeight * s.brushWeight;
    for (auto _ : state) {
        state.PauseTiming();
        Rearm(stroke);
        state.ResumeTiming();
        const auto& ref = stroke.refTexPixel();
        auto& weight = stroke.processWeight();
        auto& skip = stroke.skipProcess();
        for (std::size_t k = 0; k < Pixels; ++k) {
            if (weight[k] <= 0 || skip[k]) continue;
            const float w = weight[k] + (1 - weight[k]) * cube;
            painted[k] = w >= 1 ? s.brushColor : Color::Lerp(ref[k], s.brushColor, w);
            skip[k] = 1;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainBlendLoop)->Unit(benchmark::kMillisecond);

std::uint64_t Hash(const BrushSnapshots::Pixels& pixels) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
    for (std::size_t i = 0; i < pixels.size() * sizeof(Engine::Color32); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

void BM_ThousandStrokesUndoneAndRedone(benchmark::State& state) {
    const int strokes = Bench::Work(1000, 20);
    std::size_t held = 0;
    bool identical = true;
    for (auto _ : state) {
        std::mt19937 random(11);
        std::vector<Color> picture = Picture();
        BrushSnapshots::Pixels pixels(Pixels);
        auto toBytes = [&] {
            for (std::size_t k = 0; k < Pixels; ++k) pixels[k] = picture[k].ToColor32();
        };
        toBytes();
        BrushSnapshots list;
        list.Push(pixels, Side, Side);
        std::vector<std::uint64_t> records{Hash(pixels)};
        for (int i = 0; i < strokes; ++i) {
            // A stroke of size 20: five dabs along 40 pixels, painted once.
            BrushStroke stroke(Side, Side, picture);
            const int x = static_cast<int>(random() % (Side - 60)) + 10,
                      y = static_cast<int>(random() % (Side - 20)) + 10;
            for (int d = 0; d < 5; ++d) stroke.Stamp(x + 10 * d, y, 20);
            auto settings = Settings();
            settings.brushWeight = 1;
            settings.brushColor = {static_cast<float>(i % 7) / 7, 0.3f, static_cast<float>(i % 5) / 5, 1};
            stroke.Paint(settings, picture);
            toBytes();
            list.Push(pixels, Side, Side);
            records.push_back(Hash(pixels));
        }
        for (int i = strokes - 1; i >= 0; --i)
            identical &= Hash(list.Restore(i)) == records[static_cast<std::size_t>(i)];
        for (int i = 1; i <= strokes; ++i) identical &= Hash(list.Restore(i)) == records[static_cast<std::size_t>(i)];
        held = list.memoryBytes();
    }
    if (!identical) state.SkipWithError("a restored state differs from its record");
    state.counters["history_mib"] = static_cast<double>(held) / (1 << 20);
}
BENCHMARK(BM_ThousandStrokesUndoneAndRedone)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("a painting pass over 1024 x 1024 / a plain loop blending the same arrays",
                     {"BM_PaintingPass", ""}, {"BM_PlainBlendLoop", ""}, 1.5);
    Bench::LimitGoal("snapshot memory after 1,000 strokes of size 20 at 1024 x 1024",
                     {"BM_ThousandStrokesUndoneAndRedone", "history_mib"}, 64, "MiB");
    Bench::Report("1,000 strokes recorded, undone and redone (each state checked)",
                  {"BM_ThousandStrokesUndoneAndRedone", ""}, "s");
    return Bench::Main(argc, argv);
}
