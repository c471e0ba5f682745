#pragma once
// Text limits counted in Shift_JIS bytes (half-width 1, full-width 2, line breaks 0), the
// truncation and wrapping built on them, file-name cleaning, Base64 and first-letter case.
// Texts are UTF-8; positions step over whole characters, so a character outside the BMP (two
// UTF-16 units of width 1) is never split and acts as one unit of width 2.

#include <string>
#include <string_view>
#include <vector>

struct StringExtensions {
    StringExtensions() = delete;

    // Width of one UTF-16 code unit.
    static int CntCharBytes(char16_t c);
    static int GetByteCount(std::string_view self);
    // The longest prefix at most `byteCount` bytes wide (line feeds are free, so it may span lines).
    static std::string InfiniteLineSubstringInByte(std::string_view self, int byteCount);
    // Chunks of at most `byteCount` bytes (a single wider character is a chunk of its own).
    static std::vector<std::string> SubstringInByte(std::string_view self, int byteCount);
    // At most `lineCount` lines of at most `byteCount` bytes; wrapped parts count as lines.
    static std::string TruncateSubstringInByte(std::string_view self, int byteCount, int lineCount = 2);
    // Drops every character the platform forbids in a file name (the slash and NUL).
    static std::string GetValidateFilename(std::string_view fileName);
    static std::string ToBase64(std::string_view thisVal);
    // Throws std::invalid_argument on text that is not Base64.
    static std::string FromBase64(std::string_view thisVal);
    // Throw std::invalid_argument on an empty text.
    static std::string FirstCharToUpper(std::string_view input);
    static std::string FirstCharToLower(std::string_view input);
};
