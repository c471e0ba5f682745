#pragma once
// PoolableScrollList<T>: the observable list of element controllers behind a pooled list view.
// Every change raises its notification; the notifications are the only way a bound view learns
// of changes (a replaced entry reaches the view with the next one, see RiseOnChangedEvent).

#include "engine/scene/Event.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quor {

// Marker of element controllers.
class IPoolableScrollElement {
public:
    virtual ~IPoolableScrollElement() = default;
};

template <class T>
class PoolableScrollList {
public:
    using Item = std::shared_ptr<T>;
    using Items = std::vector<Item>;

    Engine::Event<PoolableScrollList&, const Item&> onAdded;
    Engine::Event<PoolableScrollList&, const Items&> onAddedRange;
    Engine::Event<PoolableScrollList&, const Items&> onRemoved;
    Engine::Event<PoolableScrollList&> onChanged;

    PoolableScrollList() = default;
    PoolableScrollList(const PoolableScrollList&) = delete;
    PoolableScrollList& operator=(const PoolableScrollList&) = delete;

    void Add(Item item) {
        _list.push_back(item);
        onAdded(*this, item);
    }
    void AddRange(const Items& collection) {
        _list.insert(_list.end(), collection.begin(), collection.end());
        onAddedRange(*this, collection);
    }
    // Raises std::out_of_range for an index outside 0..Count.
    void Insert(int index, Item item) {
        _list.insert(_list.begin() + InsertPosition(index), std::move(item));
        onChanged(*this);
    }
    void InsertRange(int index, const Items& collection) {
        _list.insert(_list.begin() + InsertPosition(index), collection.begin(), collection.end());
        onChanged(*this);
    }
    void Reset(const Items& collection) {
        _list.assign(collection.begin(), collection.end());
        onChanged(*this);
    }
    void Reverse() {
        std::reverse(_list.begin(), _list.end());
        onChanged(*this);
    }
    // comparison(a, b) < 0 orders a before b, as the list's comparers do.
    void Sort(const std::function<int(const Item&, const Item&)>& comparison) {
        std::stable_sort(_list.begin(), _list.end(),
                         [&](const Item& a, const Item& b) { return comparison(a, b) < 0; });
        onChanged(*this);
    }
    void RiseOnChangedEvent() { onChanged(*this); }

    bool Remove(const Item& item) {
        auto it = std::find(_list.begin(), _list.end(), item);
        if (it == _list.end()) {
            onRemoved(*this, Items{});
            return false;
        }
        Items removed{*it};
        _list.erase(it);
        onRemoved(*this, removed);
        return true;
    }
    void RemoveAt(int index) {
        Items removed{_list.at(static_cast<std::size_t>(index))};
        _list.erase(_list.begin() + index);
        onRemoved(*this, removed);
    }
    int RemoveAll(const std::function<bool(const Item&)>& match) {
        Items removed;
        std::erase_if(_list, [&](const Item& i) {
            if (!match(i)) return false;
            removed.push_back(i);
            return true;
        });
        onRemoved(*this, removed);
        return static_cast<int>(removed.size());
    }
    void Clear() {
        Items removed;
        removed.swap(_list);
        onRemoved(*this, removed);
    }

    // Replacing an entry notifies nobody.
    Item& operator[](int index) { return _list.at(static_cast<std::size_t>(index)); }
    const Item& operator[](int index) const { return _list.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(_list.size()); }
    bool Contains(const Item& item) const { return std::find(_list.begin(), _list.end(), item) != _list.end(); }
    int IndexOf(const Item& item) const {
        auto it = std::find(_list.begin(), _list.end(), item);
        return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
    }
    Items FindAll(const std::function<bool(const Item&)>& match) const {
        Items out;
        std::copy_if(_list.begin(), _list.end(), std::back_inserter(out), match);
        return out;
    }
    void CopyTo(Items& array, int arrayIndex = 0) const {
        if (array.size() < _list.size() + static_cast<std::size_t>(arrayIndex)) array.resize(_list.size() + arrayIndex);
        std::copy(_list.begin(), _list.end(), array.begin() + arrayIndex);
    }
    typename Items::const_iterator begin() const { return _list.begin(); }
    typename Items::const_iterator end() const { return _list.end(); }
    const Items& items() const { return _list; }
    // Expires with the list; views that bound it test it before reading it.
    std::weak_ptr<const void> lifetime() const { return _life; }

private:
    std::size_t InsertPosition(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) > _list.size())
            throw std::out_of_range("insert at " + std::to_string(index) + " of a list of " +
                                    std::to_string(_list.size()));
        return static_cast<std::size_t>(index);
    }

    Items _list;
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

} // namespace Quor
