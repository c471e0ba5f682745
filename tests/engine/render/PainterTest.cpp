/*
 * Draws with Painter on a small CairoSurface, then reads single pixels back through ToImage. In
 * each drawing test the Painter lives in an inner block, so it is gone before the surface is read.
 * Probes sit well inside or outside a shape, which keeps antialiased edges out of the exact
 * comparisons.
 */
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine::Render;

namespace {

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kRed{255, 0, 0, 255};

} // namespace

TEST(Painter, RectanglesRoundedCornersAndClip) {
    CairoSurface surface(100, 100);
    {
        Painter p(surface);
        p.FillRoundedRect({10, 10, 80, 40}, 15, {1, 0, 0, 1});
        p.Save();
        p.ClipRect({0, 60, 50, 40});
        p.FillRect({0, 60, 100, 40}, {0, 0, 1, 1});
        p.Restore();
    }
    const Image img = surface.ToImage();
    EXPECT_EQ(img.GetPixel(50, 30), kRed);
    // The corner's circle has its centre at (25, 25) and radius 15; this pixel is about 19 away,
    // so it stays clear.
    EXPECT_EQ(img.GetPixel(11, 11), kClear) << "the rounded corner is cut";
    EXPECT_EQ(img.GetPixel(11, 30), kRed) << "the straight edge is kept";
    EXPECT_EQ(img.GetPixel(25, 80), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(img.GetPixel(75, 80), kClear) << "outside the clip";
}

TEST(Painter, TransformsApplyToLaterDrawing) {
    CairoSurface surface(100, 100);
    {
        Painter p(surface);
        p.Translate(50, 50);
        p.Rotate(M_PI / 4);
        p.FillRect({-10, -10, 20, 20}, {0, 1, 0, 1});
    }
    const Image img = surface.ToImage();
    // A square turned by 45 degrees reaches 14 px up from its centre, but not its old corner.
    EXPECT_EQ(img.GetPixel(50, 37).g, 255);
    // The turned square covers |dx| + |dy| up to about 14.1 from (50, 50); here the sum is 17.
    EXPECT_EQ(img.GetPixel(41, 41).a, 0);
}

TEST(Painter, ImagesAreTintedAndFitted) {
    Image source(20, 10, {255, 255, 255, 255});
    for (int y = 0; y < 10; ++y) source.SetPixel(0, y, {0, 0, 0, 255});
    CairoSurface surface(100, 100);
    {
        Painter p(surface);
        p.DrawImage(source, {0, 0, 100, 100}, {.tint = {1, 0.5, 0, 1}, .preserveAspect = true, .smooth = false});
    }
    const Image img = surface.ToImage();
    // 20x10 fitted into 100x100 is 100x50, centred vertically.
    EXPECT_EQ(img.GetPixel(50, 20), kClear);
    EXPECT_EQ(img.GetPixel(50, 50), (Rgba8{255, 128, 0, 255}));
    // Source column 0 is black and is scaled by 5, so it covers x 0 to 4; black stays black under
    // the tint.
    EXPECT_EQ(img.GetPixel(2, 50), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(img.GetPixel(50, 80), kClear);
}

TEST(Painter, TranslucentTintAndPremultipliedRoundTrip) {
    Image source(4, 4, {0, 0, 255, 255});
    CairoSurface surface(4, 4);
    {
        Painter p(surface);
        p.DrawImage(source, {0, 0, 4, 4}, {.tint = {1, 1, 1, 0.5}});
    }
    const Rgba8 px = surface.ToImage().GetPixel(2, 2);
    // Colour comes back with the alpha divided out, so blue is still full at half alpha.
    EXPECT_EQ(px.b, 255);
    EXPECT_NEAR(px.a, 128, 1);
    // An image with half alpha survives the trip into cairo's premultiplied form and back.
    Image half(2, 2, {200, 100, 50, 128});
    const Image back = CairoSurface(half).ToImage();
    // Red is stored as 200 * 128 / 255, about 100, and comes back as about 199; hence the
    // tolerance.
    EXPECT_NEAR(back.GetPixel(1, 1).r, 200, 2);
    EXPECT_NEAR(back.GetPixel(1, 1).g, 100, 2);
    EXPECT_EQ(back.GetPixel(1, 1).a, 128);
}
