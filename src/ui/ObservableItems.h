#pragma once
// ObservableItems<Item>: the storage and mutations the observable lists behind the list views share
// (PoolableScrollList, ScrollableList). Each list adds its own notifications around these; every
// mutation that removes entries hands them back, so that the list can name them to its views.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quor {

template <class Item>
class ObservableItems {
public:
    using Items = std::vector<Item>;

    ObservableItems(const ObservableItems&) = delete;
    ObservableItems& operator=(const ObservableItems&) = delete;

    int Count() const { return static_cast<int>(_list.size()); }
    void CopyTo(Items& array, int arrayIndex = 0) const {
        if (array.size() < _list.size() + static_cast<std::size_t>(arrayIndex)) array.resize(_list.size() + arrayIndex);
        std::copy(_list.begin(), _list.end(), array.begin() + arrayIndex);
    }
    typename Items::const_iterator begin() const { return _list.begin(); }
    typename Items::const_iterator end() const { return _list.end(); }
    const Items& items() const { return _list; }
    // Expires with the list: a view tells a new list at an old list's address from the old one.
    std::weak_ptr<const void> lifetime() const { return _life; }

protected:
    ObservableItems() = default;
    explicit ObservableItems(Items collection) : _list(std::move(collection)) {}

    void Append(const Items& collection) { _list.insert(_list.end(), collection.begin(), collection.end()); }
    // Raises std::out_of_range for an index outside 0..Count.
    void InsertAt(int index, const Items& collection) {
        if (index < 0 || static_cast<std::size_t>(index) > _list.size())
            throw std::out_of_range("insert at " + std::to_string(index) + " of a list of " +
                                    std::to_string(_list.size()));
        _list.insert(_list.begin() + index, collection.begin(), collection.end());
    }
    void ReverseItems() { std::reverse(_list.begin(), _list.end()); }
    template <class Less>
    void SortItems(Less less) {
        std::stable_sort(_list.begin(), _list.end(), less);
    }
    // Raises std::out_of_range for an index outside the list.
    Items TakeAt(int index) {
        Items removed{_list.at(static_cast<std::size_t>(index))};
        _list.erase(_list.begin() + index);
        return removed;
    }
    // The first entry that matches, or nothing.
    template <class Match>
    Items TakeFirst(Match match) {
        auto it = std::find_if(_list.begin(), _list.end(), match);
        if (it == _list.end()) return {};
        Items removed{*it};
        _list.erase(it);
        return removed;
    }
    template <class Match>
    Items TakeAll(Match match) {
        Items removed;
        std::erase_if(_list, [&](const Item& i) {
            if (!match(i)) return false;
            removed.push_back(i);
            return true;
        });
        return removed;
    }
    Items TakeEverything() {
        Items removed;
        removed.swap(_list);
        return removed;
    }
    template <class Match>
    int IndexWhere(Match match) const {
        auto it = std::find_if(_list.begin(), _list.end(), match);
        return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
    }

    Items _list;

private:
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

} // namespace Quor
