#pragma once
// A PNG of card-image size with a pattern that does not compress to nothing, for the benchmarks
// that read, decode or show card images.

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

namespace Bench {

inline std::vector<std::uint8_t> PatternPng(int width, int height, int seed) {
    Engine::Render::Image image(width, height);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 7 + seed), static_cast<std::uint8_t>(y * 3 + seed),
                            static_cast<std::uint8_t>((x ^ y) + seed), 255});
    return Engine::Render::PngCodec::Encode(image);
}

} // namespace Bench
