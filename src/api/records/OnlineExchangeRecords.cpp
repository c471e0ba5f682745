/*
 * Builds the filter and the sort key that the list machinery asks an online-exchange card for.
 * Card::GetFilterBehavior and Card::GetSortKeyBehavior look the kind up in two constant tables,
 * and the behaviour found there then works on a card's exchangeStatus or sentAt. The explicit
 * instantiations compile Record's members for the record types of the header.
 */
#include "api/records/OnlineExchangeRecords.h"

#include <map>

#include "api/records/RecordEngine.h"

namespace Quor::Model::Data {

template class Record<OnlineExchangeSelectRequestData>;
template class Record<OnlineExchangeSelectResponseData>;
template class Record<OnlineExchangeSendRequestData>;
template class Record<OnlineExchangeCardInfoData>;
template class Record<OnlineExchangeCardListData>;
template class Record<OnlineExchangeAcceptCheckRequestData>;
template class Record<OnlineExchangeAcceptRequestData>;
template class Record<OnlineExchangeInfoData>;
template class Record<OnlineExchangeArrivalsData>;
template class Record<OnlineExchangeCompleteRequestData>;
template class Record<OnlineExchangeDeleteInfoData>;
template class Record<OnlineExchangeDeleteListData>;

namespace {

using Card = OnlineExchangeCardInfoData;
using Filter = Core::FilterBehavior<Card>;
using SortKey = Core::SortKeyBehavior<Card>;

const std::map<NameCardFilterType, std::shared_ptr<const Filter>>& FilterTable() {
    // Built once, on the first call, and shared from then on, so the lambdas must not keep state
    // between cards. A card with status 0 passes only the first filter; one with status 2 passes
    // the first and the third.
    static const std::map<NameCardFilterType, std::shared_ptr<const Filter>> table{
        {NameCardFilterType::OnlineReqestAll, std::make_shared<const Filter>([](const Card&) { return true; })},
        {NameCardFilterType::OnlineReqestRequest,
         std::make_shared<const Filter>([](const Card& c) { return c.exchangeStatus == 1; })},
        {NameCardFilterType::OnlineReqestExchange,
         std::make_shared<const Filter>([](const Card& c) { return c.exchangeStatus == 2; })},
    };
    return table;
}

const std::map<NameCardSortType, std::shared_ptr<const SortKey>>& SortTable() {
    static const std::map<NameCardSortType, std::shared_ptr<const SortKey>> table{
        {NameCardSortType::RequestData,
         std::make_shared<const SortKey>([](const Card& c) { return Core::SortKey(c.sentAt); })},
    };
    return table;
}

} // namespace

// The second parameter is unnamed because no filter here depends on it: the kind alone decides the
// result.
std::shared_ptr<const Core::FilterBehavior<Card>> Card::GetFilterBehavior(NameCardFilterType kind,
                                                                          const std::any&) const {
    return FilterTable().at(kind);
}

std::shared_ptr<const Core::SortKeyBehavior<Card>> Card::GetSortKeyBehavior(NameCardSortType kind) const {
    return SortTable().at(kind);
}

} // namespace Quor::Model::Data
