/*
 * Spells a server address as hexadecimal text, taking the address from the application
 * configuration when none is passed.
 */
#include "core/StringUtility.h"

#include "core/ApplicationConfig.h"

namespace Quor {

std::string StringUtility::GenerateServerUrlHash() { return GenerateServerUrlHash(ApplicationConfig::serverUri()); }

std::string StringUtility::GenerateServerUrlHash(std::string_view serverUri) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(serverUri.size() * 2);
    for (char c : serverUri) {
        // Unsigned, since a negative char would give a negative index; "h" (0x68) becomes "68".
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

} // namespace Quor
