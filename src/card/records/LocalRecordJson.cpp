/*
 * Appends single values to JSON text and parses such text back in one forward pass. The Append
 * functions each add one value to the end of the caller's string, while the record templates in
 * the header supply the braces and member names around them. Reader moves _p towards _end; a step
 * that does not find what it needs throws through Fail, and ReadLocalRecord turns that into no
 * record. Records, arrays and skipped values share the _depth count, and escaped member names and
 * skipped strings share _scratch, so a key held there lasts only until the next such read.
 */
#include "card/records/LocalRecordJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/io/Json.h"
#include "engine/io/Utf8.h"

namespace Quor::Model::Data::LocalJson {

namespace {

// "0," to "255," for the byte writer: the digits and their count.
struct ByteTexts {
    // Four characters hold the longest entry, "255,", without a terminator. The length includes
    // the comma, so "7," counts 2.
    std::array<std::array<char, 4>, 256> text{};
    std::array<std::uint8_t, 256> length{};
    ByteTexts() {
        for (int i = 0; i < 256; ++i) {
            // Limiting the digits to three characters keeps the fourth free for the comma.
            auto [end, ec] = std::to_chars(text[i].data(), text[i].data() + 3, i);
            (void)ec;
            *end = ',';
            length[i] = static_cast<std::uint8_t>(end - text[i].data() + 1);
        }
    }
};
// Filled during static initialization, so static initializers in other source files must not rely
// on it to write bytes.
const ByteTexts kByteTexts;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the UTF-8 sequence starting at p (at most end - p bytes), 0 when it is not one.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    std::size_t length;
    // The smallest code point that needs this length. E0 80 80 decodes to 0, below 0x800, and is
    // refused as an overlong form.
    std::uint32_t min;
    std::uint32_t code;
    // C0 and C1 could only begin overlong forms, and F5 and above only codes past 0x10FFFF, so
    // neither starts a sequence. 80 to BF are continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2, min = 0x80, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3, min = 0x800, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4, min = 0x10000, code = c & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads p[1] up to p[length - 1].
    if (static_cast<std::size_t>(end - p) < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (p[i] & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

} // namespace

// ---- writing

void AppendString(std::string& out, std::string_view text) { Engine::Io::AppendJsonString(out, text); }

void AppendInt(std::string& out, std::int64_t value) {
    // Enough for the longest value, the 20 characters of -9223372036854775808; the result is not
    // terminated.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    out.append(buffer, end);
}

namespace {
// Shortest text that reads back to the same value, in the float's own precision.
template <class F>
void AppendShortest(std::string& out, F value) {
    // Reading treats null as an absent value, so a NaN member comes back as the default of a new
    // record.
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    char buffer[32];
    // The overload for F matters: the float 0.1 gives "0.1", whereas the same value widened to
    // double would give "0.10000000149011612".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    out.append(buffer, end);
}
} // namespace

void AppendDouble(std::string& out, double value) { AppendShortest(out, value); }
void AppendFloat(std::string& out, float value) { AppendShortest(out, value); }

void AppendBytes(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t start = out.size();
    // Room for the worst case, four characters a byte and two brackets, cut back at the end. For 7
    // and 255 that is 10 characters; "[7,255," is written, the last comma becomes ']', and 7
    // remain. The pointer is taken after the resize, which may move the text.
    out.resize(start + bytes.size() * 4 + 2);
    char* p = out.data() + start;
    *p++ = '[';
    for (const std::uint8_t byte : bytes) {
        // Copies four characters whatever the entry's length, and the next entry overwrites the
        // surplus. The four characters reserved per byte keep this inside the string.
        std::memcpy(p, kByteTexts.text[byte].data(), 4);
        p += kByteTexts.length[byte];
    }
    if (!bytes.empty()) --p; // the last comma
    *p++ = ']';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

// ---- reading

Reader::Reader(std::string_view text, const LocalRecordLimits& limits)
    : _p(text.data()), _end(text.data() + text.size()), _limits(limits) {}

// Never returns, so callers need no value after it. Whatever was read into the record so far is
// dropped with it.
void Reader::Fail(std::string_view what) const { throw ReadError(std::string(what)); }

void Reader::Expect(char c) {
    if (!Consume(c)) Fail(std::string("expected '") + c + "'");
}

// Consumes nothing unless all four letters match. Letters directly after them, as in "nullx", are
// left for the next step, which refuses them.
bool Reader::ConsumeNull() {
    SkipWhitespace();
    if (_end - _p >= 4 && std::memcmp(_p, "null", 4) == 0) {
        _p += 4;
        return true;
    }
    return false;
}

void Reader::Enter() {
    // With a limit of 16 the seventeenth open level fails, which also bounds the recursion. Each
    // successful Enter is paired with a Leave once the value ends; a throw skips it, as the reader
    // is then finished.
    if (++_depth > _limits.maxDepth) Fail("nested too deeply");
}

void Reader::Finish() {
    SkipWhitespace();
    if (_p != _end) Fail("text after the record");
}

// The caller skips whitespace first. A plain ASCII name is returned as a view into the text
// without copying; a backslash, control character or non-ASCII byte sends the whole name through
// ReadString, which starts again at the opening quote because _p has not moved.
std::string_view Reader::ReadKey() {
    if (_p == _end || *_p != '"') Fail("expected a member name");
    const char* start = _p + 1;
    const char* q = start;
    while (q != _end && *q != '"' && *q != '\\' && static_cast<unsigned char>(*q) >= 0x20 &&
           static_cast<unsigned char>(*q) < 0x80)
        ++q;
    if (q != _end && *q == '"') {
        _p = q + 1;
        return {start, static_cast<std::size_t>(q - start)};
    }
    ReadString(_scratch);
    return _scratch;
}

void Reader::ReadString(std::string& out) {
    SkipWhitespace();
    if (_p == _end || *_p != '"') Fail("expected a string");
    ++_p;
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(_p);
    const auto* end = reinterpret_cast<const unsigned char*>(_end);
    for (;;) {
        // Plain ASCII is copied a run at a time; only the character that stops the run needs a
        // decision.
        const unsigned char* run = p;
        while (p != end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\') ++p;
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        // Also reached after every escape or multi-byte sequence and before the closing quote is
        // accepted, so those bytes count towards the limit too.
        if (out.size() > _limits.maxStringBytes) Fail("string too long");
        if (p == end) Fail("unterminated string");
        const unsigned char c = *p;
        if (c == '"') {
            ++p;
            break;
        }
        if (c < 0x20) Fail("control character in a string");
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(p, end);
            if (length == 0) Fail("string is not UTF-8");
            out.append(reinterpret_cast<const char*>(p), length);
            p += length;
            continue;
        }
        // A backslash escape.
        if (end - p < 2) Fail("unterminated escape");
        const unsigned char e = p[1];
        p += 2;
        switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            auto hex4 = [&](std::uint32_t& code) {
                if (end - p < 4) return false;
                code = 0;
                for (int i = 0; i < 4; ++i) {
                    const unsigned char h = p[i];
                    code <<= 4;
                    if (h >= '0' && h <= '9')
                        code |= h - '0';
                    else if (h >= 'a' && h <= 'f')
                        code |= h - 'a' + 10;
                    else if (h >= 'A' && h <= 'F')
                        code |= h - 'A' + 10;
                    else
                        return false;
                }
                p += 4;
                return true;
            };
            std::uint32_t code = 0;
            if (!hex4(code)) Fail("bad \\u escape");
            // Characters above 0xFFFF are written as two escapes, and a first half is valid only
            // with its second directly behind it.
            if (code >= 0xD800 && code <= 0xDBFF) {
                std::uint32_t low = 0;
                if (end - p < 2 || p[0] != '\\' || p[1] != 'u') Fail("lone surrogate");
                p += 2;
                if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) Fail("lone surrogate");
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
                Fail("lone surrogate");
            }
            Engine::Io::AppendUtf8(out, static_cast<char32_t>(code));
            break;
        }
        default: Fail("bad escape");
        }
    }
    _p = reinterpret_cast<const char*>(p);
}

bool Reader::ReadBool() {
    SkipWhitespace();
    if (_end - _p >= 4 && std::memcmp(_p, "true", 4) == 0) {
        _p += 4;
        return true;
    }
    if (_end - _p >= 5 && std::memcmp(_p, "false", 5) == 0) {
        _p += 5;
        return false;
    }
    Fail("expected true or false");
}

// Checks the JSON grammar and leaves conversion to the caller. The view points into the text, and
// _p moves past it only once the whole token is accepted.
std::string_view Reader::NumberToken() {
    SkipWhitespace();
    const char* start = _p;
    const char* q = _p;
    if (q != _end && *q == '-') ++q;
    if (q == _end || !IsDigit(*q)) Fail("expected a number");
    // A leading zero ends the integer part, so "012" yields "0" and the next step meets the stray
    // "1".
    if (*q == '0')
        ++q;
    else
        while (q != _end && IsDigit(*q)) ++q;
    if (q != _end && *q == '.') {
        ++q;
        if (q == _end || !IsDigit(*q)) Fail("malformed number");
        while (q != _end && IsDigit(*q)) ++q;
    }
    if (q != _end && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q != _end && (*q == '+' || *q == '-')) ++q;
        if (q == _end || !IsDigit(*q)) Fail("malformed number");
        while (q != _end && IsDigit(*q)) ++q;
    }
    _p = q;
    return {start, static_cast<std::size_t>(q - start)};
}

std::int64_t Reader::ReadInteger(std::int64_t min, std::int64_t max) {
    const std::string_view token = NumberToken();
    std::int64_t value = 0;
    // Stops early at a '.' or an exponent: "1e3" parses as 1 with text left over, so it goes on to
    // the second attempt and gives 1000. "1.5" is refused there.
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc() && end == token.data() + token.size()) {
        if (value < min || value > max) Fail("integer out of range");
        return value;
    }
    // A fraction or an exponent: accepted when the value is integral and exactly representable.
    double real = 0;
    auto [realEnd, realEc] = std::from_chars(token.data(), token.data() + token.size(), real);
    // The bound is 2 to the power 53; above it a double can no longer represent every integer.
    if (realEc != std::errc() || realEnd != token.data() + token.size() || real != std::trunc(real) ||
        std::fabs(real) > 9007199254740992.0 || real < static_cast<double>(min) || real > static_cast<double>(max))
        Fail("expected an integer");
    return static_cast<std::int64_t>(real);
}

template <class F>
std::optional<F> ParseFloating(std::string_view token) {
    F value{};
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (end != token.data() + token.size()) return std::nullopt;
    // from_chars itself would accept "inf" and "nan", hence the finite check.
    if (ec == std::errc()) return std::isfinite(value) ? std::optional<F>(value) : std::nullopt;
    if (ec != std::errc::result_out_of_range) return std::nullopt;
    // Out of range: the decimal exponent of the leading digit tells overflow from underflow.
    std::size_t i = token.starts_with('-') ? 1 : 0;
    // Counts integer digits from the first nonzero one, or minus the zeros after the point, then
    // adds the exponent. "1e400" gives 401 and is too large; "0.001e-400" gives -402 and becomes
    // zero. Only the sign is used.
    long magnitude = 0;
    bool seenDigit = false;
    for (; i < token.size() && IsDigit(token[i]); ++i) {
        if (token[i] != '0') seenDigit = true;
        if (seenDigit) ++magnitude;
    }
    if (i < token.size() && token[i] == '.') {
        for (++i; i < token.size() && IsDigit(token[i]); ++i) {
            if (seenDigit) break;
            if (token[i] != '0')
                seenDigit = true;
            else
                --magnitude;
        }
        while (i < token.size() && IsDigit(token[i])) ++i;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        long exponent = 0;
        // from_chars does not take a leading '+', so it is stepped over. A digit surely follows,
        // because NumberToken checked the token.
        std::from_chars(token.data() + i + 1 + (token[i + 1] == '+' ? 1 : 0), token.data() + token.size(), exponent);
        magnitude += exponent;
    }
    if (magnitude > 0) return std::nullopt;
    return token.starts_with('-') ? -F(0) : F(0);
}
// The definition is in this source file, so the types other files may use have to be instantiated
// here.
template std::optional<float> ParseFloating<float>(std::string_view);
template std::optional<double> ParseFloating<double>(std::string_view);

template <class F>
bool Reader::ReadFloating(F& value) {
    // The token is consumed before its range is known, so reading continues after a number that is
    // refused.
    auto parsed = ParseFloating<F>(NumberToken());
    if (parsed) value = *parsed;
    return parsed.has_value();
}
template bool Reader::ReadFloating<float>(float&);
template bool Reader::ReadFloating<double>(double&);

// Works on a local position and a local vector: out changes only on success. It does not call
// Enter or count against maxArrayItems, so only the text's size bounds it.
void Reader::ReadBytes(Bytes& out) {
    Expect('[');
    Bytes bytes;
    const char* p = _p;
    const char* end = _end;
    auto skip = [&] {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    };
    skip();
    if (p != end && *p == ']') {
        _p = p + 1;
        out = std::move(bytes);
        return;
    }
    // A byte array holds no ']' before its end: counting its commas sizes the bytes exactly.
    if (const void* close = std::memchr(p, ']', static_cast<std::size_t>(end - p)))
        bytes.reserve(static_cast<std::size_t>(std::count(p, static_cast<const char*>(close), ',')) + 1);
    for (;;) {
        if (p == end || !IsDigit(*p)) {
            _p = p;
            Fail("expected a byte");
        }
        unsigned value = static_cast<unsigned>(*p++ - '0');
        // A zero takes no further digits, so "07" reaches the check below with a digit still
        // waiting and fails.
        if (value != 0) {
            for (int i = 0; i < 2 && p != end && IsDigit(*p); ++i)
                value = value * 10 + static_cast<unsigned>(*p++ - '0');
        }
        // At most three digits are read: "256" fails by value and "1000" by its fourth digit.
        // Fractions and exponents are refused here, although ReadInteger accepts "1e2".
        if (value > 255 || (p != end && (IsDigit(*p) || *p == '.' || *p == 'e' || *p == 'E'))) {
            _p = p;
            Fail("byte out of range");
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
        // The usual case in compact text, a comma straight after the number. The second comma
        // check below handles whitespace before it.
        if (p != end && *p == ',') {
            ++p;
            skip();
            continue;
        }
        skip();
        if (p != end && *p == ',') {
            ++p;
            skip();
            continue;
        }
        if (p != end && *p == ']') {
            ++p;
            break;
        }
        _p = p;
        Fail("expected ',' or ']' in a byte array");
    }
    _p = p;
    out = std::move(bytes);
}

// Opens one level that the caller closes with Leave. An empty array's ']' is also the caller's to
// consume.
void Reader::BeginArray(const char*) {
    Expect('[');
    Enter();
}

// The count includes the element just read, so with a limit of 4096 the next one is read and then
// refused. When no comma follows, this consumes the closing bracket.
bool Reader::NextElement(std::size_t count) {
    if (count > _limits.maxArrayItems) Fail("array too long");
    if (Consume(',')) return true;
    Expect(']');
    return false;
}

// Unknown members are parsed, not just passed over, so malformed text in them still fails the read
// and the depth, string and array limits still apply.
void Reader::SkipValue() {
    SkipWhitespace();
    if (_p == _end) Fail("expected a value");
    switch (*_p) {
    case '"': ReadString(_scratch); return;
    case '{':
        ++_p;
        Enter();
        if (!Consume('}')) {
            do {
                SkipWhitespace();
                ReadString(_scratch);
                Expect(':');
                SkipValue();
            } while (Consume(','));
            Expect('}');
        }
        Leave();
        return;
    case '[': {
        ++_p;
        Enter();
        std::size_t count = 0;
        if (!Consume(']')) {
            do {
                SkipValue();
            } while (NextElement(++count));
        }
        Leave();
        return;
    }
    case 't':
    case 'f': ReadBool(); return;
    case 'n':
        if (!ConsumeNull()) Fail("expected a value");
        return;
    // Anything that cannot start a number, such as a stray bracket, fails inside NumberToken.
    default: NumberToken(); return;
    }
}

} // namespace Quor::Model::Data::LocalJson
