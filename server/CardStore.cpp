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

constexpr const char* MycardColumns =
    "id, name, is_favorite, profile, exchange_count, created_at, uploaded, front_side, has_both_sides, is_portrait, hash";

std::shared_ptr<ProfileInfoData> ReadProfile(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    try {
        return ProfileInfoData::FromJson(*text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

FrontSide ToSide(std::int64_t value) { return value == 2 ? FrontSide::B : FrontSide::A; }

std::shared_ptr<MycardInfoData> ReadMycard(Statement& row) {
    auto card = std::make_shared<MycardInfoData>();
    card->id = row.Text(0);
    card->name = row.OptionalText(1);
    card->isFavorite = row.Int(2) != 0;
    card->profile = ReadProfile(row.OptionalText(3));
    card->exchangeCount = static_cast<std::int32_t>(row.Int(4));
    card->createdAt = DateTime::FromUnixMilliseconds(row.Int(5));
    card->uploaded = row.Int(6) != 0;
    card->frontSide = ToSide(row.Int(7));
    card->hasBothSides = row.Int(8) != 0;
    card->isPortrait = row.Int(9) != 0;
    card->hash = row.OptionalText(10);
    return card;
}

constexpr const char* CollectionSelect =
    "SELECT c.card_id, m.name, c.is_favorite, m.profile, c.exchange_at, c.exchange_user_id, c.memo, c.front_side, "
    "m.has_both_sides, m.is_portrait, m.hash, c.sent_at, c.rowid FROM collections c JOIN mycards m ON m.id = c.card_id ";

std::shared_ptr<CollectionInfoData> ReadCollection(Statement& row) {
    auto card = std::make_shared<CollectionInfoData>();
    card->id = row.Text(0);
    card->name = row.OptionalText(1);
    card->isFavorite = row.Int(2) != 0;
    card->profile = ReadProfile(row.OptionalText(3));
    card->exchangeAt = DateTime::FromUnixMilliseconds(row.Int(4));
    card->exchangeUserId = row.Int(5);
    card->memo = row.OptionalText(6);
    card->frontSide = ToSide(row.Int(7));
    card->hasBothSides = row.Int(8) != 0;
    card->isPortrait = row.Int(9) != 0;
    card->hash = row.OptionalText(10);
    if (!row.IsNull(11)) card->sentAt = DateTime::FromUnixMilliseconds(row.Int(11));
    return card;
}

std::int64_t Cursor(const std::string& next) {
    if (next.empty()) return 0;
    return ApiRequest::ParseInt(next, 0, INT64_MAX, "next");
}

std::string CheckedCardId(const std::string& cardId) { return Validation::Ulid(cardId, "card_id"); }

std::string TextListJson(const TextList& list) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& text : *list) array.push_back(text ? nlohmann::json(*text) : nlohmann::json(nullptr));
    return array.dump();
}

} // namespace

void CardStore::RecordOperation(std::int64_t userId, const char* resource, const std::string& operationId) {
    const std::string id = operationId.empty() ? Engine::Io::Ulid::NewUlid().ToString() : operationId;
    _db.Prepare("INSERT INTO operation_ids (user_id, resource, op_id) VALUES (?1, ?2, ?3)")
        .Bind(1, userId)
        .Bind(2, resource)
        .Bind(3, id)
        .Run();
    _db.Prepare("DELETE FROM operation_ids WHERE user_id=?1 AND resource=?2 AND seq NOT IN "
                "(SELECT seq FROM operation_ids WHERE user_id=?1 AND resource=?2 ORDER BY seq DESC LIMIT ?3)")
        .Bind(1, userId)
        .Bind(2, resource)
        .Bind(3, RecentOperationCount)
        .Run();
}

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
    const std::string cardId = CheckedCardId(rawId);
    auto row =
        _db.Prepare(std::string("SELECT ") + MycardColumns + " FROM mycards WHERE id=?1 AND user_id=?2 AND trashed=0");
    row.Bind(1, cardId).Bind(2, userId);
    if (!row.Step()) throw ApiError::NotFound("no such card");
    return ReadMycard(row);
}

bool CardStore::OwnsMycard(std::int64_t userId, const std::string& cardId) {
    auto row = _db.Prepare("SELECT 1 FROM mycards WHERE id=?1 AND user_id=?2 AND trashed=0");
    row.Bind(1, cardId).Bind(2, userId);
    return row.Step();
}

std::shared_ptr<MycardListData> CardStore::ListMycards(std::int64_t userId, const std::string& next) {
    auto rows = _db.Prepare(std::string("SELECT ") + MycardColumns +
                            ", rowid FROM mycards WHERE user_id=?1 AND trashed=0 AND rowid>?2 ORDER BY rowid LIMIT ?3");
    rows.Bind(1, userId).Bind(2, Cursor(next)).Bind(3, PageSize + 1);
    auto page = std::make_shared<MycardListData>();
    page->list = RecordList<MycardInfoData>::Empty();
    std::int64_t last = 0;
    while (rows.Step()) {
        if (static_cast<int>(page->list->size()) == PageSize) {
            page->next = std::to_string(last);
            break;
        }
        page->list->push_back(ReadMycard(rows));
        last = rows.Int(11);
    }
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

std::shared_ptr<MycardInfoData> CardStore::UpdateMycard(std::int64_t userId, const std::string& rawId,
                                                        const MycardUpdateInfoData& body) {
    auto card = GetMycard(userId, rawId);
    if (body.frontSide) Validation::FrontSide(static_cast<std::int32_t>(*body.frontSide), card->hasBothSides);
    if (body.name) _db.Prepare("UPDATE mycards SET name=?1 WHERE id=?2").Bind(1, *body.name).Bind(2, *card->id).Run();
    if (body.isFavorite)
        _db.Prepare("UPDATE mycards SET is_favorite=?1 WHERE id=?2")
            .Bind(1, *body.isFavorite ? 1 : 0)
            .Bind(2, *card->id)
            .Run();
    if (body.frontSide)
        _db.Prepare("UPDATE mycards SET front_side=?1 WHERE id=?2")
            .Bind(1, static_cast<std::int64_t>(*body.frontSide))
            .Bind(2, *card->id)
            .Run();
    if (body.profile) {
        ProfileInfoData profile;
        profile.producerName = body.profile->producerName;
        profile.officeName = body.profile->officeName;
        profile.idolIds = body.profile->idolIds;
        profile.sns = body.profile->sns;
        profile.comment = body.profile->comment;
        _db.Prepare("UPDATE mycards SET profile=?1 WHERE id=?2").Bind(1, profile.ToJson()).Bind(2, *card->id).Run();
    }
    return GetMycard(userId, *card->id);
}

std::vector<std::string> CardStore::OwnedIds(const char* table, const char* idColumn, std::int64_t userId,
                                             const TextList& ids) {
    std::vector<std::string> owned;
    if (!ids) return owned;
    Validation::ListLength(ids, CollectionLimit, "card_ids");
    std::set<std::string> seen;
    for (const auto& id : *ids) {
        if (!id) Validation::Fail("card_ids holds a null entry");
        const std::string cardId = CheckedCardId(*id);
        if (!seen.insert(cardId).second) continue;
        auto row = _db.Prepare(std::string("SELECT 1 FROM ") + table + " WHERE " + idColumn +
                               "=?1 AND user_id=?2 AND trashed=0");
        row.Bind(1, cardId).Bind(2, userId);
        if (row.Step()) owned.push_back(cardId);
    }
    return owned;
}

std::shared_ptr<MycardCompactListData> CardStore::FavoriteMycards(std::int64_t userId,
                                                                  const CardFavoritesRequestData& body) {
    auto result = std::make_shared<MycardCompactListData>();
    result->list = RecordList<MycardCompactInfoData>::Empty();
    for (const auto& id : OwnedIds("mycards", "id", userId, body.removeCardIds))
        _db.Prepare("UPDATE mycards SET is_favorite=0 WHERE id=?1").Bind(1, id).Run();
    for (const auto* list : {&body.addCardIds, &body.cardIds}) {
        for (const auto& id : OwnedIds("mycards", "id", userId, *list)) {
            _db.Prepare("UPDATE mycards SET is_favorite=1 WHERE id=?1").Bind(1, id).Run();
            auto card = GetMycard(userId, id);
            auto entry = std::make_shared<MycardCompactInfoData>();
            entry->id = card->id;
            entry->hash = card->hash;
            entry->uploaded = card->uploaded;
            entry->createdAt = card->createdAt;
            result->list->push_back(entry);
        }
    }
    result->count = static_cast<std::int32_t>(result->list->size());
    return result;
}

void CardStore::TrashMycards(std::int64_t userId, const std::vector<std::string>& cardIds) {
    for (const auto& id : cardIds) {
        _db.Prepare("UPDATE mycards SET trashed=1 WHERE id=?1 AND user_id=?2").Bind(1, id).Bind(2, userId).Run();
        // The exchange card must stay one of the user's cards.
        _db.Prepare("UPDATE users SET exchange_card_id=NULL WHERE id=?1 AND exchange_card_id=?2")
            .Bind(1, userId)
            .Bind(2, id)
            .Run();
    }
}

std::shared_ptr<CardCountData> CardStore::CountMycards(std::int64_t userId) {
    auto row = _db.Prepare("SELECT COUNT(*) FROM mycards WHERE user_id=?1 AND trashed=0");
    row.Bind(1, userId);
    row.Step();
    auto count = std::make_shared<CardCountData>();
    count->count = static_cast<std::int32_t>(row.Int(0));
    count->reachLimit = count->count >= MycardLimit;
    return count;
}

// ---- received cards ---------------------------------------------------------------------------

std::shared_ptr<CollectionInfoData> CardStore::GetCollection(std::int64_t userId, const std::string& rawId) {
    const std::string cardId = CheckedCardId(rawId);
    auto row = _db.Prepare(std::string(CollectionSelect) + "WHERE c.user_id=?1 AND c.card_id=?2 AND c.trashed=0");
    row.Bind(1, userId).Bind(2, cardId);
    if (!row.Step()) throw ApiError::NotFound("no such received card");
    return ReadCollection(row);
}

std::shared_ptr<CollectionListData> CardStore::ListCollections(std::int64_t userId, const std::string& next) {
    auto rows = _db.Prepare(std::string(CollectionSelect) +
                            "WHERE c.user_id=?1 AND c.trashed=0 AND c.rowid>?2 ORDER BY c.rowid LIMIT ?3");
    rows.Bind(1, userId).Bind(2, Cursor(next)).Bind(3, PageSize + 1);
    auto page = std::make_shared<CollectionListData>();
    page->list = RecordList<CollectionInfoData>::Empty();
    std::int64_t last = 0;
    while (rows.Step()) {
        if (static_cast<int>(page->list->size()) == PageSize) {
            page->next = std::to_string(last);
            break;
        }
        page->list->push_back(ReadCollection(rows));
        last = rows.Int(12);
    }
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

std::shared_ptr<CollectionInfoData> CardStore::UpdateCollection(std::int64_t userId, const std::string& rawId,
                                                                const CollectionUpdateInfoData& body) {
    auto card = GetCollection(userId, rawId);
    if (body.frontSide) Validation::FrontSide(static_cast<std::int32_t>(*body.frontSide), card->hasBothSides);
    if (body.memo)
        _db.Prepare("UPDATE collections SET memo=?1 WHERE user_id=?2 AND card_id=?3")
            .Bind(1, *body.memo)
            .Bind(2, userId)
            .Bind(3, *card->id)
            .Run();
    if (body.isFavorite)
        _db.Prepare("UPDATE collections SET is_favorite=?1 WHERE user_id=?2 AND card_id=?3")
            .Bind(1, *body.isFavorite ? 1 : 0)
            .Bind(2, userId)
            .Bind(3, *card->id)
            .Run();
    if (body.frontSide)
        _db.Prepare("UPDATE collections SET front_side=?1 WHERE user_id=?2 AND card_id=?3")
            .Bind(1, static_cast<std::int64_t>(*body.frontSide))
            .Bind(2, userId)
            .Bind(3, *card->id)
            .Run();
    return GetCollection(userId, *card->id);
}

std::shared_ptr<CollectionCompactListData> CardStore::FavoriteCollections(std::int64_t userId,
                                                                          const CardFavoritesRequestData& body) {
    auto result = std::make_shared<CollectionCompactListData>();
    result->list = RecordList<CollectionCompactInfoData>::Empty();
    for (const auto& id : OwnedIds("collections", "card_id", userId, body.removeCardIds))
        _db.Prepare("UPDATE collections SET is_favorite=0 WHERE user_id=?1 AND card_id=?2")
            .Bind(1, userId)
            .Bind(2, id)
            .Run();
    for (const auto* list : {&body.addCardIds, &body.cardIds}) {
        for (const auto& id : OwnedIds("collections", "card_id", userId, *list)) {
            _db.Prepare("UPDATE collections SET is_favorite=1 WHERE user_id=?1 AND card_id=?2")
                .Bind(1, userId)
                .Bind(2, id)
                .Run();
            auto card = GetCollection(userId, id);
            auto entry = std::make_shared<CollectionCompactInfoData>();
            entry->id = card->id;
            entry->hash = card->hash;
            entry->exchangeAt = card->exchangeAt;
            result->list->push_back(entry);
        }
    }
    result->count = static_cast<std::int32_t>(result->list->size());
    return result;
}

void CardStore::TrashCollections(std::int64_t userId, const std::vector<std::string>& cardIds) {
    for (const auto& id : cardIds)
        _db.Prepare("UPDATE collections SET trashed=1 WHERE user_id=?1 AND card_id=?2")
            .Bind(1, userId)
            .Bind(2, id)
            .Run();
}

std::shared_ptr<CardCountData> CardStore::CountCollections(std::int64_t userId) {
    auto row = _db.Prepare("SELECT COUNT(*) FROM collections WHERE user_id=?1 AND trashed=0");
    row.Bind(1, userId);
    row.Step();
    auto count = std::make_shared<CardCountData>();
    count->count = static_cast<std::int32_t>(row.Int(0));
    count->reachLimit = count->count >= CollectionLimit;
    return count;
}

void CardStore::RequireCollectionRoom(std::int64_t userId) {
    if (CountCollections(userId)->reachLimit)
        throw ApiError::Limit(ErrorCodes::CollectionLimit,
                              "you already hold " + std::to_string(CollectionLimit) + " received cards");
}

std::shared_ptr<CollectionInfoData> CardStore::Receive(std::int64_t userId, const std::string& cardId,
                                                       std::int64_t fromUserId, const Text& memo,
                                                       std::int32_t frontSide, std::int64_t sentAtMs,
                                                       std::int64_t nowMs) {
    auto held = _db.Prepare("SELECT trashed FROM collections WHERE user_id=?1 AND card_id=?2");
    held.Bind(1, userId).Bind(2, cardId);
    const bool exists = held.Step();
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
            const auto end = std::min(snsTypes.find('-', start), snsTypes.size());
            kinds.push_back(static_cast<std::int32_t>(
                ApiRequest::ParseInt(snsTypes.substr(start, end - start), 0, 100000, "sns_type_id")));
            start = end + 1;
        }
    }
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
            const auto& ids = card->profile ? card->profile->idolIds : IntList();
            if (!ids || std::find(ids->begin(), ids->end(), *idolId) == ids->end()) continue;
        }
        if (!kinds.empty()) {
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
        if (static_cast<int>(page->list->size()) == PageSize) {
            page->next = std::to_string(page->list->back()->userId);
            break;
        }
        page->list->push_back(card);
    }
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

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

std::int32_t CardStore::IconIdOf(std::int64_t userId) {
    auto row = _db.Prepare("SELECT icon_id FROM users WHERE id=?1");
    row.Bind(1, userId);
    return row.Step() ? static_cast<std::int32_t>(row.Int(0)) : 0;
}

std::string CardStore::ExchangeCardOf(std::int64_t userId) {
    auto row = _db.Prepare("SELECT u.exchange_card_id FROM users u JOIN mycards m ON m.id=u.exchange_card_id "
                           "AND m.user_id=u.id AND m.trashed=0 WHERE u.id=?1");
    row.Bind(1, userId);
    return row.Step() ? row.Text(0) : std::string();
}

bool CardStore::CanSeeCard(std::int64_t userId, const std::string& cardId) {
    auto row = _db.Prepare(
        "SELECT 1 FROM mycards m WHERE m.id=?1 AND (m.user_id=?2 "
        "OR EXISTS (SELECT 1 FROM collections c WHERE c.user_id=?2 AND c.card_id=m.id) "
        "OR EXISTS (SELECT 1 FROM users u WHERE u.id=m.user_id AND u.exchange_card_id=m.id AND u.public_online_exchange=1) "
        // A face-to-face partner sees only the card on offer, and only while it is.
        "OR EXISTS (SELECT 1 FROM exchange_sessions s WHERE s.user_id=m.user_id AND s.partner_id=?2 "
        "           AND s.sent_card_id=m.id) "
        "OR EXISTS (SELECT 1 FROM online_exchanges o WHERE (o.applicant_card_id=m.id AND o.target_id=?2) "
        "           OR (o.target_card_id=m.id AND o.applicant_id=?2)))");
    row.Bind(1, cardId).Bind(2, userId);
    return row.Step();
}

std::string CardStore::CardImageUrl(const std::string& cardId, const std::string& side, const std::string& part) const {
    return _urls.DownloadUrl("cards/" + cardId + "/" + side + "/" + part);
}

void CardStore::OnCardImageStored(const std::string& cardId, const std::string& side, const std::string& part,
                                  const std::string& md5Hex) {
    if (side != "side_a" || part != "card") return;
    _db.Prepare("UPDATE mycards SET uploaded=1, hash=?1 WHERE id=?2").Bind(1, md5Hex).Bind(2, cardId).Run();
}

} // namespace Quor::Server
