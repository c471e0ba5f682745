#pragma once
// Random strings from OpenSSL's CSPRNG, for per-install secrets.

#include <string>
#include <string_view>

namespace Quor {

class StringGenerator {
public:
    static constexpr std::string_view DefaultCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&*@/^|~";
    static constexpr std::string_view NumberCharacters = "0123456789";

    static std::string Generate(int length);
    static std::string GenerateNumber(int length);
    // `length` must be 8 to 128 (std::invalid_argument "length"); the distinct characters of
    // `characterSet` (UTF-8, in order of first appearance) are drawn uniformly by 64-bit value
    // modulo their count; an empty set raises std::invalid_argument "characterSet".
    static std::string GetRandom(int length, std::string_view characterSet);
};

} // namespace Quor
