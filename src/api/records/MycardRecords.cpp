#include "api/records/MycardRecords.h"

#include <map>

#include "api/records/RecordEngine.h"
#include "api/records/RecordHooks.h"

namespace Quor::Model::Data {

template class Record<MycardInfoData>;
template class Record<MycardListData>;
template class Record<MycardCompactInfoData>;
template class Record<MycardCompactListData>;
template class Record<MycardCorvContentDataData>;
template class Record<MycardGeneralContentDataData>;
template class Record<MycardCreationInfoData>;
template class Record<MycardRegisterInfoData>;
template class Record<MycardRegisterResponseData>;
template class Record<MycardUpdateInfoData>;
template class Record<CardCountData>;
template class Record<CardIdsData>;
template class Record<CardFavoritesRequestData>;
template class Record<CardDownloadUrlData>;
template class Record<OperationIdsData>;

namespace {

using Filter = Core::FilterBehavior<MycardInfoData>;
using SortKey = Core::SortKeyBehavior<MycardInfoData>;

const std::map<NameCardFilterType, std::shared_ptr<const Filter>>& FilterTable() {
    static const std::map<NameCardFilterType, std::shared_ptr<const Filter>> table{
        {NameCardFilterType::ShowAll, std::make_shared<const Filter>([](const MycardInfoData&) { return true; })},
        {NameCardFilterType::Favorite,
         std::make_shared<const Filter>([](const MycardInfoData& c) { return c.isFavorite; })},
    };
    return table;
}

const std::map<NameCardSortType, std::shared_ptr<const SortKey>>& SortTable() {
    static const std::map<NameCardSortType, std::shared_ptr<const SortKey>> table{
        {NameCardSortType::CreatedDate,
         std::make_shared<const SortKey>([](const MycardInfoData& c) { return Core::SortKey(c.createdAt); })},
    };
    return table;
}

} // namespace

bool MycardInfoData::usageExchange() const { return RecordHooks::hooks().isExchangeCard(*this); }

std::shared_ptr<const Core::FilterBehavior<MycardInfoData>> MycardInfoData::GetFilterBehavior(NameCardFilterType kind,
                                                                                              const std::any&) const {
    return FilterTable().at(kind);
}

std::shared_ptr<const Core::SortKeyBehavior<MycardInfoData>> MycardInfoData::GetSortKeyBehavior(
    NameCardSortType kind) const {
    return SortTable().at(kind);
}

} // namespace Quor::Model::Data
