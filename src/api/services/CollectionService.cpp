/*
 * Turns each operation on received cards into one HTTP request, built in a lambda and sent through
 * EndpointCall. Calls that change cards carry an operation id chosen by the caller, while the
 * reading calls carry none. Calls with a record answer go through Typed and the two removals
 * through Plain. Nothing is cached here; ExchangeCardService keeps the cards and decides what an
 * answer changes.
 */
#include "api/services/CollectionService.h"

namespace Quor::Services {

using namespace Model::Data;

namespace {
// Shared by the DELETE, GET, POST and PUT of a single card, which differ by verb. The name in
// braces must match the "card_id" key given to FormatPath; card "c1" gives
// "/api/v1/collections/c1".
constexpr std::string_view CardPath = "/api/v1/collections/{card_id}";
}

PlainOperation CollectionService::DeleteCollectionsCardId(const std::string& cardId, const std::string& xOperationId) {
    // Plain, because no record is read from the answer: the caller learns only whether the
    // deletion succeeded.
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, FormatPath(CardPath, {{"card_id", cardId}}), "DELETE");
        SetOperationId(*request, xOperationId);
        return request;
    });
}

RecordOperation<OneOfcollectionListcollectionCompactInfoData> CollectionService::GetCollections(
    const std::string& data, const std::string& next) {
    // The lambda holds references to the arguments, so it must run before this method returns.
    // EndpointCall does that, and only the finished request outlives the call.
    return EndpointCall::Typed<OneOfcollectionListcollectionCompactInfoData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/collections", "GET");
        AddQuery(*request, "data", data);
        AddQuery(*request, "next", next);
        return request;
    });
}

RecordOperation<CollectionInfoData> CollectionService::GetCollectionsCardId(const std::string& cardId) {
    return EndpointCall::Typed<CollectionInfoData>(*this, [&] {
        return EndpointCall::Standard(*this, FormatPath(CardPath, {{"card_id", cardId}}), "GET");
    });
}

RecordOperation<CardCountData> CollectionService::GetCollectionsCount() {
    return EndpointCall::Typed<CardCountData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/collections/count", "GET"); });
}

RecordOperation<OperationIdsData> CollectionService::GetCollectionsRecentOperationIds() {
    return EndpointCall::Typed<OperationIdsData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/collections/recent-operation-ids", "GET"); });
}

RecordOperation<CollectionInfoData> CollectionService::PostCollectionsCardId(
    const std::string& cardId, const std::string& xOperationId,
    std::shared_ptr<CollectionUpdateInfoData> collectionUpdateInfoData) {
    // FormatPath runs inside the lambda so that its exception for an empty card id ends up in the
    // returned operation and is not thrown at the caller.
    return EndpointCall::Typed<CollectionInfoData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, FormatPath(CardPath, {{"card_id", cardId}}), "POST");
        SetJsonContent(*request, collectionUpdateInfoData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

RecordOperation<CollectionCompactListData> CollectionService::PostCollectionsFavorites(
    const std::string& xOperationId, std::shared_ptr<CardFavoritesRequestData> cardFavoritesRequestData) {
    // The cards are named in the body and not in the path, so one request covers many cards. The
    // answer is a list of compact entries, not full cards.
    return EndpointCall::Typed<CollectionCompactListData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/collections/favorites", "POST");
        SetJsonContent(*request, cardFavoritesRequestData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

PlainOperation CollectionService::PostCollectionsTrashbox(const std::string& xOperationId,
                                                          std::shared_ptr<CardIdsData> cardIdsData) {
    // Takes many ids under one operation id, whereas the DELETE above takes a single card in its
    // path.
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/collections/trashbox", "POST");
        SetJsonContent(*request, cardIdsData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

RecordOperation<CollectionInfoData> CollectionService::PutCollectionsCardId(
    const std::string& cardId, const std::string& xOperationId,
    std::shared_ptr<CollectionUpdateInfoData> collectionUpdateInfoData) {
    return EndpointCall::Typed<CollectionInfoData>(*this, [&] {
        // Same path, body type and answer type as the POST above; the verb alone tells the server
        // which update is meant.
        auto request = EndpointCall::Standard(*this, FormatPath(CardPath, {{"card_id", cardId}}), "PUT");
        SetJsonContent(*request, collectionUpdateInfoData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

} // namespace Quor::Services
