/*
 * Checks the data and rules behind the card exchange scenes without opening a scene. Scene
 * parameters are written to JSON and read back, a card gets its front and other side from what it
 * is built from, the drag check compares card and area edges, and the memo is wrapped and filled
 * in from a card. Most tests call static functions or plain constructors, so there is no order
 * between them to keep.
 */
#include "exchange/ExchangeScene.h"
#include "exchange/ExchangeDragAbleUI.h"
#include "exchange/ExchangeRecheckScene.h"

#include "core/StringExtensions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Quor::Model::Data::CollectionInfoData;
using Quor::Model::Data::FrontSide;
using Quor::Model::Data::MycardInfoData;

TEST(ExchangeSceneParam, RoundTripsOnlyThePlainFieldsAndDefaultsWhatIsMissing) {
    auto own = std::make_shared<MycardInfoData>();
    own->id = "01HZX3Q5J8M6T2W9Y4V7N1K0CD";
    own->name = "名刺";
    own->frontSide = FrontSide::B;
    own->hasBothSides = true;
    // Set so that the test can show it is dropped: the profile must appear neither in the JSON nor
    // in the card read back.
    own->profile = std::make_shared<Quor::Model::Data::ProfileInfoData>();
    ExchangeScene::SceneParam p;
    // This is 2^53 + 1, the first whole number a double cannot hold. It would come back as ...992
    // if the id passed through a floating-point value.
    p.targetUserId = 9007199254740993LL;
    p.targetIconId = 12;
    p.targetProducerName = "プロデューサー";
    p.targetCardId = "01HZX3Q5J8M6T2W9Y4V7N1K0AB";
    p.myCardData = ExchangeCardData(own);
    p.exchangeMethod = ExchangeScene::ExchangeMethodMode::Online;
    // Going through text, and not just the JSON object, also covers how the numbers and the
    // Japanese names are written and parsed.
    const nlohmann::json stored = nlohmann::json::parse(p.ToJson().dump());
    EXPECT_EQ(stored["myCardData"], (nlohmann::json{{"SideA", 1},
                                                    {"SideB", 2},
                                                    {"savePathType", 0},
                                                    {"id", "01HZX3Q5J8M6T2W9Y4V7N1K0CD"},
                                                    {"name", "名刺"},
                                                    {"frontSide", 2},
                                                    {"hasBothSides", true},
                                                    {"isPortrait", false}}));
    const auto back = ExchangeScene::SceneParam::FromJson(stored);
    EXPECT_EQ(back.targetUserId, p.targetUserId);
    EXPECT_EQ(back.targetIconId, 12);
    EXPECT_EQ(back.targetProducerName, p.targetProducerName);
    EXPECT_EQ(back.targetCardId, p.targetCardId);
    EXPECT_TRUE(back.targetUrlCards.empty());
    EXPECT_EQ(back.myCardData.id, own->id);
    EXPECT_EQ(back.myCardData.frontSide, 2);
    EXPECT_TRUE(back.myCardData.hasBothSides);
    // What is not plain does not survive.
    EXPECT_FALSE(back.myCardData.profile);
    EXPECT_FALSE(back.myCardData.mycardInfoData);
    EXPECT_EQ(back.exchangeMethod, ExchangeScene::ExchangeMethodMode::Online);

    // The earlier stored shape (the card as a bare object), a broken field and an unknown method.
    const auto old = ExchangeScene::SceneParam::FromJson(
        nlohmann::json{{"targetIconId", "twelve"},
                       {"exchangeMethod", 7},
                       {"targetUrlCards", {"a", "b", "c", "d"}},
                       {"myCardData", {{"id", "01HZX3Q5J8M6T2W9Y4V7N1K0CD"}, {"SideA", 9}, {"frontSide", "x"}}}});
    // A bad field falls back to its default without spoiling its neighbours: the text icon id
    // becomes 0 and method 7 becomes GPS, while the card id is still read. SideA keeps its fixed 1
    // even though the input says 9.
    EXPECT_EQ(old.targetIconId, 0);
    EXPECT_EQ(old.exchangeMethod, ExchangeScene::ExchangeMethodMode::GPS);
    EXPECT_EQ(old.targetUrlCards.size(), 4u);
    EXPECT_EQ(old.myCardData.id, "01HZX3Q5J8M6T2W9Y4V7N1K0CD");
    EXPECT_EQ(old.myCardData.SideA, 1);
    EXPECT_EQ(old.myCardData.frontSide, 0);
    // A null JSON value must give default parameters and not throw.
    EXPECT_EQ(ExchangeScene::SceneParam::FromJson(nlohmann::json()).targetUserId, 0);
}

TEST(ExchangeCardData, ConstructorsAndSides) {
    auto received = std::make_shared<CollectionInfoData>();
    received->id = "01HZX3Q5J8M6T2W9Y4V7N1K0AB";
    received->frontSide = FrontSide::B;
    received->exchangeAt = Quor::DateTime::FromUnixMilliseconds(1'700'000'000'000);
    const ExchangeCardData card(received);
    EXPECT_EQ(card.savePathType, Quor::CardSavePathType::CollectionCard);
    EXPECT_EQ(card.exchangeAt.ticks(), received->exchangeAt.ticks());
    EXPECT_EQ(card.collectionInfoData, received);
    // The argument asks for the other side: with B in front, false gives 2 and true gives 1.
    EXPECT_EQ(card.GetSide(false), 2);
    EXPECT_EQ(card.GetSide(true), 1);
    const ExchangeCardData bare(Quor::CardSavePathType::TempCard, "01HZX3Q5J8M6T2W9Y4V7N1K0AB");
    EXPECT_EQ(bare.SideA, 1);
    EXPECT_EQ(bare.SideB, 2);
    EXPECT_EQ(bare.GetSide(true), 1); // a side never set is not A: its other side is A
}

// The card's top edge is y + height * (1 - pivot), and it counts as reached when it is at or above
// 270. With pivot 0.5 that is 88 + 182 = 270; with pivot 0.75 it is 179 + 91 = 270. There is no
// upper limit: at y 400 the edge is at 582, above the area's own top at 390, and the card is still
// sent.
TEST(ExchangeDragAbleUI, SendAreaIsReachedByTheCardsTopEdge) {
    using Quor::CommonUI::ExchangeDragAbleUI;
    // Area at y 330, height 120, pivot 0.5: its bottom edge is at 270. Card height 364, pivot 0.5.
    struct Case {
        float y, pivot;
        bool sends;
    };
    const Case cases[] = {
        {270 - 182, 0.5f, true},          // top edge exactly at the bottom edge
        {270 - 182 - 0.01f, 0.5f, false}, // just below
        {400, 0.5f, true},
        {270 - 364 * 0.25f, 0.75f, true}, // pivot moved to the touch point: the edge stays the edge
        {270 - 364 * 0.25f - 0.5f, 0.75f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExchangeDragAbleUI::IsInSendArea(c.y, 1, 364, c.pivot, 330, 1, 120, 0.5f), c.sends)
            << c.y << " " << c.pivot;
}

int Cp932Bytes(const std::string& line) { return StringExtensions::GetByteCount(line); }

// Kanji and kana count as two bytes and ASCII digits as one. The first expected line is 14 bytes
// of date and 13 more characters of two bytes, exactly 40.
TEST(ExchangeRecheckMemo, WrapsAtFortyBytesAndKeepsTwoLines) {
    EXPECT_EQ(ExchangeRecheckScene::FitMemo("2024年01月02日に名刺　太郎さんと名刺を交換しました。"),
              "2024年01月02日に名刺　太郎さんと名刺を交\n換しました。");
    // This text has 88 bytes, more than the 80 that two lines can hold, so its end must be cut
    // instead of making a third line.
    const std::string longer =
        "2024年01月02日にとても長い名前のプロデューサーさんと名刺を交換しました。そして続きがある";
    const std::string fitted = ExchangeRecheckScene::FitMemo(longer);
    std::istringstream lines(fitted);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(Cp932Bytes(line), 40) << line;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ExchangeRecheckScene::FitMemo("short"), "short");
}

// The flag changes the wording from an exchange with the person to a card received from them. The
// default text is already wrapped by the same 40-byte rule.
TEST(ExchangeRecheckMemo, DefaultTextOfEachSourceWithTheLocalDate) {
    auto received = std::make_shared<CollectionInfoData>();
    received->profile = std::make_shared<Quor::Model::Data::ProfileInfoData>();
    received->profile->producerName = "名刺　太郎";
    // Noon UTC: the same calendar day in every zone the tests run in.
    received->exchangeAt = *Quor::DateTime::ParseIso8601("2024-01-02T12:00:00Z");
    const ExchangeCardData card(received);
    EXPECT_EQ(ExchangeRecheckScene::DefaultMemo(false, card), "2024年01月02日に名刺　太郎さんと名刺を交\n換しました。");
    // rfind from position 0 is a prefix check. The prefix has 34 bytes, so the line break cannot
    // fall inside it.
    EXPECT_EQ(ExchangeRecheckScene::DefaultMemo(true, card).rfind("2024年01月02日に名刺　太郎さんから", 0), 0u);
    // No date: today, never the year 1.
    const ExchangeCardData undated(Quor::CardSavePathType::CollectionCard, "01HZX3Q5J8M6T2W9Y4V7N1K0AB");
    // Today's date changes from run to run, so just the absence of the year 1 is checked.
    EXPECT_EQ(ExchangeRecheckScene::DefaultMemo(false, undated).find("0001年"), std::string::npos);
}

} // namespace
