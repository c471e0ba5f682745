#pragma once
// ValueNumberText: the numbers of the value windows' fields and hints. Typed numbers are read the
// same on every device: white space trimmed, full-width digits, sign and point folded to ASCII,
// then read with "." as the only decimal point whatever the locale; anything else is no number.

#include <optional>
#include <string>
#include <string_view>

namespace Quor {

struct ValueNumberText {
    ValueNumberText() = delete;

    static std::optional<float> ParseTyped(std::string_view text);
    // The shortest text that reads back to the value: 0, 300, 0.5.
    static std::string Shortest(float value);
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    // (v − a) / (b − a) clamped to 0..1; 0 when a equals b.
    static float InverseLerp(float a, float b, float v);
};

} // namespace Quor
