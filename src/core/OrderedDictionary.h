#pragma once
// OrderedDictionary: a dictionary that enumerates its entries in insertion order (a key set again
// keeps its place), as the platform's dictionary does while nothing is removed. Stored
// preference dictionaries are read back in their stored order and written in that order again.
// Lookups are linear: it is meant for the few entries of a setting, not for large tables.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quor::Core {

template <class K, class V>
class OrderedDictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) insert_or_assign(key, value);
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

    iterator find(const K& key) {
        return std::find_if(_entries.begin(), _entries.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(_entries.begin(), _entries.end(), [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    // The value under key; a new key is added at the end with a default value.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        return _entries.emplace_back(key, V{}).second;
    }
    V& at(const K& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("key not in dictionary");
        return it->second;
    }
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("key not in dictionary");
        return it->second;
    }

    // Adds at the end unless the key is there (then nothing changes); true when added.
    std::pair<iterator, bool> emplace(const K& key, V value) {
        auto it = find(key);
        if (it != end()) return {it, false};
        _entries.emplace_back(key, std::move(value));
        return {std::prev(_entries.end()), true};
    }
    std::pair<iterator, bool> emplace(const value_type& entry) { return emplace(entry.first, entry.second); }
    // Replaces the value in its place, or adds the key at the end; true when added.
    std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::move(value);
            return {it, false};
        }
        _entries.emplace_back(key, std::move(value));
        return {std::prev(_entries.end()), true};
    }
    std::size_t erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        _entries.erase(it);
        return 1;
    }

    // Same entries in the same order.
    friend bool operator==(const OrderedDictionary&, const OrderedDictionary&) = default;

private:
    std::vector<value_type> _entries;
};

} // namespace Quor::Core
