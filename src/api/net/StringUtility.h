#pragma once

#include <string>
#include <string_view>

namespace Quor::Net::Http::Utility {

class StringUtility {
public:
    // Standard Base64 with padding of the UTF-8 bytes.
    static std::string Base64Encode(std::string_view text);
    // The configured server URI's text through Quor::StringUtility::GenerateServerUrlHash.
    static std::string GenerateServerUrlHash();
    static std::string GenerateServerUrlHash(std::string_view serverUriText);
};

} // namespace Quor::Net::Http::Utility
