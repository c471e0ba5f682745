#include "api/services/OnlineExchangeService.h"

namespace Quor::Services {

using namespace Model::Data;

namespace {

template <class R>
EndpointCall::Request Post(const ServiceBase<>& service, std::string_view path, const std::shared_ptr<R>& body,
                           const std::string& xOperationId) {
    auto request = EndpointCall::Standard(service, path, "POST");
    ServiceBase<>::SetJsonContent(*request, body);
    ServiceBase<>::SetOperationId(*request, xOperationId);
    return request;
}

} // namespace

RecordOperation<OnlineExchangeArrivalsData> OnlineExchangeService::GetOnlineExchangeArrivals() {
    return EndpointCall::Typed<OnlineExchangeArrivalsData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/online-exchange/arrivals", "GET"); });
}

RecordOperation<OnlineExchangeCardListData> OnlineExchangeService::GetOnlineExchangeMylist(const std::string& next,
                                                                                           const std::string& mode) {
    return EndpointCall::Typed<OnlineExchangeCardListData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/online-exchange/mylist", "GET");
        AddQuery(*request, "next", next);
        AddQuery(*request, "mode", mode);
        return request;
    });
}

RecordOperation<OperationIdsData> OnlineExchangeService::GetOnlineExchangeRecentOperationIds() {
    return EndpointCall::Typed<OperationIdsData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/online-exchange/recent-operation-ids", "GET"); });
}

RecordOperation<OnlineExchangeInfoData> OnlineExchangeService::PostOnlineExchangeAccept(
    const std::string& xOperationId, std::shared_ptr<OnlineExchangeAcceptRequestData> onlineExchangeAcceptRequestData) {
    return EndpointCall::Typed<OnlineExchangeInfoData>(*this, [&] {
        return Post(*this, "/api/v1/online-exchange/accept", onlineExchangeAcceptRequestData, xOperationId);
    });
}

PlainOperation OnlineExchangeService::PostOnlineExchangeAcceptCheck(
    std::shared_ptr<OnlineExchangeAcceptCheckRequestData> onlineExchangeAcceptCheckRequestData) {
    return EndpointCall::Plain(*this, [&] {
        return Post(*this, "/api/v1/online-exchange/accept-check", onlineExchangeAcceptCheckRequestData, {});
    });
}

RecordOperation<CollectionListData> OnlineExchangeService::PostOnlineExchangeComplete(
    const std::string& xOperationId,
    std::shared_ptr<OnlineExchangeCompleteRequestData> onlineExchangeCompleteRequestData) {
    return EndpointCall::Typed<CollectionListData>(*this, [&] {
        return Post(*this, "/api/v1/online-exchange/complete", onlineExchangeCompleteRequestData, xOperationId);
    });
}

RecordOperation<OnlineExchangeSelectResponseData> OnlineExchangeService::PostOnlineExchangeSelect(
    std::shared_ptr<OnlineExchangeSelectRequestData> onlineExchangeSelectRequestData) {
    return EndpointCall::Typed<OnlineExchangeSelectResponseData>(
        *this, [&] { return Post(*this, "/api/v1/online-exchange/select", onlineExchangeSelectRequestData, {}); });
}

PlainOperation OnlineExchangeService::PostOnlineExchangeSend(
    const std::string& xOperationId, std::shared_ptr<OnlineExchangeSendRequestData> onlineExchangeSendRequestData) {
    return EndpointCall::Plain(*this, [&] {
        return Post(*this, "/api/v1/online-exchange/send", onlineExchangeSendRequestData, xOperationId);
    });
}

PlainOperation OnlineExchangeService::PostOnlineExchangeTrashbox(
    const std::string& xOperationId, std::shared_ptr<OnlineExchangeDeleteListData> onlineExchangeDeleteListData) {
    return EndpointCall::Plain(*this, [&] {
        return Post(*this, "/api/v1/online-exchange/trashbox", onlineExchangeDeleteListData, xOperationId);
    });
}

} // namespace Quor::Services
