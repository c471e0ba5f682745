/*
 * Declares a helper made for one label and one owning object, which it refers to through handles.
 * Nearly every property is a getter and setter pair of the same name, and the private range fields
 * at the end fix what 0 and 1 mean for each. The style switches are thin wrappers that all pass
 * through SetFontStyle and GetFontStle to a single set of bits on the label. Material properties
 * need the label's own material, and InitTextMaterial prepares it with the switches that make glow
 * and underlay visible.
 */
#pragma once
// RichTextHelper: where a text object's normalised look values meet the distance-field text and
// its material. Each setter maps 0..1 onto the renderer's range (Lerp, clamped) and each getter
// maps back (InverseLerp, clamped), so the editor, the records and the undo checks all see the
// same numbers. Material writes go to the label's own copy of its font material.

#include "engine/scene/Color.h"
#include "engine/scene/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Text.h"

#include <array>
#include <string>
#include <utility>

namespace Quor {
class ObjectBase;
}

namespace Quor::Helper::NameCardObject {

class RichTextHelper {
public:
    using Range = std::pair<float, float>;
    using Colors = std::array<Engine::Color, 4>; // bottom-left, bottom-right, top-left, top-right

    // In font size units, not normalised. The size setter maps onto min and max only; defaultSize
    // is just handed out to callers.
    struct FontSizeRange {
        float min, max, defaultSize;
    };

    // Only stores the two handles and changes nothing on the label; InitTextMaterial is a separate
    // call.
    RichTextHelper(Engine::RichText& text, ObjectBase& targetObj);

    Range linepaceFromTo() const { return _lineSpace; }
    FontSizeRange fontSizeRange() const { return _fontSize; }

    float textSize() const;
    void textSize(float v);
    float margin() const;
    void margin(float v);
    float characterSpace() const;
    void characterSpace(float v);
    float lineSpace() const;
    void lineSpace(float v);
    float wordSpace() const;
    void wordSpace(float v);
    float glowOffset() const;
    void glowOffset(float v);
    float glowOutter() const;
    void glowOutter(float v);
    float glowPower() const;
    void glowPower(float v);
    float outLineWidth() const;
    void outLineWidth(float v);
    float delateWidth() const;
    void delateWidth(float v);
    float outLineSoftness() const;
    void outLineSoftness(float v);
    Engine::Vector2 underaLayOffset() const;
    void underaLayOffset(Engine::Vector2 v);

    Engine::Color textColor() const;
    void textColor(Engine::Color c);
    Engine::Color glowColor() const;
    void glowColor(Engine::Color c);
    Engine::Color underaLayColor() const;
    void underaLayColor(Engine::Color c);
    Engine::Color outLineColor() const;
    void outLineColor(Engine::Color c);

    std::string font() const;
    void font(const std::string& fontName);
    Colors gradient() const;
    void gradient(const Colors& colors);
    std::string fontFaceTextureKey() const;
    void fontFaceTextureKey(const std::string& key);
    void ResetFontFaceTexture(Engine::Color col);

    bool bold() const { return GetFontStle(Engine::FontStyle::Bold); }
    void bold(bool on) { SetFontStyle(Engine::FontStyle::Bold, on); }
    bool italic() const { return GetFontStle(Engine::FontStyle::Italic); }
    void italic(bool on) { SetFontStyle(Engine::FontStyle::Italic, on); }
    bool underLine() const { return GetFontStle(Engine::FontStyle::Underline); }
    void underLine(bool on) { SetFontStyle(Engine::FontStyle::Underline, on); }
    bool strikethrough() const { return GetFontStle(Engine::FontStyle::Strikethrough); }
    void strikethrough(bool on) { SetFontStyle(Engine::FontStyle::Strikethrough, on); }
    bool superscript() const { return GetFontStle(Engine::FontStyle::Superscript); }
    void superscript(bool on) { SetFontStyle(Engine::FontStyle::Superscript, on); }
    bool subscript() const { return GetFontStle(Engine::FontStyle::Subscript); }
    void subscript(bool on) { SetFontStyle(Engine::FontStyle::Subscript, on); }
    bool highlight() const { return GetFontStle(Engine::FontStyle::Highlight); }
    // Not inline like its neighbours, because it also sets the material's face colour.
    void highlight(bool on);
    int fontStyle() const;
    // Replaces all style bits at once and does not touch the material. A highlight should go
    // through highlight(bool), which keeps bit and face colour in step.
    void fontStyle(int bits);
    void SetFontStyle(Engine::FontStyle flag, bool on);
    bool GetFontStle(Engine::FontStyle flag) const;

    // The label's material becomes its own copy, with glow and underlay switched on.
    void InitTextMaterial();

    // Red and green full, blue none, alpha 0xaa, or 170 of 255, which is about two thirds opaque.
    // ParseColor needs the '#' and all eight digits.
    static constexpr const char* HighlightFaceColor = "#ffff00aa";

private:
    Range MarginRange() const;
    Engine::Material* SharedMaterial() const;
    Engine::Material& OwnMaterial();
    float MaterialFloat(const char* property) const;
    Engine::RichText* text() const { return _text.get(); }

    // Used only to measure the owner's rectangle for the margin range.
    Engine::Handle<ObjectBase> _baseObj;
    Engine::Handle<Engine::RichText> _text;
    // On the normalised scale the default size 150 lies at 149 / 499, or about 0.3.
    FontSizeRange _fontSize{1, 500, 150};
    // Symmetric around zero, so a normalised 0.5 means no extra spacing. Changing the limits
    // changes what any stored normalised value stands for.
    Range _charSpace{-100, 100};
    Range _lineSpace{-100, 100};
    Range _wordSpace{-100, 100};
    // Symmetric as well: 0.5 is no offset, whereas in the 0..1 ranges below the normalised and the
    // raw value are equal.
    Range _glowOffset{-1, 1};
    Range _glowOutter{0, 1};
    Range _glowPower{0, 1};
    Range _underlay{-1, 1};
    Range _outLine{0, 1};
    Range _dilate{0, 1};
    Range _softness{0, 1};
};

} // namespace Quor::Helper::NameCardObject
