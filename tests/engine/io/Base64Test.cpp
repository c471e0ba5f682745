/*
 * Checks Base64 text against fixed answers in both directions, and that the decoder signals
 * malformed text by an empty result that tests false.
 */
#include "engine/io/Base64.h"

#include <gtest/gtest.h>

using namespace Engine::Io;

TEST(Base64, KnownVectorsRoundTrip) {
    const std::pair<std::string, std::string> cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                                                         {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        // The empty string must decode to a present but empty value, since a false result means
        // refusal.
        auto back = Base64Decode(encoded);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
}

TEST(Base64, RejectsMalformedText) {
    for (std::string_view bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm=v", "@@@@"}) {
        EXPECT_FALSE(Base64Decode(bad)) << bad;
    }
}
