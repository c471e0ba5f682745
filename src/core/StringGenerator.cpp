/*
 * Draws random strings from a character set. GetRandom splits the set into distinct UTF-8
 * characters, then turns eight random bytes into a choice for each output character; the two other
 * generators call it with a fixed set.
 */
#include "core/StringGenerator.h"

#include "engine/io/Crypto.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Quor {

namespace {

// Splits UTF-8 text into its characters, keeping the first appearance of each.
std::vector<std::string_view> DistinctCharacters(std::string_view set) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < set.size()) {
        const auto lead = static_cast<unsigned char>(set[i]);
        // The high bits of the lead byte give the sequence length; a byte that fits no pattern
        // counts as one character.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // Keeps a sequence cut off at the end of the set within bounds.
        length = std::min(length, set.size() - i);
        std::string_view character = set.substr(i, length);
        if (std::find(result.begin(), result.end(), character) == result.end()) result.push_back(character);
        i += length;
    }
    return result;
}

} // namespace

std::string StringGenerator::Generate(int length) { return GetRandom(length, DefaultCharacters); }

std::string StringGenerator::GenerateNumber(int length) { return GetRandom(length, NumberCharacters); }

std::string StringGenerator::GetRandom(int length, std::string_view characterSet) {
    if (length < 8 || length > 128) throw std::invalid_argument("length");
    const auto characters = DistinctCharacters(characterSet);
    if (characters.empty()) throw std::invalid_argument("characterSet");
    const auto random = Engine::Io::Crypto::RandomBytes(static_cast<std::size_t>(length) * 8);
    std::string result;
    for (int i = 0; i < length; ++i) {
        std::uint64_t value = 0;
        for (int b = 7; b >= 0; --b)
            value = (value << 8) | random[static_cast<std::size_t>(i) * 8 + static_cast<std::size_t>(b)];
        // With 10 characters, a value of 57 picks index 7, the eighth. The length counts
        // characters, so multi-byte ones make the string longer in bytes.
        result += characters[value % characters.size()];
    }
    return result;
}

} // namespace Quor
