#pragma once
// ExchangeNameCardScene: the album of received cards ("同僚名刺"), at most 2000, a page that opens
// with no parameter. It works as the own-card album over the received-card cache; favourites
// cannot be deleted, and the detail pager gets the list the album shows.

#include <string_view>
#include <vector>

#include "api/services/ExchangeCardService.h"
#include "collection/PoolableNameCardThumbnailElementController.h"
#include "collection/ReceivedCardAlbumScene.h"

namespace Quor {
struct ExchangeNameCardAlbumTraits {
    using Service = Quor::Services::ExchangeCardService;
    using Element = Quor::PoolableExchangeNameCardThumbnailElementController;
    static std::vector<std::shared_ptr<Service::Card>> Values() { return Service::collectionInfoDataDict().Values(); }
    static const std::vector<Quor::NameCardSortType>& UsageSortTypes();
    static const std::vector<Quor::NameCardFilterType>& UsageFilterTypes();
    static const std::vector<Quor::NameCardViewType>& UsageViewTypes();
    static Quor::Core::IPrefs<Quor::SortParam>& sortPrefs() { return Quor::QuorPreferences::exchangeNameCardSort(); }
    static Quor::Core::IPrefs<Quor::NameCardFilterType>& filterPrefs() {
        return Quor::QuorPreferences::exchangeNameCardFilter();
    }
    static Quor::Core::IPrefs<Quor::NameCardViewType>& viewPrefs() {
        return Quor::QuorPreferences::exchangeNameCardView();
    }
};
} // namespace Quor

class ExchangeNameCardScene : public ReceivedCardAlbumScene<Quor::ExchangeNameCardAlbumTraits> {
public:
    static constexpr std::string_view ClassName = "ExchangeNameCardScene";
    static constexpr std::uint32_t MaxItemCount = 2000;
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    static const std::vector<Quor::NameCardSortType>& UsageSortTypes() {
        return Quor::ExchangeNameCardAlbumTraits::UsageSortTypes();
    }
    static const std::vector<Quor::NameCardFilterType>& UsageFilterTypes() {
        return Quor::ExchangeNameCardAlbumTraits::UsageFilterTypes();
    }
    static const std::vector<Quor::NameCardViewType>& UsageViewTypes() {
        return Quor::ExchangeNameCardAlbumTraits::UsageViewTypes();
    }

    std::uint32_t _maxItemCount() const override { return MaxItemCount; }
    SceneParamPtr GetCommonMenuWindowParam() override;

    // The page layout of a received-card album, on root, for the album component.
    static void BuildReceivedAlbumLayout(Engine::Node& root, NameCardAlbumSceneBase& album);
};
