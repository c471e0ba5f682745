#pragma once
// Own cards (at most 100 per user) and received cards (at most 2,000), favourites, the trash box,
// cursor paging and the recent operation ids that tell the app's caches to reload.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/records/CollectionRecords.h"
#include "api/records/MycardRecords.h"
#include "server/Database.h"
#include "server/StorageUrls.h"

namespace Quor::Server {

class CardStore {
public:
    static constexpr int MycardLimit = 100;
    static constexpr int CollectionLimit = 2000;
    static constexpr int PageSize = 20;
    static constexpr int RecentOperationCount = 20;

    CardStore(Database& db, StorageUrls& urls) : _db(db), _urls(urls) {}

    // Resources of the recent-operation-ids lists.
    static constexpr const char* Mycards = "mycards";
    static constexpr const char* Collections = "collections";
    static constexpr const char* OnlineExchange = "online-exchange";
    // Appends `operationId` (a new ULID when empty) to the user's list of `resource`.
    void RecordOperation(std::int64_t userId, const char* resource, const std::string& operationId);
    std::shared_ptr<Model::Data::OperationIdsData> RecentOperationIds(std::int64_t userId, const char* resource);

    // Own cards.
    std::shared_ptr<Model::Data::MycardRegisterResponseData> RegisterMycard(
        std::int64_t userId, const std::string& cardId, const Model::Data::MycardRegisterInfoData& body,
        std::int64_t nowMs);
    std::shared_ptr<Model::Data::MycardInfoData> GetMycard(std::int64_t userId, const std::string& cardId);
    std::shared_ptr<Model::Data::MycardListData> ListMycards(std::int64_t userId, const std::string& next);
    std::shared_ptr<Model::Data::MycardInfoData> UpdateMycard(std::int64_t userId, const std::string& cardId,
                                                              const Model::Data::MycardUpdateInfoData& body);
    std::shared_ptr<Model::Data::MycardCompactListData> FavoriteMycards(
        std::int64_t userId, const Model::Data::CardFavoritesRequestData& body);
    void TrashMycards(std::int64_t userId, const std::vector<std::string>& cardIds);
    std::shared_ptr<Model::Data::CardCountData> CountMycards(std::int64_t userId);
    bool OwnsMycard(std::int64_t userId, const std::string& cardId);

    // Received cards.
    std::shared_ptr<Model::Data::CollectionInfoData> GetCollection(std::int64_t userId, const std::string& cardId);
    std::shared_ptr<Model::Data::CollectionListData> ListCollections(std::int64_t userId, const std::string& next);
    std::shared_ptr<Model::Data::CollectionInfoData> UpdateCollection(
        std::int64_t userId, const std::string& cardId, const Model::Data::CollectionUpdateInfoData& body);
    std::shared_ptr<Model::Data::CollectionCompactListData> FavoriteCollections(
        std::int64_t userId, const Model::Data::CardFavoritesRequestData& body);
    void TrashCollections(std::int64_t userId, const std::vector<std::string>& cardIds);
    std::shared_ptr<Model::Data::CardCountData> CountCollections(std::int64_t userId);
    // Stores `cardId` (another user's own card) as received from `fromUserId`; receiving a card
    // again refreshes it. Counts one more hand-over of the card.
    std::shared_ptr<Model::Data::CollectionInfoData> Receive(std::int64_t userId, const std::string& cardId,
                                                             std::int64_t fromUserId, const Model::Data::Text& memo,
                                                             std::int32_t frontSide, std::int64_t sentAtMs,
                                                             std::int64_t nowMs);
    void RequireCollectionRoom(std::int64_t userId);
    // A held card is updated; another user's card is added (its owner as the exchange user, now
    // as the date, memo and side from the body); an own card is refused.
    std::shared_ptr<Model::Data::CollectionInfoData> PutCollection(std::int64_t userId, const std::string& rawId,
                                                                   const Model::Data::CollectionUpdateInfoData& body,
                                                                   std::int64_t nowMs);
    // The user looked the card up by its id.
    void RememberLookup(std::int64_t userId, const std::string& cardId);

    // Any user's card, as others see it; null when missing or trashed.
    std::shared_ptr<Model::Data::CardInfoData> GetCard(const std::string& cardId, std::int64_t nowMs);
    std::shared_ptr<Model::Data::CardListData> ListOnlineExchangeCards(std::int64_t userId, const std::string& snsTypes,
                                                                       std::optional<std::int64_t> idolId,
                                                                       std::optional<std::int64_t> ownerId,
                                                                       const std::string& next, std::int64_t nowMs);
    // The producer name others see: the exchange card's profile, else profile slot 0.
    Model::Data::Text ProducerNameOf(std::int64_t userId);
    std::int32_t IconIdOf(std::int64_t userId);
    // The user's exchange card id when it is one of the user's cards, else "".
    std::string ExchangeCardOf(std::int64_t userId);
    // An operators' account (OperatorAccount): its cards are marked as a system user's.
    bool IsSystemUser(std::int64_t userId);
    // Whether the user may fetch the images of `cardId`.
    bool CanSeeCard(std::int64_t userId, const std::string& cardId);
    // Signed download addresses of one side ("side_a"/"side_b") and part ("card"/"thumbnail").
    std::string CardImageUrl(const std::string& cardId, const std::string& side, const std::string& part) const;
    // Marks side A's upload and records the MD5 of its bytes.
    void OnCardImageStored(const std::string& cardId, const std::string& side, const std::string& part,
                           const std::string& md5Hex);

private:
    Database& _db;
    StorageUrls& _urls;
};

} // namespace Quor::Server
