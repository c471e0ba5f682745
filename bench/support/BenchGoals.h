#pragma once
// What every benchmark program here shares: goals stated up front and checked, after the run,
// against the medians of the repetitions of that same run; and a short mode for CI.
//
// A benchmark gives its figures as counters (state.counters["name"]) or by its real time per
// iteration. A goal names them; after the run the program prints one line per goal and report,
//   goal: <what> = <figure> (median of N; goal <= L) -> goal met | goal missed
// from the median over the repetitions (Google Benchmark's median aggregate when only
// aggregates are reported, the one run when there is a single repetition), never from the last
// repetition alone.
//
// Command line: Google Benchmark's flags, and --short: one repetition of a little work each, to
// see in CI that every benchmark still builds and runs (a missed goal fails nothing; a benchmark
// that reports an error makes the program exit with 1). Without --benchmark_repetitions the
// programs run 5 repetitions.

#include <functional>
#include <optional>
#include <string>

namespace Bench {

bool ShortMode();
// `full` normally, `quick` in the short mode (request counts, frames, iterations of a loop).
int Work(int full, int quick);

// A counter of a benchmark, or (counter empty) its real time per iteration in seconds.
struct Figure {
    std::string benchmark;
    std::string counter;
};

// product / baseline at most `limit`.
void RatioGoal(std::string what, Figure product, Figure baseline, double limit);
// The figure at most `limit`, in `unit`.
void LimitGoal(std::string what, Figure figure, double limit, std::string unit);
// Printed with the goals, with nothing to meet.
void Report(std::string what, Figure figure, std::string unit);
void ReportRatio(std::string what, Figure product, Figure baseline);

// For goals that are not one figure or one ratio: `afterRun` of Main may read the medians and
// state its own verdicts ("goal: <what> = <value> (goal <goal>) -> goal met|goal missed").
std::optional<double> Median(const Figure& figure);
void Check(const std::string& what, double value, const std::string& goal, bool met);

// Runs the benchmarks, then prints the goals and reports, then runs afterRun. Returns the exit
// code. `repetitions` is the default for a program whose benchmarks repeat on their own.
int Main(int argc, char** argv, const std::function<void()>& afterRun = {}, int repetitions = 5);

} // namespace Bench
