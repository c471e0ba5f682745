#pragma once
// The received-card cache: the cards the user received in exchanges, kept in step with the
// server by the sync of the own-card cache (MyNameCardService.h), with the user's changes to
// them, single cards fetched by id, and per sender whether that user published designs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/records/CollectionRecords.h"
#include "api/services/MyNameCardService.h"

namespace Quor::Services {

class ExchangeCardService {
public:
    using Action = std::function<void()>;
    using Card = Model::Data::CollectionInfoData;

    ExchangeCardService() = delete;

    static CardDictionary<Card>& collectionInfoDataDict() { return State().cards; }

    // The sync; onComplete on success, onFailed when a request failed.
    static std::shared_ptr<AsyncOperation<>> GetMyCollection(Action onComplete, Action onFailed = {});
    static Engine::Routine GetMyCollection();

    static void UpdateMyCard(const std::string& cardId,
                             std::shared_ptr<Model::Data::CollectionUpdateInfoData> updateData, Action onSuccess);
    static void UpdateCardFavorite(const std::string& cardId, bool isFavorite, Action onSuccess);
    static void UpdateCardMemo(const std::string& cardId, const std::string& memo, Action onSuccess);
    static void UpdateCardReverse(const std::string& cardId, Model::Data::FrontSide frontSide, Action onSuccess);
    // One card, no loading shield.
    static void DeleteCollection(const std::string& cardId, Action onSuccess);
    static void CollectionsFavoites(const std::vector<std::string>& cardIds, Action onSuccess);
    static void SetFavoriteCard(const Model::Data::CollectionCompactInfoData& compact);
    static void RemoveCollections(const std::vector<std::string>& cardIds, Action onSuccess);
    // Fetches each card by id into the cache; a failed card is left as it was.
    static Engine::Routine GetCollectionCardIdList(std::vector<std::string> cardIds);
    static void UpdateCardById(const std::shared_ptr<Card>& card);

    // Whether that user published designs; answers are remembered until the reset, failures
    // (reported as false) are not.
    static void RequestCheckExistsDesignUpload(std::int64_t userId, std::function<void(bool)> onComplete);
    static void ResetUseExistsUploadDesignInfo() { UseExistsUploadDesignDict().clear(); }

    static const CardCacheState<Card>& state() { return State(); }

private:
    static CardCacheState<Card>& State();
    static std::map<std::int64_t, bool>& UseExistsUploadDesignDict();
};

} // namespace Quor::Services
