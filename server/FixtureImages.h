#pragma once
// Real PNG pictures made by the server for what it seeds (cards, templates, mission images, icons):
// indexed colour, so that the pixels of one size are laid out and compressed once and every
// variant differs only in its palette. Thousands of them cost little more than copying bytes.

#include <cstdint>
#include <vector>

namespace Quor::Server {

class FixtureImages {
public:
    // A card-like picture (border, header band, a figure and text lines) of `width` x `height`
    // in the colours of `variant`; with a pHYs chunk in metres right after IHDR when
    // `pixelsPerMetre` is above 0.
    static std::vector<std::uint8_t> Card(int width, int height, std::uint32_t variant,
                                          std::uint32_t pixelsPerMetre = 0);
    // A producer's icon of `size` x `size`: head and shoulders in a round frame, transparent
    // outside it; an idol's icon also has hair. Colours as `Card` of the same variant.
    static std::vector<std::uint8_t> Portrait(int size, std::uint32_t variant, bool idol);
};

} // namespace Quor::Server
