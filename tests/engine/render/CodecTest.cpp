/*
 * Encodes small pictures as PNG and JPEG, decodes them again and feeds the decoders damaged bytes.
 * PNG results are compared for equality and JPEG results within a tolerance, because JPEG is lossy
 * and has no alpha. TestImage is the common source picture, and each test encodes its own copy, so
 * the tests share no state. ClaimingSize forges a header on top of a good file, to reach checks
 * that a random defect would not.
 */
#include "engine/render/JpegCodec.h"
#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>

using namespace Engine::Render;

namespace {

// Quadrants of distinct colours and a half-transparent strip, so a round trip shows order and alpha.
Image TestImage(int w = 40, int h = 30) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            Rgba8 c = right ? (bottom ? Rgba8{0, 0, 255, 255} : Rgba8{0, 255, 0, 255})
                            : (bottom ? Rgba8{255, 255, 255, 255} : Rgba8{255, 0, 0, 255});
            // Only row 0 is half transparent. PNG has to keep that, while the JPEG test reads
            // pixel (0, 0) to see it become opaque.
            if (y == 0) c.a = 128;
            img.SetPixel(x, y, c);
        }
    return img;
}

// A valid PNG whose header claims width x height (the CRC is made right, the data is not).
std::vector<std::uint8_t> ClaimingSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
    const auto put = [&](std::size_t at, std::uint32_t v) {
        // PNG stores integers with the highest byte first: i = 0 takes the top 8 bits with a shift
        // of 24.
        for (int i = 0; i < 4; ++i) png[at + i] = std::uint8_t(v >> (24 - 8 * i));
    };
    put(16, width); // after the signature, IHDR's length and type
    put(20, height);
    // The CRC covers the chunk type and its 13 data bytes, 17 in all from offset 12, and is stored
    // behind them at 16 + 13 = 29. It has to be computed last, after both sizes are in place.
    put(29, std::uint32_t(crc32(0, png.data() + 12, 17)));
    return png;
}

// The largest difference of one channel, not a sum, so a limit applies to each channel by itself.
int MaxChannelDifference(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

} // namespace

TEST(PngCodec, RoundTripKeepsEveryPixel) {
    const Image img = TestImage();
    const auto bytes = PngCodec::Encode(img);
    EXPECT_TRUE(PngCodec::IsPng(bytes));
    EXPECT_EQ(PngCodec::Decode(bytes), img);
    EXPECT_FALSE(PngCodec::ReadResolution(bytes).has_value());
}

TEST(PngCodec, PrintResolutionIsWrittenRightAfterHeaderAndReadBack) {
    const auto bytes = PngCodec::Encode(TestImage(), {.pixelsPerMeter = PngCodec::kPrintPixelsPerMeter});
    const auto types = PngCodec::ChunkTypes(bytes);
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ(types[0], "IHDR");
    EXPECT_EQ(types[1], "pHYs");
    EXPECT_EQ(std::count(types.begin(), types.end(), "pHYs"), 1);
    for (const char* colour : {"gAMA", "sRGB", "cHRM", "iCCP", "bKGD"})
        EXPECT_EQ(std::count(types.begin(), types.end(), colour), 0) << colour;
    EXPECT_EQ(PngCodec::ReadResolution(bytes), (PngResolution{13779, 13779, 1}));
    EXPECT_EQ(PngCodec::Decode(bytes), TestImage());
}

TEST(PngCodec, WithResolutionInsertsOrReplacesTheChunk) {
    const auto plain = PngCodec::Encode(TestImage());
    const auto once = PngCodec::WithResolution(plain, PngCodec::kPrintPixelsPerMeter);
    // Going through 100 and back shows that an existing chunk is replaced: a leftover would appear
    // as a second pHYs or as the wrong value.
    const auto twice = PngCodec::WithResolution(PngCodec::WithResolution(once, 100), PngCodec::kPrintPixelsPerMeter);
    for (const auto& bytes : {once, twice}) {
        const auto types = PngCodec::ChunkTypes(bytes);
        EXPECT_EQ(types[1], "pHYs");
        EXPECT_EQ(std::count(types.begin(), types.end(), "pHYs"), 1);
        EXPECT_EQ(PngCodec::ReadResolution(bytes), (PngResolution{13779, 13779, 1}));
        // libpng checks the CRC of the inserted chunk while decoding.
        EXPECT_EQ(PngCodec::Decode(bytes), TestImage());
    }
    // Splicing the chunk in after gives the bytes that writing it with the image gives.
    EXPECT_EQ(once, PngCodec::Encode(TestImage(), {.pixelsPerMeter = PngCodec::kPrintPixelsPerMeter}));
}

TEST(PngCodec, BadInputIsRejected) {
    const auto good = PngCodec::Encode(TestImage());
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> corrupt = good;
    // The middle of the file is compressed image data, so the flipped byte breaks the checksum and
    // not the header.
    corrupt[corrupt.size() / 2] ^= 0xFF;
    // The last case carries a correct header CRC, so it gets past the checksum and must fail on
    // its claimed 100000 x 100000 pixels.
    const std::vector<std::uint8_t> cases[] = {
        {}, {1, 2, 3}, truncated, corrupt, JpegCodec::Encode(TestImage()), ClaimingSize(good, 100000, 100000)};
    for (const auto& bytes : cases) EXPECT_THROW(PngCodec::Decode(bytes), ImageDecodeError) << bytes.size() << " bytes";
    EXPECT_THROW(PngCodec::Encode(Image()), ImageEncodeError);
    EXPECT_THROW(PngCodec::ChunkTypes(truncated), ImageDecodeError);
}

TEST(JpegCodec, RoundTripIsCloseAndOpaque) {
    const Image img = TestImage(64, 48);
    const auto bytes = JpegCodec::Encode(img, 95);
    EXPECT_TRUE(JpegCodec::IsJpeg(bytes));
    const Image back = JpegCodec::Decode(bytes);
    ASSERT_EQ(back.width(), 64);
    ASSERT_EQ(back.height(), 48);
    // Quadrant centres, away from the block edges where chroma subsampling bleeds.
    for (auto [x, y] : {std::pair{8, 12}, {56, 12}, {8, 40}, {56, 40}}) {
        Rgba8 want = img.GetPixel(x, y);
        want.a = 255;
        // The probes lie well inside the quadrants, so the limit of 12 only has to absorb the
        // quantisation loss at quality 95.
        EXPECT_LE(MaxChannelDifference(back.GetPixel(x, y), want), 12) << x << "," << y;
    }
    EXPECT_EQ(back.GetPixel(0, 0).a, 255);
}

TEST(JpegCodec, BadInputIsRejected) {
    auto good = JpegCodec::Encode(TestImage());
    // 20 bytes keep the JPEG signature but end before any picture data.
    std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 20);
    const std::vector<std::uint8_t> cases[] = {
        {}, {0xFF, 0xD8}, {0xFF, 0xD8, 0xFF, 0x00, 0x01}, headerOnly, PngCodec::Encode(TestImage())};
    for (const auto& bytes : cases)
        EXPECT_THROW(JpegCodec::Decode(bytes), ImageDecodeError) << bytes.size() << " bytes";
    // The bytes match neither signature, so DecodeImage has no codec to pass them to and must
    // throw.
    EXPECT_THROW(DecodeImage(std::vector<std::uint8_t>{'G', 'I', 'F', '8'}), ImageDecodeError);
}

TEST(DecodeImage, PicksTheCodecBySignature) {
    EXPECT_EQ(DecodeImage(PngCodec::Encode(TestImage())), TestImage());
    // Only the width is compared, since JPEG does not give back equal pixels.
    EXPECT_EQ(DecodeImage(JpegCodec::Encode(TestImage())).width(), 40);
}
