#pragma once

#include <string>
#include <string_view>

namespace Quor {

class StringUtility {
public:
    // The server URI spelled out in upper-case hexadecimal, two digits per UTF-8 byte. Not a
    // digest: preference keys carry it so each server keeps its own device credentials.
    static std::string GenerateServerUrlHash();
    static std::string GenerateServerUrlHash(std::string_view serverUri);
};

} // namespace Quor
