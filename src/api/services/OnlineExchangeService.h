#pragma once
// The online exchange: applying to another player's card, the requests addressed to the user,
// accepting them, the arrivals of accepted exchanges, completion and discarding.

#include <cstdint>
#include <string>

#include "api/records/CollectionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

// Names one request to discard (in memory only).
struct DeleteData {
    std::int64_t userId = 0; // who sent the request
    std::string exchangeId;
    std::string cardId; // the offered card: the request cache's key and its temporary files' name
};

class OnlineExchangeService : public ServiceBase<OnlineExchangeService> {
public:
    // GET "/api/v1/online-exchange/arrivals".
    RecordOperation<Model::Data::OnlineExchangeArrivalsData> GetOnlineExchangeArrivals();
    // GET "/api/v1/online-exchange/mylist"; next, then mode, each only when not empty.
    RecordOperation<Model::Data::OnlineExchangeCardListData> GetOnlineExchangeMylist(const std::string& next = {},
                                                                                     const std::string& mode = {});
    // GET "/api/v1/online-exchange/recent-operation-ids".
    RecordOperation<Model::Data::OperationIdsData> GetOnlineExchangeRecentOperationIds();
    // POST "/api/v1/online-exchange/accept".
    RecordOperation<Model::Data::OnlineExchangeInfoData> PostOnlineExchangeAccept(
        const std::string& xOperationId,
        std::shared_ptr<Model::Data::OnlineExchangeAcceptRequestData> onlineExchangeAcceptRequestData);
    // POST "/api/v1/online-exchange/accept-check" (no operation id).
    PlainOperation PostOnlineExchangeAcceptCheck(
        std::shared_ptr<Model::Data::OnlineExchangeAcceptCheckRequestData> onlineExchangeAcceptCheckRequestData);
    // POST "/api/v1/online-exchange/complete": one exchange by id, or all arrivals by number.
    RecordOperation<Model::Data::CollectionListData> PostOnlineExchangeComplete(
        const std::string& xOperationId,
        std::shared_ptr<Model::Data::OnlineExchangeCompleteRequestData> onlineExchangeCompleteRequestData);
    // POST "/api/v1/online-exchange/select".
    RecordOperation<Model::Data::OnlineExchangeSelectResponseData> PostOnlineExchangeSelect(
        std::shared_ptr<Model::Data::OnlineExchangeSelectRequestData> onlineExchangeSelectRequestData);
    // POST "/api/v1/online-exchange/send": the application with its message.
    PlainOperation PostOnlineExchangeSend(
        const std::string& xOperationId,
        std::shared_ptr<Model::Data::OnlineExchangeSendRequestData> onlineExchangeSendRequestData);
    // POST "/api/v1/online-exchange/trashbox".
    PlainOperation PostOnlineExchangeTrashbox(
        const std::string& xOperationId,
        std::shared_ptr<Model::Data::OnlineExchangeDeleteListData> onlineExchangeDeleteListData);
};

} // namespace Quor::Services
