#pragma once
// JPEG decoding and encoding through TurboJPEG.

#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Render {

class JpegCodec {
public:
    static bool IsJpeg(std::span<const std::uint8_t> bytes);
    // Opaque RGBA; throws ImageDecodeError on bytes that are not a readable JPEG.
    static Image Decode(std::span<const std::uint8_t> bytes);
    // Alpha is dropped; quality 1..100.
    static std::vector<std::uint8_t> Encode(const Image& image, int quality = 90);
};

// Decodes PNG or JPEG by their signatures.
Image DecodeImage(std::span<const std::uint8_t> bytes);

} // namespace Engine::Render
