/*
 * Declares a rich text object and its vertical variant, both placed on a canvas as plates with a
 * background. Callers set look properties on the object, which passes them to one privately owned
 * helper. Until that helper exists, getters answer a fixed fallback and setters do nothing. The
 * text itself goes through a virtual pair, and so do the arrange calls, so code that holds a
 * TextObject reference works with either direction of writing. The profile tag and the relative
 * icon key are kept in the object itself and do not depend on the helper.
 */
#pragma once
// TextObject: a block of rich text on a plate (a producer name, an idol name, an account entry,
// the copyright notice, free text). Every look property travels as a normalised value through
// the object's RichTextHelper, and is kept in 36 "text_" record entries. The renderer auto-sizes
// the font to the box, so the box is fitted to the font size wanted. VerticalTextObject writes
// top to bottom: the object is turned a quarter and every glyph is turned back upright.

#include "card/canvas/CanvasObjectTemplate.h"
#include "card/canvas/RichTextHelper.h"
#include "card/canvas/RoundCornerBgObjectBase.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Text.h"

#include <memory>
#include <string>

namespace Quor {

class TextObject : public RoundCornerBgObjectBase {
public:
    static constexpr const char* ClassName = "TextObject";
    static TextObject& BuildTemplate(Engine::Node& root);

    // Each constant spells its own string, odd spellings such as text_glow_outter and
    // text_underLine included. The strings name record entries, so changing one leaves the entries
    // already stored under the old name unmatched. Of the 37 names, 36 are in use, which is the
    // number of entries in a record.
    struct TextObjectKey {
        static constexpr const char* text_string = "text_string";
        static constexpr const char* text_font = "text_font";
        static constexpr const char* text_alignment = "text_alignment";
        static constexpr const char* text_max_size = "text_max_size";
        static constexpr const char* text_font_face = "text_font_face";
        static constexpr const char* text_color = "text_color";
        static constexpr const char* text_margin = "text_margin";
        static constexpr const char* text_char_space = "text_char_space";
        static constexpr const char* text_line_space = "text_line_space";
        static constexpr const char* text_word_space = "text_word_space";
        static constexpr const char* text_outline_space = "text_outline_space";
        static constexpr const char* text_dilate_space = "text_dilate_space";
        static constexpr const char* text_outline_softness = "text_outline_softness";
        static constexpr const char* text_outline_color = "text_outline_color";
        static constexpr const char* text_glow_color = "text_glow_color";
        static constexpr const char* text_glow_offset = "text_glow_offset";
        static constexpr const char* text_glow_inner = "text_glow_inner"; // declared, never written or read
        static constexpr const char* text_glow_outter = "text_glow_outter";
        static constexpr const char* text_glow_power = "text_glow_power";
        // One property may take several entries: the underlay offset is split into x and y here,
        // and the gradient below takes one entry for each of its four colours.
        static constexpr const char* text_underlay_color = "text_underlay_color";
        static constexpr const char* text_underlay_x = "text_underlay_x";
        static constexpr const char* text_underlay_y = "text_underlay_y";
        static constexpr const char* text_gradient_c1 = "text_gradient_c1";
        static constexpr const char* text_gradient_c2 = "text_gradient_c2";
        static constexpr const char* text_gradient_c3 = "text_gradient_c3";
        static constexpr const char* text_gradient_c4 = "text_gradient_c4";
        static constexpr const char* text_bold = "text_bold";
        static constexpr const char* text_italic = "text_italic";
        static constexpr const char* text_underLine = "text_underLine";
        static constexpr const char* text_strikethrough = "text_strikethrough";
        static constexpr const char* text_superscript = "text_superscript";
        static constexpr const char* text_subscript = "text_subscript";
        static constexpr const char* text_highlight = "text_highlight";
        static constexpr const char* text_profile_tag = "text_profile_tag";
        static constexpr const char* text_op_profile_relative_icon = "text_op_profile_relative_icon";
        static constexpr const char* text_rect_width = "text_rect_width";
        static constexpr const char* text_rect_height = "text_rect_height";
    };

    static constexpr float DefaultFontSize = 150;
    static constexpr int DefaultAlignment = 4097;
    static constexpr int CopyRightFontIndex = 4;
    static constexpr float CopyRightWidth = 65, CopyRightHeight = 23, CopyRightFontSize = 23;
    static constexpr int MaxProportionalSteps = 12;
    static constexpr int MaxWideningSteps = 201;
    static constexpr float WideningStep = 0.1f;

    // Template settings.
    Engine::Handle<Engine::RichText> _text;
    Engine::Handle<Engine::BoxCollider2D> _resizeRangeCollider;
    Engine::Handle<FreeTransformUI> _freeTransformUI;

    std::shared_ptr<SerializeData> GenerateSerializeData(DataList& list) override;
    void Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) override;

    // Getter and setter share one name. A subclass that declares either one hides both from calls
    // made through its own type, so the two should be overridden together.
    virtual std::string text() const;
    virtual void text(const std::string& value);
    virtual void HTextArrangeLeft();
    virtual void HTextArrangeRight();
    virtual void HTextArrangeCenter();
    virtual void VTextArrangeTop();
    virtual void VTextArrangeButtom();
    virtual void VTextArrangeCenter();
    // Virtual, unlike the static ClassName, so a call through a base reference names the real
    // class of the object.
    virtual const char* className() const { return ClassName; }

    // A borrowed pointer out of the handle; the caller must not delete it.
    Engine::RichText* textMesh() const { return _text.get(); }
    int profileTag() const { return _profileTag; }
    void profileTag(int tag) { _profileTag = tag; }
    // Has the same effect as the profileTag setter: it stores the number and does not touch the
    // displayed text.
    void ReplaceProfileTag(int replaceTag) { _profileTag = replaceTag; }
    // Returns a reference to the member, so the next set changes what an earlier caller still
    // holds. Copy it to keep the old key.
    const std::string& opProfileRelativeIcon() const { return _opProfileRelativeIcon; }
    void opProfileRelativeIcon(std::string key) { _opProfileRelativeIcon = std::move(key); }

    using TextHelper = Quor::Helper::NameCardObject::RichTextHelper;
    // Null as long as no helper has been made, so callers must test it. The object keeps
    // ownership, and the pointer is good only while the object holds that helper.
    TextHelper* helper() const { return _tmpHelper.get(); }

    // Returned by value, which lets the missing-helper case answer an empty string without
    // referring to a temporary.
    std::string font() const { return _tmpHelper ? _tmpHelper->font() : ""; }
    void font(const std::string& v) {
        if (_tmpHelper) _tmpHelper->font(v);
    }
    // Without a helper this reads 0, which means no size is known and is not a size to fit a box
    // to.
    float textSize() const { return _tmpHelper ? _tmpHelper->textSize() : 0; }
    void textSize(float v) {
        if (_tmpHelper) _tmpHelper->textSize(v);
    }
    std::string fontFaceTextureKey() const { return _tmpHelper ? _tmpHelper->fontFaceTextureKey() : ""; }
    void fontFaceTextureKey(const std::string& v) {
        if (_tmpHelper) _tmpHelper->fontFaceTextureKey(v);
    }
    // Falls back to opaque-looking black, whereas the outline, glow and underlay colours below
    // fall back to clear, so those effects read as absent.
    Engine::Color textColor() const { return _tmpHelper ? _tmpHelper->textColor() : Engine::Color::black(); }
    void textColor(Engine::Color c) {
        if (_tmpHelper) _tmpHelper->textColor(c);
    }
// Makes a getter and setter overload pair from one line. The first name is the one callers see and
// the second is the helper's, and they can differ: outlineWidth(0.3f) calls outLineWidth(0.3f) on
// the helper, and outlineDilate goes to delateWidth. The third argument is only what the getter
// answers without a helper; it is not written anywhere.
#define QUOR_TEXT_FLOAT(name, helperName, fallback)                                                                    \
    float name() const { return _tmpHelper ? _tmpHelper->helperName() : fallback; }                                    \
    void name(float v) {                                                                                               \
        if (_tmpHelper) _tmpHelper->helperName(v);                                                                     \
    }
    // Spacing and glow values fall back to 0.5, while margin and the outline values fall back to
    // 0.
    QUOR_TEXT_FLOAT(margin, margin, 0)
    QUOR_TEXT_FLOAT(characterSpace, characterSpace, 0.5f)
    QUOR_TEXT_FLOAT(lineSpace, lineSpace, 0.5f)
    QUOR_TEXT_FLOAT(wordSpace, wordSpace, 0.5f)
    QUOR_TEXT_FLOAT(outlineWidth, outLineWidth, 0)
    QUOR_TEXT_FLOAT(outlineDilate, delateWidth, 0)
    QUOR_TEXT_FLOAT(outlineSoftness, outLineSoftness, 0)
    QUOR_TEXT_FLOAT(glowOffset, glowOffset, 0.5f)
    QUOR_TEXT_FLOAT(glowOutter, glowOutter, 0.5f)
    QUOR_TEXT_FLOAT(glowPower, glowPower, 0.5f)
#undef QUOR_TEXT_FLOAT
#define QUOR_TEXT_COLOR(name, helperName)                                                                              \
    Engine::Color name() const { return _tmpHelper ? _tmpHelper->helperName() : Engine::Color::clear(); }              \
    void name(Engine::Color c) {                                                                                       \
        if (_tmpHelper) _tmpHelper->helperName(c);                                                                     \
    }
    QUOR_TEXT_COLOR(outlineColor, outLineColor)
    QUOR_TEXT_COLOR(glowColor, glowColor)
    QUOR_TEXT_COLOR(underaLayColor, underaLayColor)
#undef QUOR_TEXT_COLOR
#define QUOR_TEXT_FLAG(name)                                                                                           \
    bool name() const { return _tmpHelper && _tmpHelper->name(); }                                                     \
    void name(bool on) {                                                                                               \
        if (_tmpHelper) _tmpHelper->name(on);                                                                          \
    }
    QUOR_TEXT_FLAG(bold)
    QUOR_TEXT_FLAG(italic)
    QUOR_TEXT_FLAG(underLine)
    QUOR_TEXT_FLAG(strikethrough)
    QUOR_TEXT_FLAG(superscript)
    QUOR_TEXT_FLAG(subscript)
    QUOR_TEXT_FLAG(highlight)
#undef QUOR_TEXT_FLAG
    Engine::Vector2 underaLayOffset() const {
        // Both axes fall back to 0.5, like the spacing and glow values, and not to 0.
        return _tmpHelper ? _tmpHelper->underaLayOffset() : Engine::Vector2{0.5f, 0.5f};
    }
    void underaLayOffset(Engine::Vector2 v) {
        if (_tmpHelper) _tmpHelper->underaLayOffset(v);
    }
    // Without a helper the caller gets a value-initialised set of colours, so reading a gradient
    // does not prove that one was set.
    TextHelper::Colors textGradient() const { return _tmpHelper ? _tmpHelper->gradient() : TextHelper::Colors{}; }
    void textGradient(const TextHelper::Colors& colors) {
        if (_tmpHelper) _tmpHelper->gradient(colors);
    }

    void InitTextMaterial();
    void ColliderUpdate();
    void SettingCopyRight();
    void SetRectSizeReferenceByFontSize(float fontSize);
    void SetTextAndResize(const std::string& txt);
    void ChangeFont(const std::string& fontName);
    void ResetFontTexture(Engine::Color col);

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // Kind is the concrete class, so the caller gets back a reference of that exact type with no
    // cast. Only the declaration is here, so a source file that uses it must also see the
    // definition or link to an instantiation for that Kind.
    template <class Kind>
    static Kind& BuildTextTemplate(Engine::Node& root);
    void OnCreate() override;

private:
    // Rebuilds the mesh; the renderer's font size is then the auto-sized one.
    void Rebuild();

    // Sole owner of the helper. Every forwarding accessor above tests this pointer first, and a
    // new one must do the same, since the object can be used while it is still empty.
    std::unique_ptr<TextHelper> _tmpHelper;
    int _profileTag = 0;
    std::string _opProfileRelativeIcon;
};

class VerticalTextObject : public TextObject {
public:
    // Hides the base constant of the same name. TextObject::ClassName stays unchanged, so
    // className() needs its own override below.
    static constexpr const char* ClassName = "VerticalTextObject";
    static constexpr float BaseRotationZ = 90;
    static VerticalTextObject& BuildTemplate(Engine::Node& root);

    // Supplies the quarter turn as the base rotation of the object, so it does not have to be
    // stored as a rotation the user chose.
    Engine::Quaternion baseRotation() const override { return Engine::Quaternion::Euler(0, 0, BaseRotationZ); }
    // "<rotate=90>": every glyph turned back upright.
    static std::string Prefix();

    // Both overloads are overridden, so neither base version is hidden by accident and reading and
    // writing can agree on one form of the text.
    std::string text() const override;
    void text(const std::string& value) override;
    // After the quarter turn the box's own horizontal axis runs vertically on the canvas. Left,
    // right, top and bottom therefore no longer match the renderer's own directions, and all six
    // arrange calls need versions for this class.
    void HTextArrangeLeft() override;
    void HTextArrangeRight() override;
    void HTextArrangeCenter() override;
    void VTextArrangeTop() override;
    void VTextArrangeButtom() override;
    void VTextArrangeCenter() override;
    const char* className() const override { return ClassName; }
};

} // namespace Quor
