/*
 * Checks how Image handles pixels on small pictures: rotation, flipping, cropping, resizing, and
 * the errors for bad coordinates or sizes. The geometry checks start from a picture in which each
 * pixel has its own colour, so a pixel that lands in the wrong place fails the comparison.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

using namespace Engine::Render;

namespace {

// 3 x 2 with a distinct value per pixel: r = x, g = y.
Image Numbered(int w = 3, int h = 2) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, {std::uint8_t(x), std::uint8_t(y), 0, 255});
    return img;
}

} // namespace

TEST(Image, GeometryOperationsMovePixelsWhereExpected) {
    const Image img = Numbered();
    const Image cw = img.Rotated90(true), ccw = img.Rotated90(false);
    ASSERT_EQ(cw.width(), 2);
    ASSERT_EQ(cw.height(), 3);
    // Top-left goes to the top-right corner clockwise, to the bottom-left corner counter-clockwise.
    EXPECT_EQ(cw.GetPixel(1, 0), img.GetPixel(0, 0));
    EXPECT_EQ(ccw.GetPixel(0, 2), img.GetPixel(0, 0));
    EXPECT_EQ(img.Rotated90(true).Rotated90(false), img);
    EXPECT_EQ(img.FlippedX().GetPixel(2, 1), img.GetPixel(0, 1));
    EXPECT_EQ(img.FlippedY().GetPixel(2, 1), img.GetPixel(2, 0));
    // The requested 10 x 10 is cut down to what lies inside the picture: from (1, 1) in a 3 x 2
    // image, 2 x 1 pixels remain.
    const Image crop = img.Crop(1, 1, 10, 10);
    EXPECT_EQ(crop.width(), 2);
    EXPECT_EQ(crop.height(), 1);
    EXPECT_EQ(crop.GetPixel(0, 0), img.GetPixel(1, 1));
}

TEST(Image, ResizeScalesAndKeepsFlatColour) {
    const Image flat(10, 10, {200, 100, 50, 255});
    const Image big = flat.Resized(25, 5);
    ASSERT_EQ(big.width(), 25);
    ASSERT_EQ(big.height(), 5);
    EXPECT_EQ(big.GetPixel(24, 4), (Rgba8{200, 100, 50, 255}));
    EXPECT_EQ(big.GetPixel(0, 0), (Rgba8{200, 100, 50, 255}));
}

TEST(Image, OutOfRangeAccessAndSizesAreErrors) {
    Image img(2, 2);
    EXPECT_THROW(img.GetPixel(2, 0), ImageError);
    EXPECT_THROW(img.SetPixel(0, -1, {}), ImageError);
    EXPECT_THROW(Image(-1, 4), ImageError);
    // Both sides are positive here; it is their product, 10^10 pixels, that must be refused.
    EXPECT_THROW(Image(100000, 100000), ImageError);
}
