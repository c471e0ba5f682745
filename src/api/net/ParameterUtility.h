#pragma once
// Query-string building and the string forms of parameter values.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/net/CaseInsensitiveMap.h"

namespace Quor::Net::Http::Utility {

class ParameterUtility {
public:
    static std::string ParameterToString(bool value) { return value ? "true" : "false"; }
    static std::string ParameterToString(const std::string& value) { return value; }
    static std::string ParameterToString(std::string_view value) { return std::string(value); }
    static std::string ParameterToString(const char* value) { return value ? std::string(value) : std::string(); }
    static std::string ParameterToString(std::nullptr_t) { return {}; }
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string ParameterToString(T value) { return std::to_string(value); }
    template <typename T>
    static std::string ParameterToString(const std::optional<T>& value) {
        return value ? ParameterToString(*value) : std::string();
    }
    // Items joined by "," with no spaces.
    template <typename T>
    static std::string ParameterToString(const std::vector<T>& values) {
        std::string out;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out += ',';
            out += ParameterToString(values[i]);
        }
        return out;
    }

    template <typename T>
    static constexpr bool IsCollection(const T&) {
        return false;
    }
    template <typename T>
    static constexpr bool IsCollection(const std::vector<T>&) {
        return true;
    }

    // "multi" with a collection: one pair per item; anything else: one pair.
    template <typename T>
    static std::vector<std::pair<std::string, std::string>> ParameterToKeyValuePairs(std::string_view collectionFormat,
                                                                                     const std::string& name,
                                                                                     const T& value) {
        std::vector<std::pair<std::string, std::string>> pairs;
        if constexpr (requires {
                          value.begin();
                          typename T::value_type;
                      } &&
                      !std::is_convertible_v<T, std::string_view>) {
            if (collectionFormat == "multi") {
                for (const auto& item : value) pairs.emplace_back(name, ParameterToString(item));
                return pairs;
            }
        }
        pairs.emplace_back(name, ParameterToString(value));
        return pairs;
    }

    // Escapes one query value: space becomes "+", bytes outside 0x20..0x7E and the characters
    // @&;:<>=?"'/\!#%+$,{}|^[]` become "%" and two lower-case hexadecimal digits.
    static std::string EscapeURL(std::string_view text);

    // Appends "key=escaped value" pairs in the map's order after "?" (or "&" when the URL already
    // has a "?"); an empty map leaves the URL as it is. Keys are not escaped.
    static std::string BuildUrl(std::string_view url, const CaseInsensitiveMap<std::string>* queryParams);
    static std::string BuildUrl(std::string_view url, const CaseInsensitiveMap<std::string>& queryParams) {
        return BuildUrl(url, &queryParams);
    }
};

} // namespace Quor::Net::Http::Utility
