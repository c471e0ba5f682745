#include "api/records/CollectionRecords.h"

#include <map>

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<CollectionInfoData>;
template class Record<CollectionListData>;
template class Record<CollectionCompactInfoData>;
template class Record<CollectionCompactListData>;
template class Record<CollectionUpdateInfoData>;
template class Record<CardInfoData>;
template class Record<CardListData>;

namespace {

using Filter = Core::FilterBehavior<CollectionInfoData>;
using SortKey = Core::SortKeyBehavior<CollectionInfoData>;

const std::map<NameCardFilterType, std::shared_ptr<const Filter>>& FilterTable() {
    static const std::map<NameCardFilterType, std::shared_ptr<const Filter>> table{
        {NameCardFilterType::ShowAll, std::make_shared<const Filter>([](const CollectionInfoData&) { return true; })},
        {NameCardFilterType::Favorite,
         std::make_shared<const Filter>([](const CollectionInfoData& c) { return c.isFavorite; })},
    };
    return table;
}

const std::map<NameCardSortType, std::shared_ptr<const SortKey>>& SortTable() {
    static const std::map<NameCardSortType, std::shared_ptr<const SortKey>> table{
        {NameCardSortType::ExchangedDate,
         std::make_shared<const SortKey>([](const CollectionInfoData& c) { return Core::SortKey(c.exchangeAt); })},
    };
    return table;
}

} // namespace

std::shared_ptr<const Core::FilterBehavior<CollectionInfoData>> CollectionInfoData::GetFilterBehavior(
    NameCardFilterType kind, const std::any&) const {
    return FilterTable().at(kind);
}

std::shared_ptr<const Core::SortKeyBehavior<CollectionInfoData>> CollectionInfoData::GetSortKeyBehavior(
    NameCardSortType kind) const {
    return SortTable().at(kind);
}

} // namespace Quor::Model::Data
