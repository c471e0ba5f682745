#include "engine/io/ShiftJis.h"

#include <random>

#include <gtest/gtest.h>

using namespace Engine::Io;

TEST(ShiftJisTest, ByteCountOfTypicalTexts) {
    struct Case {
        const char* text;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"abc", 3},       {"あいう", 6},
        {"ｱｲｳ", 3}, // half-width katakana
        {"a\nb", 2},      {"a\r\nb", 2},
        {"\t", 1},        {"😀", 2},           // outside the BMP: two code units of 1
        {"〜", 1},                            // U+301C WAVE DASH: code page 932 has no code for it
        {"～", 2},                            // U+FF5E FULLWIDTH TILDE
        {"−", 1},                             // U+2212 MINUS SIGN
        {"－", 2},                            // U+FF0D FULLWIDTH HYPHEN-MINUS
        {"漢字", 4},      {"髙", 2},          // IBM extension row
        {"①", 2},                             // NEC special row
        {"é", 1},         {"名刺　太郎", 10}, // ideographic space
        {"ー", 2},                            // U+30FC
        {"¥", 1},         {"", 0},
        {"\xff", 1},     // a malformed byte
        {"\xe3\x81", 2}, // a cut sequence: two malformed bytes
        {"A漢ｱ😀〜\n", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(ShiftJis::ByteCount(c.text), c.bytes) << c.text;
}

TEST(ShiftJisTest, WidthsOfCodeUnitsAndCodePoints) {
    EXPECT_EQ(ShiftJis::CodeUnitWidth(u'\n'), 0);
    EXPECT_EQ(ShiftJis::CodeUnitWidth(u'\r'), 0);
    EXPECT_EQ(ShiftJis::CodeUnitWidth(u'A'), 1);
    EXPECT_EQ(ShiftJis::CodeUnitWidth(u'\xD83D'), 1); // surrogate half
    EXPECT_EQ(ShiftJis::CodeUnitWidth(u'あ'), 2);
    EXPECT_EQ(ShiftJis::CodePointWidth(U'\U0001F600'), 2);
    EXPECT_EQ(ShiftJis::CodePointWidth(U'\uFF61'), 1);
    EXPECT_EQ(ShiftJis::CodePointWidth(U'\uFF9F'), 1);
    EXPECT_EQ(ShiftJis::CodePointWidth(U'\uFFFD'), 1);
}

TEST(ShiftJisTest, DecodeRejectsMalformedSequences) {
    struct Case {
        std::string_view bytes;
        char32_t value;
        std::size_t length;
    };
    const Case cases[] = {
        {"a", U'a', 1},
        {"\xc3\xa9", U'é', 2},
        {"\xe3\x81\x82", U'あ', 3},
        {"\xf0\x9f\x98\x80", U'\U0001F600', 4},
        {"\xc0\x80", 0xFFFD, 1},         // overlong
        {"\xed\xa0\x80", 0xFFFD, 1},     // a surrogate written as UTF-8
        {"\xf4\x90\x80\x80", 0xFFFD, 1}, // beyond U+10FFFF
        {"\x80", 0xFFFD, 1},
        {"\xe3\x81", 0xFFFD, 1},
    };
    for (const auto& c : cases) {
        auto cp = ShiftJis::Decode(c.bytes, 0);
        EXPECT_EQ(cp.value, c.value);
        EXPECT_EQ(cp.length, c.length);
    }
}

TEST(ShiftJisTest, FastCountAgreesWithCharacterWalkOnMixedAndMalformedInput) {
    // The counting loop reads words at a time; a plain walk over Decode is the reference.
    auto reference = [](std::string_view text) {
        std::size_t total = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            auto cp = ShiftJis::Decode(text, pos);
            total += static_cast<std::size_t>(ShiftJis::CodePointWidth(cp.value));
            pos += cp.length;
        }
        return total;
    };
    const std::string_view pieces[] = {
        "名", "刺",           "〜",           "−",    "ｱ",        "a",        "\n",       "\r", "😀",       "é",
        "Ω",  "\xe0\x80\x80", "\xed\xa0\x80", "\x80", "\xe3\x81", "\xf0\x9f", "\xc1\xbf", "ー", "12345678"};
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        ASSERT_EQ(ShiftJis::ByteCount(text), reference(text)) << testing::PrintToString(text);
    }
}
