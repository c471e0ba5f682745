/*
 * Converts colours between RGB and HSV by cutting the hue circle into six sectors, each a sixth of
 * a turn.
 */
#include "engine/scene/HsvColor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Hsv RgbToHsv(const Color& c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    float h = 0.0f;
    if (delta > 0.0f) {
        if (max == c.r)
            h = (c.g - c.b) / delta;
        else if (max == c.g)
            h = 2.0f + (c.b - c.r) / delta;
        else
            h = 4.0f + (c.r - c.g) / delta;
        h /= 6.0f;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps
        // to 0.917.
        if (h < 0.0f) h += 1.0f;
    }
    const float s = max > 0.0f ? delta / max : 0.0f;
    return {h, s, max};
}

Color HsvToRgb(const Hsv& hsv, float alpha) {
    const float s = std::clamp(hsv.s, 0.0f, 1.0f);
    const float v = std::clamp(hsv.v, 0.0f, 1.0f);
    float h = std::isfinite(hsv.h) ? hsv.h - std::floor(hsv.h) : 0.0f;
    h *= 6.0f;
    // A tiny negative hue minus its floor can round to 1, making h 6; the cap keeps sector 5,
    // where f = 1 still gives red.
    const int sector = std::min(5, static_cast<int>(h));
    const float f = h - static_cast<float>(sector);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

} // namespace Engine
