/*
 * Checks the random string generator: lengths from 8 to 128 are accepted, an empty alphabet is
 * refused, and each distinct character is equally likely. The output differs on every run, so the
 * tests look at sizes, character sets and shares instead of exact text.
 */
#include "core/StringGenerator.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using Quor::StringGenerator;

TEST(StringGenerator, LengthLimits) {
    for (int bad : {7, 129, 0, -1}) EXPECT_THROW(StringGenerator::Generate(bad), std::invalid_argument) << bad;
    EXPECT_EQ(StringGenerator::Generate(8).size(), 8u);
    EXPECT_EQ(StringGenerator::Generate(128).size(), 128u);
    EXPECT_THROW(StringGenerator::GetRandom(10, ""), std::invalid_argument);
}

TEST(StringGenerator, DrawsOnlyFromTheAlphabet) {
    const std::string secret = StringGenerator::Generate(128);
    for (char c : secret) EXPECT_NE(StringGenerator::DefaultCharacters.find(c), std::string_view::npos) << c;
    const std::string digits = StringGenerator::GenerateNumber(8);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    // Two independent draws of 20 characters could match by chance, but far too rarely to disturb
    // the test.
    EXPECT_NE(StringGenerator::Generate(20), StringGenerator::Generate(20));
}

TEST(StringGenerator, RepeatedCharactersCountOnce) {
    // "aaab" has two distinct characters; with duplicates counted, 'a' would come three times as often as 'b'.
    std::map<char, int> counts;
    for (int i = 0; i < 100; ++i) {
        for (char c : StringGenerator::GetRandom(128, "aaab")) ++counts[c];
    }
    ASSERT_EQ(counts.size(), 2u);
    const double share = static_cast<double>(counts['b']) / (counts['a'] + counts['b']);
    EXPECT_NEAR(share, 0.5, 0.05); // 12800 draws: 0.05 is more than 11 standard deviations
    // The alphabet is split into characters, not bytes: this one holds a single distinct
    // character, and the length 8 means eight copies of it, 24 bytes in UTF-8.
    EXPECT_EQ(StringGenerator::GetRandom(8, "名名"), "名名名名名名名名");
}
