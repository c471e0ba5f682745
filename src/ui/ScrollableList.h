#pragma once
// ScrollableList<T>: the observable list of live element components behind a simple list view.
// T is an element component implementing IScrollableElement.

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quor {

// Entries are weak handles: an element destroyed by something else reads as null (views skip
// it) instead of leaving a dangling pointer.
template <class T>
class ScrollableList {
public:
    using Item = Engine::Handle<T>;
    using Items = std::vector<Item>;

    Engine::Event<ScrollableList&, const Items&> onAdded;
    Engine::Event<ScrollableList&, const Items&> onRemoved;
    Engine::Event<ScrollableList&> onChanged;

    ScrollableList() = default;
    explicit ScrollableList(Items collection) : _list(std::move(collection)) {}
    explicit ScrollableList(std::size_t capacity) { _list.reserve(capacity); }
    ScrollableList(const ScrollableList&) = delete;
    ScrollableList& operator=(const ScrollableList&) = delete;

    void Add(T* item) {
        _list.emplace_back(item);
        onAdded(*this, Items{Item(item)});
    }
    void AddRange(const Items& collection) {
        _list.insert(_list.end(), collection.begin(), collection.end());
        onAdded(*this, collection);
    }
    // Raises std::out_of_range for an index outside 0..Count.
    void Insert(int index, T* item) {
        _list.insert(_list.begin() + InsertPosition(index), Item(item));
        onChanged(*this);
    }
    void InsertRange(int index, const Items& collection) {
        _list.insert(_list.begin() + InsertPosition(index), collection.begin(), collection.end());
        onChanged(*this);
    }
    void Reverse() {
        std::reverse(_list.begin(), _list.end());
        onChanged(*this);
    }
    void Sort(const std::function<int(T*, T*)>& comparison) {
        std::stable_sort(_list.begin(), _list.end(),
                         [&](const Item& a, const Item& b) { return comparison(a.get(), b.get()) < 0; });
        onChanged(*this);
    }
    bool Remove(T* item) {
        auto it = Find(item);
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
    int RemoveAll(const std::function<bool(T*)>& match) {
        Items removed;
        std::erase_if(_list, [&](const Item& i) {
            if (!match(i.get())) return false;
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

    // The element, or null once it was destroyed.
    T* operator[](int index) const { return _list.at(static_cast<std::size_t>(index)).get(); }
    int Count() const { return static_cast<int>(_list.size()); }
    bool Contains(T* item) const { return Find(item) != _list.end(); }
    int IndexOf(T* item) const {
        auto it = Find(item);
        return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
    }
    std::vector<T*> FindAll(const std::function<bool(T*)>& match) const {
        std::vector<T*> out;
        for (const Item& i : _list)
            if (T* element = i.get(); element && match(element)) out.push_back(element);
        return out;
    }
    void CopyTo(Items& array, int arrayIndex = 0) const {
        if (array.size() < _list.size() + static_cast<std::size_t>(arrayIndex)) array.resize(_list.size() + arrayIndex);
        std::copy(_list.begin(), _list.end(), array.begin() + arrayIndex);
    }
    typename Items::const_iterator begin() const { return _list.begin(); }
    typename Items::const_iterator end() const { return _list.end(); }
    const Items& items() const { return _list; }
    // Expires with the list: a view tells a new list at an old list's address from the old one.
    std::weak_ptr<const void> lifetime() const { return _life; }

private:
    typename Items::const_iterator Find(T* item) const {
        return std::find_if(_list.begin(), _list.end(), [&](const Item& i) { return i.target() == item; });
    }
    typename Items::iterator Find(T* item) {
        return std::find_if(_list.begin(), _list.end(), [&](const Item& i) { return i.target() == item; });
    }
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
