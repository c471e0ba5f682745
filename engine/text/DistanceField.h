#pragma once
// Exact Euclidean distance transform of a binary mask (Felzenszwalb and Huttenlocher's two passes
// of lower parabola envelopes), limited to a reach: distances up to the reach are exact, anything
// farther reads as beyond it. Used for the text material roles (outline, dilation, underlay, glow).

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class DistanceField {
public:
    // A distance that means "beyond the reach".
    static constexpr float kFar = 1e9f;

    // Squared distances, in pixels between pixel centres, from every pixel to the nearest pixel
    // whose coverage is at or above (inside = true) or below (inside = false) the threshold.
    // Pixels of the set itself get 0. coverage holds width x height bytes, row by row.
    static void Squared(std::span<const std::uint8_t> coverage, int width, int height, std::uint8_t threshold,
                        bool inside, float reach, std::vector<float>& out);

    // Signed distance to the coverage edge in pixels: positive outside, negative inside, with the
    // edge pixels' partial coverage placing the edge within the pixel. Pixels beyond the reach
    // read farther than it. Inside distances are only computed when withInside is set (otherwise
    // inside pixels read -0.5 or the edge estimate).
    static void Signed(std::span<const std::uint8_t> coverage, int width, int height, float reach, bool withInside,
                       std::vector<float>& out);
};

} // namespace Engine
