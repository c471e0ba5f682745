#pragma once
// The online exchange on the user's side: the requests addressed to the user (kept in step with
// the server by the sync of MyNameCardService.h), the steps that answer them, the arrivals of
// exchanges the other side accepted, and the cards the last completion brought.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/records/CollectionRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "api/services/MyNameCardService.h"
#include "api/services/OnlineExchangeService.h"

namespace Quor::Services {

class OnlineExchangeCardService {
public:
    using Action = std::function<void()>;
    using Request = Model::Data::OnlineExchangeCardInfoData;

    OnlineExchangeCardService() = delete;

    // The requests, keyed by the id of the card the applicant offers.
    static CardDictionary<Request>& cardInfoDataDict() { return State().cards; }
    // The arrivals of the last successful GetArrivals, keyed by "card_id".
    static CardDictionary<Model::Data::OnlineExchangeInfoData>& arrivalsInfoDataDict();
    static const std::vector<std::shared_ptr<Model::Data::CollectionInfoData>>& newCollectionList() {
        return NewCollectionList();
    }
    static std::int64_t arrivalsNumber() { return ArrivalsNumber(); }
    // Forgets the last completion's cards (nothing arrived since).
    static void ClearNewCollectionList() { NewCollectionList().clear(); }

    // The sync of the request list: onComplete once whatever the outcome, onFailed just before it
    // when a request failed; the routine form for callers that wait on it.
    static std::shared_ptr<AsyncOperation<>> GetMyCollection(Action onComplete, Action onFailed = {});
    static Engine::Routine GetMyCollection();

    static void GetArrivals(std::function<void(bool)> onComplete);
    static void AcceptCheck(std::int64_t userId, const std::string& cardId, std::function<void(bool)> onComplete);
    // Passes the server's answer, or null on failure.
    static void Accept(std::int64_t userId, const std::string& exchangeId, const std::string& cardId,
                       const std::string& message,
                       std::function<void(std::shared_ptr<Model::Data::OnlineExchangeInfoData>)> onComplete);
    // Completes all arrivals (with the last arrivals number).
    static void Complete(std::function<void(bool)> onComplete);
    // Completes one accepted exchange, side A in front.
    static void Complete(const std::string& exchangeId, const std::string& memo, std::function<void(bool)> onComplete);
    static void Trashbox(const std::vector<DeleteData>& deleteList, Action onSuccess);

    static const CardCacheState<Request>& state() { return State(); }

private:
    static CardCacheState<Request>& State();
    static std::int64_t& ArrivalsNumber();
    static std::vector<std::shared_ptr<Model::Data::CollectionInfoData>>& NewCollectionList();
    static Engine::Routine Sync(CardCacheSync::PageFailure pageFailure);
};

} // namespace Quor::Services
