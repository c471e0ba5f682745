#pragma once
// Colour components, the colour codes written to files, HSV and colour likeness.

#include <string>
#include <tuple>

#include "engine/scene/Color.h"

struct ColorExtensions {
    ColorExtensions() = delete;

    // The component × 255, truncated toward zero.
    static int GetRed(const Engine::Color& thisVal);
    static int GetGreen(const Engine::Color& thisVal);
    static int GetBlue(const Engine::Color& thisVal);
    static int GetAlpha(const Engine::Color& thisVal);
    // RRGGBBAA of the truncated components, at least two upper-case digits each, unclamped.
    static std::string ToColorCode(const Engine::Color& thisVal);
    // "#RRGGBBAA", each component rounded (halves to even) and clamped: the form stored in files.
    static std::string ToHexColor(const Engine::Color& thisVal);
    static std::tuple<float, float, float, float> Deconstruct(const Engine::Color& thisVal);
    // (hue, saturation, value), each 0 to 1.
    static std::tuple<float, float, float> GetHSV(const Engine::Color& c);
    // Alike when hue, saturation and value each differ by less than `weight` (hue not wrapped), or
    // when the squared RGBA distance is below `weight`.
    static bool IsLookAlikeColor(const Engine::Color& c1, const Engine::Color& c2, float weight = 0.02f);
};
