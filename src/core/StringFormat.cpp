/*
 * Turns a pattern with numbered placeholders into text. Format scans the pattern once, copies
 * literals and splits each placeholder into index, alignment and format; the argument's ToString
 * then picks the formatter by the type held in its variant. Integers handle D and X themselves and
 * hand other non-empty formats to FormatNumber, which tries the F form before a custom pattern.
 * Malformed input surfaces as FormatError, and no state is kept between calls.
 */
#include "core/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Quor::Core {

namespace {

std::string TwoDigits(int v) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

bool StartsWith(std::string_view text, std::size_t pos, std::string_view token) {
    return text.substr(pos, token.size()) == token;
}

// Precision digits after a one-letter standard format; nullopt when they are not digits.
std::optional<int> Precision(std::string_view format) {
    // -1 means that no digits were given, so each caller applies its own default: D and X add no
    // padding, F uses two decimals. The format must be non-empty, which both callers check first.
    if (format.size() == 1) return -1;
    int value = 0;
    auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), value);
    // The parse has to reach the end of the format: "D5" gives 5, "D5x" gives nullopt.
    if (ec != std::errc() || end != format.data() + format.size() || value > 99) return std::nullopt;
    return value;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three-byte "年" counts
// as one character.
std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Custom numeric pattern: digits placeholders "0" (always shown) and "#" (shown when needed),
// one ".", anything else copied around the number. Halves round away from zero.
std::optional<std::string> CustomNumber(double value, std::string_view format) {
    std::size_t dot = format.find('.');
    std::string_view integral = format.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : format.substr(dot + 1);
    auto isPlaceholder = [](char c) { return c == '0' || c == '#'; };
    std::size_t first = format.find_first_of("0#");
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t last = format.find_last_of("0#");
    std::string prefix(format.substr(0, first));
    std::string suffix(format.substr(last + 1));
    int minInteger = 0, required = 0, optional = 0;
    for (char c : integral)
        if (c == '0') ++minInteger;
    // A "0" makes every "#" before it compulsory too: "0.#0" requires two decimals, while "0.0#"
    // requires one and allows a second.
    for (char c : fraction) {
        if (c == '0')
            required += 1 + optional, optional = 0;
        else if (c == '#')
            ++optional;
        else if (!isPlaceholder(c) && c != '.')
            break;
    }
    int decimals = required + optional;
    double scale = std::pow(10.0, decimals);
    // Rounded before printing because printf may round an exact half to even; 2.5 with "0" becomes
    // 3 here.
    double rounded = std::round(std::fabs(value) * scale) / scale;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string digits = buffer;
    std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string frac = point == std::string::npos ? "" : digits.substr(point + 1);
    while (static_cast<int>(frac.size()) > required && !frac.empty() && frac.back() == '0') frac.pop_back();
    // With no "0" before the point a lone zero disappears: 0.5 with "#.##" gives ".5".
    if (whole == "0" && minInteger == 0) whole.clear();
    while (static_cast<int>(whole.size()) < minInteger) whole.insert(whole.begin(), '0');
    std::string number = whole + (frac.empty() ? "" : "." + frac);
    // Tested after rounding, so that -0.04 with "0.0" gives "0.0" without a minus sign.
    bool negative = value < 0 && rounded != 0;
    return prefix + (negative ? "-" : "") + number + suffix;
}

} // namespace

// Tokens are case-sensitive and matched from left to right: "MM" is the month, "mm" the minute. A
// leftover letter is copied, so "MMM" in March gives "03M".
std::string StringFormat::FormatDate(const DateTime& value, std::string_view pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        if (StartsWith(pattern, i, "yyyy")) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "%04d", value.year());
            out += buffer;
            i += 4;
        } else if (StartsWith(pattern, i, "MM")) {
            out += TwoDigits(value.month()), i += 2;
        } else if (StartsWith(pattern, i, "dd")) {
            out += TwoDigits(value.day()), i += 2;
        } else if (StartsWith(pattern, i, "HH")) {
            out += TwoDigits(value.hour()), i += 2;
        } else if (StartsWith(pattern, i, "mm")) {
            out += TwoDigits(value.minute()), i += 2;
        } else if (StartsWith(pattern, i, "ss")) {
            out += TwoDigits(value.second()), i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::string StringFormat::FormatInteger(std::int64_t value, std::string_view format) {
    if (format.empty()) return std::to_string(value);
    char kind = format[0];
    if (kind == 'D' || kind == 'd' || kind == 'X' || kind == 'x') {
        auto precision = Precision(format);
        if (!precision) throw FormatError("bad integer format \"" + std::string(format) + "\"");
        bool hex = kind == 'X' || kind == 'x';
        // Magnitude as unsigned so that the smallest 64-bit value has one too.
        std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        char buffer[32];
        std::string digits;
        if (hex) {
            // Negative values are written as their two's complement, as the platform does.
            std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(value));
            digits = buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(magnitude));
            digits = buffer;
        }
        while (static_cast<int>(digits.size()) < *precision) digits.insert(digits.begin(), '0');
        // The sign is added after the padding and does not count towards the width: -42 with "D5"
        // gives "-00042". Hexadecimal already carries the sign in its two's complement digits.
        return (!hex && value < 0 ? "-" : "") + digits;
    }
    return FormatNumber(static_cast<double>(value), format);
}

std::string StringFormat::FormatNumber(double value, std::string_view format) {
    if (format.empty()) {
        char buffer[64];
        // Shortest text that reads back as the same double.
        for (int precision = 1; precision <= 17; ++precision) {
            // Starts with one significant digit and adds more until the text parses back to the
            // same value; 0.1 stops at "0.1". Seventeen digits are enough for a finite double. NaN
            // never compares equal, so it keeps the text of the last round.
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
            if (std::strtod(buffer, nullptr) == value) break;
        }
        return buffer;
    }
    if (format[0] == 'F' || format[0] == 'f') {
        auto precision = Precision(format);
        if (!precision) throw FormatError("bad number format \"" + std::string(format) + "\"");
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", *precision < 0 ? 2 : *precision, value);
        return buffer;
    }
    if (auto custom = CustomNumber(value, format)) return *custom;
    throw FormatError("bad number format \"" + std::string(format) + "\"");
}

std::string FormatArgument::ToString(std::string_view format) const {
    // The branch is chosen at compile time for each type in the variant, and the last one takes
    // DateTime. Booleans and strings ignore the format, so "{0:D5}" on a string is not an error.
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::int64_t>)
                return StringFormat::FormatInteger(v, format);
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, double>)
                return StringFormat::FormatNumber(v, format);
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return StringFormat::FormatDate(v, format.empty() ? "yyyy/MM/dd HH:mm:ss" : format);
        },
        _value);
}

std::string StringFormat::Format(std::string_view pattern, std::initializer_list<FormatArgument> args) {
    auto fail = [&](const char* why) -> FormatError {
        return FormatError(std::string(why) + " in \"" + std::string(pattern.substr(0, 200)) + "\"");
    };
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // A closing brace gets here only outside a placeholder, because the one that ends a
        // placeholder is skipped below; as a literal it must be doubled.
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw fail("unmatched \"}\"");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the placeholder, so a format cannot contain one.
        std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) throw fail("unclosed \"{\"");
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view format;
        // The format is split off before the alignment, at the first colon, so later colons and
        // commas belong to it: "{0:HH:mm}" has the format "HH:mm".
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string_view width = item.substr(comma + 1);
            while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
            // from_chars skips no leading spaces, hence the loop above, and must consume the whole
            // width, so "8x" fails. The limit of 1000 either way bounds the padding.
            auto [end, ec] = std::from_chars(width.data(), width.data() + width.size(), alignment);
            if (ec != std::errc() || end != width.data() + width.size() || alignment > 1000 || alignment < -1000)
                throw fail("bad alignment");
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size()) throw fail("bad placeholder");
        if (index >= args.size()) throw fail("placeholder without argument");
        // For "{0,-8:D3}" and the argument 7, ToString gives "007", the width is 8 and five spaces
        // follow the text.
        std::string text = (args.begin() + index)->ToString(format);
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        std::size_t length = CountCodePoints(text);
        if (length < width) {
            std::string pad(width - length, ' ');
            text = alignment < 0 ? text + pad : pad + text;
        }
        out += text;
        // The loop's increment then steps past the brace. Inserted text is not scanned again, so
        // braces in an argument stay as they are.
        i = close;
    }
    return out;
}

} // namespace Quor::Core
