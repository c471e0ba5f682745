#pragma once
// ScrollableList<T>: the observable list of live element components behind a simple list view.
// T is an element component implementing IScrollableElement; entries are the components.

#include "engine/scene/Event.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Quor {

template <class T>
class ScrollableList {
public:
    using Items = std::vector<T*>;

    Engine::Event<ScrollableList&, const Items&> onAdded;
    Engine::Event<ScrollableList&, const Items&> onRemoved;
    Engine::Event<ScrollableList&> onChanged;

    ScrollableList() = default;
    explicit ScrollableList(Items collection) : _list(std::move(collection)) {}
    explicit ScrollableList(std::size_t capacity) { _list.reserve(capacity); }
    ScrollableList(const ScrollableList&) = delete;
    ScrollableList& operator=(const ScrollableList&) = delete;

    void Add(T* item) {
        _list.push_back(item);
        onAdded(*this, Items{item});
    }
    void AddRange(const Items& collection) {
        _list.insert(_list.end(), collection.begin(), collection.end());
        onAdded(*this, collection);
    }
    void Insert(int index, T* item) {
        _list.insert(_list.begin() + index, item);
        onChanged(*this);
    }
    void InsertRange(int index, const Items& collection) {
        _list.insert(_list.begin() + index, collection.begin(), collection.end());
        onChanged(*this);
    }
    void Reverse() {
        std::reverse(_list.begin(), _list.end());
        onChanged(*this);
    }
    void Sort(const std::function<int(T*, T*)>& comparison) {
        std::stable_sort(_list.begin(), _list.end(), [&](T* a, T* b) { return comparison(a, b) < 0; });
        onChanged(*this);
    }
    bool Remove(T* item) {
        auto it = std::find(_list.begin(), _list.end(), item);
        if (it == _list.end()) {
            onRemoved(*this, Items{});
            return false;
        }
        _list.erase(it);
        onRemoved(*this, Items{item});
        return true;
    }
    void RemoveAt(int index) {
        T* item = _list.at(static_cast<std::size_t>(index));
        _list.erase(_list.begin() + index);
        onRemoved(*this, Items{item});
    }
    int RemoveAll(const std::function<bool(T*)>& match) {
        Items removed;
        std::erase_if(_list, [&](T* i) {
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

    T*& operator[](int index) { return _list.at(static_cast<std::size_t>(index)); }
    T* operator[](int index) const { return _list.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(_list.size()); }
    bool Contains(T* item) const { return std::find(_list.begin(), _list.end(), item) != _list.end(); }
    int IndexOf(T* item) const {
        auto it = std::find(_list.begin(), _list.end(), item);
        return it == _list.end() ? -1 : static_cast<int>(it - _list.begin());
    }
    Items FindAll(const std::function<bool(T*)>& match) const {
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
    // Expires with the list: a view tells a new list at an old list's address from the old one.
    std::weak_ptr<const void> lifetime() const { return _life; }

private:
    Items _list;
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

} // namespace Quor
