#include "card/model/CardCacheLinker.h"

#include "api/services/MyNameCardService.h"
#include "card/model/NameCardDownloader.h"
#include "content/UserDataManager.h"

namespace Quor {

void CardCacheLinker::Link() {
    using Model::Data::UserDataManager;
    auto& hooks = Services::CardCacheHooks::hooks();
    hooks.downloadCardData = &NameCardDownloader::DownloadCardData;
    hooks.deleteCard = &NameCardDownloader::DeleteCard;
    hooks.exchangeCardId = &UserDataManager::exchangeCardId;
    hooks.needUpdateExchangeCard = &UserDataManager::needUpdateExchangeCard;
    hooks.getExchangeCard = &UserDataManager::GetExchangeCard;
    hooks.exchangeCard = &UserDataManager::exchangeCard;
}

} // namespace Quor
