#pragma once
// A small map with keys compared case-insensitively (ASCII, ordinal) that keeps insertion order,
// as the header, query and form maps of a message need.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quor::Net::Http {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <typename V>
class CaseInsensitiveMap {
public:
    using Entry = std::pair<std::string, V>;

    // Same key (any case): the value is replaced in place, the first spelling of the key stays.
    void Set(std::string key, V value) {
        if (auto* existing = FindEntry(key))
            existing->second = std::move(value);
        else
            _entries.emplace_back(std::move(key), std::move(value));
    }
    // Adds only when the key is absent; false when it was already there.
    bool Add(std::string key, V value) {
        if (FindEntry(key)) return false;
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const V* Find(std::string_view key) const {
        for (const auto& e : _entries)
            if (EqualsIgnoreCase(e.first, key)) return &e.second;
        return nullptr;
    }
    V* Find(std::string_view key) {
        auto* e = FindEntry(key);
        return e ? &e->second : nullptr;
    }
    bool Remove(std::string_view key) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const Entry& e) { return EqualsIgnoreCase(e.first, key); });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }
    void Clear() { _entries.clear(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    Entry* FindEntry(std::string_view key) {
        for (auto& e : _entries)
            if (EqualsIgnoreCase(e.first, key)) return &e;
        return nullptr;
    }
    std::vector<Entry> _entries;
};

using HeaderMap = CaseInsensitiveMap<std::string>;

} // namespace Quor::Net::Http
