#pragma once
// The user's own registered cards.

#include <string>

#include "api/records/MycardRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Model::Data {

// The answer of GET "/api/v1/mycards", read with the keys of its base.
struct OneOfmycardListmycardCompactInfoData : MycardListData {
    static std::shared_ptr<OneOfmycardListmycardCompactInfoData> FromJson(std::string_view text) {
        return Services::ReadDerivedRecord<OneOfmycardListmycardCompactInfoData>(text);
    }
};

} // namespace Quor::Model::Data

namespace Quor::Services {

class MycardService : public ServiceBase<MycardService> {
public:
    // DELETE "/api/v1/mycards/{card_id}".
    PlainOperation DeleteMycardsCardId(const std::string& cardId, const std::string& xOperationId);
    // GET "/api/v1/mycards"; "data" and "next" only when not empty (no next: the first page).
    RecordOperation<Model::Data::OneOfmycardListmycardCompactInfoData> GetMycards(const std::string& data = {},
                                                                                  const std::string& next = {});
    // GET "/api/v1/mycards/{card_id}".
    RecordOperation<Model::Data::MycardInfoData> GetMycardsCardId(const std::string& cardId);
    // GET "/api/v1/mycards/count".
    RecordOperation<Model::Data::CardCountData> GetMycardsCount();
    // GET "/api/v1/mycards/recent-operation-ids".
    RecordOperation<Model::Data::OperationIdsData> GetMycardsRecentOperationIds();
    // POST "/api/v1/mycards/{card_id}": partial update.
    RecordOperation<Model::Data::MycardInfoData> PostMycardsCardId(
        const std::string& cardId, const std::string& xOperationId,
        std::shared_ptr<Model::Data::MycardUpdateInfoData> mycardUpdateInfoData);
    // POST "/api/v1/mycards/favorites".
    RecordOperation<Model::Data::MycardCompactListData> PostMycardsFavorites(
        const std::string& xOperationId,
        std::shared_ptr<Model::Data::CardFavoritesRequestData> cardFavoritesRequestData);
    // POST "/api/v1/mycards/trashbox".
    PlainOperation PostMycardsTrashbox(const std::string& xOperationId,
                                       std::shared_ptr<Model::Data::CardIdsData> cardIdsData);
    // PUT "/api/v1/mycards/{card_id}": registers a card under a new id.
    RecordOperation<Model::Data::MycardRegisterResponseData> PutMycardsCardId(
        const std::string& cardId, const std::string& xOperationId,
        std::shared_ptr<Model::Data::MycardRegisterInfoData> mycardRegisterInfoData);
};

} // namespace Quor::Services
