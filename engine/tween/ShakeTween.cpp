/*
 * Precomputes a list of random offsets at startup and then walks through it in straight lines at
 * an even pace. Both ends of the list are zero, so the shaken value starts and finishes where the
 * capture callback found it.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Engine {

ShakeTween::ShakeTween(ShakeOptions options, Apply apply, std::function<void()> capture)
    : Tween(options.duration), _options(options), _apply(std::move(apply)), _capture(std::move(capture)) {
    SetEase(Ease::Linear);
}

void ShakeTween::Startup() {
    if (_capture) _capture();
    std::mt19937 seeded(_options.seed.value_or(0));
    std::mt19937& rng = _options.seed ? seeded : TweenManager::Instance().random();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // At least two points, however short the shake. The defaults give 10, which with the zero at
    // each end makes 12 points and 11 segments.
    const int count = std::max(2, static_cast<int>(std::lround(_options.vibrato * _options.duration)));
    const float randomness = std::clamp(_options.randomness, 0.0f, 180.0f);
    _points.assign(1, Vector3{});
    float angle = unit(rng) * 360.0f;
    for (int i = 0; i < count; ++i) {
        // With 10 points the scale falls from 1.0 for the first to 0.1 for the last.
        const float fade = _options.fadeOut ? float(count - i) / float(count) : 1.0f;
        // A randomness of 90 turns the direction by 90 to 270 degrees.
        if (i > 0) // swing back, within the randomness either side
            angle += 180.0f + (unit(rng) * 2 - 1) * randomness;
        const float rad = angle * kDeg2Rad;
        _points.push_back({std::cos(rad) * _options.strength.x * fade, std::sin(rad) * _options.strength.y * fade,
                           (unit(rng) * 2 - 1) * _options.strength.z * fade});
    }
    _points.push_back(Vector3{});
}

void ShakeTween::ApplyTime(double time, bool /*forward*/) {
    if (_points.size() < 2 || duration() <= 0) {
        _apply(Vector3{});
        return;
    }
    const double segments = double(_points.size() - 1);
    const double pos = std::clamp(time / duration(), 0.0, 1.0) * segments;
    // At the very end pos equals the segment count, so the index is held at the last segment and
    // the fraction becomes 1.
    const std::size_t i = std::min(static_cast<std::size_t>(pos), _points.size() - 2);
    _apply(Vector3::Lerp(_points[i], _points[i + 1], static_cast<float>(pos - double(i))));
}

} // namespace Engine
