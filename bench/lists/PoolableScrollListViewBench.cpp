// Scrolling a pooled grid of 2,000 records from top to bottom in 1,000 headless frames, against
// the same frames with the list standing still. Reports per-frame p50/p99 (microseconds) and
// allocations per frame, counted by the replaced global operator new below. Goals: no allocation
// in a scrolling or a still frame; a scrolling frame within 100 us at p99. Then the same frames
// over the same stretch of a list of 20,000 rows and of one of 2,000: a frame's cost must not
// grow with the rows out of sight (goal: within 1.2x).

#include "bench/support/BenchGoals.h"
#include "bench/support/GridFling.h"
#include "support/PooledGrid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

// GCC pairs the inlined malloc of the counting operator new with delete's free and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Frames per sweep (fewer in the short mode).
int Frames() { return Bench::Work(1000, 60); }

using Grid = QuorTest::PooledGrid;

void RunSweep(benchmark::State& state, bool moving) {
    Grid grid;
    // Warm the pool and the caches with one sweep.
    for (int f = 0; f <= Frames(); ++f) {
        grid.SetY(moving ? grid.Bottom() * static_cast<float>(f) / Frames() : 0);
        grid.h.RunFrames(1);
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(Frames()) * 64);
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        for (int f = 0; f < Frames(); ++f) {
            const float y = moving ? grid.Bottom() * static_cast<float>(f) / Frames() : 0;
            const long long before = g_allocations.load(std::memory_order_relaxed);
            const auto t0 = std::chrono::steady_clock::now();
            grid.SetY(y);
            grid.h.RunFrames(1);
            const auto t1 = std::chrono::steady_clock::now();
            allocations += g_allocations.load(std::memory_order_relaxed) - before;
            ++frames;
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        state.PauseTiming();
        grid.SetY(0);
        grid.h.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["p50_us"] = Bench::Percentile(micros, 0.50);
    state.counters["p99_us"] = Bench::Percentile(micros, 0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["views"] = static_cast<double>(grid.view->createdViewCount());
}

void BM_PooledGridScrollTopToBottom(benchmark::State& state) { RunSweep(state, true); }

// The list's own share of a scrolling frame: the visibility pass alone, no frame around it.
void BM_PooledGridVisibilityPassOnly(benchmark::State& state) {
    Grid grid;
    auto sweep = [&grid](long long* allocations) {
        for (int f = 0; f < Frames(); ++f) {
            grid.SetY(grid.Bottom() * static_cast<float>(f) / Frames());
            const long long before = g_allocations.load(std::memory_order_relaxed);
            grid.view->OnScrollRectValueChanged({});
            if (allocations) *allocations += g_allocations.load(std::memory_order_relaxed) - before;
        }
    };
    sweep(nullptr); // warm
    long long allocations = 0, passes = 0;
    for (auto _ : state) {
        sweep(&allocations);
        passes += Frames();
    }
    state.counters["allocs_per_pass"] = static_cast<double>(allocations) / static_cast<double>(passes);
}

void BM_PooledGridStandingStill(benchmark::State& state) { RunSweep(state, false); }

// Frames at the fling speed over the first stretch of a list of range(0) rows; time per sweep of
// the same frames.
void BM_PooledGridRows(benchmark::State& state) {
    Grid::Shape shape;
    shape.records = static_cast<int>(state.range(0)) * 5;
    Grid grid(shape);
    const float stretch = Bench::FlingSpeed * static_cast<float>(Bench::FrameTime) * static_cast<float>(Frames());
    auto sweep = [&grid, stretch] {
        for (int f = 0; f < Frames(); ++f) {
            grid.SetY(stretch * static_cast<float>(f) / static_cast<float>(Frames()));
            grid.h.RunFrames(1);
        }
    };
    sweep(); // warm
    for (auto _ : state) {
        sweep();
        state.PauseTiming();
        grid.SetY(0);
        grid.h.RunFrames(1);
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(Frames());
}

BENCHMARK(BM_PooledGridStandingStill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PooledGridScrollTopToBottom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PooledGridVisibilityPassOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PooledGridRows)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::LimitGoal("allocations per scrolling frame", {"BM_PooledGridScrollTopToBottom", "allocs_per_frame"}, 0,
                     "allocations");
    Bench::LimitGoal("allocations per still frame", {"BM_PooledGridStandingStill", "allocs_per_frame"}, 0,
                     "allocations");
    Bench::LimitGoal("a scrolling frame at p99", {"BM_PooledGridScrollTopToBottom", "p99_us"}, 100, "us");
    Bench::RatioGoal("a frame of 20,000 rows / a frame of 2,000 rows", {"BM_PooledGridRows/20000", ""},
                     {"BM_PooledGridRows/2000", ""}, 1.2);
    Bench::ReportRatio("scrolling frame / still frame (p50)", {"BM_PooledGridScrollTopToBottom", "p50_us"},
                       {"BM_PooledGridStandingStill", "p50_us"});
    Bench::Report("allocations per visibility pass", {"BM_PooledGridVisibilityPassOnly", "allocs_per_pass"},
                  "allocations");
    return Bench::Main(argc, argv);
}
