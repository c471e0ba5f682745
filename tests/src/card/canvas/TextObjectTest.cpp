/*
 * Checks text objects from three sides: the record they write and load, the fitting of their box
 * to the text, and the mapping of normalised values onto the text mesh and its font material. The
 * fixture places objects under one side node. Written turns an object into a record, Of builds a
 * record by hand, and Generate applies either to an object. Several tests write one object, load
 * the result into a second and compare the two. Setters are checked on the mesh or material itself
 * as well as through the object's getters.
 */
#include "card/canvas/TextObject.h"

#include "CanvasTestSupport.h"
#include "card/canvas/RichTextExtensions.h"
#include "card/canvas/RichTextHelper.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorFont.h"

#include <memory>
#include <string>
#include <vector>

using CanvasTest::ExpectNear;
using Engine::Color;
using Quor::RichTextExtensions;
using Quor::RichTextUiExtension;
using Quor::TextObject;
using Quor::VerticalTextObject;
using Record = Quor::Model::Data::NameCardObjectSerializeData;
using Data = Record::Data;
namespace P = Engine::TextMaterialProperty;

namespace {

class Texts : public CanvasTest::CanvasFixture {
protected:
    Texts() {
        // Runs before the first text object is built, so the objects in these tests are created
        // with scene rendering installed.
        Engine::Render::InstallSceneRendering();
        // The side node is the parent of the objects and is also passed to Generate as the place
        // to load into.
        side = &Engine::UiBuilder(canvas).Child("Side").Size(1800, 1000).node();
        text = &Make("Text");
    }
    TextObject& Make(const std::string& name) {
        return TextObject::BuildTemplate(Engine::UiBuilder(*side).Child(name).node());
    }
    // The list starts empty, so the returned record holds just what this object contributes.
    static std::shared_ptr<Record> Written(TextObject& object) {
        std::vector<Data> list;
        return object.GenerateSerializeData(list);
    }
    static std::shared_ptr<Record> Of(std::vector<Data> entries) {
        auto record = std::make_shared<Record>();
        // A hand-made record states a scale of one itself, as no object has filled it in.
        record->localScale = {1, 1, 1};
        record->dataArray = std::move(entries);
        return record;
    }
    // Looked up afresh on each call, so after a font change it gives the material now in use
    // instead of an earlier one.
    Engine::Material& Material(TextObject& object) { return *object.textMesh()->fontMaterial(); }

    Engine::Node* side = nullptr;
    TextObject* text = nullptr;
};

TEST_F(Texts, ARecordOfOnlyTypeGivesTheDefaults) {
    // With no text entries in the record, each value checked below comes from the loader's
    // fallbacks.
    text->Generate(Of({Data::Create("type", "TextObject")}), side);
    Engine::RichText& mesh = *text->textMesh();
    // 4097 is 4096 + 1: the high byte holds one axis of the alignment and the low byte the other,
    // here 1 for left.
    EXPECT_EQ(mesh.alignmentOptions(), 4097);
    EXPECT_FLOAT_EQ(mesh.fontSize(), 150);
    EXPECT_EQ(mesh.color(), Color::black());
    EXPECT_EQ(text->font(), Quor::QuorFont::instance().GetSystemFont().asset->name);
    EXPECT_EQ(text->glowColor(), Color::clear());
    EXPECT_EQ(text->underaLayColor(), (Color{0, 0, 0, 0.5f}));
    ExpectNear(text->underaLayOffset(), {0.5f, 0.5f});
    EXPECT_EQ(text->outlineWidth(), 0);
    EXPECT_FALSE(mesh.enableVertexGradient());
    EXPECT_EQ(mesh.fontStyle(), Engine::FontStyle::Normal);
    EXPECT_EQ(text->text(), "");
    // Empty text counts as one line, and a line gets twice the font size: 2 * 150 = 300.
    EXPECT_FLOAT_EQ(text->rectTransform().rect().height, 300);
    EXPECT_TRUE(mesh.enableAutoSizing());
    EXPECT_FALSE(mesh.wordWrapping());
}

TEST_F(Texts, TheRecordIsTypeThenTheTextEntriesInTableOrder) {
    auto record = Written(*text);
    // Stops the test if the count differs, which also keeps the indexing below in range. The
    // expected list names the first 38 of the 59 entries, so their order is fixed while the rest
    // are just counted.
    ASSERT_EQ(record->dataArray.size(), 59u);
    const std::vector<std::string> expected{"type",
                                            "text_string",
                                            "text_font",
                                            "text_alignment",
                                            "text_max_size",
                                            "text_font_face",
                                            "text_color",
                                            "text_margin",
                                            "text_char_space",
                                            "text_line_space",
                                            "text_word_space",
                                            "text_outline_space",
                                            "text_dilate_space",
                                            "text_outline_softness",
                                            "text_outline_color",
                                            "text_glow_color",
                                            "text_glow_offset",
                                            "text_glow_outter",
                                            "text_glow_power",
                                            "text_underlay_color",
                                            "text_underlay_x",
                                            "text_underlay_y",
                                            "text_gradient_c1",
                                            "text_gradient_c2",
                                            "text_gradient_c3",
                                            "text_gradient_c4",
                                            "text_bold",
                                            "text_italic",
                                            "text_underLine",
                                            "text_strikethrough",
                                            "text_superscript",
                                            "text_subscript",
                                            "text_highlight",
                                            "text_profile_tag",
                                            "text_op_profile_relative_icon",
                                            "text_rect_width",
                                            "text_rect_height",
                                            "bg_corner_radius"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(record->dataArray[i].key, expected[i]) << i;
    // This key must be absent from the whole record, including the part that the list above does
    // not cover.
    for (const auto& d : record->dataArray) EXPECT_NE(d.key, "text_glow_inner");
}

TEST_F(Texts, TheStoredSizeOfThreeTenthsIsExactly150) {
    struct Case {
        const char* stored;
        float size;
    };
    // The general rule is 1 + 499 * value, which gives 150.7 for 0.3, so a stored 0.300 is a
    // special case that loads as 150. The neighbour 0.299 follows the rule and gives about 150.2.
    for (Case c : {Case{"0.300", 150}, Case{"0.299", 1 + 499 * 0.299f}}) {
        TextObject& t = Make(std::string("S") + c.stored);
        t.Generate(Of({Data::Create("type", "TextObject"), {"text_max_size", c.stored}}), side);
        EXPECT_NEAR(t.textMesh()->fontSize(), c.size, 1e-3) << c.stored;
    }
}

TEST_F(Texts, WriteReadWriteKeepsEveryEntry) {
    // Auto sizing is switched on by hand because this object has not been through Generate, which
    // would turn it on.
    text->textMesh()->enableAutoSizing(true);
    text->text("Producer\nName");
    text->textColor({0.2f, 0.4f, 0.6f, 1});
    text->glowColor({1, 0, 0, 1});
    text->underaLayOffset({1, 0});
    text->bold(true);
    text->highlight(true);
    text->profileTag(5);
    text->opProfileRelativeIcon("key_SozaiIcon_1");
    // Two corners are clear and two are not, so the gradient is on and the clear corners have to
    // survive the round trip too.
    text->textGradient({Color{1, 0, 0, 1}, Color::clear(), Color::clear(), Color{0, 0, 1, 1}});
    text->HTextArrangeRight();
    // Comes after the text is set, because the box height depends on the number of lines.
    text->SetRectSizeReferenceByFontSize(120);
    auto first = Written(*text);
    TextObject& copy = Make("Copy");
    copy.Generate(first, side);
    auto second = Written(copy);
    // Equal counts are required before the loop indexes both records with the same i.
    ASSERT_EQ(second->dataArray.size(), first->dataArray.size());
    for (std::size_t i = 0; i < first->dataArray.size(); ++i) {
        const auto& a = first->dataArray[i];
        const auto& b = second->dataArray[i];
        ASSERT_EQ(a.key, b.key);
        // Size and box entries are refitted on load, and the sibling index belongs to the object's
        // place under its parent, so these are left out of the exact comparison.
        if (a.key == "text_max_size" || a.key == "text_rect_width" || a.key == "text_rect_height" ||
            a.key == "object_sibling_index_key")
            continue;
        EXPECT_EQ(a.value, b.value) << a.key;
    }
    // The box is refitted on load, so the size may drift by the format's three decimals.
    EXPECT_NEAR(second->GetFloatValue("text_max_size", 0), first->GetFloatValue("text_max_size", 0), 0.002f);
    EXPECT_EQ(copy.text(), "Producer\nName");
}

TEST_F(Texts, AVerticalTextCarriesThePrefixOnceAndKeepsItsString) {
    VerticalTextObject& vertical = VerticalTextObject::BuildTemplate(Engine::UiBuilder(*side).Child("V").node());
    vertical.text("縦書き");
    // The rotate tag exists in the mesh alone. The record stores the plain string, otherwise
    // loading would add a second tag in front of the first.
    EXPECT_EQ(vertical.textMesh()->text(), "<rotate=90>縦書き");
    auto record = Written(vertical);
    EXPECT_EQ(record->GetStringValue("type", ""), "VerticalTextObject");
    EXPECT_EQ(record->GetStringValue("text_string", ""), "縦書き");
    VerticalTextObject& copy = VerticalTextObject::BuildTemplate(Engine::UiBuilder(*side).Child("V2").node());
    // Loading puts the tag back once, and writing the copy strips it again.
    copy.Generate(record, side);
    EXPECT_EQ(copy.textMesh()->text(), "<rotate=90>縦書き");
    EXPECT_EQ(Written(copy)->GetStringValue("text_string", ""), "縦書き");
    // The arrange operations follow the turned box.
    copy.HTextArrangeLeft();
    // The horizontal operation changes the high byte and the vertical one the low byte. For
    // unturned text the low byte is the horizontal side, so the two are exchanged here.
    EXPECT_EQ(copy.textMesh()->alignmentOptions() & 0xFF00, 1024);
    copy.VTextArrangeButtom();
    EXPECT_EQ(copy.textMesh()->alignmentOptions() & 0xFF, 4);
    // The base rotation carries the local x axis onto y, a quarter turn.
    ExpectNear(copy.baseRotation() * Engine::Vector3{1, 0, 0}, {0, 1, 0});
}

TEST_F(Texts, ResizingKeepsTheAlignedEdge) {
    struct Case {
        int alignment;
        float expectedX;
    };
    // A 100 wide box at x = 0 with pivot 0.5 grows to 200.
    for (Case c : {Case{257, 50}, Case{8193, 50}, Case{4100, -50}, Case{260, -50}, Case{514, 0}, Case{2 + 4096, 0},
                   Case{4104, 0}}) {
        Engine::RectTransform& rect = text->rectTransform();
        // Size and position are put back for each case, as the cases share one object and the
        // resize changes both.
        rect.sizeDelta({100, 50});
        rect.anchoredPosition({0, 10});
        text->textMesh()->alignmentOptions(c.alignment);
        RichTextUiExtension::ResizeTextBox(*text->textMesh(), rect, {200, 60});
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, c.expectedX) << c.alignment;
        // The height grows from 50 to 60, yet y stays at 10: the edge is kept in the horizontal
        // direction alone.
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 10);
        ExpectNear(rect.sizeDelta(), {200, 60});
    }
}

TEST_F(Texts, FittingStartsAtTwiceTheSizePerLineAndReachesTheSize) {
    text->textMesh()->enableAutoSizing(true);
    text->text("a\nb\nc");
    text->SetRectSizeReferenceByFontSize(40);
    // Three lines at twice the size each: 3 * 2 * 40 = 240.
    EXPECT_FLOAT_EQ(text->rectTransform().rect().height, 6 * 40);
    // The mesh picks its own size to fit the box, so the result is close to 40 and not exact.
    EXPECT_NEAR(text->textMesh()->fontSize(), 40, 3);

    TextObject& empty = Make("Empty");
    empty.textMesh()->enableAutoSizing(true);
    empty.SetRectSizeReferenceByFontSize(50);
    // Empty text is fitted as a single line: 2 * 50 = 100.
    EXPECT_FLOAT_EQ(empty.rectTransform().rect().height, 100);
}

TEST_F(Texts, TheCopyrightNoticeKeepsItsBox) {
    text->text("©Quor");
    // Locks the object and sets font, box, size and outline together. The checks below pin down
    // the whole preset.
    text->SettingCopyRight();
    EXPECT_TRUE(text->isCopyRightLock());
    // The preset font is taken by position in the name list; the next check ties that position to
    // a name, so reordering the list shows up here.
    EXPECT_EQ(text->font(), Quor::QuorFont::instance().fontNameList()[4]);
    EXPECT_EQ(text->font(), "IPAexGothic-Regular");
    ExpectNear(text->rectTransform().sizeDelta(), {65, 23});
    EXPECT_FLOAT_EQ(text->textMesh()->fontSize(), 23);
    EXPECT_EQ(text->outlineColor(), Color::white());
    EXPECT_FLOAT_EQ(text->outlineWidth(), 0.5f);
    EXPECT_FLOAT_EQ(text->outlineDilate(), 0.5f);
    EXPECT_FLOAT_EQ(text->outlineSoftness(), 0.5f);
    // With the range collider off, the fixed box cannot be resized through it.
    EXPECT_FALSE(text->_resizeRangeCollider->enabled());
    TextObject& copy = Make("Copy");
    // Loading normally refits the box to the text. A locked notice must skip that, so the copy
    // still measures 65 x 23.
    copy.Generate(Written(*text), side);
    EXPECT_TRUE(copy.isCopyRightLock());
    ExpectNear(copy.rectTransform().sizeDelta(), {65, 23});
}

TEST_F(Texts, ResetFontTextureFromWhiteGivesBlack) {
    // An unknown key leaves no texture and an empty key, but the text colour still turns white.
    text->fontFaceTextureKey("not_a_tile");
    EXPECT_EQ(text->textColor(), Color::white());
    EXPECT_EQ(Material(*text).GetTexture(P::FaceTexture), nullptr);
    EXPECT_EQ(text->fontFaceTextureKey(), "");
    // White is the colour left by the texture, so resetting with it falls back to black. Another
    // colour, such as the red below, is taken as given.
    text->ResetFontTexture(Color::white());
    EXPECT_EQ(text->textColor(), Color::black());
    text->ResetFontTexture({1, 0, 0, 1});
    EXPECT_EQ(text->textColor(), (Color{1, 0, 0, 1}));
}

// ---- the helper's ranges

TEST_F(Texts, TheHelperMapsOntoTheRenderersRanges) {
    auto& helper = *text->helper();
    Engine::RichText& mesh = *text->textMesh();
    helper.textSize(0.3f);
    // 1 + 499 * 0.3 = 150.7: the helper has no exception for 0.3, unlike loading a stored 0.300.
    EXPECT_NEAR(mesh.fontSize(), 150.7f, 1e-3);
    mesh.fontSize(150);
    // The getter reverses the rule: (150 - 1) / 499, about 0.2986. Rounded to three decimals that
    // is 0.299, which would not load as exactly 150.
    EXPECT_FLOAT_EQ(helper.textSize(), 149.0f / 499.0f);
    // Spacing runs from -100 at 0 to 100 at 1, with 0.5 as none.
    helper.characterSpace(0.5f);
    EXPECT_FLOAT_EQ(mesh.characterSpacing(), 0);
    helper.characterSpace(0);
    EXPECT_FLOAT_EQ(mesh.characterSpacing(), -100);
    // 150 lies outside the range and would read as 1.25, so the getter clamps to 1. The line space
    // setter below clamps its input of 2 likewise.
    mesh.characterSpacing(150);
    EXPECT_FLOAT_EQ(helper.characterSpace(), 1);
    helper.lineSpace(2);
    EXPECT_FLOAT_EQ(mesh.lineSpacing(), 100);

    text->rectTransform().sizeDelta({100, 40});
    // Full margin is half of the box's 40 height, 20 on each side.
    helper.margin(1);
    EXPECT_EQ(mesh.margin(), (Engine::TextMargin{20, 20, 20, 20}));
    text->rectTransform().sizeDelta({200, 80});
    // The margin is stored in units and read relative to the current box. After the box doubles,
    // 20 out of a possible 40 reads as 0.5.
    EXPECT_FLOAT_EQ(helper.margin(), 0.5f);

    // Each axis maps 0..1 onto -1..1, so 0.5 means no offset.
    helper.underaLayOffset({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(Material(*text).GetFloat(P::UnderlayOffsetX), 0);
    helper.underaLayOffset({1, 0});
    EXPECT_FLOAT_EQ(Material(*text).GetFloat(P::UnderlayOffsetX), 1);
    EXPECT_FLOAT_EQ(Material(*text).GetFloat(P::UnderlayOffsetY), -1);
}

TEST_F(Texts, TheGradientIsOffWhenAllFourAreClear) {
    auto& helper = *text->helper();
    // Turning the gradient off must not expose the mesh's own corner colours: the getter reports
    // four clear ones.
    helper.gradient({Color::clear(), Color::clear(), Color::clear(), Color::clear()});
    EXPECT_FALSE(text->textMesh()->enableVertexGradient());
    for (const Color& c : helper.gradient()) EXPECT_EQ(c, Color::clear());
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // One visible corner would differ from all clear, and here there are two. The first input is
    // the bottom left corner and the third the top left.
    helper.gradient({red, Color::clear(), blue, Color::clear()});
    EXPECT_TRUE(text->textMesh()->enableVertexGradient());
    EXPECT_EQ(text->textMesh()->colorGradient().bottomLeft, red);
    EXPECT_EQ(text->textMesh()->colorGradient().topLeft, blue);
    EXPECT_EQ(helper.gradient()[2], blue);
}

TEST_F(Texts, HighlightPaintsTheFaceYellow) {
    text->highlight(true);
    EXPECT_TRUE(Engine::HasStyle(text->textMesh()->fontStyle(), Engine::FontStyle::Highlight));
    // The highlight is more than a style flag: it also sets the face colour to yellow with alpha
    // 170 / 255, about 0.67.
    EXPECT_EQ(Material(*text).GetColor(P::FaceColor), (Color{1, 1, 0, 0xAA / 255.0f}));
    // Bold is added while the highlight is on, to show that removing the highlight clears its own
    // flag and leaves the others.
    text->bold(true);
    text->highlight(false);
    EXPECT_EQ(Material(*text).GetColor(P::FaceColor), Color::white());
    EXPECT_TRUE(text->bold());
    EXPECT_FALSE(text->highlight());
}

TEST_F(Texts, AFontChangeCarriesGlowAndUnderlayOnly) {
    text->InitTextMaterial();
    text->glowColor({0, 1, 0, 1});
    text->glowPower(0.25f);
    text->underaLayColor({1, 0, 1, 1});
    text->underaLayOffset({0.75f, 0.25f});
    // Set so that the check after the font change can show that the outline is not carried over.
    text->outlineWidth(0.8f);
    // The new font brings its own material, so glow and underlay values have to be copied across
    // to it.
    text->ChangeFont("IPAexGothic-Regular");
    EXPECT_EQ(text->font(), "IPAexGothic-Regular");
    EXPECT_EQ(text->glowColor(), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(text->glowPower(), 0.25f);
    EXPECT_EQ(text->underaLayColor(), (Color{1, 0, 1, 1}));
    ExpectNear(text->underaLayOffset(), {0.75f, 0.25f});
    EXPECT_NE(text->outlineWidth(), 0.8f);
    // An unknown font is the system font; whichever material comes, the effects stay switched on.
    text->ChangeFont("NoSuchFont");
    EXPECT_EQ(text->font(), Quor::QuorFont::instance().GetSystemFont().asset->name);
    EXPECT_FLOAT_EQ(text->textMesh()->lineSpacing(), 0);
    for (const char* feature : {Engine::TextMaterialFeature::Glow, Engine::TextMaterialFeature::Underlay})
        EXPECT_TRUE(Material(*text).IsKeywordEnabled(feature)) << feature;
    // The glow survives a second change as well, since it is carried from the material in use at
    // that moment.
    EXPECT_EQ(text->glowColor(), (Color{0, 1, 0, 1}));
}

} // namespace
