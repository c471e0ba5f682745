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

enum class TextOverflow { Overflow, Ellipsis, Truncate };

class TextLabel;

// Preferred width and height of a label's text (the text module's layout answers).
using TextMeasurer = std::function<Vector2(const TextLabel& label, float maxWidth)>;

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
    void alignment(TextAlignment a) { _alignment = a; }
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
    bool vertical() const { return _vertical; }
    void vertical(bool v) { _vertical = v; }

    // Size of the laid-out text without a width limit / within the rect's width; zero without a
    // measurer.
    float preferredWidth() const;
    float preferredHeight() const;

    static void SetMeasurer(TextMeasurer measurer);

protected:
    std::string _text;
    std::shared_ptr<FontAsset> _font;
    float _fontSize = 36;
    FontStyle _fontStyle = FontStyle::Normal;
    bool _autoSize = false;
    float _fontSizeMin = 18;
    float _fontSizeMax = 72;
    TextAlignment _alignment = TextAlignment::TopLeft;
    bool _richText = true;
    bool _wordWrapping = true;
    TextOverflow _overflow = TextOverflow::Overflow;
    float _characterSpacing = 0;
    float _lineSpacing = 0;
    bool _vertical = false;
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

private:
    bool _ownsInstance = false;
};

} // namespace Engine
