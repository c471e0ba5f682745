/*
 * Holds colours as floats or bytes, converts between the two and does channel arithmetic on the
 * float form. The operators leave their results unclamped, so sums may pass 1 until ToColor32
 * brings them back into range. Everything is a plain value with no shared state.
 */
#pragma once
// Colours: Color (float RGBA, 0..1, the graphics model's colour) and Color32 (8-bit RGBA).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(Color32, Color32) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Alpha is scaled as well: half of opaque white is {0.5, 0.5, 0.5, 0.5}.
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr bool operator==(Color, Color) = default;
    static Color Lerp(Color x, Color y, float t) {
        // Beyond 0..1 the nearer end is returned, so t = 1.5 gives y.
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Rounded to the nearest 8-bit value, clamped.
    Color32 ToColor32() const {
        // Clamping comes first so the narrowing cast cannot wrap: 0.5 becomes 127.5 and rounds to
        // 128, 1.2 becomes 255.
        auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {q(r), q(g), q(b), q(a)};
    }
    static constexpr Color From32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
};

} // namespace Engine
