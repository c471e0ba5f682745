#pragma once
// Shift_JIS (code page 932) byte widths, the measure of every text limit: line feed and carriage
// return 0, the double-byte characters 2, single-byte characters and everything the code page
// cannot encode 1 per UTF-16 code unit (so a character outside the BMP counts 2). Texts are
// UTF-8; a malformed byte counts as one unit of width 1.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine::Io::ShiftJis {

// Width of one UTF-16 code unit (a surrogate half is 1).
int CodeUnitWidth(char16_t unit);
// Width of one code point; a character outside the BMP is 2.
int CodePointWidth(char32_t codePoint);
// Sum of the widths of a UTF-8 text.
std::size_t ByteCount(std::string_view utf8);

// The code point starting at `pos` and its length in bytes (at least 1). A malformed or cut
// sequence gives U+FFFD and length 1.
struct CodePoint {
    char32_t value;
    std::size_t length;
};
CodePoint Decode(std::string_view utf8, std::size_t pos);

// Number of UTF-16 units of the code point (2 outside the BMP).
inline int Utf16Length(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

} // namespace Engine::Io::ShiftJis
