/*
 * Keeps the goals and reports in one process-wide list, runs Google Benchmark with a reporter that
 * collects figures as runs arrive, then holds their medians against the limits. Goals must be
 * registered before Main, which walks the list once before the run and once after it. A figure is
 * found by the text of its benchmark and counter names, so a misspelt name shows up as "not
 * measured". Missed goals leave the exit code alone; benchmark errors and unknown arguments make
 * it 1.
 */
#include "bench/support/BenchGoals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace Bench {

namespace {

// Filled by position, so the order of the fields matters to the functions that register entries.
// The second figure counts for the two ratio kinds only, and the limit for Ratio and Limit only.
struct Entry {
    enum class Kind { Ratio, Limit, Report, ReportRatio } kind;
    std::string what;
    Figure first;
    Figure second;
    double limit = 0;
    std::string unit;
};

class GoalReporter;

struct State {
    bool shortMode = false;
    std::vector<Entry> entries;
    const GoalReporter* reporter = nullptr; // while Main reports
};

State& TheState() {
    static State state;
    return state;
}

// Must build the same key as ReportRuns does: "BM_X" and a newline for the real time, with the
// counter's name after it for a counter.
std::string KeyOf(const Figure& f) { return f.benchmark + "\n" + f.counter; }

// Collects every figure a goal names, per repetition and as the median aggregate.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Built from the function name and arguments alone, so suffixes such as "/real_time"
            // do not get in the way of a goal's plain name.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // A failed run adds no figures, only an error line that makes Main return 1.
            if (run.error_occurred) {
                errors.push_back(name + ": " + run.error_message);
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Other aggregates, such as the mean and the standard deviation, are no samples and
            // would distort the median.
            if (run.run_type != Run::RT_Iteration && !median) continue;
            auto record = [&](const std::string& counter, double value) {
                auto& figure = figures[name + "\n" + counter];
                if (median) {
                    figure.median = value;
                    figure.repetitions = static_cast<std::size_t>(run.repetitions);
                } else {
                    figure.samples.push_back(value);
                }
            };
            // Turns the time into seconds whatever unit the benchmark prints, 250 ms into 0.25, so
            // ratios hold across units.
            record("", run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
            for (const auto& [counter, value] : run.counters) record(counter, value.value);
        }
    }

    struct Collected {
        std::vector<double> samples;
        std::optional<double> median;
        std::size_t repetitions = 0;
    };
    // The median and how many repetitions it stands for; none when never measured.
    std::optional<std::pair<double, std::size_t>> Median(const Figure& f) const {
        auto it = figures.find(KeyOf(f));
        if (it == figures.end()) return std::nullopt;
        const Collected& c = it->second;
        // The library's own median wins; the samples serve when it reported none, as with a single
        // repetition.
        if (c.median) return std::make_pair(*c.median, c.repetitions);
        if (c.samples.empty()) return std::nullopt;
        std::vector<double> v = c.samples;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        // An even number of samples takes the mean of the middle two: 1, 2, 4, 9 gives 3.
        const double m = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        return std::make_pair(m, n);
    }

    std::map<std::string, Collected> figures;
    std::vector<std::string> errors;
};

std::string Describe(const Entry& e) {
    char limit[64];
    std::snprintf(limit, sizeof limit, "%.4g", e.limit);
    switch (e.kind) {
    case Entry::Kind::Ratio: return e.what + " at most " + limit + "x";
    case Entry::Kind::Limit: return e.what + " at most " + limit + " " + e.unit;
    default: return e.what + " (reported)";
    }
}

} // namespace

bool ShortMode() { return TheState().shortMode; }

// Call it from a benchmark's body or later: the short mode is off until Main has read the
// arguments, so an earlier call gets `full`.
int Work(int full, int quick) { return ShortMode() ? quick : full; }

void RatioGoal(std::string what, Figure product, Figure baseline, double limit) {
    TheState().entries.push_back({Entry::Kind::Ratio, std::move(what), std::move(product), std::move(baseline), limit});
}

void LimitGoal(std::string what, Figure figure, double limit, std::string unit) {
    TheState().entries.push_back({Entry::Kind::Limit, std::move(what), std::move(figure), {}, limit, std::move(unit)});
}

void Report(std::string what, Figure figure, std::string unit) {
    TheState().entries.push_back({Entry::Kind::Report, std::move(what), std::move(figure), {}, 0, std::move(unit)});
}

void ReportRatio(std::string what, Figure product, Figure baseline) {
    TheState().entries.push_back(
        {Entry::Kind::ReportRatio, std::move(what), std::move(product), std::move(baseline), 0});
}

// Has a value only inside afterRun, while Main's reporter is set, and only for a figure that was
// measured.
std::optional<double> Median(const Figure& figure) {
    const GoalReporter* reporter = TheState().reporter;
    if (!reporter) return std::nullopt;
    auto median = reporter->Median(figure);
    return median ? std::optional<double>(median->first) : std::nullopt;
}

// Only prints: `met` is the caller's verdict and does not touch the exit code.
void Check(const std::string& what, double value, const std::string& goal, bool met) {
    std::printf("goal: %s = %.4g (goal %s) -> %s\n", what.c_str(), value, goal.c_str(),
                met ? "goal met" : "goal missed");
}

int Main(int argc, char** argv, const std::function<void()>& afterRun, int repetitions) {
    // Our own flag out, defaults in, then Google Benchmark's flags.
    std::vector<std::string> args;
    bool repetitionsGiven = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--short") == 0) {
            TheState().shortMode = true;
            continue;
        }
        // 23 is the length of the flag's name, so the form with "=3" after it matches too.
        repetitionsGiven = repetitionsGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        args.emplace_back(argv[i]);
    }
    if (TheState().shortMode) {
        // Appended last, so these override the same flags given on the command line.
        args.emplace_back("--benchmark_repetitions=1");
        args.emplace_back("--benchmark_min_time=0.01");
    } else if (!repetitionsGiven) {
        args.emplace_back("--benchmark_repetitions=" + std::to_string(repetitions));
    }
    // The pointers lead into the strings of args, so args must be complete by now; a later
    // addition could move them.
    std::vector<char*> pointers;
    for (auto& a : args) pointers.push_back(a.data());
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());
    // Initialize has taken out the flags it knows; anything left besides the program name ends the
    // program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) return 1;

    for (const Entry& e : TheState().entries)
        if (e.kind == Entry::Kind::Ratio || e.kind == Entry::Kind::Limit)
            std::printf("goal: %s\n", Describe(e).c_str());
    // Flushed so that the goals can be read during the run even when the output goes to a pipe.
    std::fflush(stdout);

    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const Entry& e : TheState().entries) {
        auto a = reporter.Median(e.first);
        const bool ratio = e.kind == Entry::Kind::Ratio || e.kind == Entry::Kind::ReportRatio;
        auto b = ratio ? reporter.Median(e.second) : std::nullopt;
        const char* label = e.kind == Entry::Kind::Ratio || e.kind == Entry::Kind::Limit ? "goal" : "report";
        // A baseline of zero or less counts as not measured, since no ratio can be formed from it.
        if (!a || (ratio && (!b || b->first <= 0))) {
            std::printf("%s: %s: not measured\n", label, e.what.c_str());
            continue;
        }
        const double value = ratio ? a->first / b->first : a->first;
        // A ratio is only as well founded as its weaker side: medians of 5 and 1 runs print as
        // "median of 1".
        const std::size_t runs = ratio ? std::min(a->second, b->second) : a->second;
        char figure[160];
        if (ratio)
            std::snprintf(figure, sizeof figure, "%.3fx", value);
        else
            std::snprintf(figure, sizeof figure, "%.4g %s", value, e.unit.c_str());
        std::string line =
            std::string(label) + ": " + e.what + " = " + figure + " (median of " + std::to_string(runs) + ")";
        if (e.kind == Entry::Kind::Ratio || e.kind == Entry::Kind::Limit) {
            char limit[64];
            std::snprintf(limit, sizeof limit, "%.4g", e.limit);
            line += std::string("; goal <= ") + limit + (ratio ? "x" : " " + e.unit);
            // A figure equal to the limit meets it. The unrounded value is compared, so 1.3004
            // prints as 1.300x and still misses 1.3.
            line += value <= e.limit ? " -> goal met" : " -> goal missed";
        }
        std::printf("%s\n", line.c_str());
    }
    // The reporter is a local of Main, so the shared pointer is set for afterRun alone and cleared
    // before the reporter goes away.
    TheState().reporter = &reporter;
    if (afterRun) afterRun();
    TheState().reporter = nullptr;
    for (const auto& error : reporter.errors) std::printf("error: %s\n", error.c_str());
    std::fflush(stdout);
    return reporter.errors.empty() ? 0 : 1;
}

} // namespace Bench
