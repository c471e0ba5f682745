#pragma once
// Card exchanges: face to face (select a partner, send the own card, poll for the partner's,
// complete or cancel) and online (apply for a card, accept, arrivals, complete, discard).

#include <cstdint>
#include <memory>
#include <string>

#include "api/records/ExchangeRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "server/CardStore.h"
#include "server/Database.h"
#include "server/OperatorAccount.h"
#include "server/UserStore.h"

namespace Quor::Server {

class ExchangeStore {
public:
    // Pending online applications one user may have at once.
    static constexpr int ApplyLimit = 10;
    // A partner found by the automatic selection must have chosen the user this recently.
    static constexpr std::int64_t AutoSelectWindowMs = 10 * 60 * 1000;
    // Distinct partners one user may newly select by QR code within a minute, so that user ids
    // cannot be walked through for their cards.
    static constexpr int QrSelectsPerMinute = 5;

    ExchangeStore(Database& db, CardStore& cards, OperatorAccount& operators, UserStore& users)
        : _db(db), _cards(cards), _operators(operators), _users(users) {}

    // Face to face. A partner not shown to the user before must be a neighbour for "GPS" and
    // within the minute's allowance for "QRCode"; otherwise the answer is the unknown user's 404.
    std::shared_ptr<Model::Data::ExchangeSelectResponseData> Select(std::int64_t userId, std::int64_t partnerId,
                                                                    std::int32_t exchangeType, std::int64_t nowMs);
    std::shared_ptr<Model::Data::ExchangeSelectResponseData> AutoSelect(std::int64_t userId, std::int64_t nowMs);
    void Send(std::int64_t userId, const Model::Data::ExchangeSendRequestData& body, std::int64_t nowMs);
    std::shared_ptr<Model::Data::ExchangeReceiveResponseData> Receive(std::int64_t userId, std::int64_t nowMs);
    std::shared_ptr<Model::Data::CollectionInfoData> Complete(std::int64_t userId, const std::string& operationId,
                                                              const Model::Data::ExchangeCompoleteRequestData& body,
                                                              std::int64_t nowMs);
    void Cancel(std::int64_t userId);

    // Online.
    std::shared_ptr<Model::Data::OnlineExchangeSelectResponseData> OnlineSelect(
        std::int64_t userId, const Model::Data::OnlineExchangeSelectRequestData& body);
    void OnlineSend(std::int64_t userId, const std::string& operationId,
                    const Model::Data::OnlineExchangeSendRequestData& body, std::int64_t nowMs);
    // `tutorial`: the caller asked in tutorial mode.
    std::shared_ptr<Model::Data::OnlineExchangeCardListData> Mylist(std::int64_t userId, const std::string& next,
                                                                    bool tutorial, std::int64_t nowMs);
    void AcceptCheck(std::int64_t userId, std::int64_t applicantId);
    std::shared_ptr<Model::Data::OnlineExchangeInfoData> Accept(
        std::int64_t userId, const std::string& operationId, const Model::Data::OnlineExchangeAcceptRequestData& body,
        std::int64_t nowMs);
    std::shared_ptr<Model::Data::OnlineExchangeArrivalsData> Arrivals(std::int64_t userId);
    std::shared_ptr<Model::Data::CollectionListData> OnlineComplete(
        std::int64_t userId, const std::string& operationId, const Model::Data::OnlineExchangeCompleteRequestData& body,
        std::int64_t nowMs);
    void Trashbox(std::int64_t userId, const std::string& operationId,
                  const Model::Data::OnlineExchangeDeleteListData& body);

    // The online tutorial, for a user who has not finished it: the search lists the hub
    // operator's card first (null outside it), an application to that card is accepted at once
    // with the operator's reply, and the request list holds one standing application of the
    // tutorial's applicant. Its end withdraws that application when it still stands.
    bool InOnlineTutorial(std::int64_t userId);
    std::shared_ptr<Model::Data::CardInfoData> TutorialSearchCard(std::int64_t userId, std::int64_t nowMs);
    void EndOnlineTutorial(std::int64_t userId);

    // Badges of the home page.
    bool HasArrivals(std::int64_t userId);
    bool HasApplications(std::int64_t userId);

private:
    std::shared_ptr<Model::Data::ExchangeSelectResponseData> Open(std::int64_t userId, std::int64_t partnerId,
                                                                  std::int32_t exchangeType, bool byPartner,
                                                                  std::int64_t nowMs);
    bool MaySelect(std::int64_t userId, std::int64_t partnerId, std::int32_t exchangeType, std::int64_t nowMs);
    std::shared_ptr<Model::Data::ExchangeSelectResponseData> Partner(std::int64_t partnerId, std::int64_t nowMs);
    // The card the partner has sent the user face to face; `received` once the partner took the
    // user's card (the exchange ends when both did).
    struct SentCard {
        std::string cardId;
        std::int64_t frontSide = 1;
        std::int64_t sentAt = 0;
        bool received = false;
    };
    std::optional<SentCard> SentTo(std::int64_t userId, std::int64_t partnerId);
    std::shared_ptr<Model::Data::OnlineExchangeInfoData> Party(std::int64_t partyId, const std::string& cardId,
                                                               std::int32_t frontSide,
                                                               const Model::Data::Text& message);
    void RequireActiveUser(std::int64_t userId);
    struct Application {
        std::int64_t applicant, target;
        std::string targetCard, applicantCard;
        std::int64_t frontSide;
        Model::Data::Text message;
        Model::Data::Text reply; // accepted at once with this reply
    };
    void Insert(const Application& application, std::int64_t nowMs);
    bool IsTutorialPartner(std::int64_t userId, std::int64_t partnerId);
    void PlaceTutorialApplication(std::int64_t userId, std::int64_t nowMs);

    Database& _db;
    CardStore& _cards;
    OperatorAccount& _operators;
    UserStore& _users;
};

} // namespace Quor::Server
