/*
 * Checks the helper that turns a stored record into a live object under a parent node, and the
 * preview that shows both sides of a design. Build passes a record, with optional embedded
 * pictures and icon templates, to GenerateObject. Objects then reads back what stands under the
 * parent, so extra objects made beside the requested one show up too. Icon templates are first
 * picked out of the record list by GetOptionProfileRelative and then handed to the build of the
 * records. The preview tests reuse the fixture's canvas and count the objects under a thumbnail's
 * base node.
 */
#include "card/canvas/NameCardObjectHelper.h"

#include "CanvasTestSupport.h"
#include "card/canvas/EditableCanvasTwoSidesView.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/MaterialObjectBase.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/RichTextExtensions.h"
#include "card/canvas/TextObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/UiBuilder.h"

#include <memory>
#include <string>
#include <vector>

using Engine::Color;
using Quor::NameCardObjectHelper;
using Quor::ObjectBase;
using Record = Quor::Model::Data::NameCardObjectSerializeData;
using Data = Record::Data;
using UniqueData = Quor::Model::Data::NameCard::NameCardSaveData::UniqueData;

namespace {

// Fills the whole texture with one colour, so a test can tell by size and a single pixel which
// picture an object received.
std::vector<std::uint8_t> Png(int w, int h, Color c) {
    Engine::Texture2D texture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture.SetPixel(x, y, c);
    return Engine::Render::EncodePng(texture);
}

// The scale is set to 1 on purpose, so that sizes and positions in the tests can be read as plain
// canvas units.
std::shared_ptr<Record> Of(std::vector<Data> entries, Engine::Vector3 at = {}, Engine::Vector2 size = {100, 100}) {
    auto record = std::make_shared<Record>();
    record->localScale = {1, 1, 1};
    record->localPosition = at;
    record->sizeDelta = size;
    record->dataArray = std::move(entries);
    return record;
}

// Gives the tests one empty parent node to build under. Scene rendering is installed first because
// some objects need pictures decoded or text measured.
class Factory : public CanvasTest::CanvasFixture {
protected:
    Factory() {
        Engine::Render::InstallSceneRendering();
        side = &Engine::UiBuilder(canvas).Child("Side").Size(1800, 1000).node();
    }
    // Null for pictures or icons means that the record is built without them. The return value is
    // the requested object alone; an icon made along with a text has to be looked up through
    // Objects.
    ObjectBase* Build(const std::shared_ptr<Record>& record, const NameCardObjectHelper::UniqueData* pictures = nullptr,
                      const NameCardObjectHelper::Records* icons = nullptr) {
        return NameCardObjectHelper::GenerateObject(record, *side, NameCardObjectHelper::DefaultPrototypes(), pictures,
                                                    std::nullopt, icons);
    }
    // Lists the objects in sibling order, which the icon tests rely on to match icons to texts.
    // Destroyed children are skipped, as a node can still be in the list after its destruction.
    std::vector<ObjectBase*> Objects() const {
        std::vector<ObjectBase*> out;
        for (const auto& child : side->children())
            if (!child->destroyed())
                if (auto* o = child->GetComponent<ObjectBase>()) out.push_back(o);
        return out;
    }
    Engine::Node* side = nullptr;
};

TEST_F(Factory, OnlyTheFiveKindsBuild) {
    // Names of base kinds count as unknown, just like an empty or made-up type. The record without
    // entries below covers a missing type, and nothing may be left under the parent after these
    // attempts.
    for (const char* type :
         {"", "ObjectBase", "ImageBaseObject", "MaterialObjectBase", "RoundCornerBgObjectBase", "SomethingElse"})
        EXPECT_EQ(Build(Of({Data::Create("type", type)})), nullptr) << type;
    EXPECT_EQ(Build(Of({})), nullptr);
    EXPECT_TRUE(Objects().empty());
    for (const char* type :
         {"TextObject", "VerticalTextObject", "CommonMaterialObject", "IdolMaterialObject", "RawImageObject"}) {
        ObjectBase* object = Build(Of({Data::Create("type", type)}));
        ASSERT_NE(object, nullptr) << type;
        EXPECT_EQ(object->node().parent(), side);
        std::vector<Data> list;
        // Writing the object back must give the same type name, or a saved design would load as
        // something else the next time.
        EXPECT_EQ(object->GenerateSerializeData(list)->GetStringValue("type", ""), type);
        // Knobs hidden.
        for (const auto& knob : object->freeTransform()->knobButtons()) EXPECT_FALSE(knob->node().activeSelf());
    }
    // Five builds gave five objects, so none of them brought along a second one.
    EXPECT_EQ(Objects().size(), 5u);
}

TEST_F(Factory, ImageObjectsGetTheFirstMatchingPicture) {
    // Two entries share the key "p" and the first must win: 4 x 3 and red, not 8 x 8 and blue. The
    // entry "other" stands in front to show that the match goes by key and not by position.
    NameCardObjectHelper::UniqueData pictures{
        std::make_shared<UniqueData>(UniqueData{"other", Png(2, 2, {0, 1, 0, 1})}),
        std::make_shared<UniqueData>(UniqueData{"p", Png(4, 3, {1, 0, 0, 1})}),
        std::make_shared<UniqueData>(UniqueData{"p", Png(8, 8, {0, 0, 1, 1})})};
    // The second round shows that a build does not use up the pictures and that several objects
    // can take the same entry.
    for (int i = 0; i < 2; ++i) {
        auto* photo = dynamic_cast<Quor::RawImageObject*>(
            Build(Of({Data::Create("type", "RawImageObject"), Data::Create("raw_texture", "p")}), &pictures));
        ASSERT_NE(photo, nullptr);
        auto texture = photo->texture2D();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 4);
        EXPECT_EQ(texture->GetPixel(0, 0), (Color{1, 0, 0, 1}));
        EXPECT_EQ(texture->wrapMode(), Engine::TextureWrapMode::Clamp);
        EXPECT_EQ(photo->rawTexture(), "p");
    }
    // An entry without bytes leaves the object as its record made it.
    NameCardObjectHelper::UniqueData empty{std::make_shared<UniqueData>(UniqueData{"e", {}})};
    auto* bare = dynamic_cast<Quor::RawImageObject*>(
        Build(Of({Data::Create("type", "RawImageObject"), Data::Create("raw_texture", "e")}), &empty));
    ASSERT_NE(bare, nullptr);
    // No texture is made from zero bytes, but the key stays, so the object still says which
    // picture it belongs to.
    EXPECT_EQ(bare->texture2D(), nullptr);
    EXPECT_EQ(bare->rawTexture(), "e");
}

// A text record that can ask for an icon through the material key in icon; an empty string asks
// for none. Among the alignment values used below, 4097 is left, 514 centred and 4100 right. The
// width goes into both the text rect and the object's size, so the two agree.
std::shared_ptr<Record> AccountText(const std::string& icon, int alignment, Engine::Vector3 at, float width,
                                    const std::string& text = "@quor") {
    return Of({Data::Create("type", "TextObject"), Data::Create("text_string", text),
               Data::Create("text_alignment", static_cast<std::int32_t>(alignment)),
               Data::Create("text_profile_tag", static_cast<std::int32_t>(5)),
               Data::Create("text_op_profile_relative_icon", icon), Data::Create("text_rect_width", width),
               Data::Create("text_rect_height", 100.0f)},
              at, {width, 100});
}

// The flag is_op_profile_relative is what makes this record a template. Its size of 50 x 50 passes
// to the icons made from it, while its key 7 and its material key must not.
std::shared_ptr<Record> IconTemplate() {
    return Of({Data::Create("type", "CommonMaterialObject"), Data::Create("common_material_key", "key_SozaiIcon_0"),
               Data::Create("is_op_profile_relative", true), Data::Create("object_ref_key", std::int64_t{7})},
              {}, {50, 50});
}

TEST_F(Factory, AccountTextsGetTheirOwnIconsAndTheTemplateBuildsNone) {
    NameCardObjectHelper::Records records{IconTemplate(), AccountText("key_SozaiIcon_1", 4097, {0, 100, 0}, 400),
                                          AccountText("key_SozaiIcon_2", 4097, {0, -100, 0}, 400),
                                          AccountText("", 4097, {0, -300, 0}, 400)};
    const auto icons = NameCardObjectHelper::GetOptionProfileRelative(&records);
    // One of the four records carries the flag; the three texts do not count as templates even
    // though two of them name an icon.
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(NameCardObjectHelper::GetOptionProfileRelative(nullptr).size(), 0u);
    // The template goes through the build as well, as it would when a whole design is loaded, and
    // must produce nothing itself.
    for (const auto& r : records) Build(r, nullptr, &icons);

    std::vector<Quor::CommonMaterialObject*> made;
    for (ObjectBase* o : Objects())
        if (auto* m = dynamic_cast<Quor::CommonMaterialObject*>(o)) made.push_back(m);
    // Two and not three: the text with an empty icon key gets none, and the template adds none.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->materialKey(), "key_SozaiIcon_1");
    EXPECT_EQ(made[1]->materialKey(), "key_SozaiIcon_2");
    // Icons made from one template need separate keys, otherwise a lookup by key could not tell
    // them apart.
    EXPECT_NE(made[0]->objectRefKey(), made[1]->objectRefKey());
    EXPECT_NE(made[0]->objectRefKey(), 7);
    // Left-aligned, 400 wide at x = 0, icon 50 wide: -200 - 25 - 25.
    EXPECT_NEAR(made[0]->rectTransform().localPosition().x, -250, 0.01f);
    EXPECT_FLOAT_EQ(made[0]->rectTransform().localPosition().y, 100);
    EXPECT_FLOAT_EQ(made[1]->rectTransform().localPosition().y, -100);
    // Three texts and their two icons; the template record has left no object.
    EXPECT_EQ(Objects().size(), 5u);
}

// For these alignments the text box's edge says nothing about where the letters begin, so the
// icon's place has to come from the measured width of the text.
TEST_F(Factory, ACentredOrRightAlignedTextsIconStandsBeforeItsInk) {
    NameCardObjectHelper::Records icons{IconTemplate()};
    auto* centred =
        dynamic_cast<Quor::TextObject*>(Build(AccountText("key_SozaiIcon_1", 514, {0, 0, 0}, 400), nullptr, &icons));
    ASSERT_NE(centred, nullptr);
    const float t = Quor::RichTextUiExtension::CalculateTextSize(*centred->textMesh(), true).x;
    // With a width of 0 the expected place would shrink to a fixed -50 and the test would no
    // longer show that the text was measured.
    ASSERT_GT(t, 0);
    auto* right =
        dynamic_cast<Quor::TextObject*>(Build(AccountText("key_SozaiIcon_1", 4100, {0, 0, 0}, 400), nullptr, &icons));
    ASSERT_NE(right, nullptr);
    const float tr = Quor::RichTextUiExtension::CalculateTextSize(*right->textMesh(), true).x;
    std::vector<float> xs;
    for (ObjectBase* o : Objects())
        if (dynamic_cast<Quor::CommonMaterialObject*>(o)) xs.push_back(o->rectTransform().localPosition().x);
    ASSERT_EQ(xs.size(), 2u);
    // Centred text starts at minus half its width, and half an icon and a gap of 25 are taken off:
    // a text 80 wide gives -40 - 25 - 25 = -90.
    EXPECT_NEAR(xs[0], -t / 2 - 25 - 25, 0.01f);
    // Right-aligned text ends at the box edge, 200, and so starts at 200 minus its width: 80 wide
    // gives 200 - 80 - 25 - 25 = 70.
    EXPECT_NEAR(xs[1], 200 - tr - 25 - 25, 0.01f);
}

// With the flag off, an icon is built where its record puts it. The list of templates is then
// empty, so the text makes no icon of its own and the one already saved does not appear twice.
TEST_F(Factory, ASavedDesignsIconsAreOrdinaryObjects) {
    auto saved = IconTemplate();
    saved->SetBoolValue("is_op_profile_relative", false);
    NameCardObjectHelper::Records records{saved, AccountText("key_SozaiIcon_1", 4097, {}, 400)};
    const auto icons = NameCardObjectHelper::GetOptionProfileRelative(&records);
    EXPECT_TRUE(icons.empty());
    for (const auto& r : records) Build(r, nullptr, &icons);
    // The saved icon and the text, with no third object from the text's icon key.
    EXPECT_EQ(Objects().size(), 2u);
}

// ---- the previews

class Previews : public Factory {
protected:
    Previews() {
        view = &EditableCanvasTwoSidesView::BuildTemplate(Engine::UiBuilder(canvas).Child("Views").Stretch().node());
    }
    // Builds a design with the given number of plain texts per side. Different numbers on the two
    // sides let a test tell from a count which side a thumbnail has built.
    static std::unique_ptr<Quor::Model::Data::NameCardData> Design(double w, double h, bool bothSides, int sideA,
                                                                   int sideB) {
        auto data = std::make_unique<Quor::Model::Data::NameCardData>();
        auto& layout = *data->nameCardSerializeData;
        layout.width = w;
        layout.height = h;
        layout.hasBothSides = bothSides;
        auto texts = [](int n) {
            std::vector<std::string> out;
            for (int i = 0; i < n; ++i)
                out.push_back(Of({Data::Create("type", "TextObject"), Data::Create("text_string", "t")})->ToJson());
            return out;
        };
        layout.ApplySideADataArr(texts(sideA));
        layout.ApplySideBDataArr(texts(sideB));
        return data;
    }
    // Counts the children that are still alive, so objects removed by a new setup are left out
    // even if their nodes are still listed.
    static std::size_t Built(Quor::EditableCanvasView& v) {
        std::size_t n = 0;
        for (const auto& child : v._baseRect->node().children())
            if (!child->destroyed()) ++n;
        return n;
    }
    EditableCanvasTwoSidesView* view = nullptr;
};

// A one-sided design hides its back under the grey cover instead of leaving it unbuilt, so the
// cover alone has to change when the design gains a second side.
TEST_F(Previews, AOneSidedDesignIsCoveredAndStillBuildsSideB) {
    auto design = Design(9.1, 5.5, false, 2, 1);
    view->Setup(*design);
    EXPECT_TRUE(view->landscape());
    EXPECT_TRUE(view->_landscapeRoot->activeSelf());
    EXPECT_FALSE(view->_portraitRoot->activeSelf());
    EXPECT_TRUE(view->_grayCoverLandscape->activeSelf());
    EXPECT_EQ(Built(*view->largeThumb()), 2u);
    // The large thumbnail shows side A with its two texts and the small one side B with its one.
    // The counts differ so that swapped sides would fail.
    EXPECT_EQ(Built(*view->smallThumb()), 1u);
    CanvasTest::ExpectNear(view->largeThumb()->rectTransform().sizeDelta(), design->safeAreaSizeDelta());
    // Nothing in the preview reacts to touches.
    for (ObjectBase* o : view->largeThumb()->_baseRect->node().GetComponentsInChildren<ObjectBase>(true))
        EXPECT_FALSE(o->interactable());

    auto both = Design(9.1, 5.5, true, 1, 1);
    // The same view is used again, this time for a design with one text on side A. A count of 3
    // below would mean that the two earlier texts had been kept.
    view->Setup(*both);
    EXPECT_FALSE(view->_grayCoverLandscape->activeSelf());
    // Set up again: the previous objects are gone.
    EXPECT_EQ(Built(*view->largeThumb()), 1u);
}

// The view has a frame per orientation, chosen by the design's proportions: 9.1 x 5.5 is landscape
// and 5.5 x 9.1 portrait. Going from one to the other shows that the first frame is switched off.
TEST_F(Previews, APortraitDesignUsesThePortraitFrame) {
    auto landscape = Design(9.1, 5.5, true, 3, 0);
    view->Setup(*landscape);
    auto portrait = Design(5.5, 9.1, true, 1, 0);
    view->Setup(*portrait);
    EXPECT_FALSE(view->landscape());
    EXPECT_TRUE(view->_portraitRoot->activeSelf());
    EXPECT_FALSE(view->_landscapeRoot->activeSelf());
    // largeThumb follows the orientation, so a pointer kept from before a Setup may belong to the
    // hidden frame.
    EXPECT_EQ(view->largeThumb(), view->_largeThumbPortrait.get());
    EXPECT_EQ(Built(*view->_largeThumbPortrait), 1u);
    // Setup fills the frame in use and leaves the other one as it was: the landscape frame still
    // holds its three texts while it is hidden.
    EXPECT_EQ(Built(*view->_largeThumbLandscape), 3u);
}

TEST_F(Previews, ADesignWithoutLayoutHidesTheObjects) {
    Quor::Model::Data::NameCardData design;
    // New design data comes with a layout, as the Design helper relies on, so the missing one has
    // to be made by hand.
    design.nameCardSerializeData = nullptr;
    Quor::EditableCanvasView& large = *view->_largeThumbLandscape;
    large.SetUp(&design, true);
    EXPECT_FALSE(large._baseRect->node().activeSelf());
    // No design at all is treated like a design without layout: the base node stays hidden, so no
    // stale objects are on view.
    large.SetUp(nullptr, true);
    EXPECT_FALSE(large._baseRect->node().activeSelf());
}

} // namespace
