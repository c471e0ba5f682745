/*
 * Ties the generic card album to the own-card service. The traits struct tells the template where
 * records, option lists and saved settings come from, and the scene class adds the item limit and
 * the rules for picking tiles. The traits hold no state of their own: records sit in the service's
 * dictionary and choices in the preferences.
 */
#pragma once
// MyNameCardScene: the album of the user's own registered cards ("MY名刺"), at most 100: sort,
// filter and caption choices, bulk favourite and delete, and the detail pager on a tap.
// Favourites and the exchange card cannot be deleted.

#include <string_view>
#include <vector>

#include "api/services/MyNameCardService.h"
#include "collection/CardAlbumScene.h"
#include "collection/PoolableNameCardThumbnailElementController.h"

namespace Quor {
struct MyNameCardAlbumTraits {
    using Service = Quor::Services::MyNameCardService;
    using Element = Quor::PoolableMyNameCardThumbnailElementController;
    // The vector is returned by value, so sorting or filtering it leaves the dictionary alone. The
    // cards inside are shared pointers, so a change to a card is seen by every holder.
    static std::vector<std::shared_ptr<Service::Card>> Values() { return Service::myCardInfoDataDict().Values(); }
    static const std::vector<Quor::NameCardSortType>& UsageSortTypes();
    static const std::vector<Quor::NameCardFilterType>& UsageFilterTypes();
    static const std::vector<Quor::NameCardViewType>& UsageViewTypes();
    // These accessors return references, so a write through them reaches the stored setting and
    // not a copy.
    static Quor::Core::IPrefs<Quor::SortParam>& sortPrefs() { return Quor::QuorPreferences::myNameCardSort(); }
    static Quor::Core::IPrefs<Quor::NameCardFilterType>& filterPrefs() {
        return Quor::QuorPreferences::myNameCardFilter();
    }
    static Quor::Core::IPrefs<Quor::NameCardViewType>& viewPrefs() { return Quor::QuorPreferences::myNameCardView(); }
};
} // namespace Quor

class MyNameCardScene : public CardAlbumScene<Quor::MyNameCardAlbumTraits> {
public:
    static constexpr std::string_view ClassName = "MyNameCardScene";
    static constexpr std::uint32_t MaxItemCount = 100;
    static void BuildTemplate(Engine::Node& root);

    // Forwards to the traits, so the scene and the template cannot offer different choices.
    static const std::vector<Quor::NameCardSortType>& UsageSortTypes() {
        return Quor::MyNameCardAlbumTraits::UsageSortTypes();
    }
    static const std::vector<Quor::NameCardFilterType>& UsageFilterTypes() {
        return Quor::MyNameCardAlbumTraits::UsageFilterTypes();
    }
    static const std::vector<Quor::NameCardViewType>& UsageViewTypes() {
        return Quor::MyNameCardAlbumTraits::UsageViewTypes();
    }

    // Feeds the second number of the counter: with 37 tiles in the grid, the format receives 37
    // and 100.
    std::uint32_t _maxItemCount() const override { return MaxItemCount; }
    SceneParamPtr GetCommonMenuWindowParam() override;

    void OnClickThumb(Controller& element) override;
    void SwitchToFavMode() override;
    void SwitchToDeleteMode() override;
    void ReturnNormalMode() override;
    void ChangeDetailScene(Controller& element) override;
    // Called by the base with the tiles picked at that moment; onComplete may be null.
    void SetFavorite(Controllers favElements, std::function<void()> onComplete) override;
    void DeleteElements(Controllers deleteElements, std::function<void()> onComplete) override;
};
