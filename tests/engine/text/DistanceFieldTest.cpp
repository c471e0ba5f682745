/*
 * Checks distance fields against known answers: squared distances against a brute-force search
 * over random masks, signed ones on a bar whose edges are known. Both calls fill the vector passed
 * last with one value per pixel, at y * w + x.
 */
#include "engine/text/DistanceField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Engine::DistanceField;

TEST(DistanceField, SquaredDistancesAreExactWithinTheReach) {
    // The fixed seed gives the same masks on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const int w = 5 + int(random() % 40), h = 5 + int(random() % 30);
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
        const int density = 1 + int(random() % 20);
        for (auto& m : mask) m = random() % 100 < unsigned(density) ? 255 : 0;
        const float reach = 3.0f + float(random() % 20);
        std::vector<float> d;
        DistanceField::Squared(mask, w, h, 128, true, reach, d);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float best = DistanceField::kFar;
                for (int v = 0; v < h; ++v)
                    for (int u = 0; u < w; ++u)
                        if (mask[static_cast<std::size_t>(v) * w + u])
                            best = std::min(best, float((u - x) * (u - x) + (v - y) * (v - y)));
                const float got = d[static_cast<std::size_t>(y) * w + x];
                // With reach 3, an offset of (2, 2) gives 8 <= 9 and must match exactly; (3, 1)
                // gives 10, where a lower bound is enough.
                if (best <= reach * reach)
                    ASSERT_EQ(got, best) << x << "," << y << " in " << w << "x" << h;
                else
                    ASSERT_GE(got, std::min(best, DistanceField::kFar)) << "beyond the reach reads far";
            }
    }
}

TEST(DistanceField, SignedDistancesAreNegativeInsideAndPlaceTheEdgeByCoverage) {
    // A 10 px wide bar over columns 10..19 with half-covered edge columns 9 and 20.
    const int w = 30, h = 3;
    std::vector<std::uint8_t> mask(w * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 10; x < 20; ++x) mask[y * w + x] = 255;
        mask[y * w + 9] = 128;
        mask[y * w + 20] = 128;
    }
    std::vector<float> sd;
    // The edges lie at the centres of columns 9 and 20: column 5 is 4 outside, column 15 is 5 from
    // the nearer edge, hence -5.
    DistanceField::Signed(mask, w, h, 20, true, sd);
    EXPECT_NEAR(sd[1 * w + 9], 0, 0.01) << "half covered: on the edge";
    EXPECT_NEAR(sd[1 * w + 5], 4, 0.6);
    EXPECT_NEAR(sd[1 * w + 15], -5, 0.6);
    EXPECT_LT(sd[1 * w + 12], sd[1 * w + 10]) << "deeper inside, more negative";
    EXPECT_GE(sd[1 * w + 0], 8);
}
