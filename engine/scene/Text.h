#pragma once
// Text labels of the graphics model. TextLabel holds what both kinds share (text, font, size,
// style flags, auto-size, alignment, spacing, wrapping); Text is the plain label, RichText the
// distance-field label whose material carries face, outline, underlay and glow properties.
// Layout is the text module's: it installs a measurer that the preferred sizes ask.

#include "engine/scene/Graphic.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

enum class FontStyle : unsigned {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
    Superscript = 128,
    Subscript = 256,
    Highlight = 512, // a band behind each line's glyphs
};
constexpr FontStyle operator|(FontStyle a, FontStyle b) { return FontStyle(unsigned(a) | unsigned(b)); }
constexpr FontStyle operator&(FontStyle a, FontStyle b) { return FontStyle(unsigned(a) & unsigned(b)); }
constexpr bool HasStyle(FontStyle set, FontStyle flag) { return (unsigned(set) & unsigned(flag)) != 0; }

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// Alignment as stored in records: one horizontal flag (low 8 bits) plus one vertical flag (bits
// 8 to 15). Middle centres the line box, Geometry the ink; Flush justifies every line; Baseline
// and Capline put the first line's baseline or cap line on the box centre.
namespace TextAlignmentFlag {
inline constexpr int Left = 1;
inline constexpr int Center = 2;
inline constexpr int Right = 4;
inline constexpr int Justified = 8;
inline constexpr int Flush = 16;
inline constexpr int CenterGeometry = 32;
inline constexpr int Top = 256;
inline constexpr int Middle = 512;
inline constexpr int Bottom = 1024;
inline constexpr int Baseline = 2048;
inline constexpr int MiddleGeometry = 4096;
inline constexpr int Capline = 8192;
} // namespace TextAlignmentFlag

// The flags of a 3 x 3 alignment, and the 3 x 3 alignment nearest to stored flags.
int AlignmentFlagsOf(TextAlignment alignment);
TextAlignment AlignmentOf(int flags);

enum class TextOverflow { Overflow, Ellipsis, Truncate };

struct TextMargin {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TextMargin&, const TextMargin&) = default;
};

// Four corner colours multiplying the text colour of every glyph.
struct VertexGradient {
    Color topLeft = Color::white(), topRight = Color::white();
    Color bottomLeft = Color::white(), bottomRight = Color::white();
    friend bool operator==(const VertexGradient&, const VertexGradient&) = default;
};

// What a rebuild of the text found: the font size used (the auto-size result when auto-size is
// on) and the natural size of the text at that size.
struct TextMeshInfo {
    float fontSize = 0;
    Vector2 bounds;
};

class TextLabel;

// Preferred width and height of a label's text (the text module's layout answers).
using TextMeasurer = std::function<Vector2(const TextLabel& label, float maxWidth)>;
using TextRebuilder = std::function<TextMeshInfo(const TextLabel& label)>;

class TextLabel : public Graphic {
public:
    const std::string& text() const { return _text; }
    void text(std::string value) { _text = std::move(value); }
    std::shared_ptr<FontAsset> font() const { return _font; }
    void font(std::shared_ptr<FontAsset> f) { _font = std::move(f); }
    float fontSize() const { return _fontSize; }
    void fontSize(float s) { _fontSize = s; }
    FontStyle fontStyle() const { return _fontStyle; }
    void fontStyle(FontStyle s) { _fontStyle = s; }
    bool enableAutoSizing() const { return _autoSize; }
    void enableAutoSizing(bool v) { _autoSize = v; }
    float fontSizeMin() const { return _fontSizeMin; }
    void fontSizeMin(float v) { _fontSizeMin = v; }
    float fontSizeMax() const { return _fontSizeMax; }
    void fontSizeMax(float v) { _fontSizeMax = v; }
    TextAlignment alignment() const { return _alignment; }
    void alignment(TextAlignment a) {
        _alignment = a;
        _alignmentFlags = AlignmentFlagsOf(a);
    }
    // The stored flags (TextAlignmentFlag); what the renderer aligns by.
    int alignmentOptions() const { return _alignmentFlags; }
    void alignmentOptions(int flags) {
        _alignmentFlags = flags;
        _alignment = AlignmentOf(flags);
    }
    bool richText() const { return _richText; }
    void richText(bool v) { _richText = v; }
    bool wordWrapping() const { return _wordWrapping; }
    void wordWrapping(bool v) { _wordWrapping = v; }
    TextOverflow overflow() const { return _overflow; }
    void overflow(TextOverflow v) { _overflow = v; }
    float characterSpacing() const { return _characterSpacing; }
    void characterSpacing(float v) { _characterSpacing = v; }
    float lineSpacing() const { return _lineSpacing; }
    void lineSpacing(float v) { _lineSpacing = v; }
    float wordSpacing() const { return _wordSpacing; }
    void wordSpacing(float v) { _wordSpacing = v; }
    // Insets of the text inside the rect, in its units.
    TextMargin margin() const { return _margin; }
    void margin(TextMargin m) { _margin = m; }
    bool vertical() const { return _vertical; }
    void vertical(bool v) { _vertical = v; }

    // Size of the laid-out text without a width limit / within the rect's width; zero without a
    // measurer.
    float preferredWidth() const;
    float preferredHeight() const;

    // Lays the text out now. With auto-size on, fontSize() becomes the size that fits the rect.
    // Without a rebuilder installed (SceneHooks) nothing changes.
    void ForceMeshUpdate();
    // Natural size of the text at fontSize(), as of the last rebuild.
    Vector2 textBounds() const { return _textBounds; }

protected:
    std::string _text;
    std::shared_ptr<FontAsset> _font;
    float _fontSize = 36;
    FontStyle _fontStyle = FontStyle::Normal;
    bool _autoSize = false;
    float _fontSizeMin = 18;
    float _fontSizeMax = 72;
    TextAlignment _alignment = TextAlignment::TopLeft;
    int _alignmentFlags = TextAlignmentFlag::Left | TextAlignmentFlag::Top;
    bool _richText = true;
    bool _wordWrapping = true;
    TextOverflow _overflow = TextOverflow::Overflow;
    float _characterSpacing = 0;
    float _lineSpacing = 0;
    float _wordSpacing = 0;
    TextMargin _margin;
    bool _vertical = false;
    Vector2 _textBounds;
};

class Text final : public TextLabel {};

class RichText final : public TextLabel {
public:
    RichText() = default;
    // A clone gets its own copy of an owned material instance.
    RichText(const RichText& other) : TextLabel(other), _ownsInstance(other._ownsInstance) {
        if (_ownsInstance && _material) _material = std::make_shared<Material>(*_material);
    }

    // The material shared with other labels of the font (the font's own when none was set).
    std::shared_ptr<Material> fontSharedMaterial() const;
    void fontSharedMaterial(std::shared_ptr<Material> m) {
        _material = std::move(m);
        _ownsInstance = false;
    }
    // This label's own copy ("<name> (Instance)"), made on first use; edits stay on this label.
    std::shared_ptr<Material> fontMaterial();

    // Shortcuts to the material properties of the label's own copy.
    void outlineColor(Color c) { fontMaterial()->SetColor(TextMaterialProperty::OutlineColor, c); }
    void outlineWidth(float w) { fontMaterial()->SetFloat(TextMaterialProperty::OutlineWidth, w); }
    void faceColor(Color c) { fontMaterial()->SetColor(TextMaterialProperty::FaceColor, c); }

    bool enableVertexGradient() const { return _enableVertexGradient; }
    void enableVertexGradient(bool v) { _enableVertexGradient = v; }
    VertexGradient colorGradient() const { return _colorGradient; }
    void colorGradient(VertexGradient g) { _colorGradient = g; }

private:
    bool _ownsInstance = false;
    bool _enableVertexGradient = false;
    VertexGradient _colorGradient;
};

} // namespace Engine
