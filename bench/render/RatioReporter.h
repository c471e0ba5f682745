#pragma once
// Keeps every benchmark's time per iteration (the repetitions, or the median aggregate when only
// aggregates are reported) so that a program can print its product/baseline ratios from medians,
// each against its goal, after the runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace QuorBench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            const double ns = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                _samples[name].push_back(ns);
            else if (run.aggregate_name == "median")
                _medians[name] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nanoseconds per iteration, the median over the repetitions; 0 when the benchmark did not run.
    double Median(const std::string& name) const {
        if (const auto it = _medians.find(name); it != _medians.end()) return it->second;
        const auto it = _samples.find(name);
        if (it == _samples.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    // "<what>: product <p> ms, baseline <b> ms, ratio <r>x (aim: at most <aim>x): goal met|missed".
    // Returns the ratio (0 when either side did not run).
    double PrintGoal(const char* what, const std::string& product, const std::string& baseline, double aim) const {
        const double p = Median(product), b = Median(baseline);
        if (p <= 0 || b <= 0) {
            std::printf("%s: not run\n", what);
            return 0;
        }
        const double ratio = p / b;
        std::printf("%s: product %.3f ms, baseline %.3f ms, ratio %.2fx (aim: at most %.2fx): %s\n", what, p / 1e6,
                    b / 1e6, ratio, aim, ratio <= aim ? "goal met" : "goal missed");
        return ratio;
    }

private:
    std::map<std::string, std::vector<double>> _samples;
    std::map<std::string, double> _medians;
};

// Runs the registered benchmarks with the reporter; false when the arguments were not understood.
inline bool Run(int& argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    return true;
}

} // namespace QuorBench
