/*
 * Pins the constants of the card format: sizes in centimetres and pixels, the default titles of
 * the save slots, and the titles and byte limits of the profile fields. The expected values are
 * written out as literals and not computed from the constants, so a changed constant fails here.
 * Most checks run over small tables whose rows pair the actual value with the expected one.
 */
#include "core/QuorDefines.h"

#include <gtest/gtest.h>

#include "core/ExClass.h"

// Sizes as the card format fixes them: 9.1 × 5.5 cm with a 0.8 cm bleed, at 350 dpi.
TEST(QuorDefinesTest, CardSizesInPixels) {
    EXPECT_FLOAT_EQ(QuorDefines::Dpi, 350.0f);
    EXPECT_FLOAT_EQ(QuorDefines::hNameCard.x, 9.1f);
    EXPECT_FLOAT_EQ(QuorDefines::hNameCard.y, 5.5f);
    EXPECT_FLOAT_EQ(QuorDefines::vNameCard.x, 5.5f);
    EXPECT_FLOAT_EQ(QuorDefines::vNameCard.y, 9.1f);
    EXPECT_FLOAT_EQ(QuorDefines::SAFE_PADDING, 0.8f);
    // The padding is added once to each side length and not at both edges: 9.1 + 0.8 = 9.9 and 5.5
    // + 0.8 = 6.3.
    EXPECT_FLOAT_EQ(QuorDefines::hMaxSizeNameCard.x, 9.9f);
    EXPECT_FLOAT_EQ(QuorDefines::hMaxSizeNameCard.y, 6.3f);
    EXPECT_FLOAT_EQ(QuorDefines::vMaxSizeNameCard.x, 6.3f);
    EXPECT_FLOAT_EQ(QuorDefines::vMaxSizeNameCard.y, 9.9f);

    struct Pixels {
        const char* what;
        int actualX, actualY, x, y;
    };
    // Centimetres become pixels as cm / 2.54 × 350, rounded to the nearest whole number: 9.1 cm is
    // 1253.9 and gives 1254, while 9.9 cm is 1364.2 and gives 1364. The full-scale maximum is a
    // square with the longer side, so it holds both card orientations.
    const Pixels pixels[] = {
        {"safeFullSize", QuorDefines::safeFullSize.x, QuorDefines::safeFullSize.y, 1254, 758},
        {"maxFullScaleSize", QuorDefines::maxFullScaleSize.x, QuorDefines::maxFullScaleSize.y, 1364, 1364},
        {"maxThumbnailSize", QuorDefines::maxThumbnailSize.x, QuorDefines::maxThumbnailSize.y, 500, 500},
        {"maxTextureSize", QuorDefines::maxTextureSize.x, QuorDefines::maxTextureSize.y, 1024, 1024},
        {"card at 350 dpi", ExClass::CentimeterToPixel(QuorDefines::hNameCard.x),
         ExClass::CentimeterToPixel(QuorDefines::hNameCard.y), 1254, 758},
        {"card with bleed at 350 dpi", ExClass::CentimeterToPixel(QuorDefines::hMaxSizeNameCard.x),
         ExClass::CentimeterToPixel(QuorDefines::hMaxSizeNameCard.y), 1364, 868},
    };
    for (const Pixels& p : pixels) {
        EXPECT_EQ(p.actualX, p.x) << p.what;
        EXPECT_EQ(p.actualY, p.y) << p.what;
    }
    EXPECT_EQ(ExClass::CentimeterToPixel(0.8f), 110);
    EXPECT_EQ(QuorDefines::maxImportTextureSize, 4096);
}

TEST(QuorDefinesTest, SlotMaps) {
    struct Case {
        const std::map<std::string, std::string>& map;
        const char* firstKey;
        const char* firstTitle;
        const char* lastKey;
        const char* lastTitle;
    };
    const Case cases[] = {
        {QuorDefines::canvasDefaultTitle(), "localSave00000", "キャンバスA", "localSave00008", "キャンバスI"},
        {QuorDefines::downloadTemplateDefaultTitles(), "downloadDesign00000", "テンプレートA", "downloadDesign00008",
         "テンプレートI"},
    };
    for (const auto& c : cases) {
        // The slot numbers are padded with zeros, so the map's text order is also the slot order.
        // The first and last entries are therefore slots 0 and 8, with the letters A and I.
        EXPECT_EQ(c.map.size(), 9u);
        EXPECT_EQ(c.map.begin()->first, c.firstKey);
        EXPECT_EQ(c.map.begin()->second, c.firstTitle);
        EXPECT_EQ(c.map.rbegin()->first, c.lastKey);
        EXPECT_EQ(c.map.rbegin()->second, c.lastTitle);
    }
    EXPECT_EQ(QuorDefines::canvasDefaultTitle().at("localSave00004"), "キャンバスE");
}

TEST(QuorDefinesTest, ProfileTitlesAndLimits) {
    using Tag = QuorDefines::ProfileTag;
    struct Case {
        Tag tag;
        const char* title;
    };
    // Tags without a title, and even a number outside the enum, must give an empty string and not
    // an error.
    const Case cases[] = {
        {Tag::None, ""},
        {Tag::ProducerName, "プロデューサー名"},
        {Tag::Position, "肩書"},
        {Tag::Idol, "担当アイドル"},
        {Tag::Memo, "コメント"},
        {Tag::Option, ""},
        {Tag::UserId, "ユーザーID"},
        {Tag::CardId, "名刺ID"},
        {static_cast<Tag>(42), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuorDefines::ToTitleString(c.tag), c.title) << static_cast<int>(c.tag);

    // The limits are keyed by the tag's number and cover only some tags. Code that looks one up
    // has to check for the key first, since at() throws when it is absent.
    const auto& limits = QuorDefines::inputLimitBytes();
    EXPECT_EQ(limits.size(), 6u);
    EXPECT_EQ(limits.at(static_cast<int>(Tag::Memo)), 120);
    EXPECT_EQ(limits.at(static_cast<int>(Tag::ProducerName)), 30);
    EXPECT_FALSE(limits.contains(static_cast<int>(Tag::UserId)));
}
