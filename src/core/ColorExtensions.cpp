/*
 * Turns colours into components, hex codes and HSV, and compares them. The two hex forms differ on
 * purpose-made input: a component of 0.5 is 127.5, which ToColorCode cuts to 7F and ToHexColor
 * rounds to 80.
 */
#include "core/ColorExtensions.h"

#include "engine/scene/HsvColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

int Truncated(float component) { return static_cast<int>(component * 255.0f); }

std::string Hex2(int value) {
    char buffer[16];
    // Negative values print as their 32-bit two's complement, as the platform's "X2" does.
    std::snprintf(buffer, sizeof buffer, "%02X", static_cast<std::uint32_t>(value));
    return buffer;
}

// The clamp comes after rounding, so a component of 1.5 gives 255 and a negative one gives 0, and
// the hex form keeps two digits each.
int Rounded(float component) { return static_cast<int>(std::clamp(std::nearbyint(component * 255.0f), 0.0f, 255.0f)); }

} // namespace

int ColorExtensions::GetRed(const Engine::Color& thisVal) { return Truncated(thisVal.r); }
int ColorExtensions::GetGreen(const Engine::Color& thisVal) { return Truncated(thisVal.g); }
int ColorExtensions::GetBlue(const Engine::Color& thisVal) { return Truncated(thisVal.b); }
int ColorExtensions::GetAlpha(const Engine::Color& thisVal) { return Truncated(thisVal.a); }

std::string ColorExtensions::ToColorCode(const Engine::Color& c) {
    return Hex2(Truncated(c.r)) + Hex2(Truncated(c.g)) + Hex2(Truncated(c.b)) + Hex2(Truncated(c.a));
}

std::string ColorExtensions::ToHexColor(const Engine::Color& c) {
    return "#" + Hex2(Rounded(c.r)) + Hex2(Rounded(c.g)) + Hex2(Rounded(c.b)) + Hex2(Rounded(c.a));
}

std::tuple<float, float, float, float> ColorExtensions::Deconstruct(const Engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

std::tuple<float, float, float> ColorExtensions::GetHSV(const Engine::Color& c) {
    const Engine::Hsv hsv = Engine::RgbToHsv(c);
    return {hsv.h, hsv.s, hsv.v};
}

// The HSV test ignores alpha, so equal RGB with different alpha is alike. The RGBA test catches
// near-blacks whose hues lie far apart: a gap of 0.1 in one channel alone gives 0.01, below the
// default 0.02.
bool ColorExtensions::IsLookAlikeColor(const Engine::Color& c1, const Engine::Color& c2, float weight) {
    auto [h1, s1, v1] = GetHSV(c1);
    auto [h2, s2, v2] = GetHSV(c2);
    if (std::fabs(h1 - h2) < weight && std::fabs(s1 - s2) < weight && std::fabs(v1 - v2) < weight) return true;
    const float dr = c1.r - c2.r, dg = c1.g - c2.g, db = c1.b - c2.b, da = c1.a - c2.a;
    return dr * dr + dg * dg + db * db + da * da < weight;
}
