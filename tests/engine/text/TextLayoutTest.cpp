/*
 * Lays out text and checks the result in two ways: by the measures the layout reports, such as
 * width, font size and character boxes, and by drawing it and looking at where the ink falls. A
 * typical case sets style, box and text, then reads; some change the style or box afterwards and
 * read again, which must reflect the new settings. InkBox gives left, top, right and bottom of the
 * ink, in that order. The cases that count entries in TextLayoutCache clear it first, because it
 * is shared between layouts.
 */
#include "engine/text/TextLayout.h"

#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"
#include "engine/text/TextLayoutCache.h"

#include "TextPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;
using Engine::Render::CairoSurface;
using Engine::Render::Image;

namespace {

// A substring test, so "36px" would also match "136px". An empty list gives false, so an expected
// absence also passes when there are no runs.
bool AnyContains(const std::vector<std::string>& list, const std::string& part) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

Image Draw(TextLayout& layout, int w, int h) { return TextTest::Draw(layout, w, h); }

using TextTest::InkBox;

// Fields other than the size keep their defaults, so a test spells out just what it depends on.
TextStyle Style(double size = 36) {
    TextStyle s;
    s.fontSize = size;
    return s;
}

} // namespace

TEST(TextLayout, JapaneseTextFindsEveryGlyphInNotoCjk) {
    TextLayout layout;
    layout.SetStyle(Style(36));
    layout.SetText("名刺　太郎 新米プロデューサー");
    EXPECT_EQ(layout.unknownGlyphCount(), 0);
    const auto fonts = layout.runFonts();
    ASSERT_FALSE(fonts.empty());
    for (const std::string& f : fonts) EXPECT_NE(f.find("Noto Sans CJK JP"), std::string::npos) << f;
    EXPECT_TRUE(AnyContains(fonts, "36px")) << "sizes are absolute pixels";

    const Image img = Draw(layout, 700, 80);
    const auto box = InkBox(img);
    EXPECT_GE(box[0], 0) << "something was drawn";
    // Fourteen of the characters are full-width, 14 * 36 = 504 px, plus one narrow space; 400
    // leaves room for the blank margins inside the glyphs.
    EXPECT_GT(box[2] - box[0], 400) << "15 glyphs of 36 px are wide";
    EXPECT_LE(box[3], 60);
}

TEST(TextLayout, TagsInRichModeAndLiteralInPlainMode) {
    TextLayout rich;
    rich.SetStyle(Style());
    rich.SetText("<b>太</b>郎");
    EXPECT_EQ(rich.plainText(), "太郎");
    EXPECT_TRUE(AnyContains(rich.runFonts(), "Bold"));

    TextStyle plainStyle = Style();
    plainStyle.richText = false;
    TextLayout plain;
    plain.SetStyle(plainStyle);
    plain.SetText("<b>太</b>郎");
    EXPECT_EQ(plain.plainText(), "<b>太</b>郎");
    EXPECT_FALSE(AnyContains(plain.runFonts(), "Bold"));
    // Plain mode shows nine characters instead of two, the seven extra ones being the tags.
    EXPECT_GT(plain.textWidth(), rich.textWidth() * 2);
    EXPECT_EQ(plain.unknownGlyphCount(), 0);
}

TEST(TextLayout, ColourTagPaintsItsRange) {
    TextLayout layout;
    layout.SetStyle(Style(40));
    layout.SetText("<color=#FF0000>■</color>■");
    const Image img = Draw(layout, 200, 60);
    const auto chars = layout.characters();
    ASSERT_EQ(chars.size(), 2u);
    // Character boxes share the picture's coordinates, so the centre of a box can be used as a
    // pixel position; the solid square guarantees ink there.
    const int y = int(chars[0].y + chars[0].height / 2);
    const auto first = img.GetPixel(int(chars[0].x + chars[0].width / 2), y);
    const auto second = img.GetPixel(int(chars[1].x + chars[1].width / 2), y);
    EXPECT_GT(first.r, 200);
    EXPECT_LT(first.g, 60);
    EXPECT_LT(second.r, 60) << "the default colour is black";
}

TEST(TextLayout, AutoSizeShrinksToFitAndKeepsMaximumWhenItFits) {
    TextStyle s = Style();
    s.autoSize = true;
    s.minFontSize = 4;
    s.maxFontSize = 100;
    TextLayout longText;
    longText.SetStyle(s);
    longText.SetBox(300, 80);
    longText.SetText("新米プロデューサーの名刺です。よろしくお願いします。");
    // Strictly between the limits, so the size was really fitted and not just clamped to 4 or 100.
    EXPECT_LT(longText.fontSize(), 100);
    EXPECT_GT(longText.fontSize(), 4);
    EXPECT_LE(longText.textWidth(), 300.01);
    EXPECT_LE(longText.textHeight(), 80.01);
    // A little larger would not fit any more.
    const auto [w, h] = longText.MeasureAt(longText.fontSize() * 1.1);
    EXPECT_TRUE(w > 300 || h > 80) << w << "x" << h;

    TextLayout shortText;
    shortText.SetStyle(s);
    shortText.SetBox(1000, 200);
    shortText.SetText("名刺");
    // Two glyphs of 100 px need about 200 of the 1000 px width, so the maximum is kept exactly.
    EXPECT_DOUBLE_EQ(shortText.fontSize(), 100);
}

TEST(TextLayout, SpacingWidensAndHeightensTheText) {
    TextLayout base;
    base.SetStyle(Style(30));
    base.SetText("ab cd\nef");
    const double w0 = base.textWidth(), h0 = base.textHeight();

    const struct {
        double TextStyle::*field;
        bool wider;
        bool taller;
    } cases[] = {
        {&TextStyle::characterSpacing, true, false},
        {&TextStyle::wordSpacing, true, false},
        {&TextStyle::lineSpacing, false, true},
    };
    for (const auto& c : cases) {
        TextStyle s = Style(30);
        // Spacings are percentages of the font size: 50 at 30 px adds 15 px per gap.
        s.*c.field = 50; // half the font size
        TextLayout spaced;
        spaced.SetStyle(s);
        spaced.SetText("ab cd\nef");
        // Comparing against the flag tests both directions: the affected dimension must grow by
        // more than 5 px, and the other one must not.
        EXPECT_EQ(spaced.textWidth() > w0 + 5, c.wider);
        EXPECT_EQ(spaced.textHeight() > h0 + 5, c.taller);
    }
    TextStyle words = Style(30);
    words.wordSpacing = 100;
    TextLayout spaced;
    spaced.SetStyle(words);
    spaced.SetText("ab cd\nef");
    // The widest line, "ab cd", holds one space, so 100 percent of 30 px adds 30 px once.
    EXPECT_NEAR(spaced.textWidth() - w0, 30, 1) << "one space widened by one font size";
}

TEST(TextLayout, AlignmentPlacesTheTextInsideTheBox) {
    const struct {
        HorizontalAlignment h;
        VerticalAlignment v;
        double wantX; // centre of the ink as a fraction of the box
        double wantY;
    } cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.1, 0.2},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 0.5, 0.5},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 0.9, 0.8},
    };
    // At 40 px the two glyphs are about 80 px wide. In a box of 400 their centre falls at 40 / 400
    // = 0.1 on the left and 360 / 400 = 0.9 on the right. Wrapping on or off must not change the
    // place.
    for (const auto& c : cases) {
        for (bool wrap : {true, false}) {
            TextStyle s = Style(40);
            s.horizontal = c.h;
            s.vertical = c.v;
            s.wrap = wrap;
            TextLayout layout;
            layout.SetStyle(s);
            layout.SetBox(400, 200);
            layout.SetText("名刺");
            const auto box = InkBox(Draw(layout, 400, 200));
            ASSERT_GE(box[0], 0);
            EXPECT_NEAR((box[0] + box[2]) / 2.0 / 400, c.wantX, 0.06) << int(c.h) << " wrap " << wrap;
            EXPECT_NEAR((box[1] + box[3]) / 2.0 / 200, c.wantY, 0.12) << int(c.v);
        }
    }
}

TEST(TextLayout, WrapsAtTheBoxWidthAndMarginsShrinkTheBox) {
    TextStyle s = Style(20);
    TextLayout layout;
    layout.SetStyle(s);
    // Fifteen kana of 20 px need 300 px, so a width of 100 gives at least three lines. The height
    // of 0 does not stop the later lines from being laid out.
    layout.SetBox(100, 0);
    layout.SetText("あいうえおかきくけこさしすせそ");
    EXPECT_GE(layout.lineCount(), 3);
    EXPECT_LE(layout.textWidth(), 100.01);
    for (const CharacterBox& c : layout.characters()) EXPECT_LE(c.x + c.width, 100.5);

    s.margins = {10, 5, 10, 5};
    // The box and text set earlier stay in force. Margins of 10 on both sides leave 100 - 20 = 80
    // px, and the character boxes are still measured from the outer box, so the first one starts
    // at about (10, 5).
    layout.SetStyle(s);
    EXPECT_LE(layout.textWidth(), 80.01);
    EXPECT_GE(layout.characters().front().x, 9.9);
    EXPECT_GE(layout.characters().front().y, 4.9);
}

TEST(TextLayout, InvalidUtf8IsShownNotRejected) {
    TextLayout layout;
    layout.SetStyle(Style());
    // The bytes 0xff and 0xfe cannot occur in UTF-8. At least the two letters must keep their
    // boxes; how many the bad bytes get is left open.
    layout.SetText(std::string("ok\xff\xfe", 4));
    EXPECT_NO_THROW(layout.textWidth());
    EXPECT_GE(layout.characters().size(), 2u);
}

TEST(TextLayout, OverflowEllipsisCutsAndTruncateClips) {
    // Fourteen full-width characters at 30 px come to about 420 px, over twice the 200 px box, so
    // both modes have something to cut.
    const std::string text = "新米プロデューサーの名刺です";
    TextStyle s = Style(30);
    s.wrap = false;
    s.overflow = TextOverflowMode::Ellipsis;
    TextLayout ellipsis;
    ellipsis.SetStyle(s);
    ellipsis.SetBox(200, 40);
    ellipsis.SetText(text);
    EXPECT_LE(ellipsis.textWidth(), 200.01);
    EXPECT_EQ(ellipsis.lineCount(), 1);
    EXPECT_EQ(ellipsis.plainText(), text) << "the text itself is kept";

    s.wrap = true;
    ellipsis.SetStyle(s);
    ellipsis.SetBox(200, 90);
    EXPECT_LE(ellipsis.textHeight(), 90.01) << "lines beyond the box give way to the ellipsis";

    s.wrap = false;
    s.overflow = TextOverflowMode::Truncate;
    TextLayout truncate;
    truncate.SetStyle(s);
    truncate.SetBox(200, 40);
    truncate.SetText(text);
    EXPECT_GT(truncate.textWidth(), 300) << "laid out whole";
    // The picture is twice as wide as the box, so ink past 200 would show up if it were not
    // clipped.
    const auto box = InkBox(Draw(truncate, 400, 60));
    EXPECT_LE(box[2], 200) << "but drawn only inside the box";
    s.overflow = TextOverflowMode::Overflow;
    truncate.SetStyle(s);
    // The counterpart to the clipping check: same text, box and picture, and now ink does appear
    // beyond 300.
    EXPECT_GT(InkBox(Draw(truncate, 400, 60))[2], 300);
}

TEST(TextLayout, VerticalAlignmentsPutLineBoxInkBaselineOrCapLineOnTheBox) {
    // "H" at 80 px in a 300 x 400 box: its ink runs from the cap line down to the baseline.
    const auto inkOf = [](VerticalAlignment v) {
        TextStyle s = Style(80);
        s.vertical = v;
        TextLayout layout;
        layout.SetStyle(s);
        layout.SetBox(300, 400);
        layout.SetText("H");
        return InkBox(Draw(layout, 300, 400));
    };
    const auto top = inkOf(VerticalAlignment::Top), middle = inkOf(VerticalAlignment::Middle);
    const auto bottom = inkOf(VerticalAlignment::Bottom), geometry = inkOf(VerticalAlignment::Geometry);
    const auto baseline = inkOf(VerticalAlignment::Baseline), capline = inkOf(VerticalAlignment::Capline);
    const int inkHeight = top[3] - top[1];
    // Stops here when too little was drawn, since the position checks below would then mean
    // nothing.
    ASSERT_GT(inkHeight, 40);
    EXPECT_LT(top[1], 40) << "the line box starts at the top";
    EXPECT_GT(bottom[3], 360) << "and ends at the bottom";
    // The centre line of the 400 px high box is y = 200, the reference for the next four checks.
    EXPECT_NEAR((geometry[1] + geometry[3]) / 2.0, 200, 1.5) << "Geometry centres the ink";
    EXPECT_GT(std::abs((middle[1] + middle[3]) / 2.0 - 200), 2) << "Middle centres the line box, not the ink";
    EXPECT_NEAR(baseline[3], 200, 1.5) << "the baseline on the centre";
    EXPECT_NEAR(capline[1], 200, 1.5) << "the cap line on the centre";
    // Alignment may move the glyph but must not scale or clip it, so the ink height is the same in
    // each case.
    for (const auto& b : {middle, bottom, geometry, baseline, capline}) EXPECT_EQ(b[3] - b[1], inkHeight);
}

TEST(TextLayout, HorizontalAlignmentsJustifyFlushAndGeometry) {
    const auto draw = [](HorizontalAlignment h, const char* text, bool wrap = false) {
        TextStyle s = Style(40);
        s.horizontal = h;
        s.wrap = wrap;
        TextLayout layout;
        layout.SetStyle(s);
        layout.SetBox(500, 200);
        layout.SetText(text);
        return Draw(layout, 500, 200);
    };
    // Ink of the rows of the first and of the second line.
    const auto rowInk = [](const Image& img, int y0, int y1) {
        // Same order as InkBox, but only left and right are filled in; entries 1 and 3 stay -1. A
        // row range without dark pixels leaves -1 in both, which would pass a "less than" check.
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.GetPixel(x, y).r < 128) {
                    if (box[0] < 0 || x < box[0]) box[0] = x;
                    box[2] = std::max(box[2], x);
                }
        return box;
    };
    // Justified spreads the lines it broke itself; a line ending in "\n" ends a paragraph and
    // stays as it is. Flush spreads every line.
    const Image wrapped = draw(HorizontalAlignment::Justified, "ab cd ef gh ij kl mn op qr st uv wx", true);
    // Rows 0 to 54 hold the first line and rows 60 to 109 the second. Ink past 485 of 500 means
    // the line was stretched to the right edge.
    EXPECT_GT(rowInk(wrapped, 0, 55)[2], 485);
    const Image justified = draw(HorizontalAlignment::Justified, "a b c\nd e");
    EXPECT_LT(rowInk(justified, 0, 55)[2], 200);
    const Image flush = draw(HorizontalAlignment::Flush, "a b c\nd e");
    EXPECT_GT(rowInk(flush, 0, 55)[2], 485);
    EXPECT_GT(rowInk(flush, 60, 110)[2], 485);
    EXPECT_LT(rowInk(flush, 0, 55)[0], 15);

    // Geometry centres the ink, Center the advance (here with a wide space after the glyph).
    const auto geometry = InkBox(draw(HorizontalAlignment::Geometry, "名　"));
    const auto center = InkBox(draw(HorizontalAlignment::Center, "名　"));
    EXPECT_NEAR((geometry[0] + geometry[2]) / 2.0, 250, 1.5);
    // The wide space adds 40 px of advance after the glyph. Center puts the 80 px run at 210 to
    // 290, so the glyph's middle is at 230, while Geometry puts it at 250: 20 px apart.
    EXPECT_NEAR((geometry[0] + geometry[2]) / 2.0 - (center[0] + center[2]) / 2.0, 20, 2);
    const auto right = InkBox(draw(HorizontalAlignment::Right, "名"));
    EXPECT_GT(right[2], 485);
}

TEST(TextLayout, SuperscriptAndSubscriptShiftAndShrinkTheGlyphs) {
    // The line's baseline on the box centre (y = 100): "H" sits on it, raised or lowered.
    const auto inkOf = [](bool super, bool sub) {
        TextStyle s = Style(60);
        s.superscript = super;
        s.subscript = sub;
        s.vertical = VerticalAlignment::Baseline;
        TextLayout layout;
        layout.SetStyle(s);
        layout.SetBox(200, 200);
        layout.SetText("H");
        return InkBox(Draw(layout, 200, 200));
    };
    const auto normal = inkOf(false, false), super = inkOf(true, false), sub = inkOf(false, true);
    const int height = normal[3] - normal[1];
    EXPECT_NEAR(normal[3], 100, 1.5);
    EXPECT_LT(super[3] - super[1], height * 0.9) << "smaller";
    EXPECT_LT(sub[3] - sub[1], height * 0.9);
    // A glyph that was merely smaller would still stand on the baseline at 100, so the bottom edge
    // is what proves the shift.
    EXPECT_LT(super[3], 100 - 5) << "raised";
    EXPECT_GT(sub[3], 100 + 3) << "lowered";
    // Compares the whole ink box, so position and size both match plain superscript.
    EXPECT_EQ(inkOf(true, true), super) << "superscript wins";
}

TEST(TextLayout, HighlightIsABandBehindEachLine) {
    TextStyle s = Style(40);
    s.highlight = true;
    s.color = {0, 0, 0, 1};
    TextLayout layout;
    layout.SetStyle(s);
    layout.SetText("名刺\n名刺交換");
    const Image img = Draw(layout, 300, 140);
    const auto chars = layout.characters();
    // Two glyphs, the line break and four glyphs: the break has a box of its own, so the second
    // line starts at index 3.
    ASSERT_EQ(chars.size(), 7u);
    const TextColor band = TextLayout::kHighlightColor;
    // Yellow blended over white: red and green stay at 255 and blue drops with the band's alpha;
    // an alpha of 0.5, for example, would leave 128.
    const Engine::Render::Rgba8 want{255, 255, static_cast<std::uint8_t>(std::lround(255 * (1 - band.a))), 255};
    // Between the glyphs of the first line, in its band; right of the short line, none.
    const CharacterBox& first = chars[0];
    // One pixel in and two down from the box corner is clear of the strokes, so the pixel shows
    // the band alone.
    EXPECT_LE(TextTest::Distance(img.GetPixel(int(first.x + 1), int(first.y + 2)), want), 6);
    const CharacterBox& last = chars.back();
    EXPECT_LE(TextTest::Distance(img.GetPixel(int(last.x + last.width - 1), int(last.y + 2)), want), 6);
    // The second line is longer and reaches below this spot, so a band drawn across the width of
    // the whole text block would colour it.
    EXPECT_EQ(img.GetPixel(int(chars[1].x + chars[1].width + 20), int(first.y + first.height / 2)),
              (Engine::Render::Rgba8{255, 255, 255, 255}))
        << "the band ends with the line's glyphs";
    EXPECT_LT(img.GetPixel(int(first.x + first.width / 2), int(first.y + first.height / 2)).r, 255)
        << "the glyphs are drawn over it";
}

TEST(TextLayout, RotateTagTurnsEachGlyphAboutItsCentre) {
    // Returns the ink found in the picture together with the bounds the layout reports, so that
    // drawing and reporting are held to the same quarter turn.
    const auto measure = [](const char* text) {
        TextLayout layout;
        layout.SetStyle(Style(80));
        layout.SetText(text);
        return std::make_pair(InkBox(Draw(layout, 200, 200)), layout.inkBounds());
    };
    const auto [flat, flatBounds] = measure("ー");
    const auto [turned, turnedBounds] = measure("<rotate=90>ー");
    const int w = flat[2] - flat[0], h = flat[3] - flat[1];
    // The swap of width and height can be seen only when the two differ clearly, hence a long flat
    // glyph.
    ASSERT_GT(w, 3 * h) << "a long dash";
    EXPECT_NEAR(turned[2] - turned[0], h, 2) << "turned a quarter: width and height swap";
    EXPECT_NEAR(turned[3] - turned[1], w, 2);
    EXPECT_NEAR(turnedBounds.width, flatBounds.height, 1.5);
    EXPECT_NEAR(turnedBounds.height, flatBounds.width, 1.5);

    // The layout and its measures stay horizontal.
    TextLayout plain, rotated;
    plain.SetStyle(Style(40));
    rotated.SetStyle(Style(40));
    plain.SetText("名刺交換");
    rotated.SetText("<rotate=90>名刺交換");
    // Exact equality: the rotation must not enter into the advances or the line height.
    EXPECT_DOUBLE_EQ(rotated.textWidth(), plain.textWidth());
    EXPECT_DOUBLE_EQ(rotated.textHeight(), plain.textHeight());

    // Counter-clockwise: the upper stroke of "ト" lies left after a quarter turn.
    const auto topStroke = [](const char* text) {
        TextLayout layout;
        layout.SetStyle(Style(100));
        layout.SetText(text);
        const Image img = Draw(layout, 200, 200);
        const auto box = InkBox(img);
        int left = 0, right = 0;
        // Counts dark pixels on either side of the ink box's middle column, with both box edges
        // included. The heavier side tells the direction of the turn, which a swap of width and
        // height cannot show.
        for (int y = box[1]; y <= box[3]; ++y)
            for (int x = box[0]; x <= box[2]; ++x)
                if (img.GetPixel(x, y).r < 128) (x < (box[0] + box[2]) / 2 ? left : right)++;
        return std::make_pair(left, right);
    };
    const auto [l, r] = topStroke("<rotate=90>ト");
    // The opposite turn must move the weight to the other side, so a lopsided count alone cannot
    // pass both checks.
    const auto [l180, r180] = topStroke("<rotate=-90>ト");
    EXPECT_GT(l, r);
    EXPECT_GT(r180, l180);
}

TEST(TextLayout, AutoSizeWithoutWrappingIsMonotonicAndAgreesWithBisection) {
    // Starts from an empty cache, so the entry count at the end comes from the layouts below.
    TextLayoutCache::Clear();
    for (const char* text : {"新米プロデューサー", "AVAWAY To Wa", "名刺 太郎\nよろしく"}) {
        TextStyle s = Style();
        s.autoSize = true;
        s.wrap = false;
        s.minFontSize = 1;
        s.maxFontSize = 500;
        // Both spacings are relative to the font size, so they scale along with the text; the
        // negative line spacing pulls the lines of the third text together.
        s.characterSpacing = 7;
        s.lineSpacing = -12;
        TextLayout layout;
        layout.SetStyle(s);
        layout.SetText(text);
        double last = 0;
        for (double w = 40; w <= 1400; w += 90) {
            // Just the width changes, from 40 to 1390 in steps of 90. Once the height of 260 is
            // the limit the size stops growing, so equal neighbours are allowed and only a drop
            // fails.
            layout.SetBox(w, 260);
            const double fitted = layout.fontSize();
            EXPECT_GE(fitted, last - 1e-9) << text << " at width " << w;
            last = fitted;
            // The bisection serves as an independent answer: the fitted size may differ from it by
            // at most 0.01.
            EXPECT_NEAR(fitted, layout.FitFontSizeByBisection(), 0.01) << text << " at width " << w;
            EXPECT_LE(layout.textWidth(), w + 0.02);
        }
    }
    EXPECT_GE(TextLayoutCache::size(), 3u) << "one reference layout per text";
}

TEST(TextLayout, AutoSizeRebuildsFromTheCacheAndFallsBackToBisection) {
    TextLayoutCache::Clear();
    TextStyle s = Style();
    s.autoSize = true;
    s.wrap = false;
    TextLayout first;
    first.SetStyle(s);
    first.SetText("交換しましょう");
    first.SetBox(300, 100);
    // Reading the size runs the fit, which is what puts the reference into the cache; the count is
    // taken after it.
    const double size = first.fontSize();
    ASSERT_EQ(TextLayoutCache::size(), 1u);
    TextLayout second; // a new layout of the same text and style finds the reference
    second.SetStyle(s);
    second.SetText("交換しましょう");
    second.SetBox(300, 100);
    // Equal without tolerance, and the count below stays at 1: the second layout reused the stored
    // reference instead of adding its own.
    EXPECT_DOUBLE_EQ(second.fontSize(), size);
    EXPECT_EQ(TextLayoutCache::size(), 1u);

    // An absolute size tag does not scale with the font size: bisection finds the fit.
    TextLayout tagged;
    tagged.SetStyle(s);
    tagged.SetText("<size=30>交換</size>しましょう");
    tagged.SetBox(300, 100);
    // Much tighter than the 0.01 above, because here the fitted size itself comes from bisection.
    EXPECT_NEAR(tagged.fontSize(), tagged.FitFontSizeByBisection(), 1e-9);
    EXPECT_LE(tagged.textWidth(), 300.02);
}

TEST(TextLayout, SizeTagsAreCappedAndOddNumbersStayLiteral) {
    TextLayout huge;
    huge.SetStyle(Style(20));
    huge.SetText("<size=100000>大</size><size=9000%>小</size>");
    const auto fonts = huge.runFonts();
    ASSERT_EQ(fonts.size(), 2u);
    // The leading blank keeps a size such as "1500px" from matching. The second tag asks for 9000
    // percent of 20 px, 1800 px, so it meets the cap as well.
    for (const std::string& f : fonts) EXPECT_NE(f.find(" 500px"), std::string::npos) << f;
    EXPECT_LE(huge.textHeight(), 2 * RichTextMarkup::kMaxSize);
    // 1e999 is beyond the range of a double, so it counts as not finite, like the spelled-out nan
    // and inf, and the tag stays in the text.
    for (const char* odd : {"<size=nan>x", "<size=inf>x", "<rotate=nan>x", "<rotate=1e999>x"}) {
        TextLayout layout;
        layout.SetStyle(Style(20));
        layout.SetText(odd);
        EXPECT_EQ(layout.plainText(), odd);
    }
}
