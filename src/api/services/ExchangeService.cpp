#include "api/services/ExchangeService.h"

namespace Quor::Services {

using namespace Model::Data;

RecordOperation<ExchangeReceiveResponseData> ExchangeService::GetExchangeReceive() {
    return EndpointCall::Typed<ExchangeReceiveResponseData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/exchange/receive", "GET"); });
}

RecordOperation<ExchangeSelectResponseData> ExchangeService::PostExchangeAutoSelect(
    std::shared_ptr<ExchangeAutoSelectRequestData> exchangeAutoSelectRequestData) {
    return EndpointCall::Typed<ExchangeSelectResponseData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/exchange/auto-select", "POST");
        SetJsonContent(*request, exchangeAutoSelectRequestData);
        return request;
    });
}

PlainOperation ExchangeService::PostExchangeCancel() {
    return EndpointCall::Plain(*this, [&] { return EndpointCall::Standard(*this, "/api/v1/exchange/cancel", "POST"); });
}

RecordOperation<CollectionInfoData> ExchangeService::PostExchangeComplete(
    const std::string& xOperationId, std::shared_ptr<ExchangeCompoleteRequestData> exchangeCompoleteRequestData) {
    return EndpointCall::Typed<CollectionInfoData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/exchange/complete", "POST");
        SetJsonContent(*request, exchangeCompoleteRequestData);
        SetOperationId(*request, xOperationId);
        return request;
    });
}

RecordOperation<ExchangeSelectResponseData> ExchangeService::PostExchangeSelect(
    std::shared_ptr<ExchangeSelectRequestData> exchangeSelectRequestData) {
    return EndpointCall::Typed<ExchangeSelectResponseData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/exchange/select", "POST");
        SetJsonContent(*request, exchangeSelectRequestData);
        return request;
    });
}

PlainOperation ExchangeService::PostExchangeSend(std::shared_ptr<ExchangeSendRequestData> exchangeSendRequestData) {
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/exchange/send", "POST");
        SetJsonContent(*request, exchangeSendRequestData);
        return request;
    });
}

} // namespace Quor::Services
