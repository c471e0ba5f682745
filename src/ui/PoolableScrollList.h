#pragma once
// PoolableScrollList<T>: the observable list of element controllers behind a pooled list view.
// Every change raises its notification; the notifications are the only way a bound view learns
// of changes (a replaced entry reaches the view with the next one, see RiseOnChangedEvent).

#include "engine/scene/Event.h"
#include "ui/ObservableItems.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Quor {

// Marker of element controllers.
class IPoolableScrollElement {
public:
    virtual ~IPoolableScrollElement() = default;
};

template <class T>
class PoolableScrollList : public ObservableItems<std::shared_ptr<T>> {

public:
    using Item = std::shared_ptr<T>;
    using Items = std::vector<Item>;

    Engine::Event<PoolableScrollList&, const Item&> onAdded;
    Engine::Event<PoolableScrollList&, const Items&> onAddedRange;
    Engine::Event<PoolableScrollList&, const Items&> onRemoved;
    Engine::Event<PoolableScrollList&> onChanged;

    PoolableScrollList() = default;

    void Add(Item item) {
        this->_list.push_back(item);
        onAdded(*this, item);
    }
    void AddRange(const Items& collection) {
        this->Append(collection);
        onAddedRange(*this, collection);
    }
    // Raises std::out_of_range for an index outside 0..Count.
    void Insert(int index, Item item) {
        this->InsertAt(index, Items{std::move(item)});
        onChanged(*this);
    }
    void InsertRange(int index, const Items& collection) {
        this->InsertAt(index, collection);
        onChanged(*this);
    }
    void Reset(const Items& collection) {
        this->_list.assign(collection.begin(), collection.end());
        onChanged(*this);
    }
    void Reverse() {
        this->ReverseItems();
        onChanged(*this);
    }
    // comparison(a, b) < 0 orders a before b, as the list's comparers do.
    void Sort(const std::function<int(const Item&, const Item&)>& comparison) {
        this->SortItems([&](const Item& a, const Item& b) { return comparison(a, b) < 0; });
        onChanged(*this);
    }
    void RiseOnChangedEvent() { onChanged(*this); }

    bool Remove(const Item& item) {
        Items removed = this->TakeFirst([&](const Item& i) { return i == item; });
        onRemoved(*this, removed);
        return !removed.empty();
    }
    void RemoveAt(int index) { onRemoved(*this, this->TakeAt(index)); }
    int RemoveAll(const std::function<bool(const Item&)>& match) {
        Items removed = this->TakeAll(match);
        onRemoved(*this, removed);
        return static_cast<int>(removed.size());
    }
    void Clear() { onRemoved(*this, this->TakeEverything()); }

    // Replacing an entry notifies nobody.
    Item& operator[](int index) { return this->_list.at(static_cast<std::size_t>(index)); }
    const Item& operator[](int index) const { return this->_list.at(static_cast<std::size_t>(index)); }
    bool Contains(const Item& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const Item& item) const {
        return this->IndexWhere([&](const Item& i) { return i == item; });
    }
    Items FindAll(const std::function<bool(const Item&)>& match) const {
        Items out;
        std::copy_if(this->_list.begin(), this->_list.end(), std::back_inserter(out), match);
        return out;
    }
};

} // namespace Quor
