/*
 * Checks text helpers that measure display width and not encoded size: ASCII letters and
 * half-width kana count 1, kanji and full-width kana 2, and a line feed 0. Prefixes, chunks and
 * line truncation are all limited in these units, and a character that does not fit moves on
 * whole. The last test covers file name clean-up, Base64 and changing the case of the first
 * letter.
 */
#include "core/StringExtensions.h"

#include <gtest/gtest.h>

using SE = StringExtensions;

TEST(StringExtensionsTest, ByteCounts) {
    struct Case {
        const char* text;
        int bytes;
    };
    // Six full-width characters make 12. The two wave dashes look alike but are different
    // characters, and they count 1 and 2.
    const Case cases[] = {
        {"abc", 3}, {"あいう", 6}, {"ｱｲｳ", 3}, {"a\nb", 2}, {"😀", 2}, {"〜", 1}, {"～", 2}, {"漢字かなカナ", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(SE::GetByteCount(c.text), c.bytes) << c.text;
    EXPECT_EQ(SE::CntCharBytes(u'\n'), 0);
    EXPECT_EQ(SE::CntCharBytes(u'あ'), 2);
    // One half of a surrogate pair counts 1, which is how a whole emoji comes to 2.
    EXPECT_EQ(SE::CntCharBytes(u'\xDE00'), 1);
}

TEST(StringExtensionsTest, PrefixesAndChunksByBytes) {
    EXPECT_EQ(SE::InfiniteLineSubstringInByte("abcdef", 4), "abcd");
    // Two characters take 4 of the 5 units; a third would need 6, so one unit stays unused.
    EXPECT_EQ(SE::InfiniteLineSubstringInByte("あいう", 5), "あい");
    EXPECT_EQ(SE::InfiniteLineSubstringInByte("ab\ncd", 3), "ab\nc");
    EXPECT_EQ(SE::InfiniteLineSubstringInByte("a😀b", 2), "a"); // the emoji is never split
    EXPECT_EQ(SE::InfiniteLineSubstringInByte("abc", 0), "");

    using Chunks = std::vector<std::string>;
    struct Case {
        const char* text;
        int bytes;
        Chunks chunks;
    };
    // With a limit of 3 each kana stands alone, since two need 4. An empty text gives one empty
    // chunk, not an empty list.
    const Case cases[] = {
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"あいう", 3, {"あ", "い", "う"}},
        {"あ", 1, {"", "あ"}}, // a character wider than the limit: an empty chunk, then its own
        {"a😀", 2, {"a", "😀"}},
        {"", 4, {""}},
        {"ab", 10, {"ab"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SE::SubstringInByte(c.text, c.bytes), c.chunks) << c.text;
}

TEST(StringExtensionsTest, TruncateByBytesAndLines) {
    const std::string fifty(50, 'x');
    const std::string forty(40, 'x'), ten(10, 'x');
    struct Case {
        std::string text;
        int bytes;
        int lines;
        std::string expected;
    };
    // The line limit counts wrapped pieces: 50 letters at width 40 become 40 and 10, which uses up
    // both lines, so "second" is dropped. A width of zero or less leaves "abc" uncut, whereas a
    // negative line count gives an empty result.
    const Case cases[] = {
        {fifty, 40, 2, forty + "\n" + ten},
        {fifty + "\nsecond", 40, 2, forty + "\n" + ten},
        {"one\ntwo\nthree", 40, 2, "one\ntwo"},
        {fifty + fifty + "x", 40, 2, forty + "\n" + forty}, // three wrapped entries, two kept
        {"\nabc\ndef", 40, 2, "abc"},                       // a leading empty line disappears
        {"abc", 0, 2, "abc"},
        {"abc", -3, 2, "abc"},
        {"ab\ncdef", 4, 0, "ab\ncd"}, // line count 0: one cut, line feeds free
        {"ab\ncd", 10, 0, "ab\ncd"},
        {"abc\ndef", 10, -1, ""},
        {"あいうえお", 4, 3, "あい\nうえ\nお"},
        {"ab\r\ncd", 10, 2, "ab\r\ncd"}, // carriage returns stay and count 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(SE::TruncateSubstringInByte(c.text, c.bytes, c.lines), c.expected) << c.text << " / " << c.bytes;
    EXPECT_EQ(SE::TruncateSubstringInByte("1\n2\n3", 5), "1\n2"); // two lines by default
}

TEST(StringExtensionsTest, FileNamesBase64AndCase) {
    EXPECT_EQ(SE::GetValidateFilename("a/b"), "ab");
    // The explicit length keeps the zero byte in the string; built from the bare literal it would
    // end after "x".
    EXPECT_EQ(SE::GetValidateFilename(std::string("x\0y", 3)), "xy");
    EXPECT_EQ(SE::GetValidateFilename("名刺 (1).png"), "名刺 (1).png");

    EXPECT_EQ(SE::ToBase64("名刺"), "5ZCN5Yi6");
    EXPECT_EQ(SE::FromBase64("5ZCN5Yi6"), "名刺");
    EXPECT_THROW(SE::FromBase64("*"), std::invalid_argument);

    EXPECT_EQ(SE::FirstCharToUpper("hello"), "Hello");
    // Case mapping goes beyond ASCII, and a first character without case is returned unchanged. An
    // empty text is an error.
    EXPECT_EQ(SE::FirstCharToUpper("élan"), "Élan");
    EXPECT_EQ(SE::FirstCharToLower("ABC"), "aBC");
    EXPECT_EQ(SE::FirstCharToUpper("名刺"), "名刺");
    EXPECT_THROW(SE::FirstCharToUpper(""), std::invalid_argument);
}
