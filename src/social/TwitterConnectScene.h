#pragma once
// TwitterConnectScene: the album of received cards whose profile lists a Twitter account
// ("Twitter登録一覧"), a page opened with no parameter. It has the received-card album's
// favourite and delete modes; a tap in normal mode reports the "others_twitter_access" mission and
// opens the card's first Twitter account's web page in the browser (never the detail page). The
// first opening shows the Twitter tip once, then tells the server it was seen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/services/ExchangeCardService.h"
#include "collection/ExchangeNameCardScene.h"
#include "collection/ReceivedCardAlbumScene.h"

namespace Quor {
struct TwitterConnectAlbumTraits : ExchangeNameCardAlbumTraits {
    // The received cards with a Twitter entry, in the cache's order.
    static std::vector<std::shared_ptr<Service::Card>> Values();
    static Quor::Core::IPrefs<Quor::SortParam>& sortPrefs() { return Quor::QuorPreferences::twitterNameCardSort(); }
    static Quor::Core::IPrefs<Quor::NameCardFilterType>& filterPrefs() {
        return Quor::QuorPreferences::twitterNameCardFilter();
    }
    static Quor::Core::IPrefs<Quor::NameCardViewType>& viewPrefs() {
        return Quor::QuorPreferences::twitterNameCardView();
    }
};
} // namespace Quor

class TwitterConnectScene : public ReceivedCardAlbumScene<Quor::TwitterConnectAlbumTraits> {
public:
    static constexpr std::string_view ClassName = "TwitterConnectScene";
    static constexpr std::uint32_t MaxItemCount = 2000;
    static constexpr const char* TipImage = "tutorial_twitter_1";
    static void BuildTemplate(Engine::Node& root);

    // The first Twitter account of the card's profile, when it has one.
    static std::optional<std::string> FirstTwitterAccount(const Card& card);
    // The account's web profile page, or nothing for a name that is not a real screen name.
    static std::optional<std::string> ProfilePageUrl(const std::string& account);

    std::uint32_t _maxItemCount() const override { return MaxItemCount; }
    SceneParamPtr GetCommonMenuWindowParam() override;
    void SceneStart() override;
    void OnClickThumb(Controller& element) override;
};
