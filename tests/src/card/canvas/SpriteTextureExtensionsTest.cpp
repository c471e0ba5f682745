// The card's texture helpers on real textures, real rect transforms and real PNG bytes.
#include "card/canvas/SpriteTextureExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

namespace {

using Quor::SpriteTextureExtensions;
using Texture = SpriteTextureExtensions::Texture;
using Engine::Color32;
using Engine::Render::PngCodec;

// Every pixel tells where it is: red = x, green = y (low bytes), blue = the high bits of both.
Color32 Mark(int x, int y) {
    // Pixel (300, 5) gives red 300 - 256 = 44, green 5 and blue 1 << 4 = 16. The marks stay
    // distinct up to 4095 in each direction, so a wrong offset in a result shows up as a wrong
    // colour.
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
            static_cast<std::uint8_t>(((x >> 8) << 4) | (y >> 8)), 255};
}

Texture Marked(int width, int height) {
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    std::vector<Color32> pixels;
    // Row by row from y = 0 with x running fastest, the order in which SetPixels32 takes them.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(Mark(x, y));
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

Color32 At(const Texture& texture, int x, int y) { return texture->GetPixel(x, y).ToColor32(); }

TEST(SpriteTextureExtensions, SpriteIsTheRegistriesSprite) {
    auto texture = Marked(30, 20);
    // The sprite covers the whole texture, with its pivot in the origin corner and 100 pixels to
    // the unit.
    auto sprite = SpriteTextureExtensions::GetSprite(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect, (Engine::Rect{0, 0, 30, 20}));
    EXPECT_EQ(sprite->pivot.x, 0.0f);
    EXPECT_EQ(sprite->pivot.y, 0.0f);
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_FALSE(SpriteTextureExtensions::GetSprite(nullptr));

    // Back to a texture: the sprite's rectangle, size rounded up, origin rounded down.
    auto part = std::make_shared<Engine::Sprite>(texture, Engine::Rect{2.5f, 3.7f, 4.2f, 2.0f});
    auto copy = SpriteTextureExtensions::GetTexture2D(part);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 5);
    EXPECT_EQ(copy->height(), 2);
    // The origin (2.5, 3.7) becomes (2, 3) and the size 4.2 x 2 becomes 5 x 2, so the last pixel
    // of the copy, (4, 1), comes from (6, 4).
    EXPECT_EQ(At(copy, 0, 0), Mark(2, 3));
    EXPECT_EQ(At(copy, 4, 1), Mark(6, 4));
    EXPECT_EQ(copy->wrapMode(), Engine::TextureWrapMode::Clamp);
}

TEST(SpriteTextureExtensions, FitIntoABox) {
    struct Case {
        int width, height;
        QuorDefines::PixelSize box;
        int outWidth, outHeight;
        bool same;
    };
    // Both sides shrink by the tighter of the two ratios and an image is not enlarged. 2000 x 1000
    // is limited by its width, 1364 / 2000 = 0.682, giving a height of 682; 400 x 1000 is limited
    // by its height and is halved.
    const Case cases[] = {
        {1364, 868, QuorDefines::maxFullScaleSize, 1364, 868, true},
        {2000, 1000, QuorDefines::maxFullScaleSize, 1364, 682, false},
        {1254, 758, QuorDefines::maxThumbnailSize, 500, 302, false}, // 758 x 500 / 1254 = 302.23
        {300, 200, QuorDefines::maxThumbnailSize, 300, 200, true},
        {1000, 5, {500, 500}, 500, 2, false}, // 2.5: halves go to the even neighbour
        {1000, 7, {500, 500}, 500, 4, false}, // 3.5
        {400, 1000, {500, 500}, 200, 500, false},
    };
    for (const Case& c : cases) {
        auto input = std::make_shared<Engine::Texture2D>(c.width, c.height);
        // Picks the named helper where the box is one of the two defined sizes, so those helpers
        // are checked with the boxes they bring themselves.
        Texture out = c.box == QuorDefines::maxFullScaleSize ? SpriteTextureExtensions::GetFullSize(input)
                      : c.box == QuorDefines::maxThumbnailSize
                          ? SpriteTextureExtensions::GetThumbnailSize(input)
                          : SpriteTextureExtensions::GetByDefineSizeSize(input, c.box);
        ASSERT_TRUE(out) << c.width << "x" << c.height;
        EXPECT_EQ(out->width(), c.outWidth) << c.width << "x" << c.height;
        EXPECT_EQ(out->height(), c.outHeight) << c.width << "x" << c.height;
        // An image that already fits comes back as the very same texture and not as a copy, so the
        // caller then shares it with the input.
        EXPECT_EQ(out == input, c.same) << c.width << "x" << c.height;
        EXPECT_EQ(input->width(), c.width);
    }
    EXPECT_FALSE(SpriteTextureExtensions::GetThumbnailSize(nullptr));
}

TEST(SpriteTextureExtensions, ResizeScalesTheWholeImage) {
    // Left half red, right half blue: halved, each half keeps its colour; a checker turns grey.
    auto halves = std::make_shared<Engine::Texture2D>(8, 4);
    auto checker = std::make_shared<Engine::Texture2D>(2, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            halves->SetPixel(x, y, x < 4 ? Engine::Color{1, 0, 0, 1} : Engine::Color{0, 0, 1, 1});
    for (int i = 0; i < 4; ++i)
        checker->SetPixel(i % 2, i / 2, (i % 2) ^ (i / 2) ? Engine::Color::white() : Engine::Color{0, 0, 0, 1});
    // Halving 8 x 4 keeps the colour border between two output pixels, so both halves stay pure
    // and can be compared exactly.
    auto small = SpriteTextureExtensions::GetResize(halves, 4, 2);
    ASSERT_TRUE(small);
    EXPECT_EQ(At(small, 0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(small, 3, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(small->wrapMode(), Engine::TextureWrapMode::Clamp);
    auto grey = SpriteTextureExtensions::GetResize(checker, 1, 1);
    ASSERT_TRUE(grey);
    // Two white and two black pixels average 127.5; the tolerance covers rounding in the filter.
    EXPECT_NEAR(At(grey, 0, 0).r, 128, 2);
    EXPECT_EQ(At(halves, 5, 0), (Color32{0, 0, 255, 255})) << "the input stays as it was";
    // A size of zero gives no texture.
    EXPECT_FALSE(SpriteTextureExtensions::GetResize(halves, 0, 2));
}

TEST(SpriteTextureExtensions, RotateThreeByTwoCornerByCorner) {
    // Unequal sides, so a result with width and height mixed up can't pass.
    const int w = 3, h = 2;
    auto input = Marked(w, h);
    auto ccw = SpriteTextureExtensions::Rotate(input, false);
    auto cw = SpriteTextureExtensions::Rotate(input, true);
    ASSERT_TRUE(ccw && cw);
    for (const auto& turned : {ccw, cw}) {
        EXPECT_EQ(turned->width(), h);
        EXPECT_EQ(turned->height(), w);
    }
    // Runs over the turned image, whose width is the input's height, hence the swapped bounds.
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < h; ++x) {
            // For the output pixel (0, 2) the counter-clockwise turn reads input (2, 1), its
            // top-right corner, and the clockwise one reads (0, 0), its bottom-left.
            EXPECT_EQ(At(ccw, x, y), Mark(y, h - 1 - x)) << x << "," << y;
            EXPECT_EQ(At(cw, x, y), Mark(w - 1 - y, x)) << x << "," << y;
        }
    // The input's corners: counter-clockwise its bottom-left ends bottom-right, clockwise top-left.
    EXPECT_EQ(At(ccw, 1, 0), Mark(0, 0));
    EXPECT_EQ(At(ccw, 0, 0), Mark(0, 1)); // top-left to bottom-left
    EXPECT_EQ(At(ccw, 1, 2), Mark(2, 0)); // bottom-right to top-right
    EXPECT_EQ(At(cw, 0, 2), Mark(0, 0));
    EXPECT_EQ(At(cw, 1, 2), Mark(0, 1)); // top-left to top-right
    EXPECT_EQ(At(cw, 0, 0), Mark(2, 0)); // bottom-right to bottom-left
}

TEST(SpriteTextureExtensions, CentredCropAndMirror) {
    auto input = Marked(10, 8);
    // Set on the input so the checks below can tell whether the crop takes both settings over.
    input->filterMode(Engine::FilterMode::Point);
    input->wrapMode(Engine::TextureWrapMode::Repeat);
    auto centre = SpriteTextureExtensions::Crop(input, {4, 4});
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->width(), 4);
    // The offsets are (10 - 4) / 2 = 3 and (8 - 4) / 2 = 2.
    EXPECT_EQ(At(centre, 0, 0), Mark(3, 2));
    EXPECT_EQ(centre->filterMode(), Engine::FilterMode::Point);
    EXPECT_EQ(centre->wrapMode(), Engine::TextureWrapMode::Repeat);
    auto odd = SpriteTextureExtensions::Crop(Marked(5, 5), {2, 2});
    // (5 - 2) / 2 = 1.5 goes down to 1 on both axes.
    EXPECT_EQ(At(odd, 0, 0), Mark(1, 1)) << "offsets floored";
    auto whole = SpriteTextureExtensions::Crop(input, {40, 30});
    ASSERT_TRUE(whole);
    // A crop larger than the image is cut down to the image, but the result is still a texture of
    // its own with equal bytes.
    EXPECT_NE(whole, input);
    EXPECT_EQ(whole->width(), 10);
    EXPECT_EQ(whole->height(), 8);
    EXPECT_EQ(whole->bytes(), input->bytes());
    EXPECT_FALSE(SpriteTextureExtensions::Crop(input, {0, 4}));

    auto mirrored = SpriteTextureExtensions::FlipX(input);
    // Column x lands in column 9 - x and rows stay put. ASSERT stops at the first wrong pixel and
    // avoids a long list of failures.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(At(mirrored, 9 - x, y), Mark(x, y));
}

class CropWithRectTest : public ::testing::Test {
protected:
    // The photo 200 x 100 px shown in a 100 x 50 frame centred on the origin: 2 px per unit.
    CropWithRectTest() {
        full.rectTransform().sizeDelta({100, 50});
        // At 2 px per unit this frame covers 80 x 40 px of the photo when it lies wholly inside.
        crop.rectTransform().sizeDelta({40, 20});
    }
    // Members are initialised in the order they are declared, so the harness exists before the
    // nodes are created.
    Engine::Testing::Harness harness;
    Engine::Node& full = Engine::Node::Create("Photo");
    Engine::Node& crop = Engine::Node::Create("Frame");
    Texture photo = Marked(200, 100);
};

TEST_F(CropWithRectTest, PartUnderTheFrame) {
    struct Case {
        const char* name;
        Engine::Vector3 frameCentre;
        int x, y, width, height; // width 0: nothing under the frame
    };
    // Centred, the frame starts 30 units from the photo's left edge and 15 from its bottom, which
    // gives pixel (60, 30). Over the top right corner it spans x 20..60 and y 10..30, is cut at 50
    // and 25, and leaves 60 x 30 px from (140, 70).
    const Case cases[] = {
        {"inside", {0, 0, 0}, 60, 30, 80, 40},
        {"half outside on the left", {-50, 0, 0}, 0, 30, 40, 40},
        {"over the top right corner", {40, 20, 0}, 140, 70, 60, 30},
        {"entirely right of the photo", {80, 0, 0}, 0, 0, 0, 0},
        {"entirely below the photo", {0, -60, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        crop.rectTransform().localPosition(c.frameCentre);
        auto part = SpriteTextureExtensions::CropWithRect(photo, full.rectTransform(), crop.rectTransform());
        auto colors = SpriteTextureExtensions::CropWithRectColors(photo, full.rectTransform(), crop.rectTransform());
        // Without an overlap both functions return nothing, not an empty texture or an empty list.
        if (c.width == 0) {
            EXPECT_FALSE(part) << c.name;
            EXPECT_FALSE(colors) << c.name;
            continue;
        }
        ASSERT_TRUE(part) << c.name;
        ASSERT_TRUE(colors) << c.name;
        EXPECT_EQ(part->width(), c.width) << c.name;
        EXPECT_EQ(part->height(), c.height) << c.name;
        EXPECT_EQ(At(part, 0, 0), Mark(c.x, c.y)) << c.name;
        // The first and last pixels together fix the offset and the extent, so a part that is
        // shifted or scaled fails.
        EXPECT_EQ(At(part, c.width - 1, c.height - 1), Mark(c.x + c.width - 1, c.y + c.height - 1)) << c.name;
        ASSERT_EQ(colors->size(), static_cast<std::size_t>(c.width * c.height)) << c.name;
        // The colour list ends with the top right pixel, in the same row order as the texture.
        EXPECT_EQ(colors->back().ToColor32(), Mark(c.x + c.width - 1, c.y + c.height - 1)) << c.name;
    }
}

TEST_F(CropWithRectTest, DegenerateRectanglesGiveNothing) {
    // True only if both variants give nothing, so neither can accept a rectangle that the other
    // refuses.
    auto none = [&] {
        return !SpriteTextureExtensions::CropWithRect(photo, full.rectTransform(), crop.rectTransform()) &&
               !SpriteTextureExtensions::CropWithRectColors(photo, full.rectTransform(), crop.rectTransform());
    };
    crop.rectTransform().sizeDelta({0, 20});
    EXPECT_TRUE(none()) << "a frame without width";
    // Each rectangle is put right before the next one is spoilt, so only one fault is tested at a
    // time.
    crop.rectTransform().sizeDelta({40, 20});
    full.rectTransform().sizeDelta({0, 50});
    EXPECT_TRUE(none()) << "a photo rectangle without width";
    full.rectTransform().sizeDelta({100, 50});
    // Comparisons with NaN are false, so a plain test for "outside" would let this corner through
    // to the conversion into pixel indices.
    crop.rectTransform().localPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_TRUE(none()) << "a corner that is not a number";
    crop.rectTransform().localPosition({0, 0, 0});
    // With the good rectangles back the crop works again, so the empty results above came from the
    // spoilt values.
    EXPECT_FALSE(none());
    EXPECT_FALSE(SpriteTextureExtensions::CropWithRect(nullptr, full.rectTransform(), crop.rectTransform()));
}

TEST(SpriteTextureExtensions, PrintCutIsThreeHundredFiftyPpi) {
    struct Case {
        int width, height;
        float padding;
        int outWidth, outHeight;
    };
    const Case cases[] = {
        {1364, 868, 0.0f, 1254, 758},
        {1364, 868, 0.8f, 1364, 868},
        {868, 1364, 0.0f, 758, 1254}, // taller than wide: the portrait trim size
    };
    for (const Case& c : cases) {
        auto full = Marked(c.width, c.height);
        const auto png = SpriteTextureExtensions::GetTextureBinFromFullTexture(full, c.padding);
        const auto chunks = PngCodec::ChunkTypes(png);
        ASSERT_GE(chunks.size(), 3u);
        // The PNG standard wants pHYs ahead of the image data; here it follows the header directly
        // and must occur just once.
        EXPECT_EQ(chunks[0], "IHDR");
        EXPECT_EQ(chunks[1], "pHYs");
        EXPECT_EQ(std::count(chunks.begin(), chunks.end(), "pHYs"), 1);
        // 350 pixels per inch are 350 / 0.0254 = 13779.5 per metre, stored as the whole number
        // 13779; the unit 1 means metre.
        EXPECT_EQ(PngCodec::ReadResolution(png), (Engine::Render::PngResolution{13779, 13779, 1}));
        const auto image = PngCodec::Decode(png);
        ASSERT_EQ(image.width(), c.outWidth);
        ASSERT_EQ(image.height(), c.outHeight);
        // PNG rows run from the top: its first pixel is the cut's top-left one.
        const int x0 = (c.width - c.outWidth) / 2, y0 = (c.height - c.outHeight) / 2;
        const auto topLeft = image.GetPixel(0, 0);
        // Textures count y from the bottom, so the top row of the cut is y0 + outHeight - 1. For
        // 1364 x 868 without padding both offsets are 55 and the first PNG pixel is the texture's
        // (55, 812).
        EXPECT_EQ((Color32{topLeft.r, topLeft.g, topLeft.b, topLeft.a}), Mark(x0, y0 + c.outHeight - 1));
        const auto bottomRight = image.GetPixel(c.outWidth - 1, c.outHeight - 1);
        EXPECT_EQ((Color32{bottomRight.r, bottomRight.g, bottomRight.b, bottomRight.a}), Mark(x0 + c.outWidth - 1, y0));
    }
    // A null texture gives empty bytes, not a PNG without pixels.
    EXPECT_TRUE(SpriteTextureExtensions::GetTextureBinFromFullTexture(nullptr, 0).empty());
}

TEST(SpriteTextureExtensions, PixelRecordRoundTrip) {
    auto texture = std::make_shared<Engine::Texture2D>(2, 1);
    texture->SetPixels32({{10, 20, 30, 40}, {50, 60, 70, 80}});
    const std::string json = SpriteTextureExtensions::ToJson(texture);
    // Each pixel is written alpha first, so (10, 20, 30, 40) becomes 40,10,20,30. The length
    // counts pixels, while "b" holds four numbers for each.
    EXPECT_EQ(json, R"({"width":2,"height":1,"length":2,"b":[40,10,20,30,80,50,60,70]})");
    auto back = SpriteTextureExtensions::ToTexture2D(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixels32(), texture->GetPixels32());
    // Apart from text that is no record at all, these have a length other than width x height, too
    // few bytes for the pixels, or a negative width. In that last one -1 x 1 does equal the
    // length, so comparing the product alone would not catch it.
    for (const char* junk : {"", "not json", "{\"width\":2,\"height\":1,\"length\":3,\"b\":[]}",
                             "{\"width\":2,\"height\":1,\"length\":2,\"b\":[1,2,3]}",
                             "{\"width\":-1,\"height\":1,\"length\":-1,\"b\":[]}", "[1,2,3]"})
        EXPECT_FALSE(SpriteTextureExtensions::ToTexture2D(junk)) << junk;
}

// The same pixels held in each format give the same bytes out of every conversion: the 8-bit
// formats are read a row at a time, floats a pixel at a time.
TEST(SpriteTextureExtensions, EveryPixelFormatConvertsToTheSameBytes) {
    // Odd sizes: a row of RGB24 is 37 x 3 = 111 bytes, not a multiple of four, so code that
    // assumes padded rows would go wrong.
    const int w = 37, h = 23;
    auto make = [&](Engine::TextureFormat format, bool translucent) {
        auto texture = std::make_shared<Engine::Texture2D>(w, h, format);
        std::vector<Color32> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The factors spread the colours over nearly the whole byte range, up to 36 x 7 =
                // 252 and 22 x 11 = 242, without passing 255.
                Color32 c = Mark(x * 7, y * 11);
                // Alpha varies from pixel to pixel, so a conversion that drops it or mixes it into
                // the colours differs from the reference.
                if (translucent) c.a = static_cast<std::uint8_t>((x * 29 + y * 13) % 256);
                pixels.push_back(c);
            }
        texture->SetPixels32(pixels);
        texture->Apply();
        return texture;
    };
    using Convert = std::function<Texture(const Texture&)>;
    const std::vector<std::pair<const char*, Convert>> conversions = {
        {"sprite part",
         [](const Texture& t) {
             return SpriteTextureExtensions::GetTexture2D(
                 std::make_shared<Engine::Sprite>(t, Engine::Rect{3.5f, 2.2f, 20.0f, 15.0f}));
         }},
        {"sprite part past the edge",
         [](const Texture& t) {
             // Reaches to x = 42 and y = 27 on a 37 x 23 image, so reading a row at a time must
             // handle the part beyond the edge just as reading single pixels does.
             return SpriteTextureExtensions::GetTexture2D(
                 std::make_shared<Engine::Sprite>(t, Engine::Rect{30, 18, 12, 9}));
         }},
        {"centred crop",
         [](const Texture& t) {
             return SpriteTextureExtensions::Crop(t, {21, 12});
         }},
        {"resize down", [](const Texture& t) { return SpriteTextureExtensions::GetResize(t, 19, 9); }},
        {"resize up", [](const Texture& t) { return SpriteTextureExtensions::GetResize(t, 80, 41); }},
        {"rotate", [](const Texture& t) { return SpriteTextureExtensions::Rotate(t, true); }},
        {"mirror", [](const Texture& t) { return SpriteTextureExtensions::FlipX(t); }},
    };
    // RGB24 has no alpha channel, so it is compared with opaque pixels only.
    const struct {
        Engine::TextureFormat format;
        bool translucent;
    } formats[] = {{Engine::TextureFormat::RGB24, false},
                   {Engine::TextureFormat::RGBA32, false},
                   {Engine::TextureFormat::RGBA32, true}};
    for (const auto& f : formats) {
        const auto texture = make(f.format, f.translucent);
        // The same pixels as floats take the path that reads one pixel at a time and serve as the
        // expected result.
        const auto reference = make(Engine::TextureFormat::RGBAFloat, f.translucent);
        std::vector<Color32> perPixel;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) perPixel.push_back(At(texture, x, y));
        // Reading the whole image at once must agree with reading each pixel by itself, before any
        // conversion is compared.
        EXPECT_EQ(texture->GetPixels32(), perPixel);
        EXPECT_EQ(texture->GetPixels32(), reference->GetPixels32());
        for (const auto& [name, convert] : conversions) {
            const auto out = convert(texture), expected = convert(reference);
            ASSERT_TRUE(out && expected) << name;
            EXPECT_EQ(out->width(), expected->width()) << name;
            EXPECT_EQ(out->height(), expected->height()) << name;
            // Equal bytes also mean that the output's layout doesn't depend on the input's format.
            EXPECT_EQ(out->bytes(), expected->bytes()) << name << " of format " << static_cast<int>(f.format);
        }
    }
}

} // namespace
