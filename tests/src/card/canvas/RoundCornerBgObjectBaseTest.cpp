/*
 * Builds plates with a rounded background and checks their look through the properties, the
 * components on the background node and the serialized record. Values set on a plate go out
 * through Written and come back through Generate, on the same plate or on a copy under the same
 * side. Several properties are views of other state: the corner slider depends on the current
 * size, and the shadow and the outline share one component.
 */
#include "card/canvas/RoundCornerBgObjectBase.h"

#include "CanvasTestSupport.h"
#include "card/canvas/CanvasObjectTemplate.h"
#include "engine/scene/UiBuilder.h"

#include <memory>
#include <string>
#include <vector>

using CanvasTest::ExpectNear;
using Engine::Color;
using Quor::ImageWithRoundedCorners;
using Quor::RoundCornerBgObjectBase;
using Record = Quor::Model::Data::NameCardObjectSerializeData;

namespace {

class Plates : public CanvasTest::CanvasFixture {
protected:
    Plates() {
        side = &Engine::UiBuilder(canvas).Child("Side").Size(1000, 600).node();
        plate = &Make("P", {200, 80});
    }
    RoundCornerBgObjectBase& Make(const std::string& name, Engine::Vector2 size) {
        Engine::Node& node = Engine::UiBuilder(*side).Child(name).node();
        return Quor::CanvasObjectTemplate::Build<RoundCornerBgObjectBase>(node, {size});
    }
    // Starts from an empty list each time, so a record holds just this call's entries.
    std::shared_ptr<Record> Written() {
        std::vector<Record::Data> list;
        return plate->GenerateSerializeData(list);
    }
    Engine::Node* side = nullptr;
    RoundCornerBgObjectBase* plate = nullptr;
};

TEST_F(Plates, EveryPlateHasItsOwnMaterial) {
    RoundCornerBgObjectBase& other = Make("Q", {100, 100});
    ASSERT_NE(plate->bg()->material(), nullptr);
    EXPECT_NE(plate->bg()->material(), other.bg()->material());
    // A shared material would pass the new radius on to the other plate too.
    plate->cornerSize(1);
    EXPECT_NE(other.bg()->GetRadius(), plate->bg()->GetRadius());
}

TEST_F(Plates, ARecordWithoutPlateEntriesGivesTheDefaults) {
    // Has a scale and a size but no plate entries, so all the plate's values must come from
    // defaults.
    auto bare = std::make_shared<Record>();
    bare->localScale = {1, 1, 1};
    bare->sizeDelta = {200, 80};
    plate->Generate(bare, side);
    EXPECT_FLOAT_EQ(plate->bg()->GetRadius(), 0.1f);
    EXPECT_EQ(plate->bgColor(), (Color{1, 1, 1, 0}));
    EXPECT_EQ(plate->tileSpriteKey(), "");
    // The middle of the range, (0.5, 0.5), stands for no shadow, which matches the style None
    // checked below.
    ExpectNear(plate->shadowPosition(), {0.5f, 0.5f});
    EXPECT_EQ(plate->outline(), 0);
    EXPECT_FALSE(plate->bg()->node().GetComponent<Engine::GraphicGradient>()->enabled());
    EXPECT_EQ(plate->bg()->node().GetComponent<Engine::GraphicShadow>()->style(), Engine::ShadowStyle::None);
}

TEST_F(Plates, TheCornerRadiusIsAbsoluteAndItsSliderFollowsTheSize) {
    plate->cornerSize(1);
    // The slider runs from a radius of 0.1 to the shorter side, so 1 gives 80 on a plate of 200 x
    // 80.
    EXPECT_FLOAT_EQ(plate->bg()->GetRadius(), 80);
    EXPECT_FLOAT_EQ(plate->cornerSize(), 1);
    plate->rectTransform().sizeDelta({400, 160});
    EXPECT_FLOAT_EQ(plate->bg()->GetRadius(), 80);
    // The radius stays at 80 while the shorter side grows to 160, so the slider falls to 79.9 /
    // 159.9, about 0.5.
    EXPECT_NEAR(plate->cornerSize(), (80 - 0.1f) / (160 - 0.1f), 1e-5f);
    auto record = Written();
    EXPECT_EQ(record->GetStringValue("bg_corner_radius", ""), "80.000");
}

TEST_F(Plates, EntriesComeFirstInTheirOrderAndRoundTrip) {
    plate->bgColor({0, 0, 1, 1});
    plate->shadowPosition({1, 0.5f});
    plate->bgGradient({Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 1, 1}});
    plate->bgGradientRotation(0.75f);
    auto record = Written();
    std::vector<std::string> keys;
    for (const auto& d : record->dataArray) keys.push_back(d.key);
    // The plate's 14 entries, then the 8 from the base, which start with "object_ref_key". Added
    // entries change the first number and the slice below.
    ASSERT_EQ(keys.size(), 14u + 8u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 14),
              (std::vector<std::string>{"bg_corner_radius", "bg_color", "bg_tile_key", "bg_shadow_color", "bg_shadow_x",
                                        "bg_shadow_y", "bg_outline", "bg_gradient_c1", "bg_gradient_c2",
                                        "bg_gradient_c3", "bg_gradient_c4", "bg_gradient_offset_x",
                                        "bg_gradient_offset_y", "bg_gradient_rotation"}));
    EXPECT_EQ(keys[14], "object_ref_key");

    RoundCornerBgObjectBase& copy = Make("Copy", {200, 80});
    copy.Generate(record, side);
    EXPECT_EQ(copy.bgColor(), (Color{0, 0, 1, 1}));
    ExpectNear(copy.shadowPosition(), {1, 0.5f});
    EXPECT_FLOAT_EQ(copy.bgGradientRotation(), 0.75f);
    EXPECT_EQ(copy.bgGradient()[2], (Color{0, 0, 1, 1}));
}

TEST_F(Plates, AStoredOutlineWinsOverTheShadow) {
    auto record = Written();
    // Both effects are stored, but the one component shows a single style. The outline is taken,
    // the shadow position reads as neutral, and the outline survives being written again.
    record->SetStringValue("bg_shadow_x", "1.000");
    record->SetStringValue("bg_outline", "0.500");
    plate->Generate(record, side);
    EXPECT_EQ(plate->bg()->node().GetComponent<Engine::GraphicShadow>()->style(), Engine::ShadowStyle::Outline8);
    EXPECT_FLOAT_EQ(plate->outline(), 0.5f);
    ExpectNear(plate->shadowPosition(), {0.5f, 0.5f});
    auto again = Written();
    EXPECT_EQ(again->GetStringValue("bg_outline", ""), "0.500");
}

TEST_F(Plates, AnUnknownTileKeyClearsTheFace) {
    auto face = std::make_shared<Engine::Sprite>();
    // The face is set directly under a name that is no known tile, so no key is reported for it.
    // Setting that name as the key then removes the face.
    face->name = "not_a_tile";
    plate->bg()->facesprite(face);
    EXPECT_EQ(plate->tileSpriteKey(), "");
    plate->tileSpriteKey("not_a_tile");
    EXPECT_EQ(plate->bg()->facesprite(), nullptr);
    EXPECT_EQ(plate->tileSpriteKey(), "");
}

TEST_F(Plates, TheFaceRepeatsOncePerSpriteSize) {
    auto texture = std::make_shared<Engine::Texture2D>(64, 64);
    auto face = std::make_shared<Engine::Sprite>(texture, Engine::Rect{0, 0, 64, 64});
    plate->rectTransform().sizeDelta({320, 128});
    plate->bg()->facesprite(face);
    // 320 / 64 = 5 across and 128 / 64 = 2 down; the same numbers must reach the material.
    ExpectNear(plate->bg()->tile(), {5, 2});
    EXPECT_FLOAT_EQ(plate->bg()->material()->GetFloat(ImageWithRoundedCorners::ScaleX), 5);
    EXPECT_EQ(plate->bg()->material()->GetTexture(ImageWithRoundedCorners::MainTex), texture);
    EXPECT_FLOAT_EQ(plate->bg()->material()->GetFloat(ImageWithRoundedCorners::Width), 320);
}

} // namespace
