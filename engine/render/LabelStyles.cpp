/*
 * Translates a scene label into the values the text module lays out and paints with. StyleOf
 * copies the label's settings and sends its alignment flags through HorizontalOf and VerticalOf,
 * which read separate bytes of the same integer. MaterialOf reads the colours, widths and switches
 * of the label's shared material, then adds the vertex gradient from the label itself. Nothing is
 * kept between calls; the face texture is only passed through.
 */
#include "engine/render/LabelStyles.h"

#include "engine/scene/Material.h"
#include "engine/scene/Text.h"

namespace Engine::Render {

namespace {

TextColor ToTextColor(Color c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

// One flag of each group is meant; of several, the lowest wins, and none or an unknown bit reads
// as Left / Top.
HorizontalAlignment HorizontalOf(int flags) {
    // The low byte holds the horizontal group and the next byte the vertical one, so a value such
    // as 0x0201 gives 0x01 here and 0x0200 in VerticalOf.
    const int h = flags & 0xFF;
    if (h & TextAlignmentFlag::Left) return HorizontalAlignment::Left;
    if (h & TextAlignmentFlag::Center) return HorizontalAlignment::Center;
    if (h & TextAlignmentFlag::Right) return HorizontalAlignment::Right;
    if (h & TextAlignmentFlag::Justified) return HorizontalAlignment::Justified;
    if (h & TextAlignmentFlag::Flush) return HorizontalAlignment::Flush;
    if (h & TextAlignmentFlag::CenterGeometry) return HorizontalAlignment::Geometry;
    return HorizontalAlignment::Left;
}

VerticalAlignment VerticalOf(int flags) {
    // The mask keeps the bits in place without shifting them down, so the flags tested below have
    // to be the unshifted values.
    const int v = flags & 0xFF00;
    if (v & TextAlignmentFlag::Top) return VerticalAlignment::Top;
    if (v & TextAlignmentFlag::Middle) return VerticalAlignment::Middle;
    if (v & TextAlignmentFlag::Bottom) return VerticalAlignment::Bottom;
    if (v & TextAlignmentFlag::Baseline) return VerticalAlignment::Baseline;
    if (v & TextAlignmentFlag::MiddleGeometry) return VerticalAlignment::Geometry;
    if (v & TextAlignmentFlag::Capline) return VerticalAlignment::Capline;
    return VerticalAlignment::Top;
}

TextStyle StyleOf(const TextLabel& label) {
    TextStyle s;
    // With no font, or one whose family is empty, the family TextStyle starts with stays in place.
    if (const auto font = label.font(); font && !font->family.empty()) s.family = font->family;
    s.fontSize = label.fontSize();
    const FontStyle style = label.fontStyle();
    s.bold = HasStyle(style, FontStyle::Bold);
    s.italic = HasStyle(style, FontStyle::Italic);
    s.underline = HasStyle(style, FontStyle::Underline);
    s.strikethrough = HasStyle(style, FontStyle::Strikethrough);
    s.superscript = HasStyle(style, FontStyle::Superscript);
    s.subscript = HasStyle(style, FontStyle::Subscript);
    s.highlight = HasStyle(style, FontStyle::Highlight);
    s.horizontal = HorizontalOf(label.alignmentOptions());
    s.vertical = VerticalOf(label.alignmentOptions());
    s.characterSpacing = label.characterSpacing();
    s.wordSpacing = label.wordSpacing();
    s.lineSpacing = label.lineSpacing();
    const TextMargin m = label.margin();
    s.margins = {m.left, m.top, m.right, m.bottom};
    s.richText = label.richText();
    s.wrap = label.wordWrapping();
    // Overflow is the fallback: a label mode other than Ellipsis or Truncate ends up there.
    s.overflow = label.overflow() == TextOverflow::Ellipsis   ? TextOverflowMode::Ellipsis
                 : label.overflow() == TextOverflow::Truncate ? TextOverflowMode::Truncate
                                                              : TextOverflowMode::Overflow;
    s.autoSize = label.enableAutoSizing();
    s.minFontSize = label.fontSizeMin();
    s.maxFontSize = label.fontSizeMax();
    return s;
}

TextMaterial MaterialOf(const RichText& label, cairo_surface_t* faceTexture, std::uint64_t faceTextureVersion) {
    namespace P = TextMaterialProperty;
    TextMaterial t;
    const auto material = label.fontSharedMaterial();
    // A label without a material keeps TextMaterial's own defaults and also drops the face texture
    // passed in; the gradient below is still applied.
    if (material) {
        const Material& m = *material;
        // Each getter names the value used when the material lacks the property, so a bare
        // material gives a white face, a black outline of width 0 and no dilation.
        t.faceColor = ToTextColor(m.GetColor(P::FaceColor, Color::white()));
        t.faceDilate = m.GetFloat(P::FaceDilate, 0);
        t.outlineColor = ToTextColor(m.GetColor(P::OutlineColor, Color::black()));
        t.outlineWidth = m.GetFloat(P::OutlineWidth, 0);
        t.outlineSoftness = m.GetFloat(P::OutlineSoftness, 0);
        // Underlay and glow are switched by keywords, not by their colours or offsets: the values
        // are copied even when the feature is off.
        t.underlay = m.IsKeywordEnabled(TextMaterialFeature::Underlay);
        t.underlayColor = ToTextColor(m.GetColor(P::UnderlayColor, {0, 0, 0, 0.5f}));
        t.underlayOffsetX = m.GetFloat(P::UnderlayOffsetX, 0);
        t.underlayOffsetY = m.GetFloat(P::UnderlayOffsetY, 0);
        t.glow = m.IsKeywordEnabled(TextMaterialFeature::Glow);
        t.glowColor = ToTextColor(m.GetColor(P::GlowColor, Color::clear()));
        t.glowOffset = m.GetFloat(P::GlowOffset, 0);
        t.glowOuter = m.GetFloat(P::GlowOuter, 0);
        t.glowPower = m.GetFloat(P::GlowPower, 0);
        t.faceTexture = faceTexture;
        t.faceTextureVersion = faceTextureVersion;
    }
    // A gradient equal to the default one is left unset, just as if it were disabled, so the text
    // module gets a gradient only when there is one to apply.
    if (label.enableVertexGradient() && !(label.colorGradient() == VertexGradient{})) {
        const VertexGradient g = label.colorGradient();
        // The corner order is top-left, top-right, bottom-left, bottom-right: row by row, not
        // around the rectangle.
        t.gradient = std::array<TextColor, 4>{ToTextColor(g.topLeft), ToTextColor(g.topRight),
                                              ToTextColor(g.bottomLeft), ToTextColor(g.bottomRight)};
    }
    return t;
}

} // namespace Engine::Render
