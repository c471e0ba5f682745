#pragma once
// Our rich-text tag subset: <b>, <i>, <u>, <color=#RRGGBB[AA]>, <size=N> (pixels) or <size=N%>,
// and <rotate=N> (each glyph turned N degrees counter-clockwise about its centre). Unknown or
// malformed tags, and a closing tag that is not the innermost open one, stay in the text as
// written; open tags run to the end. Sizes are capped at kMaxSize pixels (designs come from other
// users). User text never reaches pango's markup parser.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Straight-alpha colour with components in 0..1.
struct TextColor {
    double r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const TextColor&, const TextColor&) = default;
};

enum class SpanKind { Bold, Italic, Underline, Color, Size, Rotate };

struct TextSpan {
    SpanKind kind;
    std::size_t begin = 0; // byte offsets into the plain text
    std::size_t end = 0;
    TextColor color;       // Color
    double size = 0;       // Size: pixels, or a factor of the base size when relative
    bool relative = false; // Size given in percent
    double degrees = 0;    // Rotate
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

struct RichTextMarkup {
    static constexpr double kMaxSize = 500; // pixels, also for relative sizes once applied

    std::string plain;
    std::vector<TextSpan> spans; // in the order their tags were opened

    static RichTextMarkup Parse(std::string_view text);
    // No tags at all: the text exactly as given.
    static RichTextMarkup Plain(std::string_view text);
};

// "#RGB", "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<TextColor> ParseHexColor(std::string_view code);

} // namespace Engine
