/*
 * Runs card exchanges in two forms. Face to face, each user has one exchange_sessions row: Select
 * or AutoSelect opens it, Send puts a card in it, and the partner's Receive and Complete read it,
 * so two rows together make one exchange. Online, a single online_exchanges row goes from
 * OnlineSend through Accept to OnlineComplete, which each side does for itself, or ends in
 * Trashbox. RecordOperation marks changed lists so that the apps reload. No method here opens a
 * transaction, so the caller must hold one for its writes to stand or fall together.
 */
#include "server/ExchangeStore.h"

#include <set>

#include "engine/io/Ulid.h"
#include "server/ApiError.h"
#include "server/ApiRouter.h"
#include "server/Validation.h"

namespace Quor::Server {

using namespace Model::Data;

namespace {
// An online exchange goes from 1 to 2 when accepted and from 2 to 3 when both sides have
// completed; 1 and 2 can also end in 9. The numbers are stored in online_exchanges.status, so
// changing one would misread existing rows.
constexpr std::int64_t Pending = 1;
constexpr std::int64_t UnderExchange = 2;
constexpr std::int64_t Done = 3;
constexpr std::int64_t Removed = 9;

// Every value but 2 gives side A, so a NULL column, which SQLite reads as 0, becomes A too.
FrontSide ToSide(std::int64_t value) { return value == 2 ? FrontSide::B : FrontSide::A; }
} // namespace

// Unknown and banned users get the same answer, so the caller cannot tell a ban from a wrong id.
void ExchangeStore::RequireActiveUser(std::int64_t userId) {
    auto row = _db.Prepare("SELECT banned FROM users WHERE id=?1");
    row.Bind(1, userId);
    if (!row.Step() || row.Int(0) != 0) throw ApiError::NotFound("no such user");
}

// ---- face to face -----------------------------------------------------------------------------

std::shared_ptr<ExchangeSelectResponseData> ExchangeStore::Partner(std::int64_t partnerId, std::int64_t nowMs) {
    // Builds what a user is shown of the partner from the partner's exchange card. ExchangeCardOf
    // gives an empty string when that card is not among the partner's own, and then there is
    // nothing to exchange.
    const std::string cardId = _cards.ExchangeCardOf(partnerId);
    if (cardId.empty()) throw ApiError::NotFound("the partner has no exchange card");
    auto card = _cards.GetCard(cardId, nowMs);
    auto response = std::make_shared<ExchangeSelectResponseData>();
    response->selectUserId = partnerId;
    response->selectIconId = _cards.IconIdOf(partnerId);
    response->selectProducerName = _cards.ProducerNameOf(partnerId);
    response->exchangeCardId = cardId;
    response->sideACardUrl = _cards.CardImageUrl(cardId, "side_a", "card");
    response->sideAThumbnailUrl = _cards.CardImageUrl(cardId, "side_a", "thumbnail");
    // Side B's addresses stay unset for a one-sided card, so readers must look at hasBothSides
    // first.
    if (card->hasBothSides) {
        response->sideBCardUrl = _cards.CardImageUrl(cardId, "side_b", "card");
        response->sideBThumbnailUrl = _cards.CardImageUrl(cardId, "side_b", "thumbnail");
    }
    response->frontSide = card->frontSide;
    response->hasBothSides = card->hasBothSides;
    return response;
}

// Decides whether the partner may be shown to the user: one shown before passes at once, a GPS
// select needs an operators' account or a neighbour, and the other types spend an allowance
// counted from exchange_reveals. It only reads; Open writes the rows that later calls count.
bool ExchangeStore::MaySelect(std::int64_t userId, std::int64_t partnerId, std::int32_t exchangeType,
                              std::int64_t nowMs) {
    // A partner already shown (a renewed select after a cancel) is no news to the user.
    auto shown = _db.Prepare("SELECT 1 FROM exchange_reveals WHERE user_id=?1 AND partner_id=?2");
    shown.Bind(1, userId).Bind(2, partnerId);
    if (shown.Step()) return true;
    if (exchangeType == static_cast<std::int32_t>(ExchangeSelectRequestData::ExchangeTypeEnum::GPS))
        return _cards.IsSystemUser(partnerId) || _users.IsNeighbour(userId, partnerId, nowMs);
    // by_partner=0 leaves out reveals the other side began through AutoSelect, and GPS ones are
    // judged by nearness instead. The window is the last 60,000 ms: at nowMs 100,000 a reveal at
    // 40,001 counts and one at 40,000 does not.
    auto recent = _db.Prepare("SELECT COUNT(*) FROM exchange_reveals WHERE user_id=?1 AND by_partner=0 AND "
                              "exchange_type<>?2 AND revealed_at>?3");
    recent.Bind(1, userId)
        .Bind(2, static_cast<std::int64_t>(ExchangeSelectRequestData::ExchangeTypeEnum::GPS))
        .Bind(3, nowMs - 60'000);
    // The select being judged has no row yet, so a count equal to the limit already means it is
    // used up.
    return recent.Step() && recent.Int(0) < QrSelectsPerMinute;
}

std::shared_ptr<ExchangeSelectResponseData> ExchangeStore::Select(std::int64_t userId, std::int64_t partnerId,
                                                                  std::int32_t exchangeType, std::int64_t nowMs) {
    if (partnerId == userId) throw ApiError::BadRequest("you cannot exchange with yourself");
    RequireActiveUser(partnerId);
    // The refusal reads the same as for an unknown user, so it does not give away that the account
    // exists.
    if (!MaySelect(userId, partnerId, exchangeType, nowMs)) throw ApiError::NotFound("no such user");
    return Open(userId, partnerId, exchangeType, false, nowMs);
}

std::shared_ptr<ExchangeSelectResponseData> ExchangeStore::Open(std::int64_t userId, std::int64_t partnerId,
                                                                std::int32_t exchangeType, bool byPartner,
                                                                std::int64_t nowMs) {
    _cards.RequireCollectionRoom(userId);
    // Partner can throw, and it runs before both inserts, so a partner without an exchange card
    // costs no allowance and leaves the current session as it was.
    auto response = Partner(partnerId, nowMs);
    // An earlier reveal that conflicts is kept with its first type and time, so a repeated select
    // does not count as a new one.
    _db.Prepare("INSERT OR IGNORE INTO exchange_reveals (user_id, partner_id, exchange_type, by_partner, revealed_at) "
                "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, userId)
        .Bind(2, partnerId)
        .Bind(3, static_cast<std::int64_t>(exchangeType))
        .Bind(4, static_cast<std::int64_t>(byPartner ? 1 : 0))
        .Bind(5, nowMs)
        .Run();
    // A user has one session. Choosing again must clear the sent card and the received mark along
    // with the partner, or a card meant for the former partner would be taken as sent to the new
    // one.
    _db.Prepare(
           "INSERT INTO exchange_sessions (user_id, partner_id, exchange_type, updated_at) VALUES (?1, ?2, ?3, ?4) "
           "ON CONFLICT (user_id) DO UPDATE SET partner_id=excluded.partner_id, exchange_type=excluded.exchange_type, "
           "sent_card_id=NULL, sent_front_side=NULL, sent_at=NULL, received=0, updated_at=excluded.updated_at")
        .Bind(1, userId)
        .Bind(2, partnerId)
        .Bind(3, static_cast<std::int64_t>(exchangeType))
        .Bind(4, nowMs)
        .Run();
    return response;
}

std::shared_ptr<ExchangeSelectResponseData> ExchangeStore::AutoSelect(std::int64_t userId, std::int64_t nowMs) {
    // Looks for sessions that name this user as the partner and are no older than
    // AutoSelectWindowMs. Only the latest chooser is considered; the call fails if that account is
    // not active.
    auto row = _db.Prepare("SELECT user_id FROM exchange_sessions WHERE partner_id=?1 AND updated_at>=?2 "
                           "ORDER BY updated_at DESC LIMIT 1");
    row.Bind(1, userId).Bind(2, nowMs - AutoSelectWindowMs);
    if (!row.Step()) throw ApiError::NotFound("nobody has chosen you yet");
    const std::int64_t partnerId = row.Int(0);
    RequireActiveUser(partnerId);
    // The partner chose the user: no allowance is spent.
    return Open(userId, partnerId, 2, true, nowMs);
}

void ExchangeStore::Send(std::int64_t userId, const ExchangeSendRequestData& body, std::int64_t nowMs) {
    auto session = _db.Prepare("SELECT partner_id FROM exchange_sessions WHERE user_id=?1");
    session.Bind(1, userId);
    if (!session.Step()) throw ApiError::Conflict("select a partner first");
    // The app names the partner it is showing. If another select has replaced the session
    // meanwhile, this keeps the card from going to the wrong person.
    if (session.Int(0) != body.selectUserId) throw ApiError::Conflict("select_user_id is not the selected partner");
    const std::string cardId = Validation::Ulid(body.exchangeCardId.value_or(""), "exchange_card_id");
    auto card = _cards.GetMycard(userId, cardId);
    Validation::FrontSide(static_cast<std::int32_t>(body.frontSide), card->hasBothSides);
    // Sending again replaces the former card. The new updated_at also keeps the session inside
    // AutoSelect's window, so the partner can still answer by choosing back.
    _db.Prepare(
           "UPDATE exchange_sessions SET sent_card_id=?1, sent_front_side=?2, sent_at=?3, updated_at=?3 WHERE user_id=?4")
        .Bind(1, cardId)
        .Bind(2, static_cast<std::int64_t>(body.frontSide))
        .Bind(3, nowMs)
        .Bind(4, userId)
        .Run();
}

// Finds the card the partner has put up for the user, or nothing when there is none yet. For an
// ordinary partner it reads the partner's session, not the user's, so the ids are bound crosswise:
// for user 5 and partner 8 it wants the row with user_id=8 and partner_id=5.
std::optional<ExchangeStore::SentCard> ExchangeStore::SentTo(std::int64_t userId, std::int64_t partnerId) {
    if (_cards.IsSystemUser(partnerId)) {
        // The operators' account has sent its exchange card the moment it was chosen.
        const std::string cardId = _cards.ExchangeCardOf(partnerId);
        // Here the user's own session is the source, as the operators' account needs none; its
        // updated_at stands for the sending time.
        auto chosen = _db.Prepare("SELECT updated_at FROM exchange_sessions WHERE user_id=?1 AND partner_id=?2");
        chosen.Bind(1, userId).Bind(2, partnerId);
        auto card = cardId.empty() ? nullptr : _cards.GetCard(cardId, 0);
        if (!card || !chosen.Step()) return std::nullopt;
        // The last field says the partner has received already, since this account collects
        // nothing. Complete then removes the session at once instead of waiting for a second
        // completion.
        return SentCard{cardId, static_cast<std::int64_t>(card->frontSide), chosen.Int(0), true};
    }
    auto sent = _db.Prepare("SELECT sent_card_id, sent_front_side, sent_at, received FROM exchange_sessions "
                            "WHERE user_id=?1 AND partner_id=?2 AND sent_card_id IS NOT NULL");
    sent.Bind(1, partnerId).Bind(2, userId);
    if (!sent.Step()) return std::nullopt;
    return SentCard{sent.Text(0), sent.Int(1), sent.Int(2), sent.Int(3) != 0};
}

// Tells the app whether the partner's card has come, and stores nothing; that is left to Complete.
// An answer with only selectUserId means that no card has been sent yet or that it can no longer
// be read.
std::shared_ptr<ExchangeReceiveResponseData> ExchangeStore::Receive(std::int64_t userId, std::int64_t nowMs) {
    auto session = _db.Prepare("SELECT partner_id FROM exchange_sessions WHERE user_id=?1");
    session.Bind(1, userId);
    if (!session.Step()) throw ApiError::Conflict("no exchange is under way");
    const std::int64_t partnerId = session.Int(0);
    auto response = std::make_shared<ExchangeReceiveResponseData>();
    response->selectUserId = partnerId;
    const auto sent = SentTo(userId, partnerId);
    if (!sent) return response;
    auto card = _cards.GetCard(sent->cardId, nowMs);
    if (!card) return response;
    auto info = std::make_shared<CollectionInfoData>();
    info->id = card->id;
    info->name = card->name;
    info->profile = card->profile;
    info->exchangeAt = DateTime::FromUnixMilliseconds(nowMs);
    info->exchangeUserId = partnerId;
    // The side chosen when the card was sent, which may differ from the card's own front side.
    info->frontSide = ToSide(sent->frontSide);
    info->hasBothSides = card->hasBothSides;
    info->isPortrait = card->isPortrait;
    info->hash = card->hash;
    info->sentAt = DateTime::FromUnixMilliseconds(sent->sentAt);
    info->isSystemUser = _cards.IsSystemUser(partnerId);
    response->cardInfo = info;
    // Read before Complete, so this exchange is not in the number yet.
    auto count = _db.Prepare("SELECT exchange_count FROM mycards WHERE id=?1");
    count.Bind(1, *card->id);
    if (count.Step()) response->exchangeCount = static_cast<std::int32_t>(count.Int(0));
    return response;
}

// Stores the partner's card for the user and closes the user's half of the exchange. The app must
// name the card it was shown: if the partner has sent another one since, the ids differ and the
// call is refused rather than storing a card the user has not seen.
std::shared_ptr<CollectionInfoData> ExchangeStore::Complete(std::int64_t userId, const std::string& operationId,
                                                            const ExchangeCompoleteRequestData& body,
                                                            std::int64_t nowMs) {
    const std::string cardId = Validation::Ulid(body.cardId.value_or(""), "card_id");
    auto session = _db.Prepare("SELECT partner_id FROM exchange_sessions WHERE user_id=?1");
    session.Bind(1, userId);
    if (!session.Step()) throw ApiError::Conflict("no exchange is under way");
    const std::int64_t partnerId = session.Int(0);
    const auto sent = SentTo(userId, partnerId);
    if (!sent || sent->cardId != cardId) throw ApiError::Conflict("the partner has not sent this card");
    const std::int64_t sentAt = sent->sentAt;
    const bool partnerReceived = sent->received;
    auto card = _cards.GetCard(cardId, nowMs);
    if (!card) throw ApiError::NotFound("the partner's card is gone");
    // This is the side the user wants for the stored card, not the one the partner sent, so it
    // needs its own check.
    Validation::FrontSide(static_cast<std::int32_t>(body.frontSide), card->hasBothSides);
    auto received =
        _cards.Receive(userId, cardId, partnerId, body.memo, static_cast<std::int32_t>(body.frontSide), sentAt, nowMs);
    // The user's list gets the id of this very request. The partner's app did not make the change,
    // so its list gets a fresh id.
    _cards.RecordOperation(userId, CardStore::Collections, operationId);
    _cards.RecordOperation(partnerId, CardStore::Mycards, ""); // the card's exchange count changed
    // The second to finish removes both rows. With users 5 and 8: 5 completes first and row 5 gets
    // received=1; when 8 completes, SentTo reads row 5, sees the mark, and both rows go. Deleting
    // at the first completion would take away the card that 8 has yet to collect.
    if (partnerReceived) {
        _db.Prepare("DELETE FROM exchange_sessions WHERE user_id IN (?1, ?2)").Bind(1, userId).Bind(2, partnerId).Run();
    } else {
        _db.Prepare("UPDATE exchange_sessions SET received=1, updated_at=?1 WHERE user_id=?2")
            .Bind(1, nowMs)
            .Bind(2, userId)
            .Run();
    }
    return received;
}

// Withdraws the sent card but keeps the session, so the partner's SentTo finds nothing while the
// user can send again without a new select. The received mark and updated_at stay as they are.
void ExchangeStore::Cancel(std::int64_t userId) {
    _db.Prepare("UPDATE exchange_sessions SET sent_card_id=NULL, sent_front_side=NULL, sent_at=NULL WHERE user_id=?1")
        .Bind(1, userId)
        .Run();
}

// ---- online -----------------------------------------------------------------------------------

std::shared_ptr<OnlineExchangeSelectResponseData> ExchangeStore::OnlineSelect(
    std::int64_t userId, const OnlineExchangeSelectRequestData& body) {
    // Only checks and reads. OnlineSend runs the same method again, so a card withdrawn between
    // the two calls is noticed.
    if (body.selectUserId == userId) throw ApiError::BadRequest("you cannot exchange with yourself");
    RequireActiveUser(body.selectUserId);
    const std::string cardId = Validation::Ulid(body.selectCardId.value_or(""), "select_card_id");
    auto open = _db.Prepare("SELECT 1 FROM users WHERE id=?1 AND public_online_exchange=1 AND exchange_card_id=?2");
    open.Bind(1, body.selectUserId).Bind(2, cardId);
    // The tutorial's operator counts as listed whatever its own settings say.
    const bool listed = open.Step() || IsTutorialPartner(userId, body.selectUserId);
    // The stored exchange_card_id may name a card its owner no longer has, for which
    // ExchangeCardOf gives an empty string. This test refuses such a card and also holds the
    // tutorial's operator to its current one.
    if (!listed || _cards.ExchangeCardOf(body.selectUserId) != cardId)
        throw ApiError::NotFound("this card is not open for online exchange");
    auto response = std::make_shared<OnlineExchangeSelectResponseData>();
    response->selectUserId = body.selectUserId;
    response->selectIconId = _cards.IconIdOf(body.selectUserId);
    response->selectProducerName = _cards.ProducerNameOf(body.selectUserId);
    return response;
}

void ExchangeStore::OnlineSend(std::int64_t userId, const std::string& operationId,
                               const OnlineExchangeSendRequestData& body, std::int64_t nowMs) {
    OnlineExchangeSelectRequestData select;
    select.selectUserId = body.selectUserId;
    select.selectCardId = body.selectCardId;
    // Called for its checks alone; the answer is dropped.
    OnlineSelect(userId, select);
    const std::string targetCard = Validation::Ulid(*body.selectCardId, "select_card_id");
    const std::string ownCard = Validation::Ulid(body.exchangeCardId.value_or(""), "exchange_card_id");
    auto card = _cards.GetMycard(userId, ownCard);
    Validation::FrontSide(static_cast<std::int32_t>(body.frontSide), card->hasBothSides);
    // Asked for now because an accepted exchange will bring the target's card into the applicant's
    // collection.
    _cards.RequireCollectionRoom(userId);

    // Only unanswered applications count, so an accepted one frees a place even before it is
    // completed.
    auto pending = _db.Prepare("SELECT COUNT(*) FROM online_exchanges WHERE applicant_id=?1 AND status=?2");
    pending.Bind(1, userId).Bind(2, Pending);
    pending.Step();
    if (pending.Int(0) >= ApplyLimit)
        throw ApiError::Limit(ErrorCodes::ExchangeApplyLimit, "you have too many applications waiting for an answer");
    // A new application to the same player is barred while the former one is unanswered or the
    // applicant has yet to collect its card. After that the pair may exchange again.
    auto open = _db.Prepare("SELECT 1 FROM online_exchanges WHERE applicant_id=?1 AND target_id=?2 AND "
                            "(status=?3 OR (status=?4 AND applicant_done=0))");
    open.Bind(1, userId).Bind(2, body.selectUserId).Bind(3, Pending).Bind(4, UnderExchange);
    const bool tutorial = IsTutorialPartner(userId, body.selectUserId);
    if (open.Step()) {
        // A tutorial replayed after a restart applies again: its accepted exchange still stands.
        if (tutorial) return;
        throw ApiError::Conflict("you already applied to this player");
    }
    // Both entries would name the same card pair; the other side's application is the one to take.
    auto crossing = _db.Prepare("SELECT 1 FROM online_exchanges WHERE applicant_id=?1 AND target_id=?2 AND status=?3");
    // The two ids change places compared with the query above, to find an application running the
    // other way.
    crossing.Bind(1, body.selectUserId).Bind(2, userId).Bind(3, Pending);
    if (crossing.Step())
        throw ApiError::BadRequest("この相手からの交換申請が届いています。届いている申請を承認してください。");

    // The tutorial's operator accepts at once.
    Insert({userId, body.selectUserId, targetCard, ownCard, static_cast<std::int64_t>(body.frontSide), body.message,
            tutorial ? Text(_operators.Text(OperatorAccount::Role::Hub, "tutorial_reply")) : std::nullopt},
           nowMs);
    _cards.RecordOperation(userId, CardStore::OnlineExchange, operationId);
    _cards.RecordOperation(body.selectUserId, CardStore::OnlineExchange, "");
}

// Writes one exchange row, and `reply` decides how it starts. Without a reply it is Pending, with
// target_done=0 and no accepted_at. With one it is UnderExchange with target_done=1, so the
// applicant's completion alone will finish it. applicant_done is not named and takes the column's
// default.
void ExchangeStore::Insert(const Application& a, std::int64_t nowMs) {
    // Accepted with a reply: by an operator, who keeps nothing to complete.
    auto insert =
        _db.Prepare("INSERT INTO online_exchanges (id, applicant_id, target_id, target_card_id, applicant_card_id, "
                    "applicant_front_side, message, status, sent_at, reply_message, accepted_at, target_done) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    insert.Bind(1, Engine::Io::Ulid::NewUlid().ToString())
        .Bind(2, a.applicant)
        .Bind(3, a.target)
        .Bind(4, a.targetCard)
        .Bind(5, a.applicantCard)
        .Bind(6, a.frontSide)
        .Bind(7, a.message)
        .Bind(8, a.reply ? UnderExchange : Pending)
        .Bind(9, nowMs)
        .Bind(10, a.reply)
        .Bind(12, std::int64_t{a.reply ? 1 : 0});
    // Bound apart from the rest because Bind has no form for an optional integer.
    if (a.reply)
        insert.Bind(11, nowMs);
    else
        insert.BindNull(11);
    insert.Run();
}

std::shared_ptr<OnlineExchangeCardListData> ExchangeStore::Mylist(std::int64_t userId, const std::string& next,
                                                                  bool tutorial, std::int64_t nowMs) {
    // The pending applications to the user (the applicant's card, status 1) and the user's own
    // (the applied-for card, status 2), under one cursor. Accepted exchanges are in neither.
    const std::int64_t cursor = next.empty() ? 0 : ApiRequest::ParseInt(next, 0, INT64_MAX, "next");
    // Placed before the query runs, so that a new application can already appear in this answer.
    if (tutorial && InOnlineTutorial(userId)) PlaceTutorialApplication(userId, nowMs);
    auto rows = _db.Prepare("SELECT seq, id, applicant_id, applicant_card_id, applicant_front_side, target_id, "
                            "target_card_id, sent_at FROM online_exchanges WHERE (target_id=?1 OR applicant_id=?1) "
                            "AND status=?2 AND seq>?3 ORDER BY seq LIMIT ?4");
    rows.Bind(1, userId).Bind(2, Pending).Bind(3, cursor).Bind(4, CardStore::PageSize + 1);
    auto page = std::make_shared<OnlineExchangeCardListData>();
    page->list = RecordList<OnlineExchangeCardInfoData>::Empty();
    std::int64_t last = 0;
    while (rows.Step()) {
        if (static_cast<int>(page->list->size()) == CardStore::PageSize) {
            // `last` still holds the row before the one just read. With rows 1 to 21, all with
            // readable cards, and a page of 20, next is "20" and the following call begins at row
            // 21.
            page->next = std::to_string(last);
            break;
        }
        last = rows.Int(0);
        // One query serves both directions. For an incoming application the other party and the
        // card shown are the applicant's; for the user's own they are the target's.
        const bool toUser = rows.Int(5) == userId;
        auto card = _cards.GetCard(rows.Text(toUser ? 3 : 6), 0);
        if (!card) continue;
        auto entry = std::make_shared<OnlineExchangeCardInfoData>();
        entry->id = card->id;
        entry->userId = toUser ? rows.Int(2) : rows.Int(5);
        entry->name = card->name;
        entry->profile = card->profile;
        // The applicant chose a side for the offered card. Nobody chose one for the applied-for
        // card, so its own front side is used.
        entry->frontSide = toUser ? ToSide(rows.Int(4)) : card->frontSide;
        entry->hasBothSides = card->hasBothSides;
        entry->isPortrait = card->isPortrait;
        entry->hash = card->hash;
        // These are the answer's codes for incoming (1) and own (2) applications, borrowed from
        // the status constants. In the database each row on this page is still 1.
        entry->exchangeStatus = static_cast<std::int32_t>(toUser ? Pending : UnderExchange);
        entry->exchangeId = rows.Text(1);
        entry->sentAt = DateTime::FromUnixMilliseconds(rows.Int(7));
        page->list->push_back(entry);
    }
    // Counts the entries of this page, not all applications.
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

// Tests what must hold before an application can be accepted, and changes nothing. Any pending
// application of the player is enough here; Accept looks for the exact one itself. Room is needed
// because the applicant's card is to join the user's collection.
void ExchangeStore::AcceptCheck(std::int64_t userId, std::int64_t applicantId) {
    auto row = _db.Prepare("SELECT 1 FROM online_exchanges WHERE target_id=?1 AND applicant_id=?2 AND status=?3");
    row.Bind(1, userId).Bind(2, applicantId).Bind(3, Pending);
    if (!row.Step()) throw ApiError::NotFound("no application of this player is waiting");
    RequireActiveUser(applicantId);
    _cards.RequireCollectionRoom(userId);
}

// Describes one party of an online exchange and the card it gives, for both Accept and Arrivals.
// It throws when the card cannot be read; Arrivals looks first and skips such rows, so one lost
// card does not spoil the whole list.
std::shared_ptr<OnlineExchangeInfoData> ExchangeStore::Party(std::int64_t partyId, const std::string& cardId,
                                                             std::int32_t frontSide, const Text& message) {
    auto card = _cards.GetCard(cardId, 0);
    if (!card) throw ApiError::NotFound("the offered card is gone");
    auto info = std::make_shared<OnlineExchangeInfoData>();
    info->userId = partyId;
    info->iconId = _cards.IconIdOf(partyId);
    // The name on the card comes first; the account's name is used only when the card has none.
    info->producerName =
        card->profile && card->profile->producerName ? card->profile->producerName : _cards.ProducerNameOf(partyId);
    info->cardId = cardId;
    info->sideACardUrl = _cards.CardImageUrl(cardId, "side_a", "card");
    info->sideAThumbnailUrl = _cards.CardImageUrl(cardId, "side_a", "thumbnail");
    if (card->hasBothSides) {
        info->sideBCardUrl = _cards.CardImageUrl(cardId, "side_b", "card");
        info->sideBThumbnailUrl = _cards.CardImageUrl(cardId, "side_b", "thumbnail");
    }
    info->message = message;
    info->frontSide = ToSide(frontSide);
    info->hasBothSides = card->hasBothSides;
    return info;
}

std::shared_ptr<OnlineExchangeInfoData> ExchangeStore::Accept(std::int64_t userId, const std::string& operationId,
                                                              const OnlineExchangeAcceptRequestData& body,
                                                              std::int64_t nowMs) {
    const std::string exchangeId = Validation::Ulid(body.exchangeId.value_or(""), "exchange_id");
    AcceptCheck(userId, body.userId);
    auto row = _db.Prepare("SELECT applicant_card_id, applicant_front_side, message FROM online_exchanges "
                           "WHERE id=?1 AND target_id=?2 AND applicant_id=?3 AND status=?4");
    // The id must belong to a pending application from this applicant to this user, so one already
    // answered or taken from another exchange matches nothing.
    row.Bind(1, exchangeId).Bind(2, userId).Bind(3, body.userId).Bind(4, Pending);
    if (!row.Step()) throw ApiError::NotFound("no such application");
    // Built before the update, because Party throws when the offered card is gone and the
    // application then stays pending.
    auto info = Party(body.userId, row.Text(0), static_cast<std::int32_t>(row.Int(1)), row.OptionalText(2));
    // An operator applicant keeps nothing to complete.
    _db.Prepare(
           "UPDATE online_exchanges SET status=?1, reply_message=?2, accepted_at=?3, applicant_done=?5 WHERE id=?4")
        .Bind(1, UnderExchange)
        .Bind(2, body.message)
        .Bind(3, nowMs)
        .Bind(4, exchangeId)
        .Bind(5, std::int64_t{_cards.IsSystemUser(body.userId) ? 1 : 0})
        .Run();
    // Accepting stores no card yet, as each side does that through OnlineComplete, so only the
    // exchange lists are marked.
    _cards.RecordOperation(userId, CardStore::OnlineExchange, operationId);
    _cards.RecordOperation(body.userId, CardStore::OnlineExchange, "");
    return info;
}

std::shared_ptr<OnlineExchangeArrivalsData> ExchangeStore::Arrivals(std::int64_t userId) {
    // The applicant's accepted exchanges, and those the user accepted but never completed (the
    // single completion failed): without them those could never be completed.
    auto rows =
        _db.Prepare("SELECT seq, target_id, target_card_id, reply_message, applicant_id, applicant_card_id, "
                    "applicant_front_side, message FROM online_exchanges WHERE status=?2 AND "
                    "((applicant_id=?1 AND applicant_done=0) OR (target_id=?1 AND target_done=0)) ORDER BY seq");
    rows.Bind(1, userId).Bind(2, UnderExchange);
    auto arrivals = std::make_shared<OnlineExchangeArrivalsData>();
    arrivals->list = RecordList<OnlineExchangeInfoData>::Empty();
    while (rows.Step()) {
        // The user can be on either side of a row, and this picks the columns to read: an
        // applicant gets the target's card and reply, a target gets the applicant's card and
        // message.
        const bool applied = rows.Int(4) == userId;
        const std::string cardId = rows.Text(applied ? 2 : 5);
        auto card = _cards.GetCard(cardId, 0);
        if (!card) continue;
        // Rows come in rising seq, so the highest listed one remains, and OnlineComplete takes
        // rows up to such a number. Skipped rows do not raise it: with seq 4, 7 and 9, where the
        // card of 9 is gone, it ends at 7.
        arrivals->arrivalsNumber = rows.Int(0);
        const auto side = applied ? static_cast<std::int32_t>(card->frontSide) : static_cast<std::int32_t>(rows.Int(6));
        arrivals->list->push_back(
            Party(applied ? rows.Int(1) : rows.Int(4), cardId, side, rows.OptionalText(applied ? 3 : 7)));
    }
    arrivals->count = static_cast<std::int32_t>(arrivals->list->size());
    return arrivals;
}

// Brings the cards of accepted exchanges into the user's collection in one of two ways. An
// exchange id completes a single one the user accepted, with the memo from the body; an arrivals
// number completes the open ones up to that seq, on whichever side the user is. Both mark only the
// user's own side as done.
std::shared_ptr<CollectionListData> ExchangeStore::OnlineComplete(std::int64_t userId, const std::string& operationId,
                                                                  const OnlineExchangeCompleteRequestData& body,
                                                                  std::int64_t nowMs) {
    auto result = std::make_shared<CollectionListData>();
    result->list = RecordList<CollectionInfoData>::Empty();
    std::set<std::int64_t> others;
    // An empty id counts as none, so such a body can still go by its arrivals number.
    if (body.exchangeId && !body.exchangeId->empty()) {
        const std::string exchangeId = Validation::Ulid(*body.exchangeId, "exchange_id");
        // Asking for target_done=0 makes a repeated request end in a conflict, so the hand-over is
        // not counted twice.
        auto row = _db.Prepare("SELECT applicant_id, applicant_card_id, applicant_front_side, sent_at, applicant_done "
                               "FROM online_exchanges WHERE id=?1 AND target_id=?2 AND status=?3 AND target_done=0");
        row.Bind(1, exchangeId).Bind(2, userId).Bind(3, UnderExchange);
        if (!row.Step()) throw ApiError::Conflict("no accepted exchange with this id is waiting for you");
        const std::int64_t applicant = row.Int(0);
        // Without a side in the body, the one the applicant chose stands.
        const std::int32_t side =
            body.frontSide ? static_cast<std::int32_t>(*body.frontSide) : static_cast<std::int32_t>(row.Int(2));
        result->list->push_back(_cards.Receive(userId, row.Text(1), applicant, body.memo, side, row.Int(3), nowMs));
        // The exchange is Done only when both sides are. If the applicant has not completed,
        // applicant_done is 0 and the status stays 2; for an operators' account Accept has already
        // set it to 1, so the status goes to 3 here.
        _db.Prepare(
               "UPDATE online_exchanges SET target_done=1, status=CASE WHEN applicant_done=1 THEN ?1 ELSE status END "
               "WHERE id=?2")
            .Bind(1, Done)
            .Bind(2, exchangeId)
            .Run();
        others.insert(applicant);
    } else if (body.arrivalsNumber) {
        auto rows = _db.Prepare(
            "SELECT id, target_id, target_card_id, accepted_at, applicant_id, applicant_card_id, applicant_front_side "
            "FROM online_exchanges WHERE status=?2 AND seq<=?3 AND "
            "((applicant_id=?1 AND applicant_done=0) OR (target_id=?1 AND target_done=0)) ORDER BY seq");
        rows.Bind(1, userId).Bind(2, UnderExchange).Bind(3, *body.arrivalsNumber);
        struct Arrived {
            std::string id;
            std::int64_t other;
            std::string cardId;
            std::int64_t acceptedAt;
            bool applied;
            std::int64_t applicantSide;
        };
        // Copied out first because the loop below updates the rows this query selects on, and
        // SQLite leaves it open whether a running SELECT sees such changes.
        std::vector<Arrived> arrived;
        while (rows.Step()) {
            const bool applied = rows.Int(4) == userId;
            arrived.push_back({rows.Text(0), applied ? rows.Int(1) : rows.Int(4), rows.Text(applied ? 2 : 5),
                               rows.IsNull(3) ? nowMs : rows.Int(3), applied, rows.Int(6)});
        }
        for (const auto& a : arrived) {
            auto card = _cards.GetCard(a.cardId, nowMs);
            // An applicant gets the target's card with its own front side, a target gets the
            // applicant's with the side chosen when applying. The 1 for a missing card only
            // completes the expression, as nothing is stored then.
            const auto side = a.applied || !card ? (card ? static_cast<std::int32_t>(card->frontSide) : 1)
                                                 : static_cast<std::int32_t>(a.applicantSide);
            if (card)
                result->list->push_back(
                    _cards.Receive(userId, a.cardId, a.other, std::nullopt, side, a.acceptedAt, nowMs));
            // Done even when the card is gone and nothing was stored, or HasArrivals would go on
            // reporting an exchange that has nothing to give.
            _db.Prepare(a.applied ? "UPDATE online_exchanges SET applicant_done=1, status=CASE WHEN target_done=1 "
                                    "THEN ?1 ELSE status END WHERE id=?2"
                                  : "UPDATE online_exchanges SET target_done=1, status=CASE WHEN applicant_done=1 "
                                    "THEN ?1 ELSE status END WHERE id=?2")
                .Bind(1, Done)
                .Bind(2, a.id)
                .Run();
            others.insert(a.other);
        }
    } else {
        throw ApiError::BadRequest("either exchange_id or arrivals_number is required");
    }
    result->count = static_cast<std::int32_t>(result->list->size());
    _cards.RecordOperation(userId, CardStore::Collections, operationId);
    _cards.RecordOperation(userId, CardStore::OnlineExchange, "");
    // A partner met in several exchanges gets one mark, since `others` is a set. It goes to the
    // partner's own cards, whose exchange counts the hand-overs changed.
    for (auto other : others) _cards.RecordOperation(other, CardStore::Mycards, "");
    return result;
}

// Takes back the user's own applications and turns down those of others. The rows stay in the
// table with status 9, which the queries for lists and arrivals do not ask for.
void ExchangeStore::Trashbox(std::int64_t userId, const std::string& operationId,
                             const OnlineExchangeDeleteListData& body) {
    std::set<std::int64_t> others;
    for (const auto& entry : *body.list) {
        const std::string exchangeId = Validation::Ulid(entry->exchangeId.value_or(""), "exchange_id");
        // The conditions tie the id to this user, the named partner and a status still open. An
        // entry that is finished or belongs to others therefore changes nothing and raises no
        // error.
        const int changed = _db.Prepare("UPDATE online_exchanges SET status=?1 WHERE id=?2 AND status IN (?3, ?4) AND "
                                        "((target_id=?5 AND applicant_id=?6) OR (applicant_id=?5 AND target_id=?6))")
                                .Bind(1, Removed)
                                .Bind(2, exchangeId)
                                .Bind(3, Pending)
                                .Bind(4, UnderExchange)
                                .Bind(5, userId)
                                .Bind(6, entry->cardUserId)
                                .Run();
        // Only partners whose exchange really changed are told to reload, while the user's own
        // list is marked in any case.
        if (changed) others.insert(entry->cardUserId);
    }
    _cards.RecordOperation(userId, CardStore::OnlineExchange, operationId);
    for (auto other : others) _cards.RecordOperation(other, CardStore::OnlineExchange, "");
}

// ---- the online tutorial ------------------------------------------------------------------------

bool ExchangeStore::InOnlineTutorial(std::int64_t userId) {
    auto row = _db.Prepare("SELECT online_tutorial_finished FROM users WHERE id=?1");
    row.Bind(1, userId);
    // A user without a row is not in the tutorial either.
    return row.Step() && row.Int(0) == 0;
}

// Find gives an empty result when the account was never made. An empty optional equals no id, so
// the comparison is then simply false.
bool ExchangeStore::IsTutorialPartner(std::int64_t userId, std::int64_t partnerId) {
    // Asked of every online select: an ordinary one must not make the operators' accounts.
    return _cards.IsSystemUser(partnerId) && partnerId == _operators.Find(OperatorAccount::Role::Hub) &&
           InOnlineTutorial(userId);
}

// Offers the hub account's card while the user is in the tutorial, else null. The hub itself gets
// null too, or it would be shown its own card.
std::shared_ptr<CardInfoData> ExchangeStore::TutorialSearchCard(std::int64_t userId, std::int64_t nowMs) {
    if (!InOnlineTutorial(userId)) return nullptr;
    const std::int64_t hub = _operators.Id(OperatorAccount::Role::Hub, nowMs);
    if (hub == userId) return nullptr;
    return _cards.GetCard(_cards.ExchangeCardOf(hub), nowMs);
}

// Gives the user an application to answer during the tutorial. Mylist may call it again and again,
// since it returns without a change once an application stands or when a needed card is missing.
void ExchangeStore::PlaceTutorialApplication(std::int64_t userId, std::int64_t nowMs) {
    const std::string target = _cards.ExchangeCardOf(userId);
    if (target.empty()) return; // nothing to apply for yet
    const std::int64_t applicant = _operators.Id(OperatorAccount::Role::TutorialApplicant, nowMs);
    // One per user: standing, accepted or completed. Only a rejected one is placed again.
    auto placed = _db.Prepare("SELECT 1 FROM online_exchanges WHERE applicant_id=?1 AND target_id=?2 AND status<>?3");
    placed.Bind(1, applicant).Bind(2, userId).Bind(3, Removed);
    if (placed.Step()) return;
    const std::string card = _cards.ExchangeCardOf(applicant);
    auto offered = _cards.GetCard(card, nowMs);
    // Mylist leaves out rows whose card cannot be read, so such an application would never be
    // seen.
    if (!offered) return;
    // The empty last field is the reply, which makes the row Pending and leaves the answer to the
    // user.
    Insert({applicant, userId, target, card, static_cast<std::int64_t>(offered->frontSide),
            _operators.Text(OperatorAccount::Role::TutorialApplicant, "tutorial_message"), std::nullopt},
           nowMs);
    _cards.RecordOperation(userId, CardStore::OnlineExchange, "");
}

// Removes the tutorial's application if it is still unanswered. An accepted one is left alone, so
// the user can still complete it.
void ExchangeStore::EndOnlineTutorial(std::int64_t userId) {
    const auto applicant = _operators.Find(OperatorAccount::Role::TutorialApplicant);
    if (!applicant) return; // never made: nothing stands
    const int changed = _db.Prepare("UPDATE online_exchanges SET status=?1 WHERE applicant_id=?2 AND target_id=?3 "
                                    "AND status=?4")
                            .Bind(1, Removed)
                            .Bind(2, *applicant)
                            .Bind(3, userId)
                            .Bind(4, Pending)
                            .Run();
    if (changed) _cards.RecordOperation(userId, CardStore::OnlineExchange, "");
}

// The conditions must stay the same as in Arrivals and in the arrivals branch of OnlineComplete,
// or this would point to exchanges those two do not take up. One step is enough, as only existence
// matters.
bool ExchangeStore::HasArrivals(std::int64_t userId) {
    auto row = _db.Prepare("SELECT 1 FROM online_exchanges WHERE status=?2 AND "
                           "((applicant_id=?1 AND applicant_done=0) OR (target_id=?1 AND target_done=0))");
    row.Bind(1, userId).Bind(2, UnderExchange);
    return row.Step();
}

// Only applications to the user count, unlike in Mylist, which also shows the user's own.
bool ExchangeStore::HasApplications(std::int64_t userId) {
    auto row = _db.Prepare("SELECT 1 FROM online_exchanges WHERE target_id=?1 AND status=?2");
    row.Bind(1, userId).Bind(2, Pending);
    return row.Step();
}

} // namespace Quor::Server
