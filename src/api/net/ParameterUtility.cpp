#include "api/net/ParameterUtility.h"

namespace Quor::Net::Http::Utility {

std::string ParameterUtility::EscapeURL(std::string_view text) {
    static constexpr std::string_view escaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == 0x20)
            out += '+';
        else if (c < 0x20 || c > 0x7E || escaped.find(ch) != std::string_view::npos) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else
            out += ch;
    }
    return out;
}

std::string ParameterUtility::BuildUrl(std::string_view url, const CaseInsensitiveMap<std::string>* queryParams) {
    std::string out(url);
    if (!queryParams || queryParams->empty()) return out;
    out += out.find('?') != std::string::npos ? '&' : '?';
    bool first = true;
    for (const auto& [key, value] : *queryParams) {
        if (!first) out += '&';
        first = false;
        out += key;
        out += '=';
        out += EscapeURL(value);
    }
    return out;
}

} // namespace Quor::Net::Http::Utility
