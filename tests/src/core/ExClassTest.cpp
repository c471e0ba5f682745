#include "core/ExClass.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

TEST(ExClassTest, CentimetersToPixels) {
    struct Case {
        double cm;
        int px;
    };
    const Case cases[] = {{9.1, 1254}, {5.5, 758}, {0.8, 110}, {9.9, 1364}, {6.3, 868}, {0.0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ExClass::CentimeterToPixel(c.cm), c.px) << c.cm;
        EXPECT_EQ(ExClass::CentimeterToPixel(static_cast<float>(c.cm)), c.px) << c.cm;
    }
    // A value that lands exactly halfway goes to the even neighbour: 0.0254 × k cm is k × 3.5 px.
    EXPECT_EQ(ExClass::CentimeterToPixel(0.0254 * 1), 4);  // 3.5 → 4
    EXPECT_EQ(ExClass::CentimeterToPixel(0.0254 * 5), 18); // 17.5 → 18
    EXPECT_EQ(ExClass::CentimeterToPixel(0.0254 * 3), 10); // 10.5 → 10
}

TEST(ExClassTest, LoopsAndRanges) {
    std::vector<int> seen;
    ExClass::ReverseFor(3u, [&](std::uint32_t i) { seen.push_back(static_cast<int>(i)); });
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
    seen.clear();
    ExClass::ReverseFor(0u, [&](std::uint32_t i) { seen.push_back(static_cast<int>(i)); });
    ExClass::For(-2, [&](int i) { seen.push_back(i); });
    EXPECT_TRUE(seen.empty());
    ExClass::For(3, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));

    std::vector<int> squares;
    for (int v : ExClass::ForSelect(4, [](int i) { return i * i; })) squares.push_back(v);
    EXPECT_EQ(squares, (std::vector<int>{0, 1, 4, 9}));

    EXPECT_FALSE(ExClass::IsBetween(5, 5, 10));
    EXPECT_TRUE(ExClass::IsBetween(6, 5, 10));
    EXPECT_TRUE(ExClass::IsInside(5, 5, 10));
    EXPECT_TRUE(ExClass::IsInside(10.0f, 5.0f, 10.0f));
    EXPECT_EQ(ExClass::MaxValue(7, 5), 5);
    EXPECT_EQ(ExClass::MaxValue(3, 5), 3);

    int a = 0, b = 0, c = 0;
    ExClass::Duplicate(9).Deconstruct(a, b, c);
    EXPECT_EQ(a + b + c, 27);
}

TEST(ExClassTest, RandomDraws) {
    ExClass::SeedRandom(1);
    std::set<int> ints;
    for (int i = 0; i < 500; ++i) {
        int v = ExClass::Random(3, 1);
        ASSERT_TRUE(v == 1 || v == 2) << v;
        ints.insert(v);
        float f = ExClass::Random(2.0f, 1.0f);
        ASSERT_TRUE(f >= 1.0f && f <= 2.0f) << f;
    }
    EXPECT_EQ(ints.size(), 2u);
    // An empty or inverted range gives its lower bound.
    EXPECT_EQ(ExClass::Random(5, 5), 5);
    EXPECT_EQ(ExClass::Random(0, 7), 7);
    EXPECT_EQ(ExClass::Random(1.0f, 3.0f), 3.0f);
    EXPECT_TRUE(ExClass::IsPercentPass(100));
    EXPECT_TRUE(ExClass::IsPercentPass(0, 1)); // the only draw from [0, 1) is 0
    EXPECT_FALSE(ExClass::IsPercentPass(-1));

    const std::string id = ExClass::RandomString(20);
    EXPECT_EQ(id.size(), 20u);
    EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
}

TEST(ExClassTest, FadeText) {
    const std::string plain8 = "abcdefgh";
    EXPECT_EQ(ExClass::FadeText("abcdefghij"), plain8 + "<color=#FFFFFFC8>i</color><color=#FFFFFFA0>j</color>");
    EXPECT_EQ(ExClass::FadeText("abcde"), "abcd<color=#FFFFFFC8>e</color>");
    EXPECT_EQ(ExClass::FadeText("あいう", Engine::Color{1, 0, 0, 1}, 1, 2),
              "あ<color=#FF0000C8>い</color><color=#FF000064>う</color>");
    EXPECT_EQ(ExClass::FadeText("abc", std::nullopt, 4), "abc");
    EXPECT_EQ(ExClass::FadeText("abc", std::nullopt, 1, 0), "");
    EXPECT_EQ(ExClass::ToHtmlStringRGB(Engine::Color{1, 0.5f, 1.2f, 1}), "#FF80FF");
}

TEST(ExClassTest, CharacterFilterOfPlainInputFields) {
    const ExClass::InputState empty{"", 0, 0};
    struct Case {
        char32_t typed;
        bool accepted;
    };
    const Case cases[] = {
        {U'a', true},  {U'7', true},   {U'ー', true},  {U'カ', true}, {U'¥', true},  {U'!', true},       {U'+', true},
        {U' ', false}, {U'　', false}, {U'\n', false}, {U'①', false}, {U'😀', false}, {U'\u0301', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExClass::FilterCharacter(empty, c.typed, 10) != 0, c.accepted) << static_cast<unsigned>(c.typed);
    EXPECT_EQ(ExClass::FilterCharacter(empty, U'😀', 10, true), U'😀');

    const ExClass::InputState full{"abc", 3, 3};
    EXPECT_EQ(ExClass::FilterCharacter(full, U'd', 3), 0u);
    EXPECT_EQ(ExClass::FilterCharacter(full, U'd', 4), U'd');
    EXPECT_EQ(ExClass::FilterCharacter(full, U'd', 0), U'd');
    EXPECT_EQ(ExClass::FilterCharacter({"abc", 3, 0}, U'd', 3), U'd'); // replaces the selection
    EXPECT_EQ(ExClass::FilterCharacter({"a😀", 3, 3}, U'd', 3), 0u);    // the emoji is two units
}
