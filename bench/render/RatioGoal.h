#pragma once
// The product/baseline line of a benchmark program, from the medians MedianTimes kept.

#include "support/MedianTimes.h"

#include <cstdio>
#include <string>

namespace QuorBench {

// Prints "<label>: <ratio> (goal <= aim): goal met|goal missed", or that a side did not run.
inline void PrintRatioGoal(const MedianTimes& times, const char* label, const std::string& product,
                           const std::string& baseline, double aim) {
    const auto p = times.Median(product), b = times.Median(baseline);
    if (!p || !b || *b <= 0) {
        std::printf("%s: not run\n", label);
        return;
    }
    char goal[32];
    std::snprintf(goal, sizeof goal, "<= %g", aim);
    PrintGoal(label, *p / *b, goal, *p / *b <= aim);
}

} // namespace QuorBench
