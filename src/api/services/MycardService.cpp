#include "api/services/MycardService.h"

namespace Quor::Services {

using namespace Model::Data;

namespace {
constexpr std::string_view CardPath = "/api/v1/mycards/{card_id}";
}

PlainOperation MycardService::DeleteMycardsCardId(const std::string& cardId, const std::string& xOperationId) {
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, FormatPath(CardPath, {{"card_id", cardId}}), "DELETE");
        SetOperationId(*request, xOperationId);
        return request;
    });
}

RecordOperation<OneOfmycardListmycardCompactInfoData> MycardService::GetMycards(const std::string& data,
                                                                                const std::string& next) {
    return EndpointCall::Typed<OneOfmycardListmycardCompactInfoData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/mycards", "GET");
        AddQuery(*request, "data", data);
        AddQuery(*request, "next", next);
        return request;
    });
}

RecordOperation<MycardInfoData> MycardService::GetMycardsCardId(const std::string& cardId) {
    return EndpointCall::Typed<MycardInfoData>(*this, [&] {
        return EndpointCall::Standard(*this, FormatPath(CardPath, {{"card_id", cardId}}), "GET");
    });
}

RecordOperation<CardCountData> MycardService::GetMycardsCount() {
    return EndpointCall::Typed<CardCountData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/mycards/count", "GET"); });
}

RecordOperation<OperationIdsData> MycardService::GetMycardsRecentOperationIds() {
    return EndpointCall::Typed<OperationIdsData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/mycards/recent-operation-ids", "GET"); });
}

RecordOperation<MycardInfoData> MycardService::PostMycardsCardId(
    const std::string& cardId, const std::string& xOperationId,
    std::shared_ptr<MycardUpdateInfoData> mycardUpdateInfoData) {
    return EndpointCall::Typed<MycardInfoData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, FormatPath(CardPath, {{"card_id", cardId}}), "POST");
        SetJsonContent(*request, mycardUpdateInfoData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

RecordOperation<MycardCompactListData> MycardService::PostMycardsFavorites(
    const std::string& xOperationId, std::shared_ptr<CardFavoritesRequestData> cardFavoritesRequestData) {
    return EndpointCall::Typed<MycardCompactListData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/mycards/favorites", "POST");
        SetJsonContent(*request, cardFavoritesRequestData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

PlainOperation MycardService::PostMycardsTrashbox(const std::string& xOperationId,
                                                  std::shared_ptr<CardIdsData> cardIdsData) {
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/mycards/trashbox", "POST");
        SetJsonContent(*request, cardIdsData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

RecordOperation<MycardRegisterResponseData> MycardService::PutMycardsCardId(
    const std::string& cardId, const std::string& xOperationId,
    std::shared_ptr<MycardRegisterInfoData> mycardRegisterInfoData) {
    return EndpointCall::Typed<MycardRegisterResponseData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, FormatPath(CardPath, {{"card_id", cardId}}), "PUT");
        SetJsonContent(*request, mycardRegisterInfoData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

} // namespace Quor::Services
