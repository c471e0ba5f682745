#pragma once
// The map of a material registry: keys keep their insertion order, and replacing the value of
// a key keeps its place (the order the material picker shows).

#include <map>
#include <memory>
#include <vector>

namespace Quor {

template <class Key, class Record>
class OrderedRegistry {
public:
    void Put(const Key& key, std::shared_ptr<Record> record) {
        auto [it, inserted] = _map.insert_or_assign(key, std::move(record));
        if (inserted) _order.push_back(key);
    }
    std::shared_ptr<Record> Find(const Key& key) const {
        auto it = _map.find(key);
        return it == _map.end() ? nullptr : it->second;
    }
    const std::vector<Key>& keys() const { return _order; }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& key : _order) f(key, _map.at(key));
    }
    void Clear() {
        _map.clear();
        _order.clear();
    }
    std::size_t size() const { return _order.size(); }

private:
    std::map<Key, std::shared_ptr<Record>> _map;
    std::vector<Key> _order;
};

} // namespace Quor
