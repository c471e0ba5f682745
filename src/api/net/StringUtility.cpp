#include "api/net/StringUtility.h"

#include "api/net/NetConfig.h"
#include "engine/io/Base64.h"

namespace Quor::Net::Http::Utility {

std::string StringUtility::Base64Encode(std::string_view text) { return Engine::Io::Base64Encode(text); }

std::string StringUtility::GenerateServerUrlHash() { return GenerateServerUrlHash(NetConfig::ServerUri().ToString()); }

std::string StringUtility::GenerateServerUrlHash(std::string_view serverUriText) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(serverUriText.size() * 2);
    for (char ch : serverUriText) {
        auto c = static_cast<unsigned char>(ch);
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

} // namespace Quor::Net::Http::Utility
