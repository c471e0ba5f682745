#include "api/services/OnlineExchangeCardService.h"

#include "core/ProcessState.h"

namespace Quor::Services {

using namespace Model::Data;

namespace {

bool IsTutorial() { return CardCacheHooks::hooks().isOnlineExchangeTutorial(); }

void DeleteTempCard(const std::string& cardId) {
    CardCacheHooks::hooks().deleteCard(cardId, CardSavePathType::TempCard);
}

// One request behind the loading shield; onEnded sees it whatever its outcome.
template <class Send, class OnEnded>
void Call(Send send, OnEnded onEnded) {
    CardCacheSync::ShowLoading();
    auto request = send();
    using Operation = typename decltype(request)::element_type;
    AsyncOperationHelper::Select(request, [onEnded = std::move(onEnded)](std::shared_ptr<Operation> done) {
        CardCacheSync::HideLoading();
        onEnded(done);
        return std::shared_ptr<AsyncOperation<>>(AsyncOperation<>::Success());
    });
}

} // namespace

CardCacheState<OnlineExchangeCardInfoData>& OnlineExchangeCardService::State() {
    static CardCacheState<OnlineExchangeCardInfoData> state;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { state.Reset(); });
    return state;
}

CardDictionary<OnlineExchangeInfoData>& OnlineExchangeCardService::arrivalsInfoDataDict() {
    static CardDictionary<OnlineExchangeInfoData> arrivals;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { arrivals.Clear(); });
    return arrivals;
}

std::int64_t& OnlineExchangeCardService::ArrivalsNumber() {
    static std::int64_t number = 0;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { number = 0; });
    return number;
}

std::vector<std::shared_ptr<CollectionInfoData>>& OnlineExchangeCardService::NewCollectionList() {
    static std::vector<std::shared_ptr<CollectionInfoData>> list;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { list.clear(); });
    return list;
}

std::shared_ptr<AsyncOperation<>> OnlineExchangeCardService::GetMyCollection(Action onComplete, Action onFailed) {
    return CardCacheSync::Run(GetMyCollection(), std::move(onComplete), std::move(onFailed));
}

Engine::Routine OnlineExchangeCardService::GetMyCollection() {
    CardCacheSync::CheckIds checkIds;
    // During the tutorial the server's list is a fixed one: always reload it in full.
    if (!IsTutorial())
        checkIds = [] { return Services::Get<OnlineExchangeService>()->GetOnlineExchangeRecentOperationIds(); };
    return CardCacheSync::CoSync(&State(), std::move(checkIds), [](const std::string& next) {
        return Services::Get<OnlineExchangeService>()->GetOnlineExchangeMylist(next, IsTutorial() ? "tutorial" : "");
    });
}

void OnlineExchangeCardService::GetArrivals(std::function<void(bool)> onComplete) {
    Call([] { return Services::Get<OnlineExchangeService>()->GetOnlineExchangeArrivals(); },
         [onComplete = std::move(onComplete)](const auto& done) {
             const bool ok = done->success() && done->result();
             if (ok) {
                 ArrivalsNumber() = done->result()->arrivalsNumber;
                 auto& arrivals = arrivalsInfoDataDict();
                 arrivals.Clear();
                 if (done->result()->list)
                     for (const auto& entry : *done->result()->list)
                         if (entry && entry->cardId && !entry->cardId->empty()) arrivals.Set(*entry->cardId, entry);
             }
             if (onComplete) onComplete(ok);
         });
}

void OnlineExchangeCardService::AcceptCheck(std::int64_t userId, const std::string&,
                                            std::function<void(bool)> onComplete) {
    auto body = std::make_shared<OnlineExchangeAcceptCheckRequestData>();
    body->userId = userId;
    Call([&] { return Services::Get<OnlineExchangeService>()->PostOnlineExchangeAcceptCheck(body); },
         [onComplete = std::move(onComplete)](const auto& done) {
             if (onComplete) onComplete(done->success());
         });
}

void OnlineExchangeCardService::Accept(std::int64_t userId, const std::string& exchangeId, const std::string& cardId,
                                       const std::string& message,
                                       std::function<void(std::shared_ptr<OnlineExchangeInfoData>)> onComplete) {
    auto body = std::make_shared<OnlineExchangeAcceptRequestData>();
    body->userId = userId;
    body->exchangeId = exchangeId;
    body->message = message;
    Call(
        [&] {
            return Services::Get<OnlineExchangeService>()->PostOnlineExchangeAccept(CardCacheSync::NewOperationId(),
                                                                                    body);
        },
        [cardId, onComplete = std::move(onComplete)](const auto& done) {
            if (!done->success()) {
                if (onComplete) onComplete(nullptr);
                return;
            }
            State().cards.Remove(cardId);
            DeleteTempCard(cardId);
            if (onComplete) onComplete(done->result());
        });
}

void OnlineExchangeCardService::Complete(std::function<void(bool)> onComplete) {
    auto body = std::make_shared<OnlineExchangeCompleteRequestData>();
    body->arrivalsNumber = ArrivalsNumber();
    Call(
        [&] {
            return Services::Get<OnlineExchangeService>()->PostOnlineExchangeComplete(CardCacheSync::NewOperationId(),
                                                                                      body);
        },
        [onComplete = std::move(onComplete)](const auto& done) {
            if (done->success()) {
                auto& list = NewCollectionList();
                list.clear();
                if (done->result() && done->result()->list)
                    for (const auto& card : *done->result()->list)
                        if (card) list.push_back(card);
            }
            if (onComplete) onComplete(done->success());
        });
}

void OnlineExchangeCardService::Complete(const std::string& exchangeId, const std::string& memo,
                                         std::function<void(bool)> onComplete) {
    auto body = std::make_shared<OnlineExchangeCompleteRequestData>();
    body->exchangeId = exchangeId;
    body->frontSide = FrontSide::A;
    body->memo = memo;
    Call(
        [&] {
            return Services::Get<OnlineExchangeService>()->PostOnlineExchangeComplete(CardCacheSync::NewOperationId(),
                                                                                      body);
        },
        [onComplete = std::move(onComplete)](const auto& done) {
            if (done->success()) NewCollectionList().clear();
            if (onComplete) onComplete(done->success());
        });
}

void OnlineExchangeCardService::Trashbox(const std::vector<DeleteData>& deleteList, Action onSuccess) {
    auto body = std::make_shared<OnlineExchangeDeleteListData>();
    body->list = RecordList<OnlineExchangeDeleteInfoData>::Empty();
    for (const auto& entry : deleteList) {
        auto info = std::make_shared<OnlineExchangeDeleteInfoData>();
        info->cardUserId = entry.userId;
        info->exchangeId = entry.exchangeId;
        body->list->push_back(info);
    }
    Call(
        [&] {
            return Services::Get<OnlineExchangeService>()->PostOnlineExchangeTrashbox(CardCacheSync::NewOperationId(),
                                                                                      body);
        },
        [deleteList, onSuccess = std::move(onSuccess)](const auto& done) {
            if (!done->success()) return;
            for (const auto& entry : deleteList) {
                State().cards.Remove(entry.cardId);
                DeleteTempCard(entry.cardId);
            }
            if (onSuccess) onSuccess();
        });
}

} // namespace Quor::Services
