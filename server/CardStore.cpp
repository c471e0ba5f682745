/*
 * Keeps the cards users own, the cards they have received and the lookups behind card exchange,
 * all in SQL tables reached through one shared database handle. Work common to own and received
 * cards runs through templates parameterised by a family struct that supplies table, columns and
 * limit, and the public methods mostly pick the family. Removal sets a trashed flag and leaves the
 * row, so ordinary reads filter on that flag and a received card can come back later. Changes are
 * written column by column and then read again, so an answer shows the stored state. Image bytes
 * never pass through here: registration hands out upload URLs, and a later call records the stored
 * image's hash.
 */
#include "server/CardStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "api/records/ProfileRecords.h"
#include "engine/io/Ulid.h"
#include "server/ApiError.h"
#include "server/ApiRouter.h"
#include "server/ServerCrypto.h"
#include "server/Validation.h"

namespace Quor::Server {

using namespace Model::Data;

namespace {

// Absent text and text that fails to parse both give null, so one unreadable profile costs a card
// its profile but does not make a whole list fail.
std::shared_ptr<ProfileInfoData> ReadProfile(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    try {
        return ProfileInfoData::FromJson(*text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Only 2 means side B; 0, 1 and any other stored number read as side A.
FrontSide ToSide(std::int64_t value) { return value == 2 ? FrontSide::B : FrontSide::A; }

// An empty cursor means the first page: it becomes 0, and the list queries ask for ids greater
// than the cursor. A cursor that is given must parse as a number from 0 up.
std::int64_t Cursor(const std::string& next) {
    if (next.empty()) return 0;
    return ApiRequest::ParseInt(next, 0, INT64_MAX, "next");
}

// Callers go on with the returned string rather than the raw one, so whatever the check hands back
// is what reaches the SQL.
std::string CheckedCardId(const std::string& cardId) { return Validation::Ulid(cardId, "card_id"); }

// The list must not be null, since it is dereferenced at once. A null entry is written as JSON
// null instead of being dropped, so the texts after it keep their positions.
std::string TextListJson(const TextList& list) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& text : *list) array.push_back(text ? nlohmann::json(*text) : nlohmann::json(nullptr));
    return array.dump();
}

// The members an own card and a received card share, from the first columns of a family's Select.
template <class Info>
std::shared_ptr<Info> ReadShared(Statement& row) {
    // Columns are read by position, so indexes 0 to 7 must mean the same in both Select strings. A
    // column added for one family has to go after these eight.
    auto card = std::make_shared<Info>();
    card->id = row.Text(0);
    card->name = row.OptionalText(1);
    card->isFavorite = row.Int(2) != 0;
    card->profile = ReadProfile(row.OptionalText(3));
    card->frontSide = ToSide(row.Int(4));
    card->hasBothSides = row.Int(5) != 0;
    card->isPortrait = row.Int(6) != 0;
    card->hash = row.OptionalText(7);
    return card;
}

// Own cards and received cards are one path over two tables; a family names what differs. Each
// table is read as "k", so the path's conditions are the same for both.
struct OwnCards {
    using Info = MycardInfoData;
    using List = MycardListData;
    using Compact = MycardCompactInfoData;
    using CompactList = MycardCompactListData;
    static constexpr const char* Table = "mycards";
    static constexpr const char* IdColumn = "id";
    // The columns every family reads first (ReadShared), then its own, then the row id.
    static constexpr const char* Select =
        "SELECT k.id, k.name, k.is_favorite, k.profile, k.front_side, k.has_both_sides, k.is_portrait, k.hash, "
        "k.exchange_count, k.created_at, k.uploaded, k.rowid FROM mycards k ";
    // Positions count from 0: the Select names twelve columns with k.rowid last, hence 11.
    // Inserting a column before it moves this number, and paging would then take its cursor from
    // the wrong value.
    static constexpr int RowidColumn = 11;
    static constexpr int Limit = CardStore::MycardLimit;
    static constexpr const char* Missing = "no such card";

    static std::shared_ptr<Info> Read(Statement& row) {
        auto card = ReadShared<Info>(row);
        card->exchangeCount = static_cast<std::int32_t>(row.Int(8));
        card->createdAt = DateTime::FromUnixMilliseconds(row.Int(9));
        card->uploaded = row.Int(10) != 0;
        return card;
    }
    static std::shared_ptr<Compact> Compacted(const Info& card) {
        auto entry = std::make_shared<Compact>();
        entry->id = card.id;
        entry->hash = card.hash;
        entry->uploaded = card.uploaded;
        entry->createdAt = card.createdAt;
        return entry;
    }
};

// The favourite flag, side, memo and exchange details belong to the receiver's own row, while
// name, profile, portrait flag and hash come from the owner's mycards row. An owner's edit
// therefore shows at once in what every receiver reads, and an update through this family touches
// only the receiver's row.
struct ReceivedCards {
    using Info = CollectionInfoData;
    using List = CollectionListData;
    using Compact = CollectionCompactInfoData;
    using CompactList = CollectionCompactListData;
    static constexpr const char* Table = "collections";
    static constexpr const char* IdColumn = "card_id";
    // The join does not look at m.trashed, so a card its owner has trashed stays with those who
    // received it; only the receiver's own k.trashed hides it.
    static constexpr const char* Select =
        "SELECT k.card_id, m.name, k.is_favorite, m.profile, k.front_side, m.has_both_sides, m.is_portrait, m.hash, "
        "k.exchange_at, k.exchange_user_id, k.memo, k.sent_at, k.rowid, "
        "EXISTS (SELECT 1 FROM system_users s WHERE s.user_id = k.exchange_user_id) "
        "FROM collections k JOIN mycards m ON m.id = k.card_id ";
    // k.rowid is the thirteenth column, index 12, and the system-user flag follows it at 13. Read
    // depends on both places.
    static constexpr int RowidColumn = 12;
    static constexpr int Limit = CardStore::CollectionLimit;
    static constexpr const char* Missing = "no such received card";

    static std::shared_ptr<Info> Read(Statement& row) {
        auto card = ReadShared<Info>(row);
        card->exchangeAt = DateTime::FromUnixMilliseconds(row.Int(8));
        card->exchangeUserId = row.Int(9);
        card->memo = row.OptionalText(10);
        // sent_at may be NULL, and then sentAt stays unset instead of turning into a point in
        // time.
        if (!row.IsNull(11)) card->sentAt = DateTime::FromUnixMilliseconds(row.Int(11));
        card->isSystemUser = row.Int(13) != 0;
        return card;
    }
    static std::shared_ptr<Compact> Compacted(const Info& card) {
        auto entry = std::make_shared<Compact>();
        entry->id = card.id;
        entry->hash = card.hash;
        entry->exchangeAt = card.exchangeAt;
        return entry;
    }
};

// Finds one untrashed card of this user or throws NotFound. A card that does not exist, is trashed
// or belongs to somebody else gives the same answer, so the caller learns nothing about other
// users' cards.
template <class K>
std::shared_ptr<typename K::Info> HeldCard(Database& db, std::int64_t userId, const std::string& rawId) {
    const std::string cardId = CheckedCardId(rawId);
    auto row = db.Prepare(std::string(K::Select) + "WHERE k.user_id=?1 AND k." + K::IdColumn + "=?2 AND k.trashed=0");
    row.Bind(1, userId).Bind(2, cardId);
    if (!row.Step()) throw ApiError::NotFound(K::Missing);
    return K::Read(row);
}

// The yes-or-no form of HeldCard for bulk work: it does not throw for a card that is not held, and
// it leaves checking the id's format to the caller.
template <class K>
bool HoldsCard(Database& db, std::int64_t userId, const std::string& cardId) {
    auto row = db.Prepare(std::string("SELECT 1 FROM ") + K::Table + " WHERE user_id=?1 AND " + K::IdColumn +
                          "=?2 AND trashed=0");
    row.Bind(1, userId).Bind(2, cardId);
    return row.Step();
}

// Pages by rowid rather than by offset, so cards trashed between two requests do not shift the
// ones still to come.
template <class K>
std::shared_ptr<typename K::List> ListCards(Database& db, std::int64_t userId, const std::string& next) {
    auto rows = db.Prepare(std::string(K::Select) +
                           "WHERE k.user_id=?1 AND k.trashed=0 AND k.rowid>?2 ORDER BY k.rowid LIMIT ?3");
    // One row more than a page is asked for, only to learn whether another page exists. With a
    // page size of 2 and rowids 3, 5 and 9, the page holds 3 and 5, the third row sets next to
    // "5", and the next request starts at 9. With just 3 and 5, next stays unset.
    rows.Bind(1, userId).Bind(2, Cursor(next)).Bind(3, CardStore::PageSize + 1);
    auto page = std::make_shared<typename K::List>();
    page->list = RecordList<typename K::Info>::Empty();
    std::int64_t last = 0;
    while (rows.Step()) {
        if (static_cast<int>(page->list->size()) == CardStore::PageSize) {
            page->next = std::to_string(last);
            break;
        }
        page->list->push_back(K::Read(rows));
        // Taken only after the card is on the page, so the extra row never becomes the cursor and
        // is not skipped next time.
        last = rows.Int(K::RowidColumn);
    }
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

// Trashed cards do not count, so trashing one frees a place. reachLimit is already true at exactly
// the limit: it says that no further card fits, not that the limit was passed.
template <class K>
std::shared_ptr<CardCountData> CountCards(Database& db, std::int64_t userId) {
    auto row = db.Prepare(std::string("SELECT COUNT(*) FROM ") + K::Table + " WHERE user_id=?1 AND trashed=0");
    row.Bind(1, userId);
    row.Step();
    auto count = std::make_shared<CardCountData>();
    count->count = static_cast<std::int32_t>(row.Int(0));
    count->reachLimit = count->count >= K::Limit;
    return count;
}

// Sets one column of one of the user's cards; `column` is always one of this file's names.
template <class K, class V>
void SetColumn(Database& db, std::int64_t userId, const std::string& cardId, const char* column, const V& value) {
    // Only the value can be bound; table and column names are joined into the SQL text, so they
    // must never come from a request. A row that does not match changes nothing and raises no
    // error, so callers that need to report a missing card look it up first.
    db.Prepare(std::string("UPDATE ") + K::Table + " SET " + column + "=?1 WHERE user_id=?2 AND " + K::IdColumn + "=?3")
        .Bind(1, value)
        .Bind(2, userId)
        .Bind(3, cardId)
        .Run();
}

// The members both update bodies have; `own` sets those of the family's own body.
template <class K, class Body, class Own>
std::shared_ptr<typename K::Info> UpdateCard(Database& db, std::int64_t userId, const std::string& rawId,
                                             const Body& body, Own own) {
    // Settles that the card is held before anything is written, and supplies the stored
    // hasBothSides for the side check.
    auto card = HeldCard<K>(db, userId, rawId);
    // This comes before every write, so a side that is turned down leaves the name, memo and
    // favourite flag as they were.
    if (body.frontSide) Validation::FrontSide(static_cast<std::int32_t>(*body.frontSide), card->hasBothSides);
    own(*card->id);
    if (body.isFavorite) SetColumn<K>(db, userId, *card->id, "is_favorite", *body.isFavorite ? 1 : 0);
    if (body.frontSide) SetColumn<K>(db, userId, *card->id, "front_side", static_cast<std::int64_t>(*body.frontSide));
    // Read afresh because the card loaded above still has the values from before the writes.
    return HeldCard<K>(db, userId, *card->id);
}

// The ids of `ids` that are the user's cards, once each (the list itself was checked with the body).
template <class K>
std::vector<std::string> HeldIds(Database& db, std::int64_t userId, const TextList& ids) {
    // A null list gives no ids, and a null entry is checked as an empty id. Ids that are well
    // formed but not held are left out silently, and order is kept: for A, B, A with only A held,
    // the result is A once.
    std::vector<std::string> held;
    if (!ids) return held;
    std::set<std::string> seen;
    for (const auto& id : *ids) {
        const std::string cardId = CheckedCardId(id.value_or(""));
        if (seen.insert(cardId).second && HoldsCard<K>(db, userId, cardId)) held.push_back(cardId);
    }
    return held;
}

template <class K>
std::shared_ptr<typename K::CompactList> FavoriteCards(Database& db, std::int64_t userId,
                                                       const CardFavoritesRequestData& body) {
    auto result = std::make_shared<typename K::CompactList>();
    result->list = RecordList<typename K::Compact>::Empty();
    // Removals run before additions, so an id named in both ends up a favourite. Only the added
    // cards go into the answer and its count.
    for (const auto& id : HeldIds<K>(db, userId, body.removeCardIds)) SetColumn<K>(db, userId, id, "is_favorite", 0);
    for (const auto* list : {&body.addCardIds, &body.cardIds}) {
        for (const auto& id : HeldIds<K>(db, userId, *list)) {
            SetColumn<K>(db, userId, id, "is_favorite", 1);
            result->list->push_back(K::Compacted(*HeldCard<K>(db, userId, id)));
        }
    }
    result->count = static_cast<std::int32_t>(result->list->size());
    return result;
}

template <class K>
void TrashCards(Database& db, std::int64_t userId, const std::vector<std::string>& cardIds) {
    for (const auto& id : cardIds) SetColumn<K>(db, userId, id, "trashed", 1);
}

} // namespace

void CardStore::RecordOperation(std::int64_t userId, const char* resource, const std::string& operationId) {
    // Callers with no operation id of their own pass an empty string and get a new ULID, which
    // still changes the list of recent ids.
    const std::string id = operationId.empty() ? Engine::Io::Ulid::NewUlid().ToString() : operationId;
    _db.Prepare("INSERT INTO operation_ids (user_id, resource, op_id) VALUES (?1, ?2, ?3)")
        .Bind(1, userId)
        .Bind(2, resource)
        .Bind(3, id)
        .Run();
    // Trims after the insert, separately for each user and resource, keeping the rows with the
    // highest seq. The new row counts among the RecentOperationCount that stay.
    _db.Prepare("DELETE FROM operation_ids WHERE user_id=?1 AND resource=?2 AND seq NOT IN "
                "(SELECT seq FROM operation_ids WHERE user_id=?1 AND resource=?2 ORDER BY seq DESC LIMIT ?3)")
        .Bind(1, userId)
        .Bind(2, resource)
        .Bind(3, RecentOperationCount)
        .Run();
}

// Gives the ids in rising seq order, the latest last, and an empty list rather than null when
// there are none.
std::shared_ptr<OperationIdsData> CardStore::RecentOperationIds(std::int64_t userId, const char* resource) {
    auto rows = _db.Prepare("SELECT op_id FROM operation_ids WHERE user_id=?1 AND resource=?2 ORDER BY seq");
    rows.Bind(1, userId).Bind(2, resource);
    auto result = std::make_shared<OperationIdsData>();
    result->operationIds = TextList::Empty();
    while (rows.Step()) result->operationIds->push_back(rows.Text(0));
    return result;
}

// ---- own cards --------------------------------------------------------------------------------

std::shared_ptr<MycardRegisterResponseData> CardStore::RegisterMycard(std::int64_t userId, const std::string& rawId,
                                                                      const MycardRegisterInfoData& body,
                                                                      std::int64_t nowMs) {
    const std::string cardId = CheckedCardId(rawId);

    // The lookup ignores owner and trashed flag, because the id is the card's key for everyone: an
    // id used by another user or by a trashed card is a conflict too.
    auto existing = _db.Prepare("SELECT user_id FROM mycards WHERE id=?1");
    existing.Bind(1, cardId);
    if (existing.Step()) throw ApiError::Conflict("a card with this id is already registered");
    if (CountMycards(userId)->count >= MycardLimit)
        throw ApiError::Limit(ErrorCodes::MycardLimit, "you already have " + std::to_string(MycardLimit) + " cards");

    _db.Prepare(
           "INSERT INTO mycards (id, user_id, name, is_favorite, profile, created_at, has_both_sides, is_portrait, "
           "card_texts, creation_info) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
        .Bind(1, cardId)
        .Bind(2, userId)
        .Bind(3, body.name)
        .Bind(4, body.isFavorite ? 1 : 0)
        .Bind(5, body.profile ? std::optional<std::string>(body.profile->ToJson()) : std::nullopt)
        .Bind(6, nowMs)
        .Bind(7, body.hasBothSides ? 1 : 0)
        .Bind(8, body.isPortrait ? 1 : 0)
        .Bind(9, body.cardTexts ? std::optional<std::string>(TextListJson(body.cardTexts)) : std::nullopt)
        .Bind(10, body.creationInfo ? std::optional<std::string>(body.creationInfo->ToJson()) : std::nullopt)
        .Run();

    // The row exists before any image does. The upload paths are built from the card id, and the
    // side B pair is filled in only for a two-sided card, so a client can tell from the answer
    // which images to send.
    auto response = std::make_shared<MycardRegisterResponseData>();
    response->myCardInfo = GetMycard(userId, cardId);
    const std::string prefix = "cards/" + cardId + "/";
    response->sideACardUploadUrl = _urls.UploadUrl(prefix + "side_a/card");
    response->sideAThumbnailUploadUrl = _urls.UploadUrl(prefix + "side_a/thumbnail");
    if (body.hasBothSides) {
        response->sideBCardUploadUrl = _urls.UploadUrl(prefix + "side_b/card");
        response->sideBThumbnailUploadUrl = _urls.UploadUrl(prefix + "side_b/thumbnail");
    }
    return response;
}

std::shared_ptr<MycardInfoData> CardStore::GetMycard(std::int64_t userId, const std::string& rawId) {
    return HeldCard<OwnCards>(_db, userId, rawId);
}

bool CardStore::OwnsMycard(std::int64_t userId, const std::string& cardId) {
    return HoldsCard<OwnCards>(_db, userId, cardId);
}

std::shared_ptr<MycardListData> CardStore::ListMycards(std::int64_t userId, const std::string& next) {
    return ListCards<OwnCards>(_db, userId, next);
}

std::shared_ptr<MycardInfoData> CardStore::UpdateMycard(std::int64_t userId, const std::string& rawId,
                                                        const MycardUpdateInfoData& body) {
    return UpdateCard<OwnCards>(_db, userId, rawId, body, [&](const std::string& cardId) {
        if (body.name) SetColumn<OwnCards>(_db, userId, cardId, "name", *body.name);
        if (body.profile) {
            // Copies just these five members, so anything else in the request's profile is not
            // stored. The result replaces the old profile whole: a member the request leaves out
            // is not carried over from before.
            ProfileInfoData profile;
            profile.producerName = body.profile->producerName;
            profile.officeName = body.profile->officeName;
            profile.idolIds = body.profile->idolIds;
            profile.sns = body.profile->sns;
            profile.comment = body.profile->comment;
            SetColumn<OwnCards>(_db, userId, cardId, "profile", profile.ToJson());
        }
    });
}

std::shared_ptr<MycardCompactListData> CardStore::FavoriteMycards(std::int64_t userId,
                                                                  const CardFavoritesRequestData& body) {
    return FavoriteCards<OwnCards>(_db, userId, body);
}

// Ids that are not the user's match no row in either statement, so they need no check here.
void CardStore::TrashMycards(std::int64_t userId, const std::vector<std::string>& cardIds) {
    TrashCards<OwnCards>(_db, userId, cardIds);
    // The exchange card must stay one of the user's cards.
    for (const auto& id : cardIds)
        _db.Prepare("UPDATE users SET exchange_card_id=NULL WHERE id=?1 AND exchange_card_id=?2")
            .Bind(1, userId)
            .Bind(2, id)
            .Run();
}

std::shared_ptr<CardCountData> CardStore::CountMycards(std::int64_t userId) {
    return CountCards<OwnCards>(_db, userId);
}

// ---- received cards ---------------------------------------------------------------------------

std::shared_ptr<CollectionInfoData> CardStore::GetCollection(std::int64_t userId, const std::string& rawId) {
    return HeldCard<ReceivedCards>(_db, userId, rawId);
}

std::shared_ptr<CollectionListData> CardStore::ListCollections(std::int64_t userId, const std::string& next) {
    return ListCards<ReceivedCards>(_db, userId, next);
}

std::shared_ptr<CollectionInfoData> CardStore::UpdateCollection(std::int64_t userId, const std::string& rawId,
                                                                const CollectionUpdateInfoData& body) {
    return UpdateCard<ReceivedCards>(_db, userId, rawId, body, [&](const std::string& cardId) {
        if (body.memo) SetColumn<ReceivedCards>(_db, userId, cardId, "memo", *body.memo);
    });
}

std::shared_ptr<CollectionCompactListData> CardStore::FavoriteCollections(std::int64_t userId,
                                                                          const CardFavoritesRequestData& body) {
    return FavoriteCards<ReceivedCards>(_db, userId, body);
}

void CardStore::TrashCollections(std::int64_t userId, const std::vector<std::string>& cardIds) {
    TrashCards<ReceivedCards>(_db, userId, cardIds);
}

std::shared_ptr<CardCountData> CardStore::CountCollections(std::int64_t userId) {
    return CountCards<ReceivedCards>(_db, userId);
}

// Safe to repeat: a card already held is only updated, so its exchange time and the owner's
// exchange count stay put. A trashed one counts as not held and is received again.
std::shared_ptr<CollectionInfoData> CardStore::PutCollection(std::int64_t userId, const std::string& rawId,
                                                             const CollectionUpdateInfoData& body, std::int64_t nowMs) {
    const std::string cardId = Validation::Ulid(rawId, "card_id");
    auto held = _db.Prepare("SELECT 1 FROM collections WHERE user_id=?1 AND card_id=?2 AND trashed=0");
    held.Bind(1, userId).Bind(2, cardId);
    if (held.Step()) return UpdateCollection(userId, cardId, body);
    auto card = GetCard(cardId, nowMs);
    if (!card) throw ApiError::NotFound("no such card");
    if (card->userId == userId) throw ApiError::BadRequest("you cannot receive your own card");
    // Without a side in the request, the receiver starts with the one the owner's card shows.
    const auto side =
        body.frontSide ? static_cast<std::int32_t>(*body.frontSide) : static_cast<std::int32_t>(card->frontSide);
    Validation::FrontSide(side, card->hasBothSides);
    auto received = Receive(userId, cardId, card->userId, body.memo, side, nowMs, nowMs);
    RecordOperation(card->userId, Mycards, ""); // the card's exchange count changed
    // Receive does not write the favourite flag, so a requested favourite needs this second step,
    // whose answer then includes it.
    if (body.isFavorite && *body.isFavorite) return UpdateCollection(userId, cardId, body);
    return received;
}

// Stores that the user has looked this card up, which CanSeeCard later accepts as a reason to show
// it. A repeat that meets an existing row is ignored.
void CardStore::RememberLookup(std::int64_t userId, const std::string& cardId) {
    _db.Prepare("INSERT OR IGNORE INTO card_lookups (user_id, card_id) VALUES (?1, ?2)")
        .Bind(1, userId)
        .Bind(2, cardId)
        .Run();
}

void CardStore::RequireCollectionRoom(std::int64_t userId) {
    if (CountCollections(userId)->reachLimit)
        throw ApiError::Limit(ErrorCodes::CollectionLimit,
                              "you already hold " + std::to_string(CollectionLimit) + " received cards");
}

// Adds a card to the user's collection, or refreshes the row already there with the new sender,
// memo, side and times. It does not check that the card exists or belongs to the sender;
// PutCollection does so before calling.
std::shared_ptr<CollectionInfoData> CardStore::Receive(std::int64_t userId, const std::string& cardId,
                                                       std::int64_t fromUserId, const Text& memo,
                                                       std::int32_t frontSide, std::int64_t sentAtMs,
                                                       std::int64_t nowMs) {
    auto held = _db.Prepare("SELECT trashed FROM collections WHERE user_id=?1 AND card_id=?2");
    held.Bind(1, userId).Bind(2, cardId);
    const bool exists = held.Step();
    // Room is needed only when the number of held cards will grow, for a new row or a trashed one
    // coming back. A user at the limit can still receive again a card already held. The test for
    // the row comes first because without one there is no column to read.
    if (!exists || held.Int(0) != 0) RequireCollectionRoom(userId);
    _db.Prepare("INSERT INTO collections (user_id, card_id, exchange_user_id, memo, front_side, exchange_at, sent_at) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (user_id, card_id) DO UPDATE SET "
                "exchange_user_id=excluded.exchange_user_id, memo=excluded.memo, front_side=excluded.front_side, "
                "exchange_at=excluded.exchange_at, sent_at=excluded.sent_at, trashed=0")
        .Bind(1, userId)
        .Bind(2, cardId)
        .Bind(3, fromUserId)
        .Bind(4, memo)
        .Bind(5, static_cast<std::int64_t>(frontSide))
        .Bind(6, nowMs)
        .Bind(7, sentAtMs)
        .Run();
    // Counts receipts, not holders: receiving the same card again through this method adds one
    // more.
    _db.Prepare("UPDATE mycards SET exchange_count=exchange_count+1 WHERE id=?1").Bind(1, cardId).Run();
    return GetCollection(userId, cardId);
}

// ---- cards of others --------------------------------------------------------------------------

std::shared_ptr<CardInfoData> CardStore::GetCard(const std::string& cardId, std::int64_t nowMs) {
    auto row =
        _db.Prepare("SELECT id, user_id, name, profile, front_side, has_both_sides, is_portrait, hash FROM mycards "
                    "WHERE id=?1 AND trashed=0");
    row.Bind(1, cardId);
    if (!row.Step()) return nullptr;
    auto card = std::make_shared<CardInfoData>();
    card->id = row.Text(0);
    card->userId = row.Int(1);
    card->name = row.OptionalText(2);
    card->profile = ReadProfile(row.OptionalText(3));
    card->frontSide = ToSide(row.Int(4));
    card->hasBothSides = row.Int(5) != 0;
    card->isPortrait = row.Int(6) != 0;
    card->requestedAt = DateTime::FromUnixMilliseconds(nowMs);
    card->hash = row.OptionalText(7);
    return card;
}

std::shared_ptr<CardListData> CardStore::ListOnlineExchangeCards(std::int64_t userId, const std::string& snsTypes,
                                                                 std::optional<std::int64_t> idolId,
                                                                 std::optional<std::int64_t> ownerId,
                                                                 const std::string& next, std::int64_t nowMs) {
    std::vector<std::int32_t> kinds;
    if (!snsTypes.empty()) {
        if (snsTypes.size() > 128) Validation::Fail("sns_type_id is too long");
        std::size_t start = 0;
        while (start <= snsTypes.size()) {
            // Without a further dash, find gives npos, which min turns into the text's length;
            // start then passes the end and the loop stops. For "1-3" the pieces are "1" and "3".
            const auto end = std::min(snsTypes.find('-', start), snsTypes.size());
            kinds.push_back(static_cast<std::int32_t>(
                ApiRequest::ParseInt(snsTypes.substr(start, end - start), 0, 100000, "sns_type_id")));
            start = end + 1;
        }
    }
    // There is no LIMIT because the idol and account filters run below, on the parsed profile.
    // Rows are stepped through until the page is full, so a page comes up short only when the
    // users run out.
    auto rows = _db.Prepare("SELECT id, exchange_card_id FROM users WHERE public_online_exchange=1 AND banned=0 AND "
                            "exchange_card_id IS NOT NULL AND id<>?1 AND id>?2 AND (?3 IS NULL OR id=?3) ORDER BY id");
    rows.Bind(1, userId).Bind(2, Cursor(next));
    if (ownerId)
        rows.Bind(3, *ownerId);
    else
        rows.BindNull(3);
    auto page = std::make_shared<CardListData>();
    page->list = RecordList<CardInfoData>::Empty();
    while (rows.Step()) {
        auto card = GetCard(rows.Text(1), nowMs);
        if (!card) continue;
        if (idolId) {
            // A card with no profile or no idol list cannot match an idol filter and is passed
            // over.
            const auto& ids = card->profile ? card->profile->idolIds : IntList();
            if (!ids || std::find(ids->begin(), ids->end(), *idolId) == ids->end()) continue;
        }
        if (!kinds.empty()) {
            // Every requested type must be present with a non-empty account: for "1-3", a profile
            // with an account only for type 1 is left out.
            bool all = true;
            for (auto kind : kinds) {
                bool found = false;
                if (card->profile && card->profile->sns)
                    for (const auto& entry : *card->profile->sns)
                        if (entry && entry->typeId == kind && entry->account && !entry->account->empty()) found = true;
                all = all && found;
            }
            if (!all) continue;
        }
        // Reached only by a card that passed all filters, so next is set only when another match
        // really exists. The cursor is the last listed owner's id, and the query continues with
        // ids above it.
        if (static_cast<int>(page->list->size()) == PageSize) {
            page->next = std::to_string(page->list->back()->userId);
            break;
        }
        page->list->push_back(card);
    }
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

// Prefers the name on the card offered for exchange, then the profile with the lowest number. If
// neither gives a name the result is empty, which callers must expect.
Text CardStore::ProducerNameOf(std::int64_t userId) {
    const std::string cardId = ExchangeCardOf(userId);
    if (!cardId.empty())
        if (auto card = GetCard(cardId, 0); card && card->profile && card->profile->producerName)
            return card->profile->producerName;
    auto row = _db.Prepare("SELECT body FROM profiles WHERE user_id=?1 ORDER BY number LIMIT 1");
    row.Bind(1, userId);
    if (row.Step())
        if (auto profile = ReadProfile(row.Text(0)); profile) return profile->producerName;
    return std::nullopt;
}

// An unknown user gives 0, not an error.
std::int32_t CardStore::IconIdOf(std::int64_t userId) {
    auto row = _db.Prepare("SELECT icon_id FROM users WHERE id=?1");
    row.Bind(1, userId);
    return row.Step() ? static_cast<std::int32_t>(row.Int(0)) : 0;
}

// The join checks again that the card is the user's and not trashed, so an outdated
// exchange_card_id gives an empty string like none at all.
std::string CardStore::ExchangeCardOf(std::int64_t userId) {
    auto row = _db.Prepare("SELECT u.exchange_card_id FROM users u JOIN mycards m ON m.id=u.exchange_card_id "
                           "AND m.user_id=u.id AND m.trashed=0 WHERE u.id=?1");
    row.Bind(1, userId);
    return row.Step() ? row.Text(0) : std::string();
}

// Any one of these links is enough: owning the card, having received it or looked it up, its being
// a publicly offered or system user's exchange card, or an exchange under way with this user.
// Trashed flags are not tested, so someone who trashed a received card still passes.
bool CardStore::CanSeeCard(std::int64_t userId, const std::string& cardId) {
    auto row = _db.Prepare(
        "SELECT 1 FROM mycards m WHERE m.id=?1 AND (m.user_id=?2 "
        "OR EXISTS (SELECT 1 FROM collections c WHERE c.user_id=?2 AND c.card_id=m.id) "
        "OR EXISTS (SELECT 1 FROM card_lookups l WHERE l.user_id=?2 AND l.card_id=m.id) "
        "OR EXISTS (SELECT 1 FROM users u WHERE u.id=m.user_id AND u.exchange_card_id=m.id AND u.public_online_exchange=1) "
        "OR EXISTS (SELECT 1 FROM system_users s JOIN users u ON u.id=s.user_id WHERE s.user_id=m.user_id "
        "           AND u.exchange_card_id=m.id) "
        // A face-to-face partner sees only the card on offer, and only while it is.
        "OR EXISTS (SELECT 1 FROM exchange_sessions s WHERE s.user_id=m.user_id AND s.partner_id=?2 "
        "           AND s.sent_card_id=m.id) "
        "OR EXISTS (SELECT 1 FROM online_exchanges o WHERE (o.applicant_card_id=m.id AND o.target_id=?2) "
        "           OR (o.target_card_id=m.id AND o.applicant_id=?2)))");
    row.Bind(1, cardId).Bind(2, userId);
    return row.Step();
}

bool CardStore::IsSystemUser(std::int64_t userId) {
    auto row = _db.Prepare("SELECT 1 FROM system_users WHERE user_id=?1");
    row.Bind(1, userId);
    return row.Step();
}

// Uses the same path layout as the upload URLs from RegisterMycard; changing one without the other
// would point downloads at images that are not there.
std::string CardStore::CardImageUrl(const std::string& cardId, const std::string& side, const std::string& part) const {
    return _urls.DownloadUrl("cards/" + cardId + "/" + side + "/" + part);
}

void CardStore::OnCardImageStored(const std::string& cardId, const std::string& side, const std::string& part,
                                  const std::string& md5Hex) {
    // Only the full image of side A marks the card as uploaded and sets its hash. Thumbnails and
    // side B leave both untouched, so their order of arrival does not matter.
    if (side != "side_a" || part != "card") return;
    _db.Prepare("UPDATE mycards SET uploaded=1, hash=?1 WHERE id=?2").Bind(1, md5Hex).Bind(2, cardId).Run();
}

} // namespace Quor::Server
