/*
 * Parses markup into plain text plus spans that hold offsets into that text. Recognised tags
 * vanish from the plain text and leave a span, while anything else stays as literal characters.
 * Plain skips tag reading altogether, and ParseHexColor is also checked on its own.
 */
#include "engine/text/RichTextMarkup.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(RichTextMarkup, TagsBecomeSpansOverThePlainText) {
    const RichTextMarkup rt =
        RichTextMarkup::Parse("a<b>bo<i>th</i></b><color=#FF000080>red</color><size=50%>s</size><size=40>p</size>");
    EXPECT_EQ(rt.plain, "abothredsp");
    ASSERT_EQ(rt.spans.size(), 5u);
    EXPECT_EQ(rt.spans[0].kind, SpanKind::Bold);
    // End is exclusive: "a" is 0, so bold covers "both" at 1 to 5. Spans follow the order of the
    // opening tags, so bold precedes italic although it closes later.
    EXPECT_EQ(rt.spans[0].begin, 1u);
    EXPECT_EQ(rt.spans[0].end, 5u);
    EXPECT_EQ(rt.spans[1].kind, SpanKind::Italic);
    EXPECT_EQ(rt.spans[1].begin, 3u);
    EXPECT_EQ(rt.spans[2].kind, SpanKind::Color);
    EXPECT_NEAR(rt.spans[2].color.a, 128 / 255.0, 1e-9);
    EXPECT_EQ(rt.spans[2].color.r, 1);
    EXPECT_TRUE(rt.spans[3].relative);
    EXPECT_DOUBLE_EQ(rt.spans[3].size, 0.5);
    EXPECT_FALSE(rt.spans[4].relative);
    EXPECT_DOUBLE_EQ(rt.spans[4].size, 40);
}

TEST(RichTextMarkup, WhatIsNotOurTagStaysLiteral) {
    struct Case {
        const char* input;
        const char* plain;
    } cases[] = {
        {"<span foreground=\"red\">x</span>", "<span foreground=\"red\">x</span>"},
        {"a < b > c", "a < b > c"},
        {"<>", "<>"},
        {"<b>x</i></b>", "x</i>"},
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=-3>x", "<size=-3>x"},
        {"x</b>", "x</b>"},
        {"<b>open", "open"},
        {"<rotate=90>縦", "縦"},
        {"1 <3 and 5> 4", "1 <3 and 5> 4"},
    };
    // Tags are judged one by one: in "<b>x</i></b>" the bold pair goes, and the unmatched "</i>"
    // stays.
    for (const Case& c : cases) EXPECT_EQ(RichTextMarkup::Parse(c.input).plain, c.plain) << c.input;
    // A tag left open runs to the end of the text, here 4.
    EXPECT_EQ(RichTextMarkup::Parse("<b>open").spans.at(0).end, 4u);
    EXPECT_EQ(RichTextMarkup::Plain("<b>x</b>").plain, "<b>x</b>");
}

TEST(RichTextMarkup, HexColours) {
    EXPECT_EQ(ParseHexColor("#fff"), (TextColor{1, 1, 1, 1}));
    EXPECT_EQ(ParseHexColor("#00FF00"), (TextColor{0, 1, 0, 1}));
    EXPECT_EQ(ParseHexColor("#000000FF"), (TextColor{0, 0, 0, 1}));
    // Three, six or eight hex digits after '#' parse above; these break the length, the digits or
    // the '#'.
    for (const char* bad : {"", "#", "FFFFFF", "#GG0000", "#12345", "#123456789"})
        EXPECT_FALSE(ParseHexColor(bad).has_value()) << bad;
}

TEST(RichTextMarkup, SizesAreCappedAndNumbersMustBeFinite) {
    const RichTextMarkup big = RichTextMarkup::Parse("<size=9000>a</size><size=90000%>b</size><rotate=450>c");
    ASSERT_EQ(big.spans.size(), 3u);
    EXPECT_DOUBLE_EQ(big.spans[0].size, RichTextMarkup::kMaxSize);
    EXPECT_LE(big.spans[1].size, RichTextMarkup::kMaxSize);
    // Angles drop full turns: 450 - 360 = 90.
    EXPECT_DOUBLE_EQ(big.spans[2].degrees, 90);
    for (const char* bad : {"<size=nan>x", "<size=inf>x", "<rotate=-inf>x", "<rotate=nan>x"})
        EXPECT_TRUE(RichTextMarkup::Parse(bad).spans.empty()) << bad;
}
