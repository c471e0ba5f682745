// Per-frame cost of the cooperative-task scheduler and of the update dispatcher, against the
// raw baseline of a loop calling the same number of std::functions. Goals: a resume within 3x a
// std::function call, an update call within 1.5x.
#include "bench/support/BenchGoals.h"
#include "core/IUpdatable.h"
#include "core/MonoUpdate.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs the same tiny job, one increment of a long, 10,000 times per iteration in three ways:
// through a std::function, by resuming a coroutine and through a virtual GroupUpdate call. As the
// job is equal, the differences in time come from the calling machinery. The two runtime
// benchmarks also check a counter after the loop, so a frame that skipped work is reported as an
// error and not as a fast result.
constexpr int Count = 10000;

void PlainFunctions(benchmark::State& state) {
    std::vector<std::function<void()>> calls;
    std::vector<long> counters(Count);
    // Each call holds a pointer into counters, which therefore must not be resized after this.
    for (int i = 0; i < Count; ++i) calls.emplace_back([c = &counters[static_cast<std::size_t>(i)]] { ++*c; });
    for (auto _ : state) {
        for (auto& call : calls) call();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(PlainFunctions)->Name("baseline/std_function_loop");

// Never returns: each resume adds one and suspends again, so the counter tells how often the
// routine ran.
Engine::Routine Spin(long* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

void SchedulerFrame(benchmark::State& state) {
    Engine::Runtime runtime(std::make_shared<Engine::SteppedTimeSource>(1.0 / 60.0));
    runtime.MakeCurrent();
    std::vector<long> counters(Count);
    for (int i = 0; i < Count; ++i) runtime.StartRoutine(Spin(&counters[static_cast<std::size_t>(i)]));
    for (auto _ : state) {
        runtime.RunFrame();
        benchmark::ClobberMemory();
    }
    // The extra one is the increment made before the first yield, outside the timed loop: 100
    // iterations must leave 101.
    if (counters.front() != static_cast<long>(state.iterations()) + 1) state.SkipWithError("a routine missed a frame");
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(SchedulerFrame)->Name("runtime/frame_resuming_10000_routines");

class Updatable final : public Quor::Core::IUpdatable {
public:
    void GroupUpdate() override { ++count; }
    long count = 0;
};

void DispatcherFrame(benchmark::State& state) {
    Engine::Runtime runtime(std::make_shared<Engine::SteppedTimeSource>(1.0 / 60.0));
    runtime.MakeCurrent();
    Engine::Scene scene;
    Engine::SceneLoop loop(runtime, scene);
    Engine::Node::Create("SystemManager").AddComponent<Quor::Core::MonoUpdate>();
    std::vector<Updatable> updatables(Count);
    // Registers raw addresses, so updatables must keep its size and stay alive while frames run.
    for (auto& u : updatables) Quor::Core::MonoUpdate::AddUpdatable(&u);
    runtime.RunFrame(); // first-frame hooks out of the way
    for (auto _ : state) {
        runtime.RunFrame();
        benchmark::ClobberMemory();
    }
    // The frame run before the loop accounts for the extra one. The last element registered is the
    // one checked.
    if (updatables.back().count != static_cast<long>(state.iterations()) + 1)
        state.SkipWithError("an update was missed");
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(DispatcherFrame)->Name("runtime/frame_dispatching_10000_updatables");

} // namespace

int main(int argc, char** argv) {
    const Bench::Figure baseline{"baseline/std_function_loop", ""};
    Bench::RatioGoal("resuming 10,000 routines / 10,000 std::function calls",
                     {"runtime/frame_resuming_10000_routines", ""}, baseline, 3.0);
    Bench::RatioGoal("dispatching 10,000 updatables / 10,000 std::function calls",
                     {"runtime/frame_dispatching_10000_updatables", ""}, baseline, 1.5);
    return Bench::Main(argc, argv);
}
