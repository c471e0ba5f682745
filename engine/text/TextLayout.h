#pragma once
// Lays out one block of text with pango: our rich-text tags (or plain text shown literally),
// pixel font sizes, style bits, character/word/line spacing, alignment, wrapping, margins and
// auto-size, and draws it with cairo: glyphs turned by <rotate=N>, the highlight band, and the
// distance-field material roles (face, dilation, outline, underlay, glow, vertex gradient, face
// texture) computed at the target's resolution. Main thread only.

#include "engine/text/FontSystem.h"
#include "engine/text/RichTextMarkup.h"

#include <cairo.h>
#include <pango/pango.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct DeviceRect;

// Justified spreads every line but the last to the box width, Flush every line; Geometry centres
// the ink instead of the line boxes.
enum class HorizontalAlignment { Left, Center, Right, Justified, Flush, Geometry };
// Middle centres the line box, Geometry the ink; Baseline and Capline put the first line's
// baseline or cap line on the box centre.
enum class VerticalAlignment { Top, Middle, Bottom, Baseline, Geometry, Capline };
// What happens to text that does not fit the box: drawn beyond it, cut with "…", or clipped.
enum class TextOverflowMode { Overflow, Ellipsis, Truncate };

struct TextMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TextMargins&, const TextMargins&) = default;
};

struct TextStyle {
    std::string family = FontSystem::kDefaultFamily;
    double fontSize = 36; // pixels (absolute, never points), capped at RichTextMarkup::kMaxSize
    bool bold = false;
    bool italic = false; // a synthetic oblique: the fonts have no italic faces
    bool underline = false;
    bool strikethrough = false;
    bool superscript = false; // wins over subscript
    bool subscript = false;
    bool highlight = false; // kHighlightColor band behind each line's glyphs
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

// The distance-field roles. Widths, dilation, softness and offsets are in spread units, each
// kSpread x the font size in pixels. The face is the text colour x vertex gradient x face
// texture x face colour; the outline is a ring of outlineWidth centred on the face edge moved
// out by faceDilate; the underlay (drawn first) is the outlined shape moved by its offset; the
// glow fades out from the dilated edge (moved by glowOffset) over glowOuter, its power shaping
// the fall-off. A clear colour shows nothing of that role.
struct TextMaterial {
    static constexpr double kSpread = 0.1;

    TextColor faceColor{1, 1, 1, 1};
    double faceDilate = 0; // 0..1
    TextColor outlineColor{0, 0, 0, 1};
    double outlineWidth = 0;    // 0..1
    double outlineSoftness = 0; // 0..1
    bool underlay = false;      // the feature is on
    TextColor underlayColor{0, 0, 0, 0.5};
    double underlayOffsetX = 0; // -1..1, right
    double underlayOffsetY = 0; // -1..1, up
    bool glow = false;
    TextColor glowColor{0, 0, 0, 0};
    double glowOffset = 0; // -1..1
    double glowOuter = 0;  // 0..1
    double glowPower = 0;  // 0..1
    // Corner colours of every glyph's quad: top left, top right, bottom left, bottom right.
    std::optional<std::array<TextColor, 4>> gradient;
    // Repeated at one texel per box unit from the box's top-left corner; not owned. A new
    // version tells drawings kept from before that its pixels changed.
    cairo_surface_t* faceTexture = nullptr;
    std::uint64_t faceTextureVersion = 0;

    friend bool operator==(const TextMaterial&, const TextMaterial&) = default;
};

// One laid-out character (code point) in box coordinates (pixels, y down, origin top-left).
struct CharacterBox {
    std::size_t byteIndex = 0; // into plainText()
    double x = 0, y = 0, width = 0, height = 0;
    int line = 0;
};

// A rectangle in box coordinates (y down).
struct TextRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class TextLayout {
public:
    // The highlight band's colour (yellow at 0xAA of 0xFF).
    static constexpr TextColor kHighlightColor{1, 1, 0, 170 / 255.0};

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
    // Logical width and height of the laid-out text at fontSize(), margins excluded.
    double textWidth();
    double textHeight();
    // Natural size at `size` pixels, as if the box were unbounded in width when wrapping is off.
    std::pair<double, double> MeasureAt(double size);
    // The auto-size fit found by bisection over real layouts; without wrapping, fontSize() is
    // found from one layout instead and agrees with this within 0.01 px.
    double FitFontSizeByBisection();
    int lineCount();
    int unknownGlyphCount();
    std::vector<CharacterBox> characters();
    // What the glyphs cover as drawn (turned glyphs included), in box coordinates.
    TextRect inkBounds();
    // Descriptions of the fonts pango chose for the runs ("Noto Sans CJK JP Bold 36px"...).
    std::vector<std::string> runFonts();

    // Draws with the box's top-left corner at (x, y) of the cairo user space. With a material
    // the effects are computed in device pixels inside the current clip; the result is kept and
    // drawn again as long as text, style, box, material and device transform stay the same.
    // clipFrom, where given, stands for that clip when cr's own is narrowed further to repaint a
    // part of a frame, so that the part comes out as the whole frame draws it.
    void Draw(cairo_t* cr, double x, double y, double opacity = 1, const TextMaterial* material = nullptr,
              cairo_t* clipFrom = nullptr);

    PangoLayout* native();

private:
    struct Glyph;
    struct Decoration;
    struct KeptRaster;

    void Update();
    void EnsureBuilt();
    void Build(double size);
    bool Fits(double size);
    bool FitsLinearly() const;
    std::string CacheKey() const;
    double OffsetX();
    double OffsetY();
    double ContentWidth() const;
    double ContentHeight() const;
    double CapHeight();
    double RotationAt(std::size_t byte) const;
    TextColor ColorAt(std::size_t byte) const;
    void CollectGlyphs(double ox, double oy, std::vector<Glyph>& glyphs, std::vector<Decoration>& lines);
    void ShowGlyphs(cairo_t* cr, const std::vector<Glyph>& glyphs, const TextColor* tint);
    void DrawPlain(cairo_t* cr, double ox, double oy, double opacity, const TextColor& tint);
    void DrawMaterial(cairo_t* cr, double ox, double oy, double opacity, const TextMaterial& material,
                      cairo_t* clipFrom);
    static std::optional<TextRect> MaterialInk(const std::vector<Glyph>& glyphs, const std::vector<Decoration>& lines);
    std::vector<std::uint8_t> Coverage(const std::vector<Glyph>& glyphs, const std::vector<Decoration>& lines,
                                       const DeviceRect& field, const cairo_matrix_t& userToDevice);
    static void PaintFaceColours(cairo_t* c, const std::vector<Glyph>& glyphs, const std::vector<Decoration>& lines,
                                 const TextMaterial& m, double pad);

    std::string _text;
    TextStyle _style;
    double _boxWidth = 0;
    double _boxHeight = 0;
    RichTextMarkup _rich;
    PangoLayout* _layout = nullptr;
    bool _contentDirty = true; // text or layout-relevant style changed
    bool _sizeDirty = true;    // box or sizes changed
    bool _built = false;       // _layout holds the text at _usedSize with the current box
    double _usedSize = 0;
    double _builtSize = -1;
    std::optional<std::pair<double, double>> _reference; // natural size at the reference size
    std::uint64_t _drawVersion = 0;                      // changes with anything that changes the drawing
    std::unique_ptr<KeptRaster> _kept;
};

} // namespace Engine
