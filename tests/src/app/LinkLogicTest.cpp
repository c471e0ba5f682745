// Reading link texts: link names, parameters and user ids. Opening them is driven against the
// server in the integration tests.
#include "app/LinkLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Quor::LinkLogic;
using LinkParam = Quor::LinkLogic::LinkParam;

// With a scheme, the name is the host in its original letter case, without path or query. Without
// one, the text needs a "?" to have a name. Text that can't be read, or is longer than the limit,
// gives an empty name instead of an error.
TEST(LinkLogicTest, TheLinkNameIsTheHostAsWrittenOrTheNameBeforeTheParameters) {
    const struct {
        std::string link;
        std::string name;
    } cases[] = {
        {"vessa://HomeScene", "HomeScene"},
        {"vessa://twitter?id=123", "twitter"},
        {"VESSA://Quor.SettingScene/extra?x=1", "Quor.SettingScene"},
        {"https://example.com/a", "example.com"},
        {"twitter?123", "twitter"},
        {"twitter?id=1&x=2", "twitter"},
        {"HomeScene", ""},
        {"", ""},
        {"HomeScene?x=1:2", ""}, // read as a URI, which it is not
        {"vessa://Home Scene", ""},
        {"vessa://" + std::string(LinkLogic::MaxLinkLength, 'a'), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkLogic::GetLinkName(c.link), c.name) << c.link;
}

TEST(LinkLogicTest, ParametersTakeWholePairsAndTheFirstOfARepeatedKey) {
    // Mixes good pairs with broken ones: "broken" has no value, "a=b=c" has too many parts, and
    // "=empty" is a valid pair with an empty key.
    LinkParam param("id=123&x=1&broken&a=b=c&=empty&x=2&text=%E5%90%8D%E5%88%BA&flag=True&neg=-5&big=4294967295");
    EXPECT_TRUE(param.IsSuccess());
    EXPECT_EQ(param.GetValue("id"), "123");
    EXPECT_EQ(param.GetValue("x"), "1") << "a repeated key keeps its first value";
    EXPECT_EQ(param.GetValue("broken"), "");
    EXPECT_EQ(param.GetValue("a"), "") << "three parts are no pair";
    EXPECT_EQ(param.GetValue(""), "empty");
    EXPECT_EQ(param.GetValue("missing"), "");

    std::string text;
    EXPECT_TRUE(param.TryGetValueString("text", text));
    EXPECT_EQ(text, "名刺");
    EXPECT_FALSE(param.TryGetValueString("missing", text));
    EXPECT_EQ(text, "");
    // Starts at 7 so that the reset is visible: a failed read writes zero and doesn't keep the old
    // value.
    std::int32_t i = 7;
    EXPECT_TRUE(param.TryGetValueInt("neg", i));
    EXPECT_EQ(i, -5);
    // 4294967295 is too large for a signed 32-bit number but is the largest unsigned one, so the
    // same text succeeds below.
    EXPECT_FALSE(param.TryGetValueInt("big", i));
    EXPECT_EQ(i, 0);
    std::uint32_t u = 7;
    EXPECT_TRUE(param.TryGetValueUint("big", u));
    EXPECT_EQ(u, 4294967295u);
    EXPECT_FALSE(param.TryGetValueUint("neg", u));
    std::int64_t l = 7;
    EXPECT_TRUE(param.TryGetValueLong("id", l));
    EXPECT_EQ(l, 123);
    EXPECT_FALSE(param.TryGetValueLong("text", l));
    bool b = false;
    EXPECT_TRUE(param.TryGetValueBool("flag", b));
    EXPECT_TRUE(b);
    // "123" is not accepted as a boolean, and b falls from true back to false.
    EXPECT_FALSE(param.TryGetValueBool("id", b));
    EXPECT_FALSE(b);

    EXPECT_FALSE(LinkParam("nothing").IsSuccess());
    EXPECT_FALSE(LinkParam("").IsSuccess());
}

TEST(LinkLogicTest, AUserIdIsAPositiveSixtyFourBitNumber) {
    EXPECT_EQ(LinkLogic::ParseUserId("123"), 123);
    EXPECT_EQ(LinkLogic::ParseUserId("9223372036854775807"), INT64_MAX);
    // Signs, spaces, exponents and trailing letters are all refused. 9223372036854775808 is one
    // above the 64-bit maximum and must fail, not wrap round.
    for (const char* bad : {"", "0", "-5", "12a", " 12", "9223372036854775808", "1e3"})
        EXPECT_EQ(LinkLogic::ParseUserId(bad), std::nullopt) << bad;
}

} // namespace
