/*
 * Compares the two text forms of a color, then checks hue conversion and the test for similar
 * colors, which accepts a pair when either its hue or its RGB values are close enough.
 */
#include "core/ColorExtensions.h"

#include <gtest/gtest.h>

using Engine::Color;

TEST(ColorExtensionsTest, ColorCodes) {
    struct Case {
        Color color;
        const char* hex;
        const char* code;
    };
    // The hex form clamps and rounds, so 0.5 becomes 80. The code form truncates without clamping:
    // 0.5 gives 127 or 7F, 1.2 gives 306 or 132, and -0.1 gives -25, printed as FFFFFFE7.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, "#FF8000FF", "FF7F00FF"},
        {{1.2f, 0, 0, 1},
         "#FF0000FF",
         "13200"
         "00FF"},
        {{0, 0, 0, 0}, "#00000000", "00000000"},
        {{-0.1f, 1, 1, 1}, "#00FFFFFF", "FFFFFFE7FFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorExtensions::ToHexColor(c.color), c.hex);
        EXPECT_EQ(ColorExtensions::ToColorCode(c.color), c.code);
    }
    EXPECT_EQ(ColorExtensions::GetGreen({0, 0.5f, 0, 1}), 127);
    EXPECT_EQ(ColorExtensions::GetAlpha({0, 0, 0, 1}), 255);
}

TEST(ColorExtensionsTest, HsvAndLikeness) {
    auto [h, s, v] = ColorExtensions::GetHSV({0, 0, 1, 1});
    EXPECT_FLOAT_EQ(h, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    auto [h2, s2, v2] = ColorExtensions::GetHSV({1, 0, 0.06f, 1}); // hue just below 1
    EXPECT_GT(h2, 0.98f);
    (void)s2, (void)v2;

    const Color red{1, 0, 0, 1};
    EXPECT_TRUE(ColorExtensions::IsLookAlikeColor(red, {0.99f, 0.01f, 0, 1}));
    // Hue 0.99 against 0 is far apart (no wrap), but the RGB distance is small.
    EXPECT_TRUE(ColorExtensions::IsLookAlikeColor(red, {1, 0, 0.06f, 1}));
    // Blue at 0.3 puts the hue near 0.95 and also moves the RGB values too far, so neither measure
    // accepts it.
    EXPECT_FALSE(ColorExtensions::IsLookAlikeColor(red, {1, 0, 0.3f, 1}));
    EXPECT_FALSE(ColorExtensions::IsLookAlikeColor(red, {0, 0, 1, 1}));
}
