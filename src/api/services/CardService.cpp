/*
 * Describes two GET calls for cards and leaves sending and reading to EndpointCall::Typed. The
 * lambdas borrow the arguments by reference, which holds because Typed runs them before it
 * returns.
 */
#include "api/services/CardService.h"

namespace Quor::Services {

using namespace Model::Data;

RecordOperation<CardInfoData> CardService::GetCardsCardId(const std::string& cardId) {
    return EndpointCall::Typed<CardInfoData>(*this, [&] {
        return EndpointCall::Standard(*this, FormatPath("/api/v1/cards/{card_id}", {{"card_id", cardId}}), "GET");
    });
}

RecordOperation<CardListData> CardService::GetCardsOnlineExchanges(const std::string& snsTypeId,
                                                                   std::optional<std::int32_t> idolId,
                                                                   std::optional<std::int64_t> userId,
                                                                   const std::string& next, const std::string& mode) {
    return EndpointCall::Typed<CardListData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/cards/online-exchanges", "GET");
        AddQuery(*request, "sns_type_id", snsTypeId);
        // Widens the optional to 64 bits, the type user_id already has; a missing id stays missing
        // and does not turn into 0, so idol 7 gives "idol_id=7" and none gives "idol_id=".
        AddQuery(*request, "idol_id", std::optional<std::int64_t>(idolId));
        AddQuery(*request, "user_id", userId);
        AddQuery(*request, "next", next);
        AddQuery(*request, "mode", mode);
        return request;
    });
}

} // namespace Quor::Services
