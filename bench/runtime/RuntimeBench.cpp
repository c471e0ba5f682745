// Per-frame cost of the cooperative-task scheduler and of the update dispatcher, against the
// raw baseline of a loop calling the same number of std::functions. After the runs the program
// prints ns per resume / per update call and the ratio to the baseline (best repetition of
// each; run with --benchmark_repetitions=5 on a busy machine).
#include "core/IUpdatable.h"
#include "core/MonoUpdate.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Count = 10000;

void PlainFunctions(benchmark::State& state) {
    std::vector<std::function<void()>> calls;
    std::vector<long> counters(Count);
    for (int i = 0; i < Count; ++i) calls.emplace_back([c = &counters[static_cast<std::size_t>(i)]] { ++*c; });
    for (auto _ : state) {
        for (auto& call : calls) call();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(PlainFunctions)->Name("baseline/std_function_loop");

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
    for (auto& u : updatables) Quor::Core::MonoUpdate::AddUpdatable(&u);
    runtime.RunFrame(); // first-frame hooks out of the way
    for (auto _ : state) {
        runtime.RunFrame();
        benchmark::ClobberMemory();
    }
    if (updatables.back().count != static_cast<long>(state.iterations()) + 1)
        state.SkipWithError("an update was missed");
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(DispatcherFrame)->Name("runtime/frame_dispatching_10000_updatables");

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double ns = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            // The best repetition: the least disturbed by other work on the machine.
            auto [it, inserted] = nsPerIteration.emplace(run.run_name.function_name, ns);
            if (!inserted && ns < it->second) it->second = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nsPerIteration;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& ns = reporter.nsPerIteration;
    const auto baseline = ns.find("baseline/std_function_loop");
    if (baseline == ns.end()) return 0;
    const double basePerCall = baseline->second / Count;
    std::printf("\nper call: std::function %.2f ns\n", basePerCall);
    for (const char* name : {"runtime/frame_resuming_10000_routines", "runtime/frame_dispatching_10000_updatables"}) {
        const auto it = ns.find(name);
        if (it == ns.end()) continue;
        const double perCall = it->second / Count;
        std::printf("%-44s %.2f ns per call, %.2fx the std::function loop (aim: within 3x)\n", name, perCall,
                    perCall / basePerCall);
    }
    return 0;
}
