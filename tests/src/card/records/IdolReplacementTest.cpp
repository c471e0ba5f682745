// Idol replacement, direction and sides on card layouts, with illustrations, signs and their
// master rows in the landed idol registry; images on the device or fetched from quor-server.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CardSetUpFixture.h"

namespace {

using Quor::Model::Data::QuorIdolMaterialType;
using Data = Quor::Model::Data::NameCardObjectSerializeData::Data;

// The expected sizes in these tests are products of a master row and a stored image: scale 50 on
// the 300 x 200 image of key_IdolBgOn_1 gives 150 x 100. Changing a row in Tables or an image size
// in SetUp therefore moves the expected numbers in several tests at once.
class IdolReplacementTest : public QuorTest::CardSetUpFixture {
protected:
    void SetUp() override {
        LoadMaterials(Tables());
        // Full images on the device; key_IdolBgOn_2 and key_IdolBgOn_4 only on the server.
        StoreFullImage("key_IdolBgOn_1", 300, 200);
        StoreFullImage("key_IdolBgOn_3", 600, 400);
        // The tests pass this same 400 x 800 to Illustration as the texture size, so an object of
        // 200 x 400 counts as shown at half size.
        StoreFullImage("key_IdolBgOff_1", 400, 800);
        StoreFullImage("key_IdolBgOff_2", 300, 600);
        StoreFullImage("key_IdolBgOff_3", 100, 100);
        StoreFullImage("key_IdolBgOff_4", 200, 300);
        StoreFullImage("key_IdolSign_1", 120, 60);
    }

    // With withFramedThree false only the row behind key_IdolBgOn_3 goes; the other ids keep their
    // numbers, so the remaining keys still find their rows.
    static std::map<std::string, std::string> Tables(bool withFramedThree = true) {
        std::string bgOn =
            R"([{"id":1,"idol_id":1,"scale":50,"framework_scale":80,"center_x":10,"center_y":20,"file_name":"a.png"},
                               {"id":2,"idol_id":2,"scale":60,"framework_scale":70,"center_x":30,"center_y":40,"file_name":"late_bg_on.png"})";
        // The array stays open until the return statement adds the closing bracket, so each later
        // row brings its own leading comma and the JSON is valid with or without row 3.
        if (withFramedThree)
            bgOn +=
                R"(,{"id":3,"idol_id":2,"scale":25,"framework_scale":90,"center_x":-5,"center_y":-6,"file_name":"c.png"})";
        // This row has no centre. Its framework scale of 50 would turn the 500 x 400 server image
        // into 250 x 200, a size that must not turn up once the layout has gone.
        bgOn += R"(,{"id":4,"idol_id":2,"scale":25,"framework_scale":50,"file_name":"late_two.png"})";
        // Rows 1 and 2 of sozai_idol_bg_off are both standing characters whose centres differ by
        // (20, -20); the placement test gets its shift from that difference.
        return {{"idols",
                 R"([{"id":1,"idol_name_full":"天海 春","order":1},{"id":2,"idol_name_full":"如月 千","order":2}])"},
                {"sozai_idol_bg_on", bgOn + "]"},
                // Standing characters with their face centres, an SD character, a plain illustration.
                {"sozai_idol_bg_off",
                 R"([{"id":1,"idol_id":1,"type":2,"scale":40,"center_x":100,"center_y":300,"file_name":"d.png"},
                                          {"id":2,"idol_id":2,"type":2,"scale":40,"center_x":120,"center_y":280,"file_name":"e.png"},
                                          {"id":3,"idol_id":2,"type":3,"scale":40,"file_name":"f.png"},
                                          {"id":4,"idol_id":2,"type":1,"scale":40,"center_x":5,"center_y":6,"file_name":"g.png"}])"},
                {"sozai_sign", R"([{"id":1,"idol_id":1,"scale":30,"file_name":"h.png"}])"}};
    }

    // An idol material object as a design keeps it: shown at size, from a texture of texture size.
    static std::shared_ptr<Record> Illustration(const std::string& key, std::int64_t refKey, Engine::Vector3 position,
                                                Engine::Vector2 size, int textureWidth, int textureHeight) {
        auto record = std::make_shared<Record>();
        record->localPosition = position;
        // The turn and the scale of 2 differ from the values of a reset object, so a test can tell
        // a kept transform from one set back to identity and 1.
        record->localRotation = Engine::Quaternion::Euler({0, 0, 15});
        record->localScale = {2, 2, 1};
        record->sizeDelta = size;
        // The texture size is stored beside the key because sizeDelta alone does not tell the
        // display ratio: 150 x 100 from a 300 x 200 texture is half size.
        record->dataArray = {Data::Create("type", "IdolMaterialObject"), Data::Create("object_ref_key", refKey),
                             Data::Create("idol_material_key", key), Data::Create("texture_width", textureWidth),
                             Data::Create("texture_height", textureHeight)};
        return record;
    }
    static std::string KeyOf(const std::shared_ptr<Record>& record) {
        return record->GetStringValue("idol_material_key", "");
    }
    static Quor::Model::Data::IdolMaterialInfo Material(const std::string& key) {
        auto material = Quor::Model::Data::NameCardRecordHooks::FindIdolMaterial(key);
        EXPECT_TRUE(material) << key;
        // A missing material has already failed the expectation above; returning an empty info
        // keeps the test from dereferencing an empty optional.
        return material ? *material : Quor::Model::Data::IdolMaterialInfo{};
    }
    // Placement is float arithmetic on scales and centres, so coordinates are compared within
    // 0.001 rather than exactly.
    static void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
    }
    static void ExpectSize(Engine::Vector2 actual, Engine::Vector2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    }
};

TEST_F(IdolReplacementTest, DirectionAndSides) {
    Layout layout;
    auto object = Illustration("key_IdolBgOn_1", 1, {40, 50, 0}, {150, 100}, 300, 200);
    // The layout and the test hold the same record through the shared pointer, so the position
    // read further down is the one the layout would have changed.
    layout.sideAObjectsData().push_back(object);
    layout.ApplyDirectionSetting(true);
    EXPECT_EQ(layout.width, Layout::LongSide);
    EXPECT_EQ(layout.height, Layout::ShortSide);
    layout.ApplyDirectionSetting(false);
    EXPECT_EQ(layout.width, Layout::ShortSide);
    EXPECT_EQ(layout.height, Layout::LongSide);
    EXPECT_EQ(object->localPosition.x, 40) << "objects are not moved";
    layout.ApplyDirectionSetting(true);
    EXPECT_EQ(layout.width, Layout::LongSide);

    // The back is held in two forms: the JSON strings in sideBDataArr and the records parsed from
    // them. The steps below show which of the two survives a change of sides.
    const std::vector<std::string> backTexts{Illustration("key_IdolSign_1", 7, {1, 2, 0}, {10, 10}, 120, 60)->ToJson()};
    layout.ApplySideBDataArr(backTexts);
    layout.hasBothSides = true;
    layout.sideBObjectsData().front()->localPosition = {99, 99, 0}; // an edit of the parsed back
    // Switching to one side empties the parsed records but leaves the strings, which is what makes
    // the back recoverable.
    layout.ApplySideSetting(false);
    EXPECT_FALSE(layout.hasBothSides);
    EXPECT_TRUE(layout.sideBObjectsData().empty());
    EXPECT_EQ(layout.sideBDataArr, backTexts) << "the stored back stays";
    // Switching back parses the strings again, so the edit to (99, 99) is lost and x is 1 as first
    // stored. An edit that should survive has to be in sideBDataArr before the switch.
    layout.ApplySideSetting(true);
    EXPECT_TRUE(layout.hasBothSides);
    ASSERT_EQ(layout.sideBObjectsData().size(), 1u);
    EXPECT_EQ(layout.sideBObjectsData().front()->localPosition.x, 1) << "the back as stored, without the edit";
}

TEST_F(IdolReplacementTest, WhichObjectsSetUpSwaps) {
    // A target of 0 addresses the objects of both sides; another value addresses the one with that
    // object_ref_key. The expected keys follow the order of the objects vector, so after[0]
    // belongs to ref key 1.
    struct Case {
        const char* name;
        std::string key;
        std::int64_t target;
        std::vector<std::string> after; // keys of objects 1 to 5
    };
    const Case cases[] = {
        {"target 2 only",
         "key_IdolBgOn_3",
         2,
         {"key_IdolBgOn_1", "key_IdolBgOn_3", "key_IdolBgOn_1", "key_IdolSign_1", "key_IdolBgOff_3"}},
        {"every illustration of both sides",
         "key_IdolBgOn_3",
         0,
         {"key_IdolBgOn_3", "key_IdolBgOn_3", "key_IdolBgOn_3", "key_IdolSign_1", "key_IdolBgOff_3"}},
        {"a sign is not for automatic design",
         "key_IdolSign_1",
         0,
         {"key_IdolBgOn_1", "key_IdolBgOff_1", "key_IdolBgOn_1", "key_IdolSign_1", "key_IdolBgOff_3"}},
        {"an unknown material",
         "key_IdolBgOn_404",
         0,
         {"key_IdolBgOn_1", "key_IdolBgOff_1", "key_IdolBgOn_1", "key_IdolSign_1", "key_IdolBgOff_3"}},
    };
    for (const Case& c : cases) {
        // The layout and its objects are built anew for each case, as a swap changes the records
        // in place.
        Layout layout;
        std::vector<std::shared_ptr<Record>> objects{
            Illustration("key_IdolBgOn_1", 1, {}, {150, 100}, 300, 200),
            Illustration("key_IdolBgOff_1", 2, {}, {200, 400}, 400, 800),
            Illustration("key_IdolBgOn_1", 3, {}, {150, 100}, 300, 200),
            Illustration("key_IdolSign_1", 4, {}, {120, 60}, 120, 60),    // signs are never for automatic design
            Illustration("key_IdolBgOff_3", 5, {}, {100, 100}, 100, 100), // nor SD characters
        };
        layout.sideAObjectsData() = {objects[0], objects[1], objects[3]};
        // Ref keys 3 and 5 sit on the back, so the case with target 0 also proves that side B is
        // walked.
        layout.sideBObjectsData() = {objects[2], objects[4]};
        int answers = 0;
        // The callback is counted for the refused materials too: a swap that changes nothing must
        // still answer, or a caller waiting for set-up would hang.
        layout.ApplyIdolData(c.key, c.target, [&] { ++answers; });
        EXPECT_EQ(answers, 1) << c.name << ": every image on the device, answered at once";
        for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(KeyOf(objects[i]), c.after[i]) << c.name << " " << i;
    }

    // The editor swaps any idol material of one object in idol-change mode.
    auto sign = Illustration("key_IdolSign_1", 4, {}, {120, 60}, 120, 60);
    // With the last argument true even a sign is swapped, which the layout's own ApplyIdolData
    // refuses. Target 0 matches here although the sign has ref key 4.
    sign->ApplyIdolData(Material("key_IdolBgOn_3"), 1364, 868, 0, true);
    EXPECT_EQ(KeyOf(sign), "key_IdolBgOn_3");
    auto sd = Illustration("key_IdolBgOff_3", 5, {}, {100, 100}, 100, 100);
    // Target 9 does not match ref key 5, so the record stays as it was; idol-change mode widens
    // the kinds of material allowed, not the objects addressed.
    sd->ApplyIdolData(Material("key_IdolBgOn_3"), 1364, 868, 9, true);
    EXPECT_EQ(KeyOf(sd), "key_IdolBgOff_3") << "another object's ref key";

    // Ownership follows the current material: the swapped sign now has key_IdolBgOn_3, whose row
    // names idol 2, while the sign it began with belonged to idol 1.
    EXPECT_TRUE(sign->BelongOf(2));
    EXPECT_FALSE(sign->BelongOf(1));
    EXPECT_TRUE(Illustration("key_IdolSign_1", 1, {}, {}, 1, 1)->BelongOf(1));
    // A key without a material belongs to nobody, not even to an idol id of -1 that could pass for
    // a "not found" value.
    EXPECT_FALSE(Illustration("key_IdolSign_404", 1, {}, {}, 1, 1)->BelongOf(-1));
}

TEST_F(IdolReplacementTest, PlacementFromTheTemplate) {
    const Engine::Quaternion turned = Engine::Quaternion::Euler({0, 0, 15});
    // Standing character to standing character: the face takes the old face's place.
    {
        Layout layout;
        auto chara = Illustration("key_IdolBgOff_1", 1, {50, 60, 1}, {200, 400}, 400, 800);
        layout.sideAObjectsData() = {chara};
        // The old object shows 400 x 800 at 200 x 400, a ratio of 0.5. The centres differ by (120
        // - 100, 280 - 300) = (20, -20), and half of that is the shift of (10, -10). Neither the
        // 15 degree turn nor the local scale of 2 enters the shift.
        layout.ApplyIdolData("key_IdolBgOff_2", 0);
        ExpectNear(chara->localPosition, {60, 50, 1}, "template + (10, -10)");
        // The ratio comes from the template, 200 / 400 = 0.5; the row's own scale of 40 would have
        // given 120 x 240.
        ExpectSize(chara->sizeDelta, {150, 300}, "half the new 300 x 600 image");
        // The first swap notes the design's original object together with the card size it was
        // given; later swaps compute from this note.
        ASSERT_TRUE(chara->originTemplateIdolInfo());
        EXPECT_EQ(chara->originTemplateIdolInfo()->cardWidth(), 1364);
        EXPECT_EQ(chara->originTemplateIdolInfo()->cardHeight(), 868);
        EXPECT_EQ(chara->originTemplateIdolInfo()->materialType(), QuorIdolMaterialType::IdolBgOff);
        // A second swap is placed from the original template, not from the first replacement.
        layout.ApplyIdolData("key_IdolBgOff_1", 0);
        // Working from the note makes swaps repeatable: returning to the first material gives
        // exactly the first place and size, with no drift however often the idol changes.
        ExpectNear(chara->localPosition, {50, 60, 1}, "back on the template");
        ExpectSize(chara->sizeDelta, {200, 400}, "the template's size again");
    }
    // Framed to framed keeps the template's place and size.
    {
        Layout layout;
        auto framed = Illustration("key_IdolBgOn_1", 1, {7, 8, 0}, {150, 100}, 300, 200);
        layout.sideAObjectsData() = {framed};
        // The new image is 600 x 400 and its row has its own centre and scales, yet none of them
        // is used, because the designed frame wins over the material's defaults.
        layout.ApplyIdolData("key_IdolBgOn_3", 0);
        ExpectNear(framed->localPosition, {7, 8, 0}, "framed position");
        EXPECT_EQ(framed->localRotation, turned);
        EXPECT_EQ(framed->localScale.x, 2);
        ExpectSize(framed->sizeDelta, {150, 100}, "framed size");
        framed->localPosition = {500, 500, 0}; // moved after the first swap: the template still rules
        layout.ApplyIdolData("key_IdolBgOn_1", 0);
        ExpectNear(framed->localPosition, {7, 8, 0}, "framed position again");
    }
    // A no-background illustration where the design was framed keeps the place and size too.
    {
        auto plain = Illustration("key_IdolBgOn_1", 1, {7, 8, 0}, {150, 100}, 300, 200);
        // The image is 200 x 300, upright, but the box stays 150 x 100: the size is taken over as
        // it stands and not fitted to the new proportions.
        plain->ApplyIdolData(Material("key_IdolBgOff_4"), 1364, 868, 0, false);
        ExpectNear(plain->localPosition, {7, 8, 0}, "no-background in a framed place");
        ExpectSize(plain->sizeDelta, {150, 100}, "no-background in a framed size");
    }
    // A sign (swapped by the editor) replaced in set-up by a framed illustration: the material's
    // default place, at its framework scale; the editor's own swap takes the general scale.
    {
        Layout layout;
        auto sign = Illustration("key_IdolSign_1", 1, {70, 80, 0}, {120, 60}, 120, 60);
        layout.sideAObjectsData() = {sign};
        // After this swap the key names a framed illustration, so the set-up call further down
        // accepts an object it would have passed over as a sign.
        sign->ApplyIdolData(Material("key_IdolBgOn_1"), 1364, 868, 0, true);
        ExpectNear(sign->localPosition, {10, 20, 0}, "editor: default place");
        ExpectSize(sign->sizeDelta, {150, 100}, "editor: scale 50 of 300 x 200");
        // Taking the default place also drops the design's turn and scale, unlike the framed swap
        // above, which keeps both.
        EXPECT_EQ(sign->localRotation, Engine::Quaternion::identity());
        EXPECT_EQ(sign->localScale.x, 1);
        layout.ApplyIdolData("key_IdolBgOn_3", 0);
        // The note still describes the sign, not the illustration the editor put in between. That
        // is why set-up uses the default place here instead of keeping the present frame.
        EXPECT_EQ(sign->originTemplateIdolInfo()->materialType(), QuorIdolMaterialType::IdolSign);
        ExpectNear(sign->localPosition, {-5, -6, 0}, "set-up: default place");
        // 90 % of 600 x 400 is 540 x 360; the general scale of 25 would have given 150 x 100.
        ExpectSize(sign->sizeDelta, {540, 360}, "set-up: framework scale 90 of 600 x 400");
    }
    // A standing character where the design had a sign: the template's place, the general scale.
    {
        auto sign = Illustration("key_IdolSign_1", 1, {70, 80, 0}, {120, 60}, 120, 60);
        sign->ApplyIdolData(Material("key_IdolBgOff_2"), 1364, 868, 0, true);
        ExpectNear(sign->localPosition, {70, 80, 0}, "sign place");
        ExpectSize(sign->sizeDelta, {120, 240}, "scale 40 of 300 x 600");
    }
}

TEST_F(IdolReplacementTest, FrameworkScaleWithoutARowIsFullSize) {
    Layout layout;
    auto framed = Illustration("key_IdolSign_1", 1, {}, {120, 60}, 120, 60);
    // The object has to begin as a sign and be swapped once by the editor. Its note then says
    // sign, so set-up needs a framework scale; a framed template would just keep its size and
    // never look for the row.
    framed->ApplyIdolData(Material("key_IdolBgOn_1"), 1364, 868, 0, true);
    layout.sideAObjectsData() = {framed};
    // The row of key_IdolBgOn_3 goes with a master-data update; the registry keeps the material.
    WriteMasterData(Tables(false));
    // The material is still found and the key changes, but there is no row to read a scale from,
    // so the 600 x 400 image is used at 100 % rather than at 0 or the former 90 %.
    layout.ApplyIdolData("key_IdolBgOn_3", 0);
    EXPECT_EQ(KeyOf(framed), "key_IdolBgOn_3");
    ExpectSize(framed->sizeDelta, {600, 400}, "100 %");
}

TEST_F(IdolReplacementTest, SetUpAnswersAfterALateImage) {
    // Late images split a swap in two: key and position need only the master rows and are set at
    // once, while the size needs the pixels and waits for the download.
    ServeFromServer("sozai_idol_bg_on", "late_bg_on.png", 500, 400);
    Layout layout;
    auto front = Illustration("key_IdolBgOff_1", 1, {}, {200, 400}, 400, 800);
    auto back = Illustration("key_IdolBgOff_2", 2, {}, {150, 300}, 300, 600);
    layout.sideAObjectsData() = {front};
    layout.sideBObjectsData() = {back};
    int answers = 0;
    Engine::Vector2 frontAtAnswer, backAtAnswer;
    // The sizes are copied inside the callback because reading them afterwards could not show
    // whether they were set before or after the answer.
    layout.ApplyIdolData("key_IdolBgOn_2", 0, [&] {
        ++answers;
        frontAtAnswer = front->sizeDelta;
        backAtAnswer = back->sizeDelta;
    });
    EXPECT_EQ(answers, 0) << "the image is still on its way";
    EXPECT_EQ(KeyOf(front), "key_IdolBgOn_2");
    ExpectNear(front->localPosition, {30, 40, 0}, "placed at once");
    ExpectSize(front->sizeDelta, {200, 400}, "the old size until the image is in");
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    // 70 % of 500 x 400 is 350 x 280. Both sides wait for the same image, and the answer comes
    // after the last of them has its size.
    ExpectSize(frontAtAnswer, {350, 280}, "framework scale 70 of 500 x 400, set before the answer");
    ExpectSize(backAtAnswer, {350, 280}, "the back likewise");
    // A few more frames give a second answer the chance to show up; two objects were swapped, but
    // the caller must hear back once.
    Frames(3);
    EXPECT_EQ(answers, 1);
}

TEST_F(IdolReplacementTest, LateImageForARecordNoLongerHeldChangesNothing) {
    ServeFromServer("sozai_idol_bg_on", "late_bg_on.png", 500, 400);
    ServeFromServer("sozai_idol_bg_on", "late_two.png", 500, 400);
    Layout layout;
    layout.ApplySideBDataArr({Illustration("key_IdolBgOff_1", 1, {}, {200, 400}, 400, 800)->ToJson()});
    layout.hasBothSides = true;
    // This pointer keeps the old record alive after the layout has dropped it, so the test can see
    // whether the late image still writes to it.
    auto replaced = layout.sideBObjectsData().front();
    auto kept = Illustration("key_IdolBgOff_1", 3, {}, {200, 400}, 400, 800);
    layout.sideAObjectsData() = {kept};
    int answers = 0;
    layout.ApplyIdolData("key_IdolBgOn_2", 0, [&] { ++answers; });
    // The swap changed the parsed records and not sideBDataArr, so the new parse brings back
    // key_IdolBgOff_1 and the pending image no longer has a record on side B.
    layout.ApplySideSetting(true); // side B parsed again before the image is in
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    ExpectSize(replaced->sizeDelta, {200, 400}, "a record dropped from the lists");
    EXPECT_EQ(KeyOf(layout.sideBObjectsData().front()), "key_IdolBgOff_1") << "the new parse is the stored back";
    // The record on side A was not parsed again and is resized as usual, so dropping one record
    // does not cancel the others of the same request.
    ExpectSize(kept->sizeDelta, {350, 280}, "a record still held");

    // The layout itself gone before the image is in: nothing is touched, the answer still comes.
    auto other = std::make_unique<Layout>();
    auto orphan = Illustration("key_IdolBgOff_1", 4, {}, {200, 400}, 400, 800);
    other->sideAObjectsData() = {orphan};
    other->ApplyIdolData("key_IdolBgOn_4", 0, [&] { ++answers; });
    // The layout is destroyed with its request still open, so whatever handles the image must not
    // reach back into it. The orphan record lives on only through the test's pointer.
    other.reset();
    ASSERT_TRUE(RunUntil([&] { return answers > 1; }));
    // If the size had been applied after all, it would be 50 % of 500 x 400, that is 250 x 200.
    ExpectSize(orphan->sizeDelta, {200, 400}, "the size before");
    EXPECT_EQ(answers, 2);
}

} // namespace
