/*
 * Checks a formatter that fills placeholders of the form {index,width:format} from its arguments,
 * along with the date patterns it accepts. The arguments may be used in any order and repeatedly,
 * and doubled braces give literal ones. Patterns that cannot be filled raise FormatError instead
 * of being copied through.
 */
#include "core/StringFormat.h"

#include <gtest/gtest.h>

using namespace Quor::Core;
using Quor::DateTime;

TEST(StringFormatTest, PlaceholdersAndNumberFormats) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    const DateTime when(2021, 4, 1, 9, 5, 7);
    // Zero padding counts digits and not the sign, so -5 with D3 is "-005", and longer numbers are
    // not cut. In the 0.0 format the exact half 0.25 rounds up to 0.3, and -0.04 rounds to zero
    // and loses its sign. A positive width aligns right, a negative one left. INT64_MIN is
    // included because its magnitude does not fit in the same type.
    const Case cases[] = {
        {StringFormat::Format("{0}-{1}-{2}", "a", 2, "c"), "a-2-c"},
        {StringFormat::Format("{1}{0}{1}", "x", "y"), "yxy"},
        {StringFormat::Format("localSave{0:D5}", 8), "localSave00008"},
        {StringFormat::Format("{0:D3}", -5), "-005"},
        {StringFormat::Format("{0:D3}", 12345), "12345"},
        {StringFormat::Format("{0:D}", INT64_MIN), "-9223372036854775808"},
        {StringFormat::Format("template_{0:D3}_{1:D6}", 1, 42), "template_001_000042"},
        {StringFormat::Format("{0:X2}", 255), "FF"},
        {StringFormat::Format("{0:x4}", 255), "00ff"},
        {StringFormat::Format("{0:0.0}%", 42.5), "42.5%"},
        {StringFormat::Format("{0:0.0}%", 100.0), "100.0%"},
        {StringFormat::Format("{0:0.0}", 0.25), "0.3"},
        {StringFormat::Format("{0:0.0}", -0.04), "0.0"},
        {StringFormat::Format("{0:F2}", 1.5), "1.50"},
        {StringFormat::Format("{0}", 0.1), "0.1"},
        {StringFormat::Format("{0}", true), "True"},
        {StringFormat::Format("{0,5}|{1,-3}|", "ab", "c"), "   ab|c  |"},
        {StringFormat::Format("{{0}} {0}", 7), "{0} 7"},
        {StringFormat::Format("{0:yyyy年MM月dd日}", when), "2021年04月01日"},
        {StringFormat::Format("{0:yyyy_MM_dd_HH_mm_ss}", when), "2021_04_01_09_05_07"},
        {StringFormat::Format("{0:yyyy年　MM月　dd日}", when), "2021年　04月　01日"},
        {StringFormat::Format("no placeholders"), "no placeholders"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(StringFormatTest, DatePatternsUsedDirectly) {
    // A three-digit year shows that yyyy pads to four digits.
    const DateTime when(987, 12, 3, 23, 59, 58);
    EXPECT_EQ(StringFormat::FormatDate(when, "yyyy年MM月dd日 更新"), "0987年12月03日 更新");
    EXPECT_EQ(StringFormat::FormatDate(when, "HH:mm:ss"), "23:59:58");
    // Letters that are no token of the pattern language are copied.
    EXPECT_EQ(StringFormat::FormatDate(when, "y M d H m s yyy"), "y M d H m s yyy");
}

TEST(StringFormatTest, MalformedPatternsAndMissingArguments) {
    // One argument is passed, so "{1}" is well formed but has nothing to refer to; it fails in the
    // same way as the broken patterns.
    for (const char* pattern : {"{", "}", "{0", "{a}", "{-1}", "{1}", "{0:Dx}", "{0:Q}", "{0,x}", "{}"})
        EXPECT_THROW(StringFormat::Format(pattern, 5), FormatError) << pattern;
}
