/*
 * Checks the saved canvas record, the editing record made from the same kind of layout and the
 * single card image record, with the whole suite run once under each test locale. Layouts are fed
 * in as JSON texts: ObjectText builds one object, the ApplySide calls turn the texts into objects,
 * and the queries under test then walk those objects. Other tests put PNG bytes straight into the
 * records and look at the textures and sprites decoded from them. Written text goes back through
 * the reader to check number formatting and size bounds. The fixture holds the locale for the
 * whole test and resets the process state afterwards, because one test installs a lookup hook that
 * is shared by the process.
 */
#include "card/records/NameCardSaveData.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardRecordHooks.h"
#include "core/ProcessState.h"

using namespace Quor::Model::Data;
using Quor::Model::Data::NameCard::NameCardSaveData;
using Data = NameCardObjectSerializeData::Data;

namespace {

// The standard sizes are single-precision values widened to double, so Long differs from the
// literal 9.9 and Short from 6.3. The tests compare with EXPECT_EQ, which makes that difference
// visible; rounding these constants would break them.
constexpr double Long = 9.90000057220459;
constexpr double Short = 6.300000190734863;

class CanvasRecordTest : public ::testing::TestWithParam<std::string> {
protected:
    // Runs before the fixture's members are destroyed, so the reset still happens under the test's
    // locale.
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }
    // Built from the parameter before the test body starts and destroyed after TearDown, so
    // reading, writing and the checks of a test share one locale.
    QuorTest::ScopedLocale _locale{GetParam()};
};

// Turns key and value entries into the JSON text of one layout object, the form that the ApplySide
// calls take. For example {{"text_string", "A1"}} becomes an object whose text is A1.
std::string ObjectText(std::vector<Data> entries) {
    NameCardObjectSerializeData record;
    record.dataArray = std::move(entries);
    return record.ToJson();
}

} // namespace

// The orientation comes from the stored size if there is one, else from the side-A image, else it
// is landscape. Standardising then replaces the numbers by Long and Short in that orientation,
// whatever they were.
TEST_P(CanvasRecordTest, SizeWithFallbacksAndStandardising) {
    struct Case {
        const char* name;
        double width, height;
        Bytes fullSideA;
        double expectWidth, expectHeight;
    };
    // Traced: 5.5 x 9.1 is taller than wide and becomes Short x Long, while 3 x 2 is wider than
    // tall and becomes Long x Short although it is no card size. With 0 x 0 the 758 x 1254 picture
    // decides, and it is portrait.
    const Case cases[] = {
        {"no size, no image", 0, 0, {}, Long, Short},
        {"no size, portrait side-A image", 0, 0, QuorTest::PatternPng(758, 1254), Short, Long},
        {"portrait trim size", 5.5, 9.1, {}, Short, Long},
        {"landscape trim size", 9.1, 5.5, {}, Long, Short},
        {"double 9.9 x 6.3", 9.9, 6.3, {}, Long, Short},
        {"odd size", 3, 2, {}, Long, Short},
    };
    for (const Case& c : cases) {
        // A new record for each case, so no size or decoded picture carries over from the case
        // before.
        NameCardSaveData record;
        record.nameCardCanvasData->width = c.width;
        record.nameCardCanvasData->height = c.height;
        record.fullCardSideA = c.fullSideA;
        record.StandardizedSizeIfNeed();
        EXPECT_EQ(record.nameCardCanvasData->width, c.expectWidth) << c.name;
        EXPECT_EQ(record.nameCardCanvasData->height, c.expectHeight) << c.name;
        EXPECT_EQ(record.landscape(), c.expectWidth > c.expectHeight) << c.name;
    }
    NameCardSaveData noLayout;
    // A record can lack its layout altogether; the size getters must then give the landscape
    // standard instead of following the null pointer.
    noLayout.nameCardCanvasData.reset();
    EXPECT_EQ(noLayout.width(), Long);
    EXPECT_EQ(noLayout.height(), Short);
}

// Reading keeps the number exactly as the file has it. The change from 9.9 to Long happens in
// StandardizedSizeIfNeed and reaches the text at the next write.
TEST_P(CanvasRecordTest, StoredDoubleSizeChangesOnlyInMemory) {
    const std::string stored = R"({"nameCardCanvasData":{"width":9.9,"height":6.3}})";
    // The reader takes bytes, so the string is viewed through a span without a copy and has to
    // outlive the call.
    auto record = NameCardSaveData::ReadRecordText(
        std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->nameCardCanvasData->width, 9.9);
    record->StandardizedSizeIfNeed();
    EXPECT_EQ(record->nameCardCanvasData->width, Long);
    EXPECT_EQ(record->nameCardCanvasData->height, Short);
    // The expected text has a point as decimal separator in both locales. Under the comma locale,
    // a writer that followed the process locale would give 9,90000057220459 and fail here.
    EXPECT_NE(NameCardSaveData::WriteRecordText(*record).find("\"width\":9.90000057220459"), std::string::npos);
}

// The five things forgotten are the four textures and the side-A thumbnail sprite. The other three
// sprites survive CleanMemory, so they go on using the textures from before it.
TEST_P(CanvasRecordTest, ImagesDecodeOnceAndCleanMemoryForgetsFive) {
    NameCardSaveData record;
    // Different seeds give the four pictures different bytes, so a getter that returned the wrong
    // side or size would show up in the byte comparison below.
    record.thumbnailSideA = QuorTest::PatternPng(50, 30, 1);
    record.thumbnailSideB = QuorTest::PatternPng(50, 30, 2);
    record.fullCardSideA = QuorTest::PatternPng(64, 40, 3);
    record.fullCardSideB = QuorTest::PatternPng(64, 40, 4);
    EXPECT_TRUE(record.hasBothSides());
    auto thumbA = record.thumbnailSideATex();
    ASSERT_TRUE(thumbA);
    EXPECT_EQ(thumbA->width(), 50);
    // The same handle again shows that the second call returns the kept texture instead of
    // decoding the PNG anew.
    EXPECT_EQ(record.thumbnailSideATex(), thumbA);
    auto spriteA = record.thumbnailSideASprite();
    ASSERT_TRUE(spriteA);
    EXPECT_EQ(spriteA->texture, thumbA);
    EXPECT_EQ(spriteA->pivot.x, 0.0f);
    EXPECT_EQ(spriteA->pixelsPerUnit, 100.0f);
    auto thumbB = record.thumbnailSideBTex();
    auto fullA = record.fullSideATex();
    auto fullB = record.fullSideBTex();
    auto spriteB = record.thumbnailSideBSprite();
    auto fullSpriteA = record.fullSideASprite();
    auto fullSpriteB = record.fullSideBSprite();

    record.CleanMemory();
    // The sprites are asked for before the textures, so these checks do not depend on a texture
    // having been decoded again.
    EXPECT_EQ(record.thumbnailSideBSprite(), spriteB);
    EXPECT_EQ(record.fullSideASprite(), fullSpriteA);
    EXPECT_EQ(record.fullSideBSprite(), fullSpriteB);
    EXPECT_NE(record.thumbnailSideASprite(), spriteA);
    for (auto [before, after] : {std::pair{thumbA, record.thumbnailSideATex()},
                                 {thumbB, record.thumbnailSideBTex()},
                                 {fullA, record.fullSideATex()},
                                 {fullB, record.fullSideBTex()}}) {
        // A new handle with equal bytes means that the texture was decoded again from the stored
        // PNG, which CleanMemory has to leave in the record.
        ASSERT_TRUE(after);
        EXPECT_NE(before, after);
        EXPECT_EQ(before->bytes(), after->bytes());
    }

    NameCardSaveData empty;
    EXPECT_FALSE(empty.thumbnailSideATex());
    EXPECT_FALSE(empty.fullSideBSprite());
    EXPECT_FALSE(empty.hasBothSides());
    // A thumbnail for side A and a full picture for side B do not add up to two sides, although
    // each side has a picture. The record above, with all four pictures, does count.
    empty.thumbnailSideA = record.thumbnailSideA;
    empty.fullCardSideB = record.fullCardSideB;
    EXPECT_FALSE(empty.hasBothSides());
}

// The limit holds for width and height separately and includes 4096: 4096 x 1 decodes, while 4097
// x 1 and 1 x 5000 do not, however few pixels they have. Refused pictures give an empty handle,
// the same answer as for bytes that are no PNG.
TEST_P(CanvasRecordTest, PicturesOverTheImportLimitAreUnreadable) {
    NameCardSaveData record;
    record.thumbnailSideA = QuorTest::PatternPng(4097, 1);
    record.thumbnailSideB = QuorTest::PatternPng(4096, 1);
    record.fullCardSideA = {1, 2, 3};
    EXPECT_FALSE(record.thumbnailSideATex());
    EXPECT_TRUE(record.thumbnailSideBTex());
    EXPECT_FALSE(record.fullSideATex());
    EXPECT_EQ(record.width(), Long); // an unreadable side-A image gives no orientation
    NameCardBinaryData card;
    card.binary = QuorTest::PatternPng(1, 5000);
    EXPECT_FALSE(card.texture());
}

// The order is side A, side B, producer name, office name, comment, then accounts. Empty values
// are left out, here the office name and the second account.
TEST_P(CanvasRecordTest, UsingInCardTextsInOrder) {
    Quor::Model::Data::ProfileInfoData profile;
    profile.producerName = "P";
    profile.officeName = "";
    profile.comment = "C";
    auto twitter = std::make_shared<SnsAccountData>();
    twitter->typeId = 1;
    twitter->account = "@p";
    auto none = std::make_shared<SnsAccountData>();
    none->typeId = 2;
    none->account = "";
    profile.sns = RecordList<SnsAccountData>({twitter, none});
    profile.idolIds = IntList({3, 5});
    // The constructor flattens the profile into plain arrays, with account kinds and account texts
    // held side by side and matched by index.
    NameCardSaveData record("t", {}, {}, {}, {}, &profile);
    EXPECT_EQ(record.profileData->snsTypeId, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(record.profileData->idolIds, (std::vector<std::int32_t>{3, 5}));
    record.nameCardCanvasData->ApplySideADataArr({ObjectText({{"text_string", "A1"}}), ObjectText({{"type", "x"}}),
                                                  "not json", ObjectText({{"text_string", "A2"}})});
    record.nameCardCanvasData->ApplySideBDataArr({ObjectText({{"text_string", "B1"}})});
    // Four texts go in and three objects come out: the one that is not JSON is dropped, while the
    // object without a text stays and simply adds nothing to the texts.
    EXPECT_EQ(record.nameCardCanvasData->sideAObjectsData().size(), 3u);
    std::vector<std::string> texts;
    for (const auto& text : record.GetUsingInCardTexts()) texts.push_back(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"A1", "A2", "B1", "P", "C", "@p"}));

    // The profile is rebuilt from the arrays on each call, which is why the shortened array below
    // shows in the next result.
    auto back = record.profile();
    ASSERT_EQ(back->sns->size(), 2u);
    EXPECT_EQ((*back->sns)[0]->account, "@p");
    record.profileData->snsAccount.pop_back();
    EXPECT_EQ(record.profile()->sns->size(), 1u); // pairs only up to the shorter array
}

// The three areas are fixed pixel sizes that depend on the orientation alone, so turning the card
// swaps x and y: 1364 x 868 becomes 868 x 1364.
TEST_P(CanvasRecordTest, EditingRecordSizesAndSides) {
    NameCardData card;
    EXPECT_EQ(card.sizeDelta().x, 1364.0f);
    EXPECT_EQ(card.sizeDelta().y, 868.0f);
    EXPECT_EQ(card.safeAreaSizeDelta().x, 1254.0f);
    EXPECT_EQ(card.safeAreaSizeDelta().y, 758.0f);
    EXPECT_EQ(card.baseSizeDelta().x, 1171.0f);
    EXPECT_EQ(card.baseSizeDelta().y, 675.0f);
    EXPECT_EQ(NameCardData::Bleed, 0.800000011920929);
    card.width(Short);
    card.height(Long);
    EXPECT_FALSE(card.landscape());
    EXPECT_EQ(card.sizeDelta().x, 868.0f);
    EXPECT_EQ(card.baseSizeDelta().y, 1171.0f);
    // A stored width of zero counts as no size, so the card falls back to landscape although a
    // portrait size was set just before.
    card.nameCardSerializeData->width = 0;
    EXPECT_EQ(card.width(), Long);
    EXPECT_EQ(card.sizeDelta().x, 1364.0f);

    // Side B holding only objects placed automatically does not count.
    card.nameCardSerializeData->hasBothSides = true;
    card.nameCardSerializeData->ApplySideBDataArr({ObjectText({{"create_first_key", "t"}})});
    EXPECT_FALSE(card.exportBothSides());
    // One object with "f" is enough to make side B count, even next to an automatic one.
    card.nameCardSerializeData->ApplySideBDataArr(
        {ObjectText({{"create_first_key", "t"}}), ObjectText({{"create_first_key", "f"}})});
    EXPECT_TRUE(card.exportBothSides());
    // The flag is needed as well: the same side B objects no longer count once it is off.
    card.nameCardSerializeData->hasBothSides = false;
    EXPECT_FALSE(card.exportBothSides());

    // A copy has its own layout and shares the pictures.
    card.uniqueData.push_back(std::make_shared<NameCardSaveData::UniqueData>());
    card.folder = "canvas/download/";
    NameCardData copy(&card);
    EXPECT_EQ(copy.folder, "canvas/local/");
    EXPECT_NE(copy.nameCardSerializeData, card.nameCardSerializeData);
    // Comparing the lists compares the pointers in them, so equality means the very same picture
    // entries and not equal copies.
    EXPECT_EQ(copy.uniqueData, card.uniqueData);
    // Clearing the copy's side B must leave both of the original's objects in place, so the object
    // list itself may not be shared.
    copy.nameCardSerializeData->sideBObjectsData().clear();
    EXPECT_EQ(card.nameCardSerializeData->sideBObjectsData().size(), 2u);
}

TEST_P(CanvasRecordTest, IdolIllustrationsThroughTheRegistryLookup) {
    auto idol = std::make_shared<IdolsData>();
    idol->id = 12;
    // The lookup stands in for the material registry. It holds its own reference to the idol and
    // answers nullopt for a key it does not know, such as "missing".
    NameCardRecordHooks::hooks().findIdolMaterial = [idol](const std::string& key) -> std::optional<IdolMaterialInfo> {
        if (key == "key_IdolBgOn_1") return IdolMaterialInfo{QuorIdolMaterialType::IdolBgOn, true, idol};
        if (key == "key_IdolBgOff_2") return IdolMaterialInfo{QuorIdolMaterialType::IdolBgOff, false, idol};
        if (key == "key_SozaiLogo_3") return IdolMaterialInfo{QuorIdolMaterialType::IdolBgOn, true, nullptr};
        return std::nullopt;
    };
    NameCardData card;
    card.nameCardSerializeData->ApplySideADataArr(
        {ObjectText({{"idol_material_key", "key_IdolBgOff_2"}}), ObjectText({{"idol_material_key", "missing"}}),
         ObjectText({{"object_ref_key", "5"}, {"idol_material_key", "key_IdolBgOn_1"}})});
    card.nameCardSerializeData->ApplySideBDataArr({ObjectText({{"idol_material_key", "key_SozaiLogo_3"}})});
    // Of the four objects one gives a pair, the one with ref key 5. The unknown key finds nothing,
    // the logo entry has no idol, and the IdolBgOff entry has its flag off and no ref key.
    std::vector<std::int64_t> keys;
    for (const auto& [refKey, found] : card.GetUsingIdolAndRefKeyList()) {
        keys.push_back(refKey);
        EXPECT_EQ(found, idol);
    }
    EXPECT_EQ(keys, std::vector<std::int64_t>{5});
    int illustrations = 0;
    for (const auto& object : card.GetUsingIllustIdolObjects()) illustrations += object ? 1 : 0;
    EXPECT_EQ(illustrations, 2);

    // Without a lookup the list has to come out empty rather than fail, so a single pass through
    // this loop is an error.
    NameCardRecordHooks::hooks().findIdolMaterial.Clear();
    for (const auto& pair : card.GetUsingIdolAndRefKeyList()) ADD_FAILURE() << pair.first;
}

TEST_P(CanvasRecordTest, CardImageRecordDecodesSeparately) {
    NameCardBinaryData empty;
    // Asked twice, because a failed decode must give the same empty answer the second time.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(empty.texture());
        EXPECT_FALSE(empty.Sprite());
    }
    NameCardBinaryData card;
    card.binary = QuorTest::PatternPng(20, 10);
    auto texture = card.texture();
    auto sprite = card.Sprite();
    ASSERT_TRUE(texture);
    ASSERT_TRUE(sprite);
    // Texture and sprite are decoded and kept independently: the sprite has a texture of its own,
    // yet repeated calls return the same two handles.
    EXPECT_NE(sprite->texture, texture);
    EXPECT_EQ(card.texture(), texture);
    EXPECT_EQ(card.Sprite(), sprite);
    EXPECT_EQ(sprite->rect.width, 20.0f);
}

// The bounds are applied when reading, not when writing: an oversized record still produces text,
// which the reader then refuses. Exactly MaxUniqueData entries are accepted, one more is not.
TEST_P(CanvasRecordTest, DownloadedRecordBounds) {
    NameCardSaveData record;
    record.uniqueData.resize(NameCardSaveData::MaxUniqueData + 1);
    std::string text = NameCardSaveData::WriteRecordText(record);
    EXPECT_FALSE(
        NameCardSaveData::ReadRecordText(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    record.uniqueData.resize(NameCardSaveData::MaxUniqueData);
    text = NameCardSaveData::WriteRecordText(record);
    EXPECT_TRUE(
        NameCardSaveData::ReadRecordText(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    NameCardSaveData crowded;
    // Fills the stored text array directly with one object too many, each of them valid JSON, so
    // the count alone is the reason for the refusal.
    crowded.nameCardCanvasData->sideADataArr.assign(NameCardSerializeData::MaxObjectsPerSide + 1, "{}");
    text = NameCardSaveData::WriteRecordText(crowded);
    EXPECT_FALSE(
        NameCardSaveData::ReadRecordText(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

// Test names cannot hold the point and hyphen of "de_DE.UTF-8", hence the plain names. They must
// also be unique, so a third locale would need a name of its own here.
INSTANTIATE_TEST_SUITE_P(Locales, CanvasRecordTest, ::testing::ValuesIn(QuorTest::TestLocales()),
                         [](const auto& test) { return test.param == "C" ? std::string("C") : std::string("Comma"); });
