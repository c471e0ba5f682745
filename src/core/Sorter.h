#pragma once
// Generic stable ordering of record lists. The records decide which key a sort kind means (their
// GetSortKeyBehavior); the caller decides the direction. Equal keys keep the input order, so a
// caller's insertion-ordered container stays the tie-breaker.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/DateTime.h"
#include "core/PreferencesHelper.h"
#include "core/SortParam.h"

namespace Quor::Core {

// A key that a record hands out for sorting; keys of one sort are of one kind.
using SortKey = std::variant<std::int64_t, double, std::string, DateTime>;

template <class T>
class SortKeyBehavior {
public:
    using Selector = std::function<SortKey(const T&)>;
    explicit SortKeyBehavior(Selector select) : selector(std::move(select)) {}
    const Selector selector;
};

template <class T, class E>
class ISortable {
public:
    virtual ~ISortable() = default;
    virtual std::shared_ptr<const SortKeyBehavior<T>> GetSortKeyBehavior(E sortType) const = 0;
};

// The result of a sort: the records in order, refinable by further keys (ThenByOrder).
template <class T>
class OrderedSequence {
public:
    using Sequence = std::vector<std::shared_ptr<T>>;
    using Selector = std::function<SortKey(const T&)>;

    explicit OrderedSequence(Sequence source) : _source(std::move(source)), _items(_source) {}

    const Sequence& items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const std::shared_ptr<T>& front() const { return _items.front(); }

    // A new sequence ordered by the keys so far, then by `keySelector`: ascending for Asc,
    // descending for every other order value.
    OrderedSequence ThenBy(Selector keySelector, SortOrder sortOrder) const {
        OrderedSequence next = *this;
        next._keys.push_back({std::move(keySelector), sortOrder != SortOrder::Asc});
        next.Sort();
        return next;
    }

private:
    struct Key {
        Selector selector;
        bool descending;
    };

    void Sort() {
        // keys are computed once per record, then the input order breaks every tie
        std::vector<std::vector<SortKey>> keys(_source.size());
        for (size_t i = 0; i < _source.size(); ++i) {
            if (!_source[i]) throw std::invalid_argument("SortWith: the sequence holds a null record");
            for (const auto& key : _keys) keys[i].push_back(key.selector(*_source[i]));
        }
        std::vector<size_t> order(_source.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            for (size_t k = 0; k < _keys.size(); ++k) {
                const SortKey& ka = keys[a][k];
                const SortKey& kb = keys[b][k];
                if (ka < kb) return !_keys[k].descending;
                if (kb < ka) return _keys[k].descending;
            }
            return false;
        });
        _items.clear();
        for (size_t index : order) _items.push_back(_source[index]);
    }

    Sequence _source; // input order
    std::vector<Key> _keys;
    Sequence _items;
};

// Adds `keySelector` as the next key of an ordered sequence (kept apart from the sequence helpers
// of IEnumerableExtensions, which know nothing of ordered sequences).
template <class T>
OrderedSequence<T> ThenByOrder(const OrderedSequence<T>& source, typename OrderedSequence<T>::Selector keySelector,
                               SortOrder sortOrder) {
    return source.ThenBy(std::move(keySelector), sortOrder);
}

template <class T, class E>
class Sorter {
public:
    using Sequence = std::vector<std::shared_ptr<T>>;

    static Sorter& Inst() {
        static Sorter instance;
        return instance;
    }

    // Orders `source` by the first record's key for `primaryKey`; a missing source or record
    // throws std::invalid_argument; an empty source asks no record.
    OrderedSequence<T> SortWith(const Sequence* source, E primaryKey, SortOrder order) const {
        if (!source) throw std::invalid_argument("SortWith: source is null");
        return SortWith(*source, primaryKey, order);
    }
    OrderedSequence<T> SortWith(const Sequence& source, E primaryKey, SortOrder order) const {
        // not yet ordered: the constant key keeps the input order as the primary order
        return SortWith(OrderedSequence<T>(source).ThenBy(ConstantKey(), SortOrder::Asc), primaryKey, order);
    }
    // An earlier sort is refined: its keys stay first and the new key breaks their ties.
    OrderedSequence<T> SortWith(const OrderedSequence<T>& ordered, E primaryKey, SortOrder order) const {
        static_assert(std::is_base_of_v<ISortable<T, E>, T>, "records must be sortable by this kind");
        if (ordered.empty()) return ordered;
        if (!ordered.front()) throw std::invalid_argument("SortWith: the sequence holds a null record");
        auto behavior = static_cast<const ISortable<T, E>&>(*ordered.front()).GetSortKeyBehavior(primaryKey);
        return ThenByOrder(ordered, behavior->selector, order);
    }

private:
    Sorter() = default;
    static const typename OrderedSequence<T>::Selector& ConstantKey() {
        static const typename OrderedSequence<T>::Selector key = [](const T&) { return SortKey(std::int64_t{0}); };
        return key;
    }
};

struct SorterExtensions {
    template <class T>
    static OrderedSequence<T> SortWith(const std::vector<std::shared_ptr<T>>& self, const SortParam& sortParam) {
        return Sorter<T, NameCardSortType>::Inst().SortWith(self, sortParam.sortType(), sortParam.order());
    }
    template <class T>
    static OrderedSequence<T> SortWith(const OrderedSequence<T>& self, const SortParam& sortParam) {
        return Sorter<T, NameCardSortType>::Inst().SortWith(self, sortParam.sortType(), sortParam.order());
    }

    // The stored choice when the screen offers its kind (any stored order passes); otherwise (a
    // kind not offered, or a stored text that does not decode) the preference is reset to its
    // default, saved, and the default returned.
    template <class Prefs>
    static SortParam SafeGetValue(Prefs& prefs, const std::vector<NameCardSortType>& usageSortTypes) {
        try {
            SortParam value = prefs.GetValue();
            if (std::find(usageSortTypes.begin(), usageSortTypes.end(), value.sortType()) != usageSortTypes.end())
                return value;
        } catch (const PrefsReadError&) {}
        prefs.Reset();
        prefs.Save();
        return prefs.GetValue();
    }
};

} // namespace Quor::Core
