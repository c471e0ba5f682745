#pragma once
// Lays out one block of text with pango: our rich-text tags (or plain text shown literally),
// pixel font sizes, character/word/line spacing, alignment, wrapping, margins and auto-size, and
// draws it with cairo. Vertical text, outline, underlay and glow hook in at Draw and Style later.

#include "engine/text/FontSystem.h"
#include "engine/text/RichTextMarkup.h"

#include <cairo.h>
#include <pango/pango.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right, Justified };
enum class VerticalAlignment { Top, Middle, Bottom };
// What happens to text that does not fit the box: drawn beyond it, cut with "…", or clipped.
enum class TextOverflowMode { Overflow, Ellipsis, Truncate };

struct TextMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TextMargins&, const TextMargins&) = default;
};

struct TextStyle {
    std::string family = FontSystem::kDefaultFamily;
    double fontSize = 36; // pixels (absolute, never points)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    TextColor color{0, 0, 0, 1};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    // Extra space in hundredths of the font size, so spacing scales with auto-size.
    double characterSpacing = 0;
    double wordSpacing = 0;
    double lineSpacing = 0;
    bool richText = true; // false: tags are shown as typed
    bool wrap = true;     // break lines at the box width
    TextOverflowMode overflow = TextOverflowMode::Overflow;
    // The largest size in [minFontSize, maxFontSize] at which the text fits the box; fontSize is
    // then ignored.
    bool autoSize = false;
    double minFontSize = 1;
    double maxFontSize = 500;
    TextMargins margins;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Drawn around the face, in pixels: an underlay (drop shadow) first, then an outline.
struct TextEffects {
    TextColor underlayColor{0, 0, 0, 0}; // alpha 0: none
    double underlayOffsetX = 0;          // right
    double underlayOffsetY = 0;          // down
    TextColor outlineColor{0, 0, 0, 0};
    double outlineWidth = 0; // beyond the glyph edge; 0: none
};

// One laid-out character (code point) in box coordinates (pixels, y down, origin top-left).
struct CharacterBox {
    std::size_t byteIndex = 0; // into plainText()
    double x = 0, y = 0, width = 0, height = 0;
    int line = 0;
};

class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void SetText(std::string_view text);
    void SetStyle(const TextStyle& style);
    // Size of the box the text is laid out in; 0 or less leaves that side unbounded.
    void SetBox(double width, double height);

    const std::string& text() const { return _text; }
    const TextStyle& style() const { return _style; }
    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }

    // The text without its tags (what is drawn).
    const std::string& plainText();
    // The size the text is drawn at (the auto-size result when auto-size is on).
    double fontSize();
    // Logical width and height of the laid-out text, margins excluded.
    double textWidth();
    double textHeight();
    // Natural size at `size` pixels, as if the box were unbounded in width when wrapping is off.
    std::pair<double, double> MeasureAt(double size);
    int lineCount();
    int unknownGlyphCount();
    std::vector<CharacterBox> characters();
    // Descriptions of the fonts pango chose for the runs ("Noto Sans CJK JP Bold 36px"...).
    std::vector<std::string> runFonts();

    // Draws with the box's top-left corner at (x, y) of the cairo user space.
    void Draw(cairo_t* cr, double x, double y, double opacity = 1, const TextEffects& effects = {});

    PangoLayout* native();

private:
    void Update();
    void Build(double size);
    bool Fits(double size);
    double OffsetX();
    double OffsetY();
    double ContentWidth() const;
    double ContentHeight() const;

    std::string _text;
    TextStyle _style;
    double _boxWidth = 0;
    double _boxHeight = 0;
    RichTextMarkup _rich;
    PangoLayout* _layout = nullptr;
    double _usedSize = 0;
    bool _dirty = true;
};

} // namespace Engine
