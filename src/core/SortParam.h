#pragma once
// One sort choice of a list screen: the kind (whose key the records define) and the direction.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Quor {

// Stored in preferences: the numbers must not change.
enum class SortOrder : std::int32_t { Asc = 0, Desc = 1 };

enum class NameCardSortType : std::int32_t {
    CreatedDate = 0,
    ExchangedDate = 2,
    RequestData = 4,
    ReleaseDate = 8,
    Monthly = 16,
    FullTime = 32,
};

class SortParam {
public:
    SortParam(NameCardSortType sortType, SortOrder order) : _sortType(sortType), _order(order) {}

    NameCardSortType sortType() const { return _sortType; }
    SortOrder order() const { return _order; }

    // Value equality; the general comparison stays identity, as callers compare with Equals.
    bool Equals(const SortParam* other) const;
    bool Equals(const SortParam& other) const { return Equals(&other); }
    std::int32_t GetHashCode() const;

    // The stored form: {"_sortType": n, "_order": n}. FromJson throws Engine::Io::JsonReadError.
    std::string ToJson() const;
    static SortParam FromJson(std::string_view text);

private:
    NameCardSortType _sortType;
    SortOrder _order;
};

} // namespace Quor
