#pragma once
// A console reporter that keeps every repetition's real time per benchmark, so a summary can
// compare medians (not the last repetition), also under --benchmark_report_aggregates_only.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace QuorBench {

class MedianTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                _times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                _medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median real time of a benchmark (by its function name), in its reported unit.
    std::optional<double> Median(const std::string& name) const {
        if (auto m = _medians.find(name); m != _medians.end()) return m->second;
        auto t = _times.find(name);
        if (t == _times.end() || t->second.empty()) return std::nullopt;
        std::vector<double> sorted = t->second;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> _times;
    std::map<std::string, double> _medians;
};

// Prints "label: ratio = x (goal ...): goal met|goal missed".
inline void PrintGoal(const char* label, double ratio, const char* goal, bool met) {
    std::printf("%s: %.2f (goal %s): %s\n", label, ratio, goal, met ? "goal met" : "goal missed");
}

} // namespace QuorBench
