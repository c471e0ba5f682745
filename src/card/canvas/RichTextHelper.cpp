/*
 * Turns normalised look values into settings of a text label and its font material, and reads them
 * back. Size, margin, spacing, text colour and style bits go to the label itself; glow, underlay,
 * outline and face values go to the material, read through SharedMaterial and written through
 * OwnMaterial. Getter and setter of a value share one range, so what is set within 0..1 reads back
 * the same, up to rounding. The label is held by a handle that may be empty: getters then return a
 * neutral value and setters do nothing. Changing the font replaces the material, so font() carries
 * glow and underlay across.
 */
#include "card/canvas/RichTextHelper.h"

#include "card/canvas/NormalizedRange.h"
#include "card/canvas/ObjectBase.h"
#include "ui/QuorFont.h"
#include "ui/QuorTileSprite.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Quor::Helper::NameCardObject {

namespace P = Engine::TextMaterialProperty;
namespace F = Engine::TextMaterialFeature;
using Engine::Color;

namespace {
float Lerp(RichTextHelper::Range r, float t) { return NormalizedRange::Lerp(r.first, r.second, t); }
float InverseLerp(RichTextHelper::Range r, float v) { return NormalizedRange::InverseLerp(r.first, r.second, v); }

// "#rrggbbaa".
Color ParseColor(const std::string& code) {
    // Skips the '#', reads the rest as one hex number and takes a byte per channel from the top
    // down: "#ffff00aa" gives 255, 255, 0 and alpha 170. All eight digits are needed, as "#ffff00"
    // would read as 0x00ffff00 and move every channel along by one. An empty string, or one with
    // no hex digits after the '#', makes substr or stoul throw.
    const unsigned long v = std::stoul(code.substr(1), nullptr, 16);
    return Color::From32({static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                          static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}
} // namespace

RichTextHelper::RichTextHelper(Engine::RichText& text, ObjectBase& targetObj) : _baseObj(&targetObj), _text(&text) {}

// The upper end is half the owner's shorter side, the point where two opposite margins meet: a 200
// x 100 rectangle gives 0..50. It is measured anew on each call, so the same margin in units reads
// as another normalised value once the owner is resized.
RichTextHelper::Range RichTextHelper::MarginRange() const {
    const ObjectBase* owner = _baseObj.get();
    if (!owner) return {0, 0};
    const Engine::Rect r = owner->rectTransform().rect();
    return {0, std::min(r.width, r.height) / 2};
}

// The reading path. Getters come through here rather than through OwnMaterial, so that merely
// reading a value does not give the label a material copy of its own. Null when the label is gone
// or has no material.
Engine::Material* RichTextHelper::SharedMaterial() const {
    const Engine::RichText* t = text();
    return t ? t->fontSharedMaterial().get() : nullptr;
}

// The writing path. It dereferences the handle without a test, so each caller has to check text()
// first.
Engine::Material& RichTextHelper::OwnMaterial() { return *_text->fontMaterial(); }

// Without a material the raw value is 0, which the getters then pass through their own range: 0
// becomes 0.5 for the glow offset over -1..1, but 0 for the glow power over 0..1.
float RichTextHelper::MaterialFloat(const char* property) const {
    const Engine::Material* m = SharedMaterial();
    return m ? m->GetFloat(property, 0) : 0;
}

float RichTextHelper::textSize() const {
    const Engine::RichText* t = text();
    return t ? NormalizedRange::InverseLerp(_fontSize.min, _fontSize.max, t->fontSize()) : 0;
}
// With the range 1..500, 0 gives size 1, 0.5 gives 250.5 and 1 gives 500, so the text never gets
// size 0.
void RichTextHelper::textSize(float v) {
    if (Engine::RichText* t = text()) t->fontSize(NormalizedRange::Lerp(_fontSize.min, _fontSize.max, v));
}

float RichTextHelper::margin() const {
    const Engine::RichText* t = text();
    // The left side stands for all four, because the setter writes the same margin on each.
    // Margins made unequal elsewhere would be read by their left side alone.
    return t ? InverseLerp(MarginRange(), t->margin().left) : 0;
}
void RichTextHelper::margin(float v) {
    Engine::RichText* t = text();
    if (!t) return;
    const float m = Lerp(MarginRange(), v);
    t->margin({m, m, m, m});
}

float RichTextHelper::characterSpace() const {
    const Engine::RichText* t = text();
    // 0.5 is the middle of -100..100, that is no extra spacing, so a missing label reads as
    // unspaced text. Line and word spacing follow the same rule.
    return t ? InverseLerp(_charSpace, t->characterSpacing()) : 0.5f;
}
void RichTextHelper::characterSpace(float v) {
    if (Engine::RichText* t = text()) t->characterSpacing(Lerp(_charSpace, v));
}
float RichTextHelper::lineSpace() const {
    const Engine::RichText* t = text();
    return t ? InverseLerp(_lineSpace, t->lineSpacing()) : 0.5f;
}
void RichTextHelper::lineSpace(float v) {
    if (Engine::RichText* t = text()) t->lineSpacing(Lerp(_lineSpace, v));
}
float RichTextHelper::wordSpace() const {
    const Engine::RichText* t = text();
    return t ? InverseLerp(_wordSpace, t->wordSpacing()) : 0.5f;
}
void RichTextHelper::wordSpace(float v) {
    if (Engine::RichText* t = text()) t->wordSpacing(Lerp(_wordSpace, v));
}

// The renderer draws every glyph with the label's one material, so there is no second mesh to
// keep in step; switching a feature on here is what the glyphs of other atlases would need.
float RichTextHelper::glowOffset() const { return InverseLerp(_glowOffset, MaterialFloat(P::GlowOffset)); }
// The text() test guards OwnMaterial, which needs a live label; the other material setters repeat
// it for the same reason. A value of 0.75 over -1..1 is stored as 0.5.
void RichTextHelper::glowOffset(float v) {
    if (text()) OwnMaterial().SetFloat(P::GlowOffset, Lerp(_glowOffset, v));
}
float RichTextHelper::glowOutter() const { return InverseLerp(_glowOutter, MaterialFloat(P::GlowOuter)); }
void RichTextHelper::glowOutter(float v) {
    if (text()) OwnMaterial().SetFloat(P::GlowOuter, Lerp(_glowOutter, v));
}
float RichTextHelper::glowPower() const { return InverseLerp(_glowPower, MaterialFloat(P::GlowPower)); }
void RichTextHelper::glowPower(float v) {
    if (text()) OwnMaterial().SetFloat(P::GlowPower, Lerp(_glowPower, v));
}
float RichTextHelper::outLineWidth() const { return InverseLerp(_outLine, MaterialFloat(P::OutlineWidth)); }
void RichTextHelper::outLineWidth(float v) {
    if (text()) OwnMaterial().SetFloat(P::OutlineWidth, Lerp(_outLine, v));
}
float RichTextHelper::delateWidth() const { return InverseLerp(_dilate, MaterialFloat(P::FaceDilate)); }
void RichTextHelper::delateWidth(float v) {
    if (text()) OwnMaterial().SetFloat(P::FaceDilate, Lerp(_dilate, v));
}
float RichTextHelper::outLineSoftness() const { return InverseLerp(_softness, MaterialFloat(P::OutlineSoftness)); }
void RichTextHelper::outLineSoftness(float v) {
    if (text()) OwnMaterial().SetFloat(P::OutlineSoftness, Lerp(_softness, v));
}
// Both axes share the range -1..1, so (0.5, 0.5) means no offset, and that is also the result
// without a material.
Engine::Vector2 RichTextHelper::underaLayOffset() const {
    return {InverseLerp(_underlay, MaterialFloat(P::UnderlayOffsetX)),
            InverseLerp(_underlay, MaterialFloat(P::UnderlayOffsetY))};
}
void RichTextHelper::underaLayOffset(Engine::Vector2 v) {
    if (!text()) return;
    Engine::Material& m = OwnMaterial();
    m.SetFloat(P::UnderlayOffsetX, Lerp(_underlay, v.x));
    m.SetFloat(P::UnderlayOffsetY, Lerp(_underlay, v.y));
}

Color RichTextHelper::textColor() const {
    const Engine::RichText* t = text();
    return t ? t->color() : Color::black();
}
void RichTextHelper::textColor(Color c) {
    if (Engine::RichText* t = text()) t->color(c);
}
// Clear is both the answer without a material and the fallback handed to GetColor. The outline
// getter uses black in these two places instead.
Color RichTextHelper::glowColor() const {
    const Engine::Material* m = SharedMaterial();
    return m ? m->GetColor(P::GlowColor, Color::clear()) : Color::clear();
}
void RichTextHelper::glowColor(Color c) {
    if (text()) OwnMaterial().SetColor(P::GlowColor, c);
}
Color RichTextHelper::underaLayColor() const {
    const Engine::Material* m = SharedMaterial();
    return m ? m->GetColor(P::UnderlayColor, Color::clear()) : Color::clear();
}
void RichTextHelper::underaLayColor(Color c) {
    if (text()) OwnMaterial().SetColor(P::UnderlayColor, c);
}
Color RichTextHelper::outLineColor() const {
    const Engine::Material* m = SharedMaterial();
    return m ? m->GetColor(P::OutlineColor, Color::black()) : Color::black();
}
void RichTextHelper::outLineColor(Color c) {
    // Held as 8 bits per channel, like the renderer's own outline colour.
    if (text()) OwnMaterial().SetColor(P::OutlineColor, Color::From32(c.ToColor32()));
}

std::string RichTextHelper::font() const {
    const Engine::RichText* t = text();
    const auto current = t ? t->font() : nullptr;
    // The name comes from the registry's answer, not from the label, so it is what GetFont
    // resolves the current font to. A label without a font asks for the empty name, and an answer
    // without an asset gives "".
    auto info = QuorFont::instance().GetFont(current ? current->name : "");
    return info.asset ? info.asset->name : "";
}

// Reads the old look, swaps font and material, then writes the look onto the new material. All
// reading has to come before the swap, since afterwards the getters would see the new font's
// material. The values are held in normalised form and pass through the same ranges both ways, so
// they arrive unchanged.
void RichTextHelper::font(const std::string& fontName) {
    Engine::RichText* t = text();
    if (!t) return;
    const Color glow = glowColor();
    const float offset = glowOffset(), outer = glowOutter(), power = glowPower();
    const Color underlay = underaLayColor();
    const Engine::Vector2 underlayOffset = underaLayOffset();
    const Engine::Material* before = SharedMaterial();
    // The switches are read apart from the values, because a material can hold a glow colour while
    // its glow is off. Below they are only turned on, never off.
    const bool glowOn = before && before->IsKeywordEnabled(F::Glow);
    const bool underlayOn = before && before->IsKeywordEnabled(F::Underlay);

    const QuorFont::FontAssetInfo found = QuorFont::instance().GetFont(fontName);
    t->font(found.asset);
    // The material has to be in place before OwnMaterial is called, as the private copy is made
    // from it.
    t->fontSharedMaterial(found.material);
    Engine::Material& own = OwnMaterial(); // a private copy of the font's material as it stands
    // The registry's materials (the system font's among them) come without the switches: without
    // them the values carried over would never be drawn.
    if (glowOn) own.EnableKeyword(F::Glow);
    if (underlayOn) own.EnableKeyword(F::Underlay);

    glowColor(glow);
    glowOffset(offset);
    glowOutter(outer);
    glowPower(power);
    underaLayColor(underlay);
    underaLayOffset(underlayOffset);
}

RichTextHelper::Colors RichTextHelper::gradient() const {
    const Engine::RichText* t = text();
    // A gradient that is switched off reads as four clear colours, which is the very input that
    // makes the setter switch it off, so the off state survives a round trip.
    if (!t || !t->enableVertexGradient()) return {Color::clear(), Color::clear(), Color::clear(), Color::clear()};
    const Engine::VertexGradient g = t->colorGradient();
    return {g.bottomLeft, g.bottomRight, g.topLeft, g.topRight};
}

void RichTextHelper::gradient(const Colors& colors) {
    Engine::RichText* t = text();
    if (!t) return;
    // Only four fully transparent corners switch the gradient off; a single corner with alpha 0.1
    // keeps it on. The test looks at alpha alone, whatever the other channels hold.
    const bool allClear = std::all_of(colors.begin(), colors.end(), [](const Color& c) { return c.a == 0; });
    t->enableVertexGradient(!allClear);
    Engine::VertexGradient g;
    // The array runs bottom-left, bottom-right, top-left, top-right, so the top corners are
    // indices 2 and 3. The getter builds its result in this same order, and both must change
    // together.
    g.topLeft = colors[2];
    g.topRight = colors[3];
    g.bottomLeft = colors[0];
    g.bottomRight = colors[1];
    t->colorGradient(g);
}

std::string RichTextHelper::fontFaceTextureKey() const {
    const Engine::Material* m = SharedMaterial();
    const auto texture = m ? m->GetTexture(P::FaceTexture) : nullptr;
    if (!texture || texture->name().empty()) return "";
    // A texture name counts as a key only if the tile registry knows it. A face texture that came
    // with the font's own material therefore reads as "" unless a tile has the same name.
    return QuorTileSprite::instance().Contains(texture->name()) ? texture->name() : "";
}

void RichTextHelper::fontFaceTextureKey(const std::string& key) {
    Engine::RichText* t = text();
    if (!t) return;
    // The text colour turns white for every key, also for an empty or unknown one, so a colour set
    // earlier is lost. To remove the face and choose the colour in one step, use
    // ResetFontFaceTexture.
    t->color(Color::white());
    std::shared_ptr<Engine::Texture2D> face;
    if (!key.empty() && QuorTileSprite::instance().Contains(key)) {
        auto sprite = QuorTileSprite::instance().GetTileByKey(key).second;
        if (sprite && sprite->texture) {
            face = sprite->texture;
            // The face is found again by its tile key.
            if (face->name().empty()) face->name(key);
        }
    }
    // The face is still null if the key was empty, unknown or led to a sprite without a texture,
    // and writing it then takes the previous face off.
    OwnMaterial().SetTexture(P::FaceTexture, face);
}

void RichTextHelper::ResetFontFaceTexture(Color col) {
    Engine::RichText* t = text();
    if (!t) return;
    t->color(col);
    OwnMaterial().SetTexture(P::FaceTexture, nullptr);
}

// Changes two things that belong together: the style bit on the label and the face colour on the
// material. Switching off sets the face to white rather than to an earlier colour.
void RichTextHelper::highlight(bool on) {
    SetFontStyle(Engine::FontStyle::Highlight, on);
    if (text()) OwnMaterial().SetColor(P::FaceColor, on ? ParseColor(HighlightFaceColor) : Color::white());
}

int RichTextHelper::fontStyle() const {
    const Engine::RichText* t = text();
    return t ? static_cast<int>(t->fontStyle()) : 0;
}
void RichTextHelper::fontStyle(int bits) {
    if (Engine::RichText* t = text()) t->fontStyle(static_cast<Engine::FontStyle>(bits));
}

// Reads all style bits, changes the one given and writes them back, so the other styles stay. For
// a flag of value 4, bits 5 become 1 when switched off, and bits 1 become 5 when switched on.
// Repeating a call changes nothing.
void RichTextHelper::SetFontStyle(Engine::FontStyle flag, bool on) {
    const unsigned bits = static_cast<unsigned>(fontStyle());
    fontStyle(static_cast<int>(on ? bits | static_cast<unsigned>(flag) : bits & ~static_cast<unsigned>(flag)));
}

bool RichTextHelper::GetFontStle(Engine::FontStyle flag) const {
    return (static_cast<unsigned>(fontStyle()) & static_cast<unsigned>(flag)) != 0;
}

// The keywords are enabled on the label's own copy, so other labels with the same font material
// keep theirs as they were.
void RichTextHelper::InitTextMaterial() {
    Engine::RichText* t = text();
    if (!t) return;
    t->fontSharedMaterial(t->fontSharedMaterial());
    Engine::Material& m = OwnMaterial();
    m.EnableKeyword(F::Glow);
    m.EnableKeyword(F::Underlay);
}

} // namespace Quor::Helper::NameCardObject
