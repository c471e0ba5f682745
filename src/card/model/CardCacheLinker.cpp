#include "card/model/CardCacheLinker.h"

#include "api/services/MyNameCardService.h"
#include "card/model/NameCardDownloader.h"
#include "card/model/NameCardRecordLinker.h"
#include "content/UserDataManager.h"
#include "ui/CommonButton.h"
#include "ui/ShieldManager.h"

namespace Quor {

void CardCacheLinker::Link() {
    auto& hooks = Services::CardCacheHooks::hooks();
    hooks.showLoading = [](float fadeTime) { ShieldManager::ShowLoading({}, fadeTime); };
    hooks.hideLoading = [](float fadeTime, float delay) { ShieldManager::HideLoading(fadeTime, delay); };
    hooks.downloadCardData = &NameCardDownloader::DownloadCardData;
    hooks.deleteCard = &NameCardDownloader::DeleteCard;
    Model::Data::UserDataManager::LinkCardCaches();
    NameCardRecordLinker::Link();
}

} // namespace Quor
