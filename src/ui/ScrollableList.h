#pragma once
// ScrollableList<T>: the observable list of live element components behind a simple list view.
// T is an element component implementing IScrollableElement.

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "ui/ObservableItems.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quor {

// Entries are weak handles: an element destroyed by something else reads as null (views skip
// it) instead of leaving a dangling pointer.
template <class T>
class ScrollableList : public ObservableItems<Engine::Handle<T>> {
    using Base = ObservableItems<Engine::Handle<T>>;

public:
    using Item = Engine::Handle<T>;
    using Items = std::vector<Item>;

    Engine::Event<ScrollableList&, const Items&> onAdded;
    Engine::Event<ScrollableList&, const Items&> onRemoved;
    Engine::Event<ScrollableList&> onChanged;

    ScrollableList() = default;
    explicit ScrollableList(Items collection) : Base(std::move(collection)) {}
    explicit ScrollableList(std::size_t capacity) { this->_list.reserve(capacity); }

    void Add(T* item) {
        this->_list.emplace_back(item);
        onAdded(*this, Items{Item(item)});
    }
    void AddRange(const Items& collection) {
        this->Append(collection);
        onAdded(*this, collection);
    }
    // Raises std::out_of_range for an index outside 0..Count.
    void Insert(int index, T* item) {
        this->InsertAt(index, Items{Item(item)});
        onChanged(*this);
    }
    void InsertRange(int index, const Items& collection) {
        this->InsertAt(index, collection);
        onChanged(*this);
    }
    void Reverse() {
        this->ReverseItems();
        onChanged(*this);
    }
    void Sort(const std::function<int(T*, T*)>& comparison) {
        this->SortItems([&](const Item& a, const Item& b) { return comparison(a.get(), b.get()) < 0; });
        onChanged(*this);
    }
    bool Remove(T* item) {
        Items removed = this->TakeFirst(Is(item));
        onRemoved(*this, removed);
        return !removed.empty();
    }
    void RemoveAt(int index) { onRemoved(*this, this->TakeAt(index)); }
    int RemoveAll(const std::function<bool(T*)>& match) {
        Items removed = this->TakeAll([&](const Item& i) { return match(i.get()); });
        onRemoved(*this, removed);
        return static_cast<int>(removed.size());
    }
    void Clear() { onRemoved(*this, this->TakeEverything()); }

    // The element, or null once it was destroyed.
    T* operator[](int index) const { return this->_list.at(static_cast<std::size_t>(index)).get(); }
    bool Contains(T* item) const { return IndexOf(item) >= 0; }
    int IndexOf(T* item) const { return this->IndexWhere(Is(item)); }
    std::vector<T*> FindAll(const std::function<bool(T*)>& match) const {
        std::vector<T*> out;
        for (const Item& i : this->_list)
            if (T* element = i.get(); element && match(element)) out.push_back(element);
        return out;
    }

private:
    // Matches the entry made for item, even once the element is gone.
    static auto Is(T* item) {
        return [item](const Item& i) { return i.target() == item; };
    }
};

} // namespace Quor
