/*
 * Gives the card caches their way up to higher layers: each hook set here forwards a cache's call
 * to the shield or the card store, then the user data store and the card records link themselves.
 */
#include "card/model/CardCacheLinker.h"

#include "api/services/MyNameCardService.h"
#include "card/model/NameCardManager.h"
#include "card/model/NameCardRecordLinker.h"
#include "content/UserDataManager.h"
#include "ui/CommonButton.h"
#include "ui/ShieldManager.h"

namespace Quor {

void CardCacheLinker::Link() {
    // Taken by reference, because assignments to a copy would never reach the caches.
    auto& hooks = Services::CardCacheHooks::hooks();
    hooks.showLoading = [](float fadeTime) { ShieldManager::ShowLoading({}, fadeTime); };
    hooks.hideLoading = [](float fadeTime, float delay) { ShieldManager::HideLoading(fadeTime, delay); };
    hooks.downloadCardData = [](const std::string& cardId, bool hasBothSides,
                                NameCardManager::SavePathType savePathType, NameCardManager::RequestType requireType,
                                std::function<void(std::string)> onComplete) {
        // The manager is looked up on each download, not while linking, so Link captures no
        // instance.
        NameCardManager::Instance().DownloadCardData(cardId, hasBothSides, savePathType, requireType,
                                                     std::move(onComplete));
    };
    hooks.deleteCard = &NameCardManager::Delete;
    Model::Data::UserDataManager::LinkCardCaches();
    NameCardRecordLinker::Link();
}

} // namespace Quor
