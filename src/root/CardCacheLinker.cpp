/*
 * Fills the card cache's hook table with the card store's file operations and the user data
 * store's exchange card functions, then links the card records.
 */
#include "root/CardCacheLinker.h"

#include "api/services/MyNameCardService.h"
#include "card/model/NameCardManager.h"
#include "content/UserDataManager.h"
#include "root/NameCardRecordLinker.h"

namespace Quor {

void CardCacheLinker::Link() {
    using Model::Data::UserDataManager;
    auto& hooks = Services::CardCacheHooks::hooks();
    // The card store is fetched at each download, not while linking.
    hooks.downloadCardData = [](const std::string& cardId, bool hasBothSides, CardSavePathType savePathType,
                                CardRequestType requireType, std::function<void(std::string)> onComplete) {
        NameCardManager::Instance().DownloadCardData(cardId, hasBothSides, savePathType, requireType,
                                                     std::move(onComplete));
    };
    // These five are linked by address, so the exchange card is read afresh at each call.
    hooks.deleteCard = &NameCardManager::Delete;
    hooks.exchangeCardId = &UserDataManager::exchangeCardId;
    hooks.needUpdateExchangeCard = &UserDataManager::needUpdateExchangeCard;
    hooks.getExchangeCard = &UserDataManager::GetExchangeCard;
    hooks.exchangeCard = &UserDataManager::exchangeCard;
    NameCardRecordLinker::Link();
}

} // namespace Quor
