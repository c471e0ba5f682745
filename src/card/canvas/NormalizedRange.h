#pragma once
// NormalizedRange: how look properties travel between canvas objects and the editor's panels,
// as values in 0..1 over a range that belongs to the property. A neutral value means off.

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quor::Helper::NameCardObject {

struct NormalizedRange {
    NormalizedRange() = delete;

    // a + (b - a) x t, t clamped to 0..1.
    static float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    // (v - a) / (b - a) clamped to 0..1; 0 when a = b.
    static float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    }
    // Not above the smallest positive float.
    static bool IsZero(float v) { return std::fabs(v) <= std::numeric_limits<float>::denorm_min(); }
};

} // namespace Quor::Helper::NameCardObject
