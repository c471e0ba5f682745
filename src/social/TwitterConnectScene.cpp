/*
 * Narrows the received-card album to cards whose profile has a Twitter entry, and makes a normal
 * tap open that account's web page. FirstTwitterAccount serves both ends: Values uses it to pick
 * the cards, and OnClickThumb uses it again to find the name for ProfilePageUrl. Being listed
 * therefore does not guarantee a page, since the name is checked only at the tap.
 */
#include "social/TwitterConnectScene.h"

#include "api/services/MissionFulfillService.h"
#include "app/TutorialImagePopup.h"
#include "content/UserDataManager.h"
#include "core/Settings.h"
#include "core/TextDefines.h"
#include "engine/device/UrlOpener.h"
#include "engine/io/OAuth1.h"
#include "social/TwitterUtility.h"
#include "ui/CommonMenuWindow.h"

using Quor::TwitterConnectAlbumTraits;
using Quor::Model::Data::DetailProfileType;

// Tests whether an account was found, not its text, so a card whose Twitter entry has no account
// string is still listed. Null cards in the cache are skipped.
std::vector<std::shared_ptr<TwitterConnectAlbumTraits::Service::Card>> TwitterConnectAlbumTraits::Values() {
    std::vector<std::shared_ptr<Service::Card>> cards;
    for (const auto& card : Service::collectionInfoDataDict().Values())
        if (card && TwitterConnectScene::FirstTwitterAccount(*card)) cards.push_back(card);
    return cards;
}

// The first Twitter entry in list order wins, even when a later one has a better name. A missing
// account string comes back as "", which differs from nullopt, the answer for no Twitter entry at
// all.
std::optional<std::string> TwitterConnectScene::FirstTwitterAccount(const Card& card) {
    if (!card.profile || !card.profile->sns) return std::nullopt;
    for (const auto& entry : *card.profile->sns)
        if (entry && entry->detailProfileType() == DetailProfileType::Twitter) return entry->account.value_or("");
    return std::nullopt;
}

std::optional<std::string> TwitterConnectScene::ProfilePageUrl(const std::string& account) {
    // The account comes from another player's card: only a real screen name, percent-encoded.
    auto name = Quor::TwitterUtility::ValidScreenName(account);
    if (!name) return std::nullopt;
    return Quor::Core::Settings::Get("twitter_web_url") + Engine::Io::OAuth1::UrlEncode(*name);
}

void TwitterConnectScene::BuildTemplate(Engine::Node& root) {
    ExchangeNameCardScene::BuildReceivedAlbumLayout(root, root.AddComponent<TwitterConnectScene>());
}

SceneBase::SceneParamPtr TwitterConnectScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Twitter::twitterConnectTitle());
}

void TwitterConnectScene::SceneStart() {
    ReceivedCardAlbumScene::SceneStart();
    const auto info = Quor::Model::Data::UserDataManager::userInfo();
    // Missing user info counts as not yet seen, so the tip opens in that case too.
    if (info && info->twitterTutorialFinished) return;
    TutorialImagePopup::Open(TextDefines::Twitter::TwitterTutorialPopTitle(), {TipImage}, true, [] {
        auto seen = std::make_shared<Quor::Model::Data::UserRegisterInfoData>();
        seen->twitterTutorialFinished = true;
        // The outcome is not waited for: the tip shows again only if the server did not record it.
        Quor::Model::Data::UserDataManager::UpdateUserInfo(seen, nullptr);
    });
}

void TwitterConnectScene::OnClickThumb(Controller& element) {
    auto* grid = _listViewSetting.get();
    // While cards are being selected or deleted, a tap belongs to the base album and must not
    // leave the app.
    if (IsSelecting() || (grid && grid->isDeleteMode)) {
        ReceivedCardAlbumScene::OnClickThumb(element);
        return;
    }
    const Card* card = RecordOf(element);
    if (!card) return;
    const auto account = FirstTwitterAccount(*card);
    const auto url = account ? ProfilePageUrl(*account) : std::nullopt;
    // A card whose account is not a real screen name opens nothing and reports nothing.
    if (!url) return;
    // Reported only once there is an address to open, so a tap that opens nothing does not count
    // towards the mission.
    Quor::Services::MissionFulfillService::RequestMissionFulfill_OtherTwitterAccess();
    Engine::Device::UrlOpener::Open(*url);
}
