#pragma once
// PrintOutputImage: the PNG written for printing from a card's stored full image. Every stored
// image is landscape, 1364 x 868 (9.9 x 6.3 cm with the bleed at 350 dpi); a portrait card's is
// the card turned a quarter counter-clockwise, so its output is turned back clockwise.
//   normal: the centred 1254 x 758 (9.1 x 5.5 cm) without the bleed, one pHYs of 350 ppi right
//           after IHDR; portrait 758 x 1254.
//   print:  the whole image; a landscape card's stored bytes unchanged (they are already a
//           350 ppi PNG), a portrait card's turned and written with the same pHYs (868 x 1364).
// Bytes that are not a PNG of the stored size give no image.

#include <cstdint>
#include <span>
#include <vector>

namespace Quor {

class PrintOutputImage {
public:
    PrintOutputImage() = delete;

    static constexpr int StoredWidth = 1364;
    static constexpr int StoredHeight = 868;
    static constexpr int TrimWidth = 1254;
    static constexpr int TrimHeight = 758;
    // The bleed on each side, in pixels.
    static constexpr int TrimX = (StoredWidth - TrimWidth) / 2;
    static constexpr int TrimY = (StoredHeight - TrimHeight) / 2;

    // Empty for bytes that are not a stored card image.
    static std::vector<std::uint8_t> Make(std::span<const std::uint8_t> stored, bool normal, bool landscape);
};

} // namespace Quor
