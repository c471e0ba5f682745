#include "api/records/DesignRecords.h"

#include <algorithm>

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<DesignInfoData>;
template class Record<DesignListData>;
template class Record<DesignRegisterInfoData>;
template class Record<DesignRegisterResponseData>;

namespace {

using Filter = Core::FilterBehavior<DesignInfoData>;

const Filter::Predicate& MatchNone() {
    static const Filter::Predicate predicate = [](const DesignInfoData&) { return false; };
    return predicate;
}

const Filter::Predicate& MatchEvery() {
    static const Filter::Predicate predicate = [](const DesignInfoData&) { return true; };
    return predicate;
}

// Brand and idol ids are 32-bit: the value's low 32 bits, taken as signed.
std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

bool Contains(const IntList& list, std::int32_t value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

} // namespace

std::string DesignInfoData::likeCountString() const {
    if (likeCount >= 100000000) return std::to_string(99999999) + "+";
    return std::to_string(likeCount);
}

std::shared_ptr<const Core::FilterBehavior<DesignInfoData>> DesignInfoData::GetFilterBehavior(
    GalleryFilterToggleType kind, const std::any& param) const {
    const auto* value = std::any_cast<std::int64_t>(&param);
    switch (kind) {
    case GalleryFilterToggleType::Category:
        if (!value) return std::make_shared<const Filter>(MatchNone());
        return std::make_shared<const Filter>(
            [p = *value](const DesignInfoData& d) { return static_cast<std::int64_t>(d.categoryId) == p; });
    case GalleryFilterToggleType::Brand:
        if (!value) return std::make_shared<const Filter>(MatchNone());
        return std::make_shared<const Filter>(
            [id = Low32(*value)](const DesignInfoData& d) { return Contains(d.brandIds, id); });
    case GalleryFilterToggleType::UserID:
        if (!value) return std::make_shared<const Filter>(MatchNone());
        return std::make_shared<const Filter>([p = *value](const DesignInfoData& d) { return d.userId == p; });
    case GalleryFilterToggleType::Idol:
        if (!value) return std::make_shared<const Filter>(MatchNone());
        return std::make_shared<const Filter>(
            [id = Low32(*value)](const DesignInfoData& d) { return d.profile && Contains(d.profile->idolIds, id); });
    default: return std::make_shared<const Filter>(MatchEvery());
    }
}

} // namespace Quor::Model::Data
