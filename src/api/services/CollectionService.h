#pragma once
// The user's received cards (collections).

#include <string>

#include "api/records/CollectionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Model::Data {

// The answer of GET "/api/v1/collections", read with the keys of its base.
struct OneOfcollectionListcollectionCompactInfoData : CollectionListData {
    static std::shared_ptr<OneOfcollectionListcollectionCompactInfoData> FromJson(std::string_view text) {
        return Services::ReadDerivedRecord<OneOfcollectionListcollectionCompactInfoData>(text);
    }
};

} // namespace Quor::Model::Data

namespace Quor::Services {

class CollectionService : public ServiceBase<CollectionService> {
public:
    // DELETE "/api/v1/collections/{card_id}".
    PlainOperation DeleteCollectionsCardId(const std::string& cardId, const std::string& xOperationId);
    // GET "/api/v1/collections"; "data" and "next" only when not empty (no next: the first page).
    RecordOperation<Model::Data::OneOfcollectionListcollectionCompactInfoData> GetCollections(
        const std::string& data = {}, const std::string& next = {});
    // GET "/api/v1/collections/{card_id}".
    RecordOperation<Model::Data::CollectionInfoData> GetCollectionsCardId(const std::string& cardId);
    // GET "/api/v1/collections/count".
    RecordOperation<Model::Data::CardCountData> GetCollectionsCount();
    // GET "/api/v1/collections/recent-operation-ids".
    RecordOperation<Model::Data::OperationIdsData> GetCollectionsRecentOperationIds();
    // POST "/api/v1/collections/{card_id}": partial update.
    RecordOperation<Model::Data::CollectionInfoData> PostCollectionsCardId(
        const std::string& cardId, const std::string& xOperationId,
        std::shared_ptr<Model::Data::CollectionUpdateInfoData> collectionUpdateInfoData);
    // POST "/api/v1/collections/favorites".
    RecordOperation<Model::Data::CollectionCompactListData> PostCollectionsFavorites(
        const std::string& xOperationId,
        std::shared_ptr<Model::Data::CardFavoritesRequestData> cardFavoritesRequestData);
    // POST "/api/v1/collections/trashbox".
    PlainOperation PostCollectionsTrashbox(const std::string& xOperationId,
                                           std::shared_ptr<Model::Data::CardIdsData> cardIdsData);
    // PUT "/api/v1/collections/{card_id}": the memo after a face-to-face exchange.
    RecordOperation<Model::Data::CollectionInfoData> PutCollectionsCardId(
        const std::string& cardId, const std::string& xOperationId,
        std::shared_ptr<Model::Data::CollectionUpdateInfoData> collectionUpdateInfoData);
};

} // namespace Quor::Services
