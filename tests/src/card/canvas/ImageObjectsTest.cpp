/*
 * Checks how a photo object writes its state into a record, reads it back and handles its picture.
 * Most cases take a record from Written, change a few of its text entries, feed it to Generate and
 * look at the object or at a second record. A record carries the picture's key and size but not
 * its pixels, so an object built from a record has the key and still no picture. The remaining
 * cases cover how keys are given out, how textures and the pixel-exact view are derived from the
 * shown picture, and the collider.
 */
#include "card/canvas/ImageBaseObject.h"
#include "card/canvas/RawImageObject.h"

#include "CanvasTestSupport.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "engine/scene/UiBuilder.h"

#include <memory>
#include <string>
#include <vector>

using Engine::Color;
using Quor::ImageBaseObject;
using Quor::RawImageObject;
using Record = Quor::Model::Data::NameCardObjectSerializeData;

namespace {

// Columns alternate: even x is blue (0, 0, 1), odd x is magenta (1, 0, 1). A copy that shifts or
// blends columns therefore shows up in a single pixel.
std::shared_ptr<Engine::Texture2D> Picture(int w, int h) {
    auto texture = std::make_shared<Engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, Color{x % 2 ? 1.0f : 0.0f, 0, 1, 1});
    texture->Apply();
    return texture;
}

class Photos : public CanvasTest::CanvasFixture {
protected:
    // The side has to exist before Make is called, since Make hangs each new object under it.
    Photos() {
        side = &Engine::UiBuilder(canvas).Child("Side").Size(1000, 600).node();
        photo = &Make("Photo");
    }
    RawImageObject& Make(const std::string& name) {
        return RawImageObject::BuildTemplate(Engine::UiBuilder(*side).Child(name).node());
    }
    // The list only serves as the argument the call needs; the cases work with the returned
    // record.
    std::shared_ptr<Record> Written(ImageBaseObject& object) {
        std::vector<Record::Data> list;
        return object.GenerateSerializeData(list);
    }
    // Keeps the order of the entries, as the order is part of what is checked.
    static std::vector<std::string> Keys(const Record& r) {
        std::vector<std::string> keys;
        for (const auto& d : r.dataArray) keys.push_back(d.key);
        return keys;
    }
    Engine::Node* side = nullptr;
    RawImageObject* photo = nullptr;
};

TEST_F(Photos, ThePhotoRecordIsTypeThenTheImageEntriesInTableOrder) {
    auto record = Written(*photo);
    const auto keys = Keys(*record);
    // One type entry, 26 image entries at 1 to 26, and 22 more that start with the corner radius
    // at 27.
    ASSERT_EQ(keys.size(), 49u);
    EXPECT_EQ(keys[0], "type");
    EXPECT_EQ(record->GetStringValue("type", ""), "RawImageObject");
    const std::vector<std::string> image{
        "icon_eff_color",         "icon_eff_color_mode",    "icon_color",       "icon_gradient_c1",
        "icon_gradient_c2",       "icon_gradient_c3",       "icon_gradient_c4", "icon_gradient_offset_x",
        "icon_gradient_offset_y", "icon_gradient_rotation", "icon_scale",       "icon_gray_eff",
        "icon_sepia_eff",         "icon_negative_eff",      "icon_pixel_eff",   "icon_blur_eff",
        "icon_disslove_eff",      "icon_shadow_color",      "icon_shadow_x",    "icon_shadow_y",
        "icon_outline",           "icon_outline_color",     "raw_texture",      "preserve_aspect",
        "texture_width",          "texture_height"};
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 1, keys.begin() + 27), image);
    EXPECT_EQ(keys[27], "bg_corner_radius");
    // Without a texture the size entries are 0.
    EXPECT_EQ(record->GetStringValue("texture_width", ""), "0");
    EXPECT_EQ(record->GetStringValue("texture_height", ""), "0");
}

TEST_F(Photos, ARecordWithoutImageEntriesGivesTheDefaults) {
    // Moves the properties away from their defaults first, so that finding a default afterwards
    // proves Generate wrote it and did not just leave the old value alone.
    photo->imageScale(1);
    photo->sepia(1);
    photo->imageColor({1, 0, 0, 1});
    photo->iconShadowPosition({1, 1});
    photo->objectOutline(1);
    photo->isPreserveAspect(false);
    photo->rawTexture("k");
    // Scale and size are fields of the record, not entries, so they are set although the entry
    // list stays empty.
    auto bare = std::make_shared<Record>();
    bare->localScale = {1, 1, 1};
    bare->sizeDelta = {200, 100};
    photo->Generate(bare, side);
    // A missing scale entry means the middle of the range, a real scale of 1, where the setter
    // above had made it 1.5.
    EXPECT_FLOAT_EQ(photo->image()->node().rectTransform().localScale().x, 1);
    EXPECT_EQ(photo->imageColor(), Color::white());
    EXPECT_EQ(photo->sepia(), 0);
    EXPECT_EQ(photo->effectColor(), Color::white());
    EXPECT_EQ(photo->effectColorMode(), 0);
    // The neutral shadow position is the middle, 0.5 on both axes, not 0.
    CanvasTest::ExpectNear(photo->iconShadowPosition(), {0.5f, 0.5f});
    EXPECT_EQ(photo->objectOutline(), 0);
    EXPECT_FALSE(photo->image()->node().GetComponent<Engine::GraphicGradient>()->enabled());
    EXPECT_TRUE(photo->isPreserveAspect());
    EXPECT_EQ(photo->rawTexture(), "");
}

TEST_F(Photos, TheImageScaleRunsFromHalfToOneAndAHalf) {
    struct Case {
        float normalised, scale;
    };
    // The real scale is 0.5 plus the normalised value, which is held at 1 from above: 0.5 gives 1,
    // and 2 gives 1.5 just as 1 does.
    for (Case c : {Case{1, 1.5f}, Case{0, 0.5f}, Case{0.5f, 1}, Case{2, 1.5f}}) {
        photo->imageScale(c.normalised);
        EXPECT_FLOAT_EQ(photo->image()->node().rectTransform().localScale().x, c.scale) << c.normalised;
    }
    auto record = Written(*photo);
    record->SetStringValue("icon_scale", "0.750");
    photo->Generate(record, side);
    // The entry holds the normalised value: 0.750 becomes 0.5 + 0.75 = 1.25 on the node, and the
    // getter gives 0.75 back.
    EXPECT_FLOAT_EQ(photo->image()->node().rectTransform().localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(photo->imageScale(), 0.75f);
}

TEST_F(Photos, TheRecordsOneEffectIsWhatShows) {
    // The object starts out grey and is then given a record that asks for sepia, so Generate has
    // to switch the old effect off as well as the new one on.
    photo->grayScale(1);
    auto record = Written(*photo);
    record->SetStringValue("icon_gray_eff", "0.000");
    record->SetStringValue("icon_sepia_eff", "1.000");
    photo->Generate(record, side);
    EXPECT_EQ(photo->sepia(), 1);
    EXPECT_EQ(photo->grayScale(), 0);
    auto* effect = photo->effectHelper()->presentEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->effectMode(), Engine::EffectMode::Sepia);
    EXPECT_EQ(effect->effectFactor(), 1);
    // Writing once more shows that no trace of the grey effect is left: the sepia entry alone is
    // not zero.
    auto again = Written(*photo);
    EXPECT_EQ(again->GetStringValue("icon_sepia_eff", ""), "1.000");
    for (const char* other :
         {"icon_gray_eff", "icon_negative_eff", "icon_pixel_eff", "icon_blur_eff", "icon_disslove_eff"})
        EXPECT_EQ(again->GetStringValue(other, ""), "0.000") << other;
}

TEST_F(Photos, AnOutlineOfHalfIsOneAndAHalfWide) {
    auto record = Written(*photo);
    record->SetStringValue("icon_outline", "0.500");
    photo->Generate(record, side);
    auto* outline = photo->image()->node().GetComponent<Engine::GraphicOutline>();
    EXPECT_EQ(outline->style(), Engine::OutlineStyle::Outline8);
    // The component gets the width, 1.5, while the getter below still gives the normalised 0.5.
    EXPECT_FLOAT_EQ(outline->effectDistance().x, 1.5f);
    EXPECT_FLOAT_EQ(photo->objectOutline(), 0.5f);
}

TEST_F(Photos, SetTextureKeysThePictureAndNoneClearsTheKey) {
    // 8-4-4-4-12 lower-case hexadecimal digits.
    auto isGuid = [](const std::string& s) {
        if (s.size() != 36) return false;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // A dash is required at the four places and fails anywhere else, as the digit test
            // does not let it through; upper-case letters fail too.
            if (dash ? s[i] != '-' : !((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'a' && s[i] <= 'f'))) return false;
        }
        return true;
    };
    // An empty key asks for a fresh one, so the second call must give a different key even though
    // the picture looks the same.
    photo->SetTexture(Picture(4, 2), "");
    const std::string first = photo->rawTexture();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_TRUE(isGuid(first)) << first;
    photo->SetTexture(Picture(4, 2), "");
    EXPECT_NE(photo->rawTexture(), first);
    photo->SetTexture(Picture(4, 2), "mine");
    EXPECT_EQ(photo->rawTexture(), "mine");
    ASSERT_NE(photo->image()->sprite(), nullptr);
    auto record = Written(*photo);
    EXPECT_EQ(record->GetStringValue("texture_width", ""), "4");
    EXPECT_EQ(record->GetStringValue("texture_height", ""), "2");
    // Without a picture the given key is dropped too, so a record can't name a picture the object
    // doesn't have.
    photo->SetTexture(nullptr, "mine");
    EXPECT_EQ(photo->rawTexture(), "");
    EXPECT_EQ(photo->image()->sprite(), nullptr);
    EXPECT_EQ(photo->texture2D(), nullptr);
}

TEST_F(Photos, TheTemplatesPlaceholderIsClearedAndAShownSpriteGivesATextureOnce) {
    Engine::Node& node = Engine::UiBuilder(*side).Child("Placeholder").node();
    RawImageObject* made = nullptr;
    {
        // The placeholder is set while the batch is open, and the check has to wait until the
        // block has closed it: by then the sprite is gone.
        Engine::Scene::CreationBatch batch(node.scene());
        made = &RawImageObject::BuildTemplate(node);
        made->image()->sprite(Quor::SpriteTextureExtensions::GetSprite(Picture(3, 3)));
    }
    EXPECT_EQ(made->image()->sprite(), nullptr);

    // Sets the sprite directly, past SetTexture. The texture is then derived from the sprite on
    // the first request, and the second request must return that same object, not another copy.
    photo->image()->sprite(Quor::SpriteTextureExtensions::GetSprite(Picture(6, 4)));
    auto texture = photo->texture2D();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 6);
    EXPECT_EQ(photo->texture2D(), texture);
}

TEST_F(Photos, ThePixelExactViewIsMadeOnceAtThePicturesSize) {
    EXPECT_EQ(photo->rawTexture2D(), nullptr);
    photo->rectTransform().sizeDelta({320, 240});
    photo->SetTexture(Picture(640, 480), "photo");
    // The first call makes the view and the second returns the same one, so switching twice does
    // not stack views.
    Engine::RawImage& view = photo->SwitchToRawImage();
    EXPECT_EQ(&photo->SwitchToRawImage(), &view);
    auto pixels = photo->rawTexture2D();
    ASSERT_NE(pixels, nullptr);
    // The view has a texture of its own, set to point filtering, apart from the one the image
    // shows.
    EXPECT_NE(pixels, photo->texture2D());
    EXPECT_EQ(pixels->filterMode(), Engine::FilterMode::Point);
    // The view takes the picture's 640 x 480, not the 320 x 240 of the object's rectangle. It sits
    // beside the image under the same parent, and the image is hidden.
    CanvasTest::ExpectNear(view.node().rectTransform().sizeDelta(), {640, 480});
    EXPECT_EQ(view.node().parent(), photo->image()->node().parent());
    EXPECT_FALSE(photo->image()->node().activeSelf());
    // Column 1 is odd, so it must still be pure magenta.
    EXPECT_EQ(pixels->GetPixel(1, 0), (Color{1, 0, 1, 1}));
}

TEST_F(Photos, APhotoRecordRoundTripsItsKey) {
    photo->SetTexture(Picture(8, 8), "photo-1");
    photo->iconGradient({Color{1, 0, 0, 1}, Color{0, 0, 0, 0}, Color{0, 0, 0, 0}, Color{0, 0, 1, 1}});
    auto record = Written(*photo);
    RawImageObject& copy = Make("Copy");
    copy.Generate(record, side);
    EXPECT_EQ(copy.rawTexture(), "photo-1");
    // Every entry but the picture's own size (the caller restores the picture).
    auto back = Written(copy);
    back->SetStringValue("texture_width", "8");
    back->SetStringValue("texture_height", "8");
    // The copy is a later child of the same side, so its sibling index differs for a reason that
    // has nothing to do with the round trip.
    back->SetStringValue("object_sibling_index_key", record->GetStringValue("object_sibling_index_key", ""));
    // Compares keys, values and order at once, so an entry that Generate fails to restore makes
    // this fail.
    EXPECT_EQ(back->dataArray, record->dataArray);
}

TEST_F(Photos, TheColliderFollowsTheRectangle) {
    photo->rectTransform().sizeDelta({320, 240});
    // The collider is brought up to date by this call, made after the size is set.
    photo->ColliderUpdate();
    CanvasTest::ExpectNear(photo->_resizeRangeCollider->size(), {320, 240});
}

} // namespace
