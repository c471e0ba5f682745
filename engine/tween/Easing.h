#pragma once
// Named easing curves: progress (0..1 of the time) to eased progress (0 at the start, 1 at the
// end; Back and Elastic overshoot in between).

#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The ease a tween gets unless told otherwise.
    static constexpr Ease kDefault = Ease::OutQuad;

    static float Evaluate(Ease ease, float t);
    // "OutQuad" -> Ease::OutQuad; nullopt for unknown names.
    static std::optional<Ease> FromName(std::string_view name);
};

} // namespace Engine
