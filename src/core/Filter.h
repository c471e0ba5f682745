#pragma once
// Generic narrowing of record lists. The records decide what a filter kind means (their
// GetFilterBehavior); the engine asks the first record once and applies the answer to all.

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/OrderedDictionary.h"

namespace Quor {

// Stored in preferences: the numbers must not change.
enum class NameCardFilterType : std::int32_t {
    ShowAll = 0,
    Favorite = 1,
    PrintOrdered = 2,
    Exchanged = 3,
    OnlineReqestAll = 4,
    OnlineReqestRequest = 5,
    OnlineReqestExchange = 6,
};

} // namespace Quor

enum class GalleryFilterToggleType : std::int32_t { None = 0, Category = 1, Brand = 2, UserID = 3, Idol = 4 };

namespace Quor::Core {

template <class T>
class FilterBehavior {
public:
    using Predicate = std::function<bool(const T&)>;
    explicit FilterBehavior(Predicate test) : predicate(std::move(test)) {}
    const Predicate predicate;
};

template <class T, class E>
class IFilterable {
public:
    virtual ~IFilterable() = default;
    // `param` is empty when the caller passes none.
    virtual std::shared_ptr<const FilterBehavior<T>> GetFilterBehavior(E filterType, const std::any& param) const = 0;
};

template <class T, class E>
class Filter {
public:
    using Sequence = std::vector<std::shared_ptr<T>>;

    static Filter& Inst() {
        static Filter instance;
        return instance;
    }

    // The records of `source`, in order, that pass the first record's behaviour for `primaryKey`.
    // A missing source or a missing record throws std::invalid_argument; an empty source comes
    // back as it is without asking any record.
    Sequence FilterWith(const Sequence* source, E primaryKey, const std::any& param = {}) const {
        if (!source) throw std::invalid_argument("FilterWith: source is null");
        return FilterWith(*source, primaryKey, param);
    }
    Sequence FilterWith(const Sequence& source, E primaryKey, const std::any& param = {}) const {
        static_assert(std::is_base_of_v<IFilterable<T, E>, T>, "records must be filterable by this kind");
        if (source.empty()) return source;
        const auto& first = RequireRecord(source.front());
        auto behavior = static_cast<const IFilterable<T, E>&>(first).GetFilterBehavior(primaryKey, param);
        Sequence result;
        for (const auto& record : source)
            if (behavior->predicate(RequireRecord(record))) result.push_back(record);
        return result;
    }

private:
    Filter() = default;
    static const T& RequireRecord(const std::shared_ptr<T>& record) {
        if (!record) throw std::invalid_argument("FilterWith: the sequence holds a null record");
        return *record;
    }
};

struct FilterExtensions {
    template <class T>
    using Sequence = std::vector<std::shared_ptr<T>>;

    // One kind without parameter (card-list kinds, profile account kinds).
    template <class T, class E>
    requires std::is_enum_v<E>
    static Sequence<T> FilterWith(const Sequence<T>& self, E filterType) {
        return Filter<T, E>::Inst().FilterWith(self, filterType, {});
    }

    // One gallery kind with its value.
    template <class T>
    static Sequence<T> FilterWith(const Sequence<T>& self, GalleryFilterToggleType filterType, const std::any& param) {
        return Filter<T, GalleryFilterToggleType>::Inst().FilterWith(self, filterType, param);
    }

    // Gallery toggles (toggle number, 64-bit value) in the caller's order, each narrowing the
    // result of the one before. No entries at all give an empty list.
    template <class T>
    static Sequence<T> FilterWith(const Sequence<T>& self,
                                  std::span<const std::pair<std::int32_t, std::int64_t>> filterTypes) {
        Sequence<T> current;
        const Sequence<T>* input = &self;
        for (const auto& [toggle, value] : filterTypes) {
            current = Filter<T, GalleryFilterToggleType>::Inst().FilterWith(
                *input, static_cast<GalleryFilterToggleType>(toggle), std::any(static_cast<std::int64_t>(value)));
            input = &current;
        }
        return current;
    }
    // The same for the stored gallery filter (QuorPreferences::designGalleryFilter).
    template <class T>
    static Sequence<T> FilterWith(const Sequence<T>& self,
                                  const OrderedDictionary<std::int32_t, std::int64_t>& filterTypes) {
        const std::vector<std::pair<std::int32_t, std::int64_t>> entries(filterTypes.begin(), filterTypes.end());
        return FilterWith(self, std::span<const std::pair<std::int32_t, std::int64_t>>(entries));
    }

    // The stored filter kind when the screen offers it; otherwise the preference is reset to its
    // default, saved, and the default returned.
    template <class Prefs, class E>
    requires std::is_convertible_v<decltype(std::declval<Prefs&>().GetValue()), E>
    static E SafeGetValue(Prefs& prefs, const std::vector<E>& usageFilterTypes) {
        E value = prefs.GetValue();
        if (std::find(usageFilterTypes.begin(), usageFilterTypes.end(), value) != usageFilterTypes.end()) return value;
        prefs.Reset();
        prefs.Save();
        return prefs.GetValue();
    }

    // Account-kind filters (kind number to text): the stored entries whose kind the screen offers,
    // in stored order. The preference itself is left as it is.
    template <class Prefs, class E>
    requires std::is_enum_v<E>
    static auto SafeGetValue(Prefs& prefs, const std::vector<E>& usageFilterTypes)
        -> decltype(prefs.GetValue().begin(), prefs.GetValue()) {
        auto stored = prefs.GetValue();
        decltype(stored) result;
        for (const auto& entry : stored) {
            auto kind = static_cast<E>(entry.first);
            if (std::find(usageFilterTypes.begin(), usageFilterTypes.end(), kind) == usageFilterTypes.end()) continue;
            if constexpr (requires { result.emplace_back(entry); })
                result.emplace_back(entry);
            else
                result.emplace(entry);
        }
        return result;
    }
};

} // namespace Quor::Core
