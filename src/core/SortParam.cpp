#include "core/SortParam.h"

#include "engine/io/Json.h"

namespace Quor {

bool SortParam::Equals(const SortParam* other) const {
    if (!other) return false;
    if (other == this) return true;
    return _sortType == other->_sortType && _order == other->_order;
}

std::int32_t SortParam::GetHashCode() const {
    auto hash = static_cast<std::uint32_t>(_sortType) * 397u ^ static_cast<std::uint32_t>(_order);
    return static_cast<std::int32_t>(hash);
}

std::string SortParam::ToJson() const {
    return "{\"_sortType\":" + std::to_string(static_cast<std::int32_t>(_sortType)) +
           ",\"_order\":" + std::to_string(static_cast<std::int32_t>(_order)) + "}";
}

SortParam SortParam::FromJson(std::string_view text) {
    auto value = Engine::Io::ParseJson(text);
    if (!value.is_object()) throw Engine::Io::JsonReadError("SortParam: expected an object");
    auto member = [&](const char* key) {
        auto it = value.find(key);
        return it == value.end() ? 0 : Engine::Io::ReadInt32(*it, std::string("SortParam.") + key);
    };
    return SortParam(static_cast<NameCardSortType>(member("_sortType")), static_cast<SortOrder>(member("_order")));
}

} // namespace Quor
