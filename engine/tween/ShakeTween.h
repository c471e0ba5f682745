#pragma once
// A shake: an offset that jumps between random points of decreasing size (with fade-out) and
// returns to zero at the end. Reproducible when given a seed; otherwise it draws from the
// manager's random source.

#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {

struct ShakeOptions {
    double duration = 1;
    Vector3 strength{1, 1, 0}; // largest offset along each axis
    int vibrato = 10;          // shake points per second
    float randomness = 90;     // degrees a direction may stray from the swing back (0..180)
    bool fadeOut = true;
    std::optional<std::uint32_t> seed;
};

class ShakeTween : public Tween {
public:
    using Apply = std::function<void(const Vector3& offset)>;
    // capture runs when the shake starts (after its delay), before the first offset is applied.
    ShakeTween(ShakeOptions options, Apply apply, std::function<void()> capture = {});

    // The points the offset passes through, from zero back to zero (made at startup).
    const std::vector<Vector3>& points() const { return _points; }

protected:
    void Startup() override;
    void ApplyTime(double time, bool forward) override;

private:
    ShakeOptions _options;
    Apply _apply;
    std::function<void()> _capture;
    std::vector<Vector3> _points;
};

} // namespace Engine
