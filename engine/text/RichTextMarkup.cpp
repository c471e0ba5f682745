/*
 * Splits tagged text into plain text and spans in one pass from left to right. A tag that
 * SpanOfTag understands vanishes from the plain text and opens a span at the current plain length;
 * its closing tag sets the span's end. Whatever is not understood is copied through, so malformed
 * input never fails. Span offsets count bytes of the plain text, not of the input.
 */
#include "engine/text/RichTextMarkup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// strtod needs a terminated string, which a view does not promise, hence the copy. The end check
// refuses trailing characters, so "12" passes and "12pt" does not.
std::optional<double> ParseNumber(std::string_view s) {
    if (s.empty() || s.size() > 32) return std::nullopt;
    const std::string copy(s);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

struct OpenTag {
    std::string name;
    // An index, not a pointer, because the span vector may move its elements as it grows.
    std::size_t spanIndex;
};

// One tag's meaning; nullopt when it is not one of ours (then it stays literal).
std::optional<TextSpan> SpanOfTag(std::string_view name, std::optional<std::string_view> value) {
    TextSpan span{};
    if (name == "b" && !value)
        span.kind = SpanKind::Bold;
    else if (name == "i" && !value)
        span.kind = SpanKind::Italic;
    else if (name == "u" && !value)
        span.kind = SpanKind::Underline;
    else if (name == "color" && value) {
        auto c = ParseHexColor(*value);
        if (!c) return std::nullopt;
        span.kind = SpanKind::Color;
        span.color = *c;
    } else if (name == "size" && value) {
        std::string_view v = *value;
        span.kind = SpanKind::Size;
        if (!v.empty() && v.back() == '%') {
            span.relative = true;
            v.remove_suffix(1);
        } else if (v.size() > 2 && v.substr(v.size() - 2) == "px") {
            v.remove_suffix(2);
        }
        auto n = ParseNumber(v);
        if (!n || *n <= 0) return std::nullopt;
        // "150%" is stored as the factor 1.5, and "900px" as 500 pixels.
        span.size =
            span.relative ? std::min(*n / 100, RichTextMarkup::kMaxSize) : std::min(*n, RichTextMarkup::kMaxSize);
    } else if (name == "rotate" && value) {
        auto n = ParseNumber(*value);
        if (!n) return std::nullopt;
        span.kind = SpanKind::Rotate;
        // fmod keeps the sign: -450 becomes -90.
        span.degrees = std::fmod(*n, 360.0);
    } else {
        return std::nullopt;
    }
    return span;
}

} // namespace

std::optional<TextColor> ParseHexColor(std::string_view code) {
    if (code.empty() || code[0] != '#') return std::nullopt;
    code.remove_prefix(1);
    for (char c : code)
        if (HexDigit(c) < 0) return std::nullopt;
    // Two hex digits to 0..1: "80" gives 128 / 255, about 0.5.
    const auto byte = [&](std::size_t i) { return (HexDigit(code[i]) * 16 + HexDigit(code[i + 1])) / 255.0; };
    switch (code.size()) {
    case 3: return TextColor{HexDigit(code[0]) / 15.0, HexDigit(code[1]) / 15.0, HexDigit(code[2]) / 15.0, 1};
    case 6: return TextColor{byte(0), byte(2), byte(4), 1};
    case 8: return TextColor{byte(0), byte(2), byte(4), byte(6)};
    default: return std::nullopt;
    }
}

RichTextMarkup RichTextMarkup::Plain(std::string_view text) { return RichTextMarkup{std::string(text), {}}; }

RichTextMarkup RichTextMarkup::Parse(std::string_view text) {
    RichTextMarkup out;
    out.plain.reserve(text.size());
    std::vector<OpenTag> open;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        // Without a closing '>' or with nothing before it, the '<' is plain text. This also
        // guarantees that body[0] below exists.
        if (close == std::string_view::npos || close == i + 1) {
            out.plain.push_back(text[i++]);
            continue;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        bool handled = false;
        if (body[0] == '/') {
            // Only the innermost open tag of that name may close; others stay literal.
            const std::string_view name = body.substr(1);
            // With b and then i open, a closing b tag stays in the text, and both spans run to its
            // end.
            if (!open.empty() && open.back().name == name) {
                out.spans[open.back().spanIndex].end = out.plain.size();
                open.pop_back();
                handled = true;
            }
        } else {
            std::string_view name = body;
            std::optional<std::string_view> value;
            if (const auto eq = body.find('='); eq != std::string_view::npos) {
                name = body.substr(0, eq);
                value = body.substr(eq + 1);
                if (value->size() >= 2 && value->front() == '"' && value->back() == '"')
                    value = value->substr(1, value->size() - 2);
            }
            if (auto span = SpanOfTag(name, value)) {
                span->begin = out.plain.size();
                // npos marks a span that is still open; the loop after the parse replaces it.
                span->end = std::string::npos;
                open.push_back({std::string(name), out.spans.size()});
                out.spans.push_back(*span);
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Only the '<' is copied and the scan goes on right behind it, so a stray '<' in front
            // of a good tag does not spoil that tag.
            out.plain.push_back(text[i++]);
        }
    }
    // Tags left open run to the end of the text.
    for (TextSpan& s : out.spans)
        if (s.end == std::string::npos) s.end = out.plain.size();
    return out;
}

} // namespace Engine
