#pragma once
// PNG encoding and decoding through libpng, with the pHYs resolution chunk.

#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Render {

// Raised for bytes that are not a readable image of the expected kind.
class ImageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImageEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PngResolution {
    std::uint32_t pixelsPerUnitX = 0;
    std::uint32_t pixelsPerUnitY = 0;
    std::uint8_t unit = 0; // 1 = metre, 0 = aspect ratio only
    friend bool operator==(const PngResolution&, const PngResolution&) = default;
};

// How hard zlib works. Card: every filter tried per row and zlib level 6 (card and print files).
// Screenshot: the "up" filter and zlib level 1, measured fastest for screens (files about 1.4
// times as large).
enum class PngCompression { Card, Screenshot };

// Every setting is fixed here and no time or text chunk is written: one image always gives the
// same bytes.
struct PngEncodeOptions {
    // Written as pHYs in metres; no colour chunks are written, so pHYs follows IHDR directly.
    std::optional<std::uint32_t> pixelsPerMeter;
    // Colour type 2 (RGB, alpha dropped) instead of 6 (RGBA).
    bool opaque = false;
    PngCompression compression = PngCompression::Card;
};

class PngCodec {
public:
    // 350 ppi = 350 / 0.0254 px per metre, truncated.
    static constexpr std::uint32_t kPrintPixelsPerMeter = 13779;

    static std::vector<std::uint8_t> Encode(const Image& image, const PngEncodeOptions& options = {});
    static Image Decode(std::span<const std::uint8_t> bytes);
    // Decode calls so far, on the thread that runs frames and on the others (for tests and
    // benchmarks that check where decoding happens).
    struct CallCounts {
        std::uint64_t mainThread = 0;
        std::uint64_t otherThreads = 0;
    };
    static CallCounts decodeCounts();

    static bool IsPng(std::span<const std::uint8_t> bytes);
    // The pHYs chunk of PNG bytes, when there is one.
    static std::optional<PngResolution> ReadResolution(std::span<const std::uint8_t> bytes);
    // The chunk types in file order (for checks such as "pHYs right after IHDR").
    static std::vector<std::string> ChunkTypes(std::span<const std::uint8_t> bytes);
    // Replaces every pHYs chunk of encoded PNG bytes by one in metres placed right after IHDR.
    static std::vector<std::uint8_t> WithResolution(std::span<const std::uint8_t> png, std::uint32_t pixelsPerMeter);
};

} // namespace Engine::Render
