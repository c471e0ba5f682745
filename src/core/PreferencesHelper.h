#pragma once
// Dictionaries kept in the preferences: Base64 of a stream in the published binary serialisation
// format MS-NRBF whose root is a generic Dictionary`2. Written and read by hand; only the three
// shapes the app keeps are accepted, every length and count is bounded, bytes after the end
// record are ignored.

#include "core/OrderedDictionary.h"
#include <cstdint>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Quor::Core {

// A stored value that cannot be decoded (bad date-time digits, JSON or dictionary text).
class PrefsReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class DictionaryShape { IntToString, IntToLong, StringToString };

struct DictionaryEntry {
    std::variant<std::int32_t, std::string> key;
    std::variant<std::int64_t, std::string> value; // a null string value reads as ""
};

class PreferencesHelper {
public:
    // Decoded streams beyond this size are refused.
    static constexpr std::size_t MaxStreamBytes = 4 * 1024 * 1024;

    static std::vector<std::uint8_t> WriteDictionaryStream(DictionaryShape shape,
                                                           const std::vector<DictionaryEntry>& entries);
    // Throws PrefsReadError on truncated, oversized or foreign streams and on another shape.
    static std::vector<DictionaryEntry> ReadDictionaryStream(DictionaryShape shape,
                                                             std::span<const std::uint8_t> bytes);

    // The pairs in the dictionary's order.
    template <class K, class V>
    static std::string Serialize(const OrderedDictionary<K, V>& dictionary) {
        std::vector<DictionaryEntry> entries;
        entries.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) entries.push_back(DictionaryEntry{key, value});
        return EncodeBase64(WriteDictionaryStream(ShapeOf<K, V>(), entries));
    }

    // The pairs in stored order. Throws PrefsReadError on text that is not Base64 or not a
    // dictionary of this shape.
    template <class K, class V>
    static OrderedDictionary<K, V> Deserialize(std::string_view text) {
        OrderedDictionary<K, V> result;
        for (auto& entry : ReadDictionaryStream(ShapeOf<K, V>(), DecodeBase64(text))) {
            if (!result.emplace(std::get<K>(std::move(entry.key)), std::get<V>(std::move(entry.value))).second)
                throw PrefsReadError("dictionary stream repeats a key");
        }
        return result;
    }

    template <class K, class V>
    static constexpr DictionaryShape ShapeOf() {
        if constexpr (std::is_same_v<K, std::int32_t> && std::is_same_v<V, std::string>)
            return DictionaryShape::IntToString;
        else if constexpr (std::is_same_v<K, std::int32_t> && std::is_same_v<V, std::int64_t>)
            return DictionaryShape::IntToLong;
        else {
            static_assert(std::is_same_v<K, std::string> && std::is_same_v<V, std::string>,
                          "only int→string, int→long and string→string dictionaries are stored");
            return DictionaryShape::StringToString;
        }
    }

private:
    static std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> DecodeBase64(std::string_view text);
};

} // namespace Quor::Core
