// Scrolling a pooled grid of 2,000 records from top to bottom in 1,000 headless frames, against
// the same frames with the list standing still. Reports per-frame p50/p99 (microseconds) and
// allocations per frame, counted by the replaced global operator new below. Goals: no allocation
// in a scrolling or a still frame; a scrolling frame within 1 ms at p99.

#include "bench/support/BenchGoals.h"
#include "core/MonoUpdate.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "ui/PoolableScrollListView.h"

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

using Engine::UiBuilder;
using Engine::Vector2;

constexpr int Records = 2000;
// Frames per sweep (fewer in the short mode).
int Frames() { return Bench::Work(1000, 60); }

struct Record : Quor::IPoolableScrollElement {
    explicit Record(int i) : id(i) {}
    int id;
};

class Cell : public Quor::PoolableScrollElementViewBase {
public:
    int id = -1;
    int elementCountForEachRow() const override { return 5; }
    void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& c) override {
        id = static_cast<const Record&>(*c).id;
    }
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
};

// A 5-per-row grid of 100×100 cells in a 500×450 scroll area, wired like a screen template.
struct Grid {
    Engine::Testing::Harness h;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    Quor::PoolableScrollListView* view = nullptr;
    Quor::PoolableScrollList<Record> list;
    Engine::Subscription wiring;

    Grid() {
        Engine::Node& canvas = h.CreateCanvas("Canvas");
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        UiBuilder area = UiBuilder(canvas).Child("Scroll");
        area.Pivot({0, 1}).Pos(-250, 225).Size(500, 450);
        area.Add<Engine::Image>();
        UiBuilder c = area.Child("Content");
        c.Anchors({0, 1}, {0, 1}).Pivot({0, 1});
        scroll = &area.Add<Engine::ScrollRect>();
        scroll->content(c.rect());
        scroll->horizontal(false);
        scroll->inertia(false);
        scroll->movementType(Engine::MovementType::Clamped);
        content = &c.rect();
        view = &area.Add<Quor::PoolableScrollListView>();
        view->_scrollRect = scroll;
        wiring = scroll->onValueChanged.Subscribe([this](Vector2 v) { view->OnScrollRectValueChanged(v); });
        UiBuilder cell = UiBuilder(canvas).Child("Cell");
        cell.Size(100, 100);
        auto& tmpl = cell.Add<Cell>();
        cell.Active(false);
        std::vector<std::shared_ptr<Record>> records;
        for (int i = 0; i < Records; ++i) records.push_back(std::make_shared<Record>(i));
        list.AddRange(records);
        view->Init(list, tmpl);
        h.RunFrames(3);
    }
    float Bottom() const { return content->sizeDelta().y - 450; }
    void SetY(float y) { content->anchoredPosition({0, y}); }
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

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
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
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

BENCHMARK(BM_PooledGridStandingStill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PooledGridScrollTopToBottom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PooledGridVisibilityPassOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::LimitGoal("allocations per scrolling frame", {"BM_PooledGridScrollTopToBottom", "allocs_per_frame"}, 0,
                     "allocations");
    Bench::LimitGoal("allocations per still frame", {"BM_PooledGridStandingStill", "allocs_per_frame"}, 0,
                     "allocations");
    Bench::LimitGoal("a scrolling frame at p99", {"BM_PooledGridScrollTopToBottom", "p99_us"}, 1000, "us");
    Bench::ReportRatio("scrolling frame / still frame (p50)", {"BM_PooledGridScrollTopToBottom", "p50_us"},
                       {"BM_PooledGridStandingStill", "p50_us"});
    Bench::Report("allocations per visibility pass", {"BM_PooledGridVisibilityPassOnly", "allocs_per_pass"},
                  "allocations");
    return Bench::Main(argc, argv);
}
