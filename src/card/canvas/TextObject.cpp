/*
 * Builds, edits, saves and restores the text objects of a card, horizontal and vertical.
 * BuildTextTemplate makes the label and links it to the object, and OnCreate wraps that label in
 * the helper that the material methods use. The label sizes its font to its box, so a wanted font
 * size is reached by changing the box and measuring again, which SetRectSizeReferenceByFontSize
 * does for both typing and loading. GenerateSerializeData and Generate are a pair over the same
 * keys. VerticalTextObject reuses all this with a rotation tag in front of the text and with its
 * alignments swapped.
 */
#include "card/canvas/TextObject.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/NormalizedRange.h"
#include "card/canvas/RichTextExtensions.h"
#include "core/QuorDefines.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorFont.h"
#include "ui/QuorTileSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quor {

using Helper::NameCardObject::NormalizedRange;
using Key = TextObject::TextObjectKey;
using Data = Model::Data::NameCardObjectSerializeData::Data;
using Engine::Color;

namespace {
// Half-transparent black, used by Generate when a record holds no underlay colour.
const Color DefaultUnderlayColor{0, 0, 0, 0.5f};
} // namespace

// Shared by both kinds of text object, so they differ in behaviour but not in their node tree. The
// body is in this source file, so a further kind needs its BuildTemplate here too.
template <class Kind>
Kind& TextObject::BuildTextTemplate(Engine::Node& root) {
    Engine::Scene::CreationBatch batch(root.scene());
    Kind& object = CanvasObjectTemplate::Build<Kind>(root, {{300, 300}});
    // With no content rectangle the label hangs directly under the root.
    Engine::RectTransform* content = object.contentRectTransform();
    Engine::UiBuilder label = Engine::UiBuilder(content ? content->node() : root).Child("Text").Stretch();
    Engine::RichText& text = label.Add<Engine::RichText>();
    text.wordWrapping(false);
    text.raycastTarget(false);
    text.color(Color::black());
    text.alignmentOptions(DefaultAlignment);
    text.fontSize(DefaultFontSize);
    // The limits 1 and 500 are also the ends of the scale on which Generate reads a stored size,
    // so they have to change together.
    text.fontSizeMin(1);
    text.fontSizeMax(500);
    auto system = QuorFont::instance().GetSystemFont();
    text.font(system.asset);
    text.fontSharedMaterial(system.material);
    // OnCreate makes the helper only when _text is set, so this link has to be in place before
    // OnCreate runs.
    object._text = &text;
    object._resizeRangeCollider = root.GetComponent<Engine::BoxCollider2D>();
    object._freeTransformUI = root.GetComponent<FreeTransformUI>();
    return object;
}

TextObject& TextObject::BuildTemplate(Engine::Node& root) { return BuildTextTemplate<TextObject>(root); }
VerticalTextObject& VerticalTextObject::BuildTemplate(Engine::Node& root) {
    return BuildTextTemplate<VerticalTextObject>(root);
}

void TextObject::OnCreate() {
    RoundCornerBgObjectBase::OnCreate();
    // The helper keeps to this label and this object. Without a label it stays null, which is why
    // its users test it first.
    if (Engine::RichText* t = _text.get()) _tmpHelper = std::make_unique<TextHelper>(*t, *this);
}

// Reads as empty when the label is gone; the setter then does nothing.
std::string TextObject::text() const {
    const Engine::RichText* t = _text.get();
    return t ? t->text() : "";
}
void TextObject::text(const std::string& value) {
    if (Engine::RichText* t = _text.get()) t->text(value);
}

void TextObject::HTextArrangeLeft() {
    if (auto* t = _text.get()) RichTextExtensions::HTextArrangeLeft(*t);
}
void TextObject::HTextArrangeRight() {
    if (auto* t = _text.get()) RichTextExtensions::HTextArrangeRight(*t);
}
void TextObject::HTextArrangeCenter() {
    if (auto* t = _text.get()) RichTextExtensions::HTextArrangeCenter(*t);
}
void TextObject::VTextArrangeTop() {
    if (auto* t = _text.get()) RichTextExtensions::VTextArrangeTop(*t);
}
void TextObject::VTextArrangeButtom() {
    if (auto* t = _text.get()) RichTextExtensions::VTextArrangeButtom(*t);
}
void TextObject::VTextArrangeCenter() {
    if (auto* t = _text.get()) RichTextExtensions::VTextArrangeCenter(*t);
}

void TextObject::InitTextMaterial() {
    if (_tmpHelper) _tmpHelper->InitTextMaterial();
}

// Passes the box's present width and height to the knobs, which set the collider. It does not
// follow the box by itself, so it has to be called after a change of size, and it needs both the
// knobs and the collider.
void TextObject::ColliderUpdate() {
    Engine::BoxCollider2D* collider = _resizeRangeCollider.get();
    FreeTransformUI* knobs = _freeTransformUI.get();
    if (!collider || !knobs) return;
    const Engine::Rect r = rectTransform().rect();
    knobs->SetCollider(r.width, r.height, collider);
}

void TextObject::Rebuild() {
    Engine::RichText* t = _text.get();
    if (!t) return;
    // The size is noted before the update because the update may change it, and it is put back
    // below when the text is empty.
    const float size = t->fontSize();
    t->ForceMeshUpdate();
    // Without glyphs there is nothing to fit: the layout would size an empty line to the box.
    if (text().empty()) t->fontSize(size);
}

// Looks for a box in which the auto-sized text comes out at fontSize. It starts from a measured
// estimate, scales the width in proportion, then widens in small steps. Both loops are bounded, so
// the result can end near the wanted size rather than exactly on it.
void TextObject::SetRectSizeReferenceByFontSize(float fontSize) {
    Engine::RichText* t = _text.get();
    if (!t) return;
    // Zero or a negative size means "keep the present size"; Generate passes 0 for a record
    // without a box.
    if (fontSize < std::numeric_limits<float>::denorm_min()) fontSize = t->fontSize();
    Engine::RectTransform& rect = rectTransform();
    const float w0 = RichTextUiExtension::CalculateTextSize(*t, true).x;
    const std::string shown = text();
    // Line breaks plus one, so an empty text counts as one line. The box is two font sizes high
    // per line: "a\nb" at size 20 gives 2 * 20 * 2 = 80.
    const auto lines = static_cast<float>(std::count(shown.begin(), shown.end(), '\n') + 1);
    RichTextUiExtension::ResizeTextBox(*t, rect, {w0, 2 * fontSize * lines});
    Rebuild();
    // An empty text has no glyphs to measure against, so the first estimate stands.
    if (t->text().empty()) return;

    // Scales the width by wanted over measured size and leaves the height alone: a width of 200
    // measured at 40 with 30 wanted becomes 150. A measured size of 0 keeps the width, which
    // avoids a division by zero.
    auto proportionalStep = [&] {
        const Engine::Rect r = rect.rect();
        const float current = t->fontSize();
        const float w = current > 0 ? r.width * fontSize / current : r.width;
        RichTextUiExtension::ResizeTextBox(*t, rect, {w, r.height});
        Rebuild();
    };
    // One step is taken in any case, and further ones only while the text is still too large.
    proportionalStep();
    for (int i = 1; i < MaxProportionalSteps && t->fontSize() > fontSize; ++i) proportionalStep();
    // The proportional steps may overshoot and leave the text too small, so the width now grows by
    // a fixed amount until the size is reached or the steps run out.
    for (int i = 0; i < MaxWideningSteps && t->fontSize() < fontSize; ++i) {
        const Engine::Rect r = rect.rect();
        RichTextUiExtension::ResizeTextBox(*t, rect, {r.width + WideningStep, r.height});
        Rebuild();
    }
}

void TextObject::SetTextAndResize(const std::string& txt) {
    Engine::RichText* t = _text.get();
    // Read before the new text goes in, since fitting that text may change the label's size and
    // the old size is the one to keep.
    const float size = t ? t->fontSize() : DefaultFontSize;
    text(txt);
    SetRectSizeReferenceByFontSize(size);
}

// Locks the object and gives it a fixed font, box, font size and white outline, then takes away
// its knobs and collider. Generate calls it after the stored outline values so that these fixed
// ones win.
void TextObject::SettingCopyRight() {
    Engine::RichText* t = _text.get();
    isCopyRightLock(true);
    const auto& names = QuorFont::instance().fontNameList();
    // A font list too short for the index leaves the present font in place, and a font that is
    // already right is not set again.
    if (t && names.size() > static_cast<std::size_t>(CopyRightFontIndex)) {
        const std::string& copyRightFont = names[CopyRightFontIndex];
        if (!t->font() || t->font()->name != copyRightFont) font(copyRightFont);
    }
    rectTransform().sizeDelta({CopyRightWidth, CopyRightHeight});
    if (t) t->fontSize(CopyRightFontSize);
    outlineColor(Color::white());
    outlineWidth(0.5f);
    outlineDilate(0.5f);
    outlineSoftness(0.5f);
    if (FreeTransformUI* knobs = _freeTransformUI.get()) {
        knobs->CopyRightMode();
        knobs->Hide();
    }
    if (Engine::BoxCollider2D* collider = _resizeRangeCollider.get()) collider->enabled(false);
}

// Sets the font and offsets its line height against the system font's through the line spacing.
// With a range of -100 to 100, a system height of 120 and a chosen height of 100, the difference
// 20 becomes (20 + 100) / 200 = 0.6. A font that isn't found counts as equal in height, which
// gives 0.5.
void TextObject::ChangeFont(const std::string& fontName) {
    font(fontName);
    QuorFont& fonts = QuorFont::instance();
    const auto system = fonts.GetSystemFont().asset;
    const auto chosen = fonts.GetFont(fontName).asset;
    const float lSys = system ? system->faceInfo().lineHeight : 0;
    const float lNew = chosen ? chosen->faceInfo().lineHeight : lSys;
    const auto range = _tmpHelper ? _tmpHelper->linepaceFromTo() : TextHelper::Range{-100, 100};
    lineSpace(NormalizedRange::InverseLerp(range.first, range.second, lSys - lNew));
}

void TextObject::ResetFontTexture(Color col) {
    // A text with a face is always white, so white here means the plain black.
    const Color c = col == Color::white() ? Color::black() : col;
    // Without a helper only the text colour changes.
    if (_tmpHelper) _tmpHelper->ResetFontFaceTexture(c);
    textColor(c);
}

// Appends this class's values to the list, then lets the base class complete the record. A value
// added here also needs its line in Generate, under the same key.
std::shared_ptr<ObjectBase::SerializeData> TextObject::GenerateSerializeData(DataList& list) {
    const Engine::RichText* t = _text.get();
    const auto gradient = textGradient();
    const Engine::Vector2 underlay = underaLayOffset();
    const Engine::Rect box = rectTransform().rect();
    list.push_back(Data::Create(ObjectBaseKey::type, className()));
    list.push_back(Data::Create(Key::text_string, text()));
    list.push_back(Data::Create(Key::text_font, font()));
    list.push_back(Data::Create(Key::text_alignment, static_cast<std::int32_t>(t ? t->alignmentOptions() : 0)));
    list.push_back(Data::Create(Key::text_max_size, textSize()));
    list.push_back(Data::Create(Key::text_font_face, fontFaceTextureKey()));
    list.push_back(Data::Create(Key::text_color, textColor()));
    list.push_back(Data::Create(Key::text_margin, margin()));
    list.push_back(Data::Create(Key::text_char_space, characterSpace()));
    list.push_back(Data::Create(Key::text_line_space, lineSpace()));
    list.push_back(Data::Create(Key::text_word_space, wordSpace()));
    list.push_back(Data::Create(Key::text_outline_space, outlineWidth()));
    list.push_back(Data::Create(Key::text_dilate_space, outlineDilate()));
    list.push_back(Data::Create(Key::text_outline_softness, outlineSoftness()));
    list.push_back(Data::Create(Key::text_outline_color, outlineColor()));
    list.push_back(Data::Create(Key::text_glow_color, glowColor()));
    list.push_back(Data::Create(Key::text_glow_offset, glowOffset()));
    list.push_back(Data::Create(Key::text_glow_outter, glowOutter()));
    list.push_back(Data::Create(Key::text_glow_power, glowPower()));
    list.push_back(Data::Create(Key::text_underlay_color, underaLayColor()));
    list.push_back(Data::Create(Key::text_underlay_x, underlay.x));
    list.push_back(Data::Create(Key::text_underlay_y, underlay.y));
    list.push_back(Data::Create(Key::text_gradient_c1, gradient[0]));
    list.push_back(Data::Create(Key::text_gradient_c2, gradient[1]));
    list.push_back(Data::Create(Key::text_gradient_c3, gradient[2]));
    list.push_back(Data::Create(Key::text_gradient_c4, gradient[3]));
    list.push_back(Data::Create(Key::text_bold, bold()));
    list.push_back(Data::Create(Key::text_italic, italic()));
    list.push_back(Data::Create(Key::text_underLine, underLine()));
    list.push_back(Data::Create(Key::text_strikethrough, strikethrough()));
    list.push_back(Data::Create(Key::text_superscript, superscript()));
    list.push_back(Data::Create(Key::text_subscript, subscript()));
    list.push_back(Data::Create(Key::text_highlight, highlight()));
    list.push_back(Data::Create(Key::text_profile_tag, static_cast<std::int32_t>(_profileTag)));
    list.push_back(Data::Create(Key::text_op_profile_relative_icon, _opProfileRelativeIcon));
    list.push_back(Data::Create(Key::text_rect_width, box.width));
    list.push_back(Data::Create(Key::text_rect_height, box.height));
    return RoundCornerBgObjectBase::GenerateSerializeData(list);
}

// Restores the object from a record, with a default for each missing value. The base part comes
// first, and a null record or a missing label ends the work there. The box comes last because
// fitting it depends on the text, font and spacings set before.
void TextObject::Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) {
    RoundCornerBgObjectBase::Generate(record, parent);
    Engine::RichText* t = _text.get();
    if (!record || !t) return;
    const SerializeData& r = *record;
    InitTextMaterial();
    text(r.GetStringValue(Key::text_string, ""));
    t->alignmentOptions(r.GetIntValue(Key::text_alignment, DefaultAlignment));

    // The default size on the 0 to 1 scale is a plain division by 500, while Lerp runs from 1. For
    // 0.3 Lerp would give 150.7 instead of 150, so a stored default is recognised and set exactly.
    const float d = std::clamp(DefaultFontSize / 500.0f, 0.0f, 1.0f);
    // The stored value is compared: 0.3 read back through the renderer's size may differ in the last bit.
    const float normalised = std::clamp(r.GetFloatValue(Key::text_max_size, d), 0.0f, 1.0f);
    textSize(normalised);
    t->fontSize(normalised == d ? DefaultFontSize : NormalizedRange::Lerp(1, 500, normalised));
    t->fontSizeMin(1);
    t->fontSizeMax(500);
    // Kept for the fit at the end, as auto sizing may change the label's own size before then.
    const float fontSize = t->fontSize();

    textColor(r.GetColorValue(Key::text_color, Color::black()));
    margin(r.GetFloatValue(Key::text_margin, 0));
    characterSpace(r.GetFloatValue(Key::text_char_space, 0.5f));
    lineSpace(r.GetFloatValue(Key::text_line_space, 0.5f));
    wordSpace(r.GetFloatValue(Key::text_word_space, 0.5f));
    glowColor(r.GetColorValue(Key::text_glow_color, Color::clear()));
    glowOffset(r.GetFloatValue(Key::text_glow_offset, 0.5f));
    glowOutter(r.GetFloatValue(Key::text_glow_outter, 0.5f));
    glowPower(r.GetFloatValue(Key::text_glow_power, 0.5f));
    underaLayColor(r.GetColorValue(Key::text_underlay_color, DefaultUnderlayColor));
    underaLayOffset({r.GetFloatValue(Key::text_underlay_x, 0.5f), r.GetFloatValue(Key::text_underlay_y, 0.5f)});
    font(r.GetStringValue(Key::text_font, ""));
    textGradient({r.GetColorValue(Key::text_gradient_c1, Color::clear()),
                  r.GetColorValue(Key::text_gradient_c2, Color::clear()),
                  r.GetColorValue(Key::text_gradient_c3, Color::clear()),
                  r.GetColorValue(Key::text_gradient_c4, Color::clear())});
    bold(r.GetBoolValue(Key::text_bold, false));
    italic(r.GetBoolValue(Key::text_italic, false));
    underLine(r.GetBoolValue(Key::text_underLine, false));
    strikethrough(r.GetBoolValue(Key::text_strikethrough, false));
    superscript(r.GetBoolValue(Key::text_superscript, false));
    subscript(r.GetBoolValue(Key::text_subscript, false));
    highlight(r.GetBoolValue(Key::text_highlight, false));
    ColliderUpdate();
    _profileTag = r.GetIntValue(Key::text_profile_tag, 0);
    _opProfileRelativeIcon = r.GetStringValue(Key::text_op_profile_relative_icon, "");
    outlineWidth(r.GetFloatValue(Key::text_outline_space, 0));
    outlineDilate(r.GetFloatValue(Key::text_dilate_space, 0));
    outlineSoftness(r.GetFloatValue(Key::text_outline_softness, 0));
    outlineColor(r.GetColorValue(Key::text_outline_color, Color::black()));
    const std::string face = r.GetStringValue(Key::text_font_face, "");
    // A face key that the tile sprites don't contain is skipped, and the text keeps its plain
    // colour.
    if (!face.empty() && QuorTileSprite::instance().Contains(face)) fontFaceTextureKey(face);
    if (isCopyRightLock()) SettingCopyRight();
    // The fit below reads the font size back after each change of the box, so auto sizing has to
    // be on by now.
    t->enableAutoSizing(true);

    const float w = r.GetFloatValue(Key::text_rect_width, 0);
    const float h = r.GetFloatValue(Key::text_rect_height, 0);
    // A record without a width or a height gets its box from the font size alone.
    if (w == 0 || h == 0) {
        SetRectSizeReferenceByFontSize(0);
        return;
    }
    rectTransform().sizeDelta({w, h});
    // The stored box is fitted again to reach the stored font size. A locked object keeps the
    // stored box, and so does an empty text.
    if (!isCopyRightLock() && !text().empty()) SetRectSizeReferenceByFontSize(fontSize);
}

void TextObject::VisitReferences(Engine::ReferenceVisitor& v) {
    RoundCornerBgObjectBase::VisitReferences(v);
    v(_text);
    v(_resizeRangeCollider);
    v(_freeTransformUI);
}

// ---- vertical text

std::string VerticalTextObject::Prefix() {
    return "<rotate=" + std::to_string(static_cast<int>(std::trunc(BaseRotationZ))) + ">";
}

// Gives the text without the tag, so that reading a text and setting it again does not stack tags:
// "<rotate=90>AB" reads as "AB". The same tag further inside the text is removed as well.
std::string VerticalTextObject::text() const {
    std::string shown = TextObject::text();
    const std::string prefix = Prefix();
    // The search resumes at the same place because the erase moves the rest of the text up to it.
    for (auto at = shown.find(prefix); at != std::string::npos; at = shown.find(prefix, at))
        shown.erase(at, prefix.size());
    return shown;
}

void VerticalTextObject::text(const std::string& value) { TextObject::text(Prefix() + value); }

// The box is turned a quarter: its left edge is the text's bottom.
void VerticalTextObject::HTextArrangeLeft() { TextObject::VTextArrangeButtom(); }
void VerticalTextObject::HTextArrangeRight() { TextObject::VTextArrangeTop(); }
void VerticalTextObject::HTextArrangeCenter() { TextObject::VTextArrangeCenter(); }
// In the same way the box's top edge is where the text's lines begin and its lower edge where they
// end, hence left and right.
void VerticalTextObject::VTextArrangeTop() { TextObject::HTextArrangeLeft(); }
void VerticalTextObject::VTextArrangeButtom() { TextObject::HTextArrangeRight(); }
void VerticalTextObject::VTextArrangeCenter() { TextObject::HTextArrangeCenter(); }

} // namespace Quor
