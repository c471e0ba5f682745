/*
 * Turns nlohmann::json values into range-checked C++ values and writes values back out as compact
 * JSON text. The readers branch on the type stored in the value and either return a converted
 * result or end in Fail, so a malformed document and a misfitting value both reach the caller as
 * JsonReadError. The writers append to a string the caller owns and keep what it already holds,
 * which lets AppendJsonValue build nested text by calling the smaller writers in turn. For input
 * of unknown depth JsonDepth has to come before AppendJsonValue, which recurses once per level. No
 * state is kept between calls.
 */
#include "engine/io/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Engine::Io {

namespace {

// Because it is [[noreturn]], the readers can end a switch case or a whole function on a call to
// it without a return statement after it.
[[noreturn]] void Fail(std::string_view what, std::string_view problem) {
    throw JsonReadError(std::string(what) + ": " + std::string(problem));
}

// Length of the valid UTF-8 sequence at text[i], 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) return 1;
    // Leads C0 and C1 are left out because they could only start overlong two-byte forms, which is
    // why the range check at the end has no case for n == 2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else
        return 0;
    // A sequence cut off by the end of the text counts as invalid, and this test must come before
    // the loop reads the continuation bytes.
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // overlong forms, surrogates and values past U+10FFFF are not UTF-8
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

nlohmann::json ParseJson(std::string_view text) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as the module's own type so that callers need to catch only JsonReadError.
        throw JsonReadError(e.what());
    }
}

std::int64_t ReadInt64(const nlohmann::json& value, std::string_view what) {
    switch (value.type()) {
    case nlohmann::json::value_t::number_integer: return value.get_ref<const nlohmann::json::number_integer_t&>();
    // The parser stores non-negative integers as unsigned, so ordinary positive numbers arrive
    // here. Only the upper bound needs a test before the cast.
    case nlohmann::json::value_t::number_unsigned: {
        auto u = value.get_ref<const nlohmann::json::number_unsigned_t&>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail(what, "integer out of range");
        return static_cast<std::int64_t>(u);
    }
    // Integer text too large for 64 bits also arrives as a float: 18446744073709551616 becomes
    // about 1.8e19 and is refused. The range test is written as a negated <= so that NaN, for
    // which every comparison is false, is refused too.
    case nlohmann::json::value_t::number_float: {
        double d = value.get_ref<const nlohmann::json::number_float_t&>();
        // Past 2^53 a double no longer tells neighbouring integers apart: the text it came from
        // may have been out of range and rounded into it.
        if (!(std::fabs(d) <= 9007199254740992.0) || std::trunc(d) != d) Fail(what, "not an integer in range");
        return static_cast<std::int64_t>(d);
    }
    case nlohmann::json::value_t::null: Fail(what, "null where a number is required");
    default: Fail(what, std::string("expected a number, found ") + value.type_name());
    }
}

// Relies on ReadInt64 for the type, fraction and 64-bit checks, then narrows. 2147483648 passes
// the first stage and fails here.
std::int32_t ReadInt32(const nlohmann::json& value, std::string_view what) {
    std::int64_t v = ReadInt64(value, what);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        Fail(what, "integer out of 32-bit range");
    return static_cast<std::int32_t>(v);
}

double ReadDouble(const nlohmann::json& value, std::string_view what) {
    if (value.is_number()) return value.get<double>();
    // These three spellings are the ones AppendJsonDouble writes for non-finite values, so such
    // values survive a round trip. The match is exact; another string falls through to the type
    // error.
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    if (value.is_null()) Fail(what, "null where a number is required");
    Fail(what, std::string("expected a number, found ") + value.type_name());
}

// No coercion takes place: 0, 1 and "true" are refused like other non-booleans.
bool ReadBool(const nlohmann::json& value, std::string_view what) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_null()) Fail(what, "null where a boolean is required");
    Fail(what, std::string("expected a boolean, found ") + value.type_name());
}

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Plain ASCII is copied as one run instead of byte by byte. The inner loop stops at the
        // first byte that needs an escape or a UTF-8 check, and the outer loop picks up from
        // there.
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            size_t run = i + 1;
            while (run < text.size()) {
                unsigned char r = static_cast<unsigned char>(text[run]);
                if (r < 0x20 || r >= 0x80 || r == '"' || r == '\\') break;
                ++run;
            }
            out.append(text.data() + i, run - i);
            i = run;
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            ++i;
            continue;
        case '\\':
            out += "\\\\";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        case '\b':
            out += "\\b";
            ++i;
            continue;
        case '\f':
            out += "\\f";
            ++i;
            continue;
        default: break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
            continue;
        }
        // Here c is at least 0x80, so the length is 2 to 4, or 0 for a bad byte. A bad byte is
        // replaced alone and scanning resumes at the next one: E2 82 followed by "A" gives two
        // replacement characters and then "A".
        size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.data() + i, n);
            i += n;
        }
    }
    out += '"';
}

void AppendJsonInt(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and ec needs no test.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

void AppendJsonDouble(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view text(buf, static_cast<size_t>(end - buf));
    out += text;
    // Without the suffix, 3.0 would be written as "3" and parsed back as an integer. Text with an
    // exponent, such as "1e+20", already reads back as a float and is left alone.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

size_t JsonDepth(const nlohmann::json& value) {
    size_t deepest = 0;
    // An explicit stack of nodes, each with the number of containers around it. The pointers stay
    // valid because the tree is not modified during the walk. An empty array counts as depth 1,
    // and [[1]] as 2.
    std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

// Recurses once per nesting level, so the caller must bound the depth first; kMaxJsonDepth is the
// limit meant for that.
void AppendJsonValue(std::string& out, const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ',';
            first = false;
            AppendJsonString(out, it.key());
            out += ':';
            AppendJsonValue(out, it.value());
        }
        out += '}';
        return;
    }
    case nlohmann::json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            AppendJsonValue(out, element);
        }
        out += ']';
        return;
    }
    case nlohmann::json::value_t::string: AppendJsonString(out, value.get_ref<const std::string&>()); return;
    case nlohmann::json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
    case nlohmann::json::value_t::number_integer: AppendJsonInt(out, value.get<std::int64_t>()); return;
    // Kept apart from AppendJsonInt because an unsigned value may exceed the signed 64-bit
    // maximum.
    case nlohmann::json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); return;
    case nlohmann::json::value_t::number_float: AppendJsonDouble(out, value.get<double>()); return;
    // Covers null and also the library's binary and discarded types, which have no JSON text of
    // their own.
    default: out += "null"; return;
    }
}

} // namespace Engine::Io
