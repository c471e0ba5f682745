#pragma once
// The one conversion between RGB and HSV (hue, saturation, value, each 0..1) used by the colour
// picker widget and the app's colour helpers, so both agree on every colour.

#include "engine/scene/Color.h"

namespace Engine {

struct Hsv {
    float h = 0;
    float s = 0;
    float v = 0;
    friend constexpr bool operator==(Hsv, Hsv) = default;
};

// Hue 0 for greys; the alpha is ignored.
Hsv RgbToHsv(const Color& c);
// Hue wraps (1 is red again); saturation and value are clamped to 0..1.
Color HsvToRgb(const Hsv& hsv, float alpha = 1);

} // namespace Engine
