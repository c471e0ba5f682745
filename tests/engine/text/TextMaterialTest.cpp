/*
 * Draws one glyph onto grey and probes single pixels at distances measured from the plain glyph's
 * edges. The constructor renders without a material to find those edges and the middle row, and
 * the tests then add material settings and look a few pixels inside or outside them. Material
 * lengths are multiples of the spread, so a setting of 0.6 means 6 px here. Where an effect should
 * show nothing, whole pictures are compared for equality with the plain one.
 */
#include "engine/text/TextLayout.h"

#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"

#include "TextPictures.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Render::Image;
using Engine::Render::Rgba8;

namespace {

constexpr Rgba8 kGrey{128, 128, 128, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// A white "■" at 100 px (spread unit: 10 px) on grey, 20 px in from the picture's corner.
class TextMaterialTest : public ::testing::Test {
protected:
    // Style and text have to be set before the plain render, since the edges come out of that
    // picture and the tests place their pixels by them.
    TextMaterialTest() {
        TextStyle s;
        s.fontSize = 100;
        s.color = {1, 1, 1, 1};
        layout.SetStyle(s);
        layout.SetText("■");
        const Image plain = Render(nullptr);
        // The threshold takes in nearly pure white and nothing else. A half covered edge pixel
        // comes to about 192 over the grey and is left out, so the edges are those of the full
        // face.
        const auto box = TextTest::Box(plain, [](Rgba8 p) { return p.r > 250; });
        left = box[0];
        right = box[2];
        top = box[1];
        bottom = box[3];
        row = (top + bottom) / 2;
    }

    // Picture size and drawing matrix grow together, so the layout is drawn at (20, 20) in its own
    // units at any scale. At scale 2 the picture is 520 x 360 and the box starts at pixel (40,
    // 40).
    Image Render(const TextMaterial* material, double scale = 1) {
        Engine::Render::CairoSurface surface(int(260 * scale), int(180 * scale));
        cairo_t* cr = cairo_create(surface.native());
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        layout.Draw(cr, 20, 20, 1, material);
        cairo_destroy(cr);
        return surface.ToImage();
    }

    TextLayout layout;
    int left = 0, right = 0, top = 0, bottom = 0, row = 0;
};

// The tolerance is for the sum of the red, green and blue differences, not for each channel: (128,
// 128, 128) against (124, 124, 124) gives 12 and still passes. Alpha is not compared.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 12) { return TextTest::Distance(a, b) <= tolerance; }

} // namespace

TEST_F(TextMaterialTest, OutlineIsARingCentredOnTheDilatedEdge) {
    // If no white pixel was found, all edges are -1 and the width is 0. Stopping here keeps the
    // samples below from being taken at meaningless places.
    ASSERT_GT(right - left, 60);
    TextMaterial m;
    m.outlineColor = {1, 0, 0, 1};
    m.outlineWidth = 0.6; // 6 px: 3 px each side of the edge
    const Image ring = Render(&m);
    EXPECT_TRUE(Near(ring.GetPixel(left - 2, row), {255, 0, 0, 255})) << "outside the edge";
    EXPECT_TRUE(Near(ring.GetPixel(left + 2, row), {255, 0, 0, 255})) << "inside the edge";
    EXPECT_TRUE(Near(ring.GetPixel(left + 6, row), kWhite)) << "the face";
    EXPECT_TRUE(Near(ring.GetPixel(left - 6, row), kGrey));
    EXPECT_TRUE(Near(ring.GetPixel(right + 2, row), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ring.GetPixel((left + right) / 2, top - 2), {255, 0, 0, 255}));

    m.faceDilate = 0.5; // the edge moves out by 5 px, the ring with it
    // 4 px, so 2 px each side of an edge now at left - 5. The ring covers left - 7 to left - 3,
    // which puts left - 1 in the face and left - 9 on the background.
    m.outlineWidth = 0.4;
    const Image dilated = Render(&m);
    EXPECT_TRUE(Near(dilated.GetPixel(left - 5, row), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(dilated.GetPixel(left - 1, row), kWhite)) << "the face grew";
    EXPECT_TRUE(Near(dilated.GetPixel(left - 9, row), kGrey));

    // At twice the resolution the ring is twice as wide in pixels: drawn there, not scaled up.
    m = TextMaterial{};
    m.outlineColor = {1, 0, 0, 1};
    m.outlineWidth = 0.6;
    const Image big = Render(&m, 2);
    const int bigLeft = (left - 20) * 2 + 40; // the edge in the doubled picture, to a pixel
    // The ring is 12 px wide here, 6 px each side of the edge: 4 px away is inside it and 9 px
    // away is past it. A ring that kept its 6 px would end at 3 px and miss both red samples.
    EXPECT_TRUE(Near(big.GetPixel(bigLeft - 4, 2 * row), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(big.GetPixel(bigLeft + 4, 2 * row), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(big.GetPixel(bigLeft - 9, 2 * row), kGrey));
}

TEST_F(TextMaterialTest, DilationGrowsTheInk) {
    TextMaterial m;
    m.faceDilate = 0.5;
    // The allowance of 1.5 px takes up whole-pixel edges and the lower threshold, 200 here against
    // 250 for the plain box.
    const auto grown = TextTest::Box(Render(&m), [](Rgba8 p) { return p.r > 200; });
    EXPECT_NEAR(left - grown[0], 5, 1.5);
    EXPECT_NEAR(grown[2] - right, 5, 1.5);
    EXPECT_NEAR(top - grown[1], 5, 1.5);
}

TEST_F(TextMaterialTest, UnderlayLiesBeneathMovedByOffsetTimesSpread) {
    TextMaterial m;
    m.underlay = true;
    m.underlayColor = {0, 0, 0, 1};
    m.underlayOffsetX = 1;  // 10 px right
    // The material's y points up while picture rows count down, hence the minus for a downward
    // shift.
    m.underlayOffsetY = -1; // 10 px down
    const Image img = Render(&m);
    // The underlay is the glyph's shape moved by (10, 10), so it ends at right + 10: 5 px out is
    // black, 13 px out is background.
    EXPECT_TRUE(Near(img.GetPixel(right + 5, row), {0, 0, 0, 255})) << "right of the face";
    EXPECT_TRUE(Near(img.GetPixel(right + 13, row), kGrey)) << "no further than the offset";
    EXPECT_TRUE(Near(img.GetPixel((left + right) / 2, bottom + 5), {0, 0, 0, 255})) << "below the face";
    EXPECT_TRUE(Near(img.GetPixel(left + 5, top + 3), kWhite)) << "the face covers it";
    EXPECT_TRUE(Near(img.GetPixel(left - 3, row), kGrey));
    EXPECT_TRUE(Near(img.GetPixel(left + 15, bottom + 5), {0, 0, 0, 255}));
    // The moved shape starts at left + 10, so below the glyph it is missing at left + 5 and
    // present at left + 15.
    EXPECT_TRUE(Near(img.GetPixel(left + 5, bottom + 5), kGrey)) << "moved right as well";
    EXPECT_TRUE(Near(img.GetPixel(left + 15, top - 5), kGrey));

    // Colour and offsets stay set, so the switch alone has to remove the underlay down to the last
    // pixel.
    m.underlay = false; // the feature is off
    EXPECT_EQ(Render(&m), Render(nullptr));
}

TEST_F(TextMaterialTest, GlowFadesOutFromTheEdgeAndAClearGlowShowsNothing) {
    TextMaterial m;
    m.glow = true;
    m.glowColor = {0, 0, 0, 0};
    // The reach is at its full setting, so the zero alpha is what has to keep the glow out of the
    // picture.
    m.glowOuter = 1;
    m.glowPower = 1;
    EXPECT_EQ(Render(&m), Render(nullptr)) << "clear is none";

    m.glowColor = {1, 0, 0, 1};
    m.glowOuter = 0.6; // over 6 px
    const Image img = Render(&m);
    const Rgba8 near = img.GetPixel(left - 2, row), far = img.GetPixel(left - 5, row);
    EXPECT_GT(near.r, 170);
    EXPECT_LT(near.g, 100);
    // Grey has equal channels, so red minus green measures the glow alone: 0 without glow, about
    // 127 for half covering red, 255 for full.
    EXPECT_GT(near.r - near.g, far.r - far.g) << "fading out";
    EXPECT_TRUE(Near(img.GetPixel(left - 9, row), kGrey));
    EXPECT_TRUE(Near(img.GetPixel(left + 5, row), kWhite));
}

TEST_F(TextMaterialTest, VertexGradientCornersFaceColourAndFaceTexture) {
    TextMaterial m;
    // Top left red, top right green, bottom left blue, bottom right yellow.
    m.gradient = std::array<TextColor, 4>{TextColor{1, 0, 0, 1}, TextColor{0, 1, 0, 1}, TextColor{0, 0, 1, 1},
                                          TextColor{1, 1, 0, 1}};
    const Image img = Render(&m);
    // Sampled 2 px inside the edges, clear of the blended border. The colours are already slightly
    // mixed there, which is why the bounds are loose.
    const Rgba8 tl = img.GetPixel(left + 2, top + 2), tr = img.GetPixel(right - 2, top + 2);
    const Rgba8 bl = img.GetPixel(left + 2, bottom - 2), br = img.GetPixel(right - 2, bottom - 2);
    EXPECT_GT(tl.r, 150);
    EXPECT_LT(tl.g, 100);
    EXPECT_GT(tr.g, 150);
    EXPECT_LT(tr.r, 100);
    EXPECT_GT(bl.b, 150);
    EXPECT_LT(bl.r + bl.g, 120);
    EXPECT_GT(br.r, 150);
    EXPECT_GT(br.g, 150);
    EXPECT_LT(br.b, 100);

    m = TextMaterial{};
    m.faceColor = {1, 0, 0, 1};
    EXPECT_TRUE(Near(Render(&m).GetPixel(left + 10, row), {255, 0, 0, 255})) << "white text x red face";

    // A two-texel tile repeats once per box unit: red, blue, red... across the face.
    Engine::Render::CairoSurface tile(2, 1);
    cairo_t* cr = cairo_create(tile.native());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 1, 0, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    m = TextMaterial{};
    m.faceTexture = tile.native();
    const Image textured = Render(&m);
    const int x = left + 10;
    const Rgba8 a = textured.GetPixel(x, row), b = textured.GetPixel(x + 1, row);
    // Which colour comes first depends on whether the glyph's edge falls on an odd or even unit,
    // so both orders pass as long as neighbours alternate.
    EXPECT_TRUE((Near(a, {255, 0, 0, 255}) && Near(b, {0, 0, 255, 255})) ||
                (Near(a, {0, 0, 255, 255}) && Near(b, {255, 0, 0, 255})))
        << int(a.r) << "," << int(a.b) << " / " << int(b.r) << "," << int(b.b);
    EXPECT_TRUE(Near(textured.GetPixel(x, row), textured.GetPixel(x + 2, row), 0)) << "the tile's period";
}

TEST_F(TextMaterialTest, EffectsStayInsideTheClip) {
    TextMaterial m;
    m.outlineColor = {1, 0, 0, 1};
    m.outlineWidth = 1;
    m.glow = true;
    m.glowColor = {0, 1, 0, 1};
    m.glowOuter = 1;
    // Drawn by hand and not through Render, because the clip has to be set after the background is
    // painted and before the layout is drawn.
    Engine::Render::CairoSurface surface(260, 180);
    cairo_t* cr = cairo_create(surface.native());
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, (left + right) / 2, 180);
    cairo_clip(cr);
    layout.Draw(cr, 20, 20, 1, &m);
    cairo_destroy(cr);
    const Image img = surface.ToImage();
    EXPECT_TRUE(Near(img.GetPixel(left - 1, row), {255, 0, 0, 255}, 40));
    // The 10 px outline would reach 5 px past the right edge, so without the clip this pixel would
    // be coloured. Tolerance 0 lets no trace of it through.
    EXPECT_TRUE(Near(img.GetPixel(right + 2, row), kGrey, 0)) << "clipped away";
}
