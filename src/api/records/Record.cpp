#include "api/records/Record.h"

namespace Quor::Model::Data::Detail {

std::string FormatDateTime(const DateTime& value) {
    // "yyyy-MM-ddTHH:mm:ss.fffffff" then the zone; the fraction loses its trailing zeros
    std::string text = value.ToIso8601();
    constexpr size_t kDot = 19;
    size_t end = kDot + 8;
    size_t last = end;
    while (last > kDot + 1 && text[last - 1] == '0') --last;
    if (last == kDot + 1) last = kDot;
    text.erase(last, end - last);
    return text;
}

std::int32_t HashText(std::string_view text) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

} // namespace Quor::Model::Data::Detail
