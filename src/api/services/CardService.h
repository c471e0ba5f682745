#pragma once
// Other players' cards: one card by id, and the cards open for online exchange.

#include <cstdint>
#include <optional>
#include <string>

#include "api/records/CollectionRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class CardService : public ServiceBase<CardService> {
public:
    // GET "/api/v1/cards/{card_id}".
    RecordOperation<Model::Data::CardInfoData> GetCardsCardId(const std::string& cardId);
    // GET "/api/v1/cards/online-exchanges"; the query in the order sns_type_id (when not empty),
    // idol_id and user_id (always, empty when missing), next and mode (when not empty).
    RecordOperation<Model::Data::CardListData> GetCardsOnlineExchanges(const std::string& snsTypeId,
                                                                       std::optional<std::int32_t> idolId,
                                                                       std::optional<std::int64_t> userId,
                                                                       const std::string& next,
                                                                       const std::string& mode);
};

} // namespace Quor::Services
