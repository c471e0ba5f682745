#include "engine/text/TextLayout.h"

#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using Engine::Render::CairoSurface;
using Engine::Render::Image;

namespace {

bool AnyContains(const std::vector<std::string>& list, const std::string& part) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

// Draws the layout on white and returns the picture.
Image Draw(TextLayout& layout, int w, int h) {
    CairoSurface surface(w, h);
    cairo_t* cr = cairo_create(surface.native());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    layout.Draw(cr, 0, 0);
    cairo_destroy(cr);
    return surface.ToImage();
}

// Bounding box of pixels darker than the background, as {minX, minY, maxX, maxY}; -1s when none.
std::array<int, 4> InkBox(const Image& img) {
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const auto p = img.GetPixel(x, y);
            if (p.r + p.g + p.b < 3 * 200) {
                if (box[0] < 0 || x < box[0]) box[0] = x;
                if (box[1] < 0 || y < box[1]) box[1] = y;
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
        }
    return box;
}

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
        s.*c.field = 50; // half the font size
        TextLayout spaced;
        spaced.SetStyle(s);
        spaced.SetText("ab cd\nef");
        EXPECT_EQ(spaced.textWidth() > w0 + 5, c.wider);
        EXPECT_EQ(spaced.textHeight() > h0 + 5, c.taller);
    }
    TextStyle words = Style(30);
    words.wordSpacing = 100;
    TextLayout spaced;
    spaced.SetStyle(words);
    spaced.SetText("ab cd\nef");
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
    layout.SetBox(100, 0);
    layout.SetText("あいうえおかきくけこさしすせそ");
    EXPECT_GE(layout.lineCount(), 3);
    EXPECT_LE(layout.textWidth(), 100.01);
    for (const CharacterBox& c : layout.characters()) EXPECT_LE(c.x + c.width, 100.5);

    s.margins = {10, 5, 10, 5};
    layout.SetStyle(s);
    EXPECT_LE(layout.textWidth(), 80.01);
    EXPECT_GE(layout.characters().front().x, 9.9);
    EXPECT_GE(layout.characters().front().y, 4.9);
}

TEST(TextLayout, InvalidUtf8IsShownNotRejected) {
    TextLayout layout;
    layout.SetStyle(Style());
    layout.SetText(std::string("ok\xff\xfe", 4));
    EXPECT_NO_THROW(layout.textWidth());
    EXPECT_GE(layout.characters().size(), 2u);
}

TEST(TextLayout, OverflowEllipsisCutsAndTruncateClips) {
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
    const auto box = InkBox(Draw(truncate, 400, 60));
    EXPECT_LE(box[2], 200) << "but drawn only inside the box";
    s.overflow = TextOverflowMode::Overflow;
    truncate.SetStyle(s);
    EXPECT_GT(InkBox(Draw(truncate, 400, 60))[2], 300);
}

TEST(TextLayout, UnderlayAndOutlineAreDrawnAroundTheFace) {
    TextLayout layout;
    TextStyle s = Style(60);
    s.color = {1, 1, 1, 1};
    layout.SetStyle(s);
    layout.SetText("■");
    const auto c = layout.characters().at(0);
    const auto render = [&](const TextEffects& fx) {
        CairoSurface surface(200, 120);
        cairo_t* cr = cairo_create(surface.native());
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        layout.Draw(cr, 20, 20, 1, fx);
        cairo_destroy(cr);
        return surface.ToImage();
    };
    // Edges of the square glyph's ink on a row through its middle.
    const Image plain = render({});
    const int row = int(20 + c.y + c.height / 2);
    int left = -1, right = -1;
    for (int x = 0; x < 200; ++x)
        if (plain.GetPixel(x, row).r > 250) {
            if (left < 0) left = x;
            right = x;
        }
    ASSERT_GT(right - left, 20);

    const Image outlined = render({.outlineColor = {1, 0, 0, 1}, .outlineWidth = 4});
    EXPECT_GT(outlined.GetPixel(left - 2, row).r, 200);
    EXPECT_LT(outlined.GetPixel(left - 2, row).g, 60) << "red beyond the left edge";
    EXPECT_EQ(outlined.GetPixel((left + right) / 2, row).g, 255) << "the face stays white";

    const Image shadowed = render({.underlayColor = {0, 0, 0, 1}, .underlayOffsetX = 8, .underlayOffsetY = 8});
    EXPECT_LT(shadowed.GetPixel(right + 4, row + 4).r, 20) << "black shadow to the lower right";
    EXPECT_EQ(shadowed.GetPixel(left - 3, row).r, 128) << "nothing to the left";
}
