/*
 * Turns typed UTF-8 text into a finite float and floats back into text, without using the locale.
 * ParseTyped first rewrites the input as plain ASCII with the two helpers, then trims it and has
 * std::from_chars read all that is left. InverseLerp maps a number on a display range to the 0..1
 * value of a slider.
 */
#include "editor/tools/ValueNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Quor {

namespace {

// The ASCII character of a full-width digit, sign or point (U+FF0B..U+FF19), or of the minus
// sign U+2212; 0 for any other three-byte sequence.
char FoldWide(std::string_view s) {
    // Reads three bytes unchecked, so the caller must make sure they are there.
    const auto b0 = static_cast<unsigned char>(s[0]), b1 = static_cast<unsigned char>(s[1]),
               b2 = static_cast<unsigned char>(s[2]);
    if (b0 == 0xEF && b1 == 0xBC && b2 >= 0x8B && b2 <= 0x99) {
        // The last byte carries the low six bits of the code point: EF BC 95 gives 0xFF00 + 0x15 =
        // 0xFF15, which becomes '5'. The comma U+FF0C and the slash U+FF0F also lie in the range
        // and fall through to 0.
        const int code = 0xFF00 + (b2 - 0x80);
        if (code == 0xFF0B) return '+';
        if (code == 0xFF0D) return '-';
        if (code == 0xFF0E) return '.';
        if (code >= 0xFF10) return static_cast<char>('0' + (code - 0xFF10));
        return 0;
    }
    if (b0 == 0xE2 && b1 == 0x88 && b2 == 0x92) return '-';
    return 0;
}

bool IsSpaceAt(std::string_view s, std::size_t i, std::size_t& length) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
        length = 1;
        return true;
    }
    // U+3000, the ideographic space a Japanese keyboard types.
    if (s.substr(i, 3) == "\xE3\x80\x80") {
        length = 3;
        return true;
    }
    return false;
}

} // namespace

std::optional<float> ValueNumberText::ParseTyped(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 0;
        // White space of any kind becomes one ASCII space, so the trimming below looks for a
        // single character. A space inside a number stays and makes the parse fail: "1 2" is no
        // number.
        if (IsSpaceAt(text, i, length)) {
            ascii.push_back(' ');
            i += length;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ascii.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        if (i + 3 > text.size()) return std::nullopt;
        const char folded = FoldWide(text.substr(i, 3));
        if (!folded) return std::nullopt;
        ascii.push_back(folded);
        i += 3;
    }
    const auto first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    std::string_view number(ascii);
    number = number.substr(first, ascii.find_last_not_of(' ') - first + 1);
    // std::from_chars accepts a minus but no plus, so one leading plus is taken off; a second one
    // is refused.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    if (number.empty() || number.front() == '+') return std::nullopt;
    float value = 0;
    const auto [end, ec] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    // The whole text must be used up: with the fixed format "1e3" stops at the "e" and is refused.
    // The isfinite test turns away "inf" and "nan", which from_chars reads.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string ValueNumberText::Shortest(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

float ValueNumberText::InverseLerp(float a, float b, float v) {
    // Avoids a division by zero. A falling range works too: from 10 to 0, the value 4 gives −6 /
    // −10 = 0.6.
    if (a == b) return 0;
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

} // namespace Quor
