#include "core/QuorDefines.h"

#include <gtest/gtest.h>

#include "core/ExClass.h"

TEST(QuorDefinesTest, CardSizesInPixels) {
    EXPECT_EQ(ExClass::CentimeterToPixel(QuorDefines::hNameCard.x), QuorDefines::safeFullSize.x);
    EXPECT_EQ(ExClass::CentimeterToPixel(QuorDefines::hNameCard.y), QuorDefines::safeFullSize.y);
    EXPECT_EQ(ExClass::CentimeterToPixel(QuorDefines::hMaxSizeNameCard.x), 1364);
    EXPECT_EQ(ExClass::CentimeterToPixel(QuorDefines::hMaxSizeNameCard.y), 868);
    EXPECT_EQ(ExClass::CentimeterToPixel(QuorDefines::vMaxSizeNameCard.y), QuorDefines::maxFullScaleSize.y);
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

    const auto& limits = QuorDefines::inputLimitBytes();
    EXPECT_EQ(limits.size(), 6u);
    EXPECT_EQ(limits.at(static_cast<int>(Tag::Memo)), 120);
    EXPECT_EQ(limits.at(static_cast<int>(Tag::ProducerName)), 30);
    EXPECT_FALSE(limits.contains(static_cast<int>(Tag::UserId)));
}
