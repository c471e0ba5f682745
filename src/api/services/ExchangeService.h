#pragma once
// The face-to-face exchange (nearby by GPS or by QR code): select (or auto-select) the partner,
// send the own card, poll for the partner's card, complete, or cancel a sent card.

#include <string>

#include "api/records/CollectionRecords.h"
#include "api/records/ExchangeRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class ExchangeService : public ServiceBase<ExchangeService> {
public:
    // GET "/api/v1/exchange/receive", polled until the partner's card arrives.
    RecordOperation<Model::Data::ExchangeReceiveResponseData> GetExchangeReceive();
    // POST "/api/v1/exchange/auto-select".
    RecordOperation<Model::Data::ExchangeSelectResponseData> PostExchangeAutoSelect(
        std::shared_ptr<Model::Data::ExchangeAutoSelectRequestData> exchangeAutoSelectRequestData);
    // POST "/api/v1/exchange/cancel" with no body at all.
    PlainOperation PostExchangeCancel();
    // POST "/api/v1/exchange/complete": stores the received card with its front side and memo.
    RecordOperation<Model::Data::CollectionInfoData> PostExchangeComplete(
        const std::string& xOperationId,
        std::shared_ptr<Model::Data::ExchangeCompoleteRequestData> exchangeCompoleteRequestData);
    // POST "/api/v1/exchange/select".
    RecordOperation<Model::Data::ExchangeSelectResponseData> PostExchangeSelect(
        std::shared_ptr<Model::Data::ExchangeSelectRequestData> exchangeSelectRequestData);
    // POST "/api/v1/exchange/send".
    PlainOperation PostExchangeSend(std::shared_ptr<Model::Data::ExchangeSendRequestData> exchangeSendRequestData);
};

} // namespace Quor::Services
