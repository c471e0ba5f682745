/*
 * Drives a material picture object through its two ways of getting a picture, Generate from a
 * record and SetMaterialKeyWithFullSizeImage from a key, and checks what it shows and what it
 * writes back. The fixture builds a canvas with one parent node, a two-row material table and a
 * stored 300 x 200 picture for the first row. Pictures and tweens finish over later frames, so a
 * test starts the work, runs frames until a condition holds and then reads the object. The tween
 * manager is shared between tests, so the fixture resets it before and after.
 */
#include "card/canvas/MaterialObjectBase.h"

#include "src/card/records/CardSetUpFixture.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/TweenManager.h"

#include <memory>
#include <string>
#include <vector>

using Engine::Color;
using Quor::CommonMaterialObject;
using Quor::IdolMaterialObject;
using Quor::MaterialObjectBase;
using Data = Quor::Model::Data::NameCardObjectSerializeData::Data;

namespace {

class MaterialObjects : public QuorTest::CardSetUpFixture {
protected:
    MaterialObjects() {
        // The manager is one instance that outlives a test: a tween left by an earlier test would
        // otherwise run on into this one.
        Engine::TweenManager::Instance().Reset();
        {
            Engine::Scene::CreationBatch batch(scene);
            Engine::Node& canvas = Engine::Node::Create("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            side = &Engine::UiBuilder(canvas).Child("Side").Size(1000, 600).node();
        }
        LoadMaterials({{"sozai_idol_bg_on",
                        R"([{"id":1,"idol_id":1,"scale":50,"file_name":"a.png"},
                            {"id":2,"idol_id":1,"scale":50,"file_name":"late.png"}])"},
                       {"idols", R"([{"id":1,"idol_name_full":"天海 春","order":1}])"}});
        // Row 1 has its picture at hand and row 2 has none, so key_IdolBgOn_2 shows nothing until
        // a test serves late.png.
        StoreFullImage("key_IdolBgOn_1", 300, 200);
    }
    ~MaterialObjects() override { Engine::TweenManager::Instance().Reset(); }

    IdolMaterialObject& Make(const std::string& name) {
        return IdolMaterialObject::BuildTemplate(Engine::UiBuilder(*side).Child(name).Size(100, 100).node());
    }
    static std::shared_ptr<Record> Written(MaterialObjectBase& object) {
        std::vector<Data> list;
        return object.GenerateSerializeData(list);
    }
    std::shared_ptr<Record> WithKey(const std::string& key, Color color) {
        auto record = std::make_shared<Record>();
        record->localScale = {1, 1, 1};
        record->sizeDelta = {150, 100};
        record->dataArray = {Data::Create("type", "IdolMaterialObject"), Data::Create("idol_material_key", key),
                             Data::Create("icon_color", color)};
        return record;
    }

    Engine::Node* side = nullptr;
};

TEST_F(MaterialObjects, AKnownKeyShowsItsPictureAndIsWrittenRightAfterType) {
    IdolMaterialObject& object = Make("Illust");
    object.Generate(WithKey("key_IdolBgOn_1", Color{1, 0, 0, 1}), side);
    ASSERT_TRUE(RunUntil([&] { return object.texture2D() != nullptr; }));
    EXPECT_EQ(object.texture2D()->width(), 300);
    EXPECT_EQ(object.imageColor(), (Color{1, 0, 0, 1}));
    auto record = Written(object);
    ASSERT_EQ(record->dataArray.size(), 51u);
    // Order counts here: the type is entry 0, the kind's own key is entry 1 and the other fields
    // follow. The common kind below keeps the same place under another key name.
    EXPECT_EQ(record->dataArray[0], Data::Create("type", "IdolMaterialObject"));
    EXPECT_EQ(record->dataArray[1], Data::Create("idol_material_key", "key_IdolBgOn_1"));
    EXPECT_EQ(record->dataArray[2], Data::Create("is_op_profile_relative", false));
    EXPECT_EQ(record->GetStringValue("texture_width", ""), "300");

    CommonMaterialObject& common = CommonMaterialObject::BuildTemplate(Engine::UiBuilder(*side).Child("C").node());
    auto commonRecord = Written(common);
    EXPECT_EQ(commonRecord->dataArray[0], Data::Create("type", "CommonMaterialObject"));
    EXPECT_EQ(commonRecord->dataArray[1].key, "common_material_key");
}

TEST_F(MaterialObjects, AnUnknownKeyIsKeptAndWrittenBackWithoutAPicture) {
    IdolMaterialObject& object = Make("Unknown");
    bool completed = false;
    object.SetMaterialKeyWithFullSizeImage("key_IdolBgOn_99", Color::white(), 1, false, [&] { completed = true; });
    object.Generate(WithKey("key_IdolBgOn_99", Color::white()), side);
    Frames(5);
    // The table has no row 99, so the completion callback stays silent. The key must survive all
    // the same, or loading and saving a design would lose its material.
    EXPECT_FALSE(completed);
    EXPECT_EQ(object.texture2D(), nullptr);
    EXPECT_EQ(Written(object)->GetStringValue("idol_material_key", ""), "key_IdolBgOn_99");
}

TEST_F(MaterialObjects, ANegativeRatioWithAnimationSizesToNothing) {
    IdolMaterialObject& object = Make("Shrunk");
    bool completed = false;
    // At ratio -1 the 300 x 200 picture would come to -300 x -200. The size has to end at 0 x 0
    // instead, and the callback still runs.
    object.SetMaterialKeyWithFullSizeImage("key_IdolBgOn_1", Color::white(), -1, true, [&] { completed = true; });
    ASSERT_TRUE(RunUntil([&] { return completed; }));
    const Engine::Vector2 size = object.rectTransform().sizeDelta();
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 0);
}

TEST_F(MaterialObjects, AnInactiveObjectsTweenNeverCompletes) {
    IdolMaterialObject& object = Make("Hidden");
    object.node().SetActive(false);
    bool completed = false;
    object.SetMaterialKeyWithFullSizeImage("key_IdolBgOn_1", Color::white(), 1, true, [&] { completed = true; });
    // The picture is set without the tween's help, so it is there after these frames although
    // completion is never reported.
    Frames(30);
    EXPECT_FALSE(completed);
    EXPECT_NE(object.texture2D(), nullptr);
}

TEST_F(MaterialObjects, TheFirstPictureIsNoEdit) {
    IdolMaterialObject& object = Make("First");
    bool completed = false;
    object.SetMaterialKeyWithFullSizeImage("key_IdolBgOn_1", Color::white(), 1, true, [&] { completed = true; });
    ASSERT_TRUE(RunUntil([&] { return completed; }));
    std::shared_ptr<Record> now;
    // The first picture must not be reported as a change, even though it took the object from 100
    // x 100 to 300 x 200.
    EXPECT_FALSE(object.IsChangedFromLastCheck(now));
    object.ColliderUpdate();
    EXPECT_EQ(object._resizeRangeCollider->size().x, 300);
    EXPECT_EQ(object._resizeRangeCollider->size().y, 200);
}

TEST_F(MaterialObjects, ALatePictureKeepsTheRecordsColour) {
    ServeFromServer("sozai_idol_bg_on", "late.png", 80, 40);
    IdolMaterialObject& object = Make("Late");
    // Green is a decoy: the record's blue has to replace it and still hold once the picture
    // arrives.
    object.imageColor(Color{0, 1, 0, 1});
    object.Generate(WithKey("key_IdolBgOn_2", Color{0, 0, 1, 1}), side);
    EXPECT_EQ(object.texture2D(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return object.texture2D() != nullptr; }));
    EXPECT_EQ(object.texture2D()->width(), 80);
    EXPECT_EQ(object.imageColor(), (Color{0, 0, 1, 1}));
    std::shared_ptr<Record> now;
    EXPECT_FALSE(object.IsChangedFromLastCheck(now));
}

} // namespace
