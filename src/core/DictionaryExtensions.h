#pragma once
// Map helpers: lookups with a default and ordered copies (the order of signed request parameters).

#include <any>
#include <map>
#include <string>

namespace Quor {

struct DictionaryExtensions {
    DictionaryExtensions() = delete;

    // The value under `key`, or the value type's default when the key is missing.
    template <class Map, class Key>
    static typename Map::mapped_type GetOrDefault(const Map& dict, const Key& key) {
        auto it = dict.find(key);
        return it == dict.end() ? typename Map::mapped_type{} : it->second;
    }

    // A copy kept in ascending (ordinal) key order.
    template <class Map>
    static std::map<std::string, std::string> ToSortedDictionary(const Map& dict) {
        return std::map<std::string, std::string>(dict.begin(), dict.end());
    }
    template <class Map>
    static std::map<std::string, std::any> ToParamDictionary(const Map& dict) {
        std::map<std::string, std::any> out;
        for (const auto& [key, value] : dict) out.emplace(key, std::any(value));
        return out;
    }
};

} // namespace Quor
