/*
 * Tests typed reads, which throw JsonReadError for a wrong type or a number that does not fit, and
 * the append functions, which add JSON text to a string. Written text is also parsed again with
 * nlohmann::json, so the writers must produce valid JSON that keeps the value, not just the
 * expected characters.
 */
#include "engine/io/Json.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace Engine::Io;
using nlohmann::json;

TEST(Json, IntegerReadsRefuseWhatWouldWrap) {
    // An empty optional means that the read must throw. 2147483648 is one above the 32-bit
    // maximum, so it passes as 64 bits and fails as 32. A float is accepted when it is whole and
    // in range: 3.0 reads as 3, 3.5 has a fraction and 1e300 is far too large.
    const struct {
        const char* text;
        std::optional<std::int64_t> as64;
        std::optional<std::int32_t> as32;
    } cases[] = {
        {"0", 0, 0},
        {"-2147483648", -2147483648LL, -2147483647 - 1},
        {"2147483648", 2147483648LL, std::nullopt},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"3.0", 3, 3},
        {"3.5", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
        {"\"3\"", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto value = json::parse(c.text);
        if (c.as64)
            EXPECT_EQ(ReadInt64(value, "v"), *c.as64) << c.text;
        else
            EXPECT_THROW(ReadInt64(value, "v"), JsonReadError) << c.text;
        if (c.as32)
            EXPECT_EQ(ReadInt32(value, "v"), *c.as32) << c.text;
        else
            EXPECT_THROW(ReadInt32(value, "v"), JsonReadError) << c.text;
    }
}

TEST(Json, ErrorsNameTheValue) {
    try {
        // 2 to the power of 40 needs more than 32 bits, so the read throws, and the message must
        // carry the name passed in.
        ReadInt32(json(1LL << 40), "Card.count");
        FAIL();
    } catch (const JsonReadError& e) {
        EXPECT_NE(std::string(e.what()).find("Card.count"), std::string::npos);
    }
    EXPECT_THROW(ParseJson("{\"a\":"), JsonReadError);
    EXPECT_EQ(ParseJson(" [1] ").size(), 1u);
    // Types are not converted into each other: 1 does not count as true, nor null as a number.
    EXPECT_THROW(ReadBool(json(1), "b"), JsonReadError);
    EXPECT_THROW(ReadDouble(json(nullptr), "d"), JsonReadError);
}

TEST(Json, StringsAreEscapedAndMadeUtf8) {
    // In the broken UTF-8 rows each bad byte becomes its own U+FFFD (EF BF BD), so the three bytes
    // of the surrogate give three marks. The literal with \xff is split because a hex escape would
    // otherwise swallow the "b" as a further digit.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
        {"\n\r\t\b\f\x01\x1f", "\"\\n\\r\\t\\b\\f\\u0001\\u001f\""},
        {"名刺 ✓ 😀", "\"名刺 ✓ 😀\""},
        {"a\xff"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},                                                      // stray byte
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // overlong form
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // surrogate
        {"\xE3\x81", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // cut short
    };
    for (const auto& [in, out] : cases) {
        std::string written;
        AppendJsonString(written, in);
        EXPECT_EQ(written, out);
        EXPECT_NO_THROW(json::parse(written)) << written;
    }
}

TEST(Json, NumbersReadBackToTheSameValue) {
    // A whole value keeps its ".0", so a parser reads it back as a float and not as an integer.
    const std::pair<double, const char*> cases[] = {{1.0, "1.0"},         {-0.5, "-0.5"},    {0.1, "0.1"},
                                                    {35.6895, "35.6895"}, {1e300, "1e+300"}, {1e-7, "1e-07"}};
    for (auto [value, text] : cases) {
        std::string written;
        AppendJsonDouble(written, value);
        EXPECT_EQ(written, text);
        EXPECT_EQ(json::parse(written).get<double>(), value);
    }
    std::string nan;
    AppendJsonDouble(nan, std::numeric_limits<double>::quiet_NaN());
    // JSON has no number for NaN or infinity, so they are written as strings, which ReadDouble
    // must accept in turn.
    EXPECT_EQ(nan, "\"NaN\"");
    EXPECT_TRUE(std::isnan(ReadDouble(json::parse(nan), "d")));
    std::string inf;
    AppendJsonDouble(inf, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadDouble(json::parse(inf), "d"), -std::numeric_limits<double>::infinity());
}

TEST(Json, GenericValuesWriteCompactly) {
    auto value = json::parse(R"({"b":[1,-2,3.5,"x",null,true],"a":{"c":18446744073709551615}})");
    std::string written;
    AppendJsonValue(written, value);
    // Keys come out sorted because nlohmann::json keeps objects in an ordered map by default. The
    // large number is the unsigned 64-bit maximum and would turn negative if written as signed.
    EXPECT_EQ(written, R"({"a":{"c":18446744073709551615},"b":[1,-2,3.5,"x",null,true]})");
    EXPECT_EQ(json::parse(written), value);
}

TEST(Json, DepthIsMeasuredWithoutRecursion) {
    EXPECT_EQ(JsonDepth(json(1)), 0u);
    // The outer object is level 1, the array in "a" 2, the object inside it 3 and its empty array
    // 4. Scalars add nothing.
    EXPECT_EQ(JsonDepth(json::parse(R"({"a":[1,{"b":[]}],"c":{}})")), 4u);
    // With this many levels, one stack frame per level could exhaust the stack.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    EXPECT_EQ(JsonDepth(json::parse(deep)), 100000u);
}
