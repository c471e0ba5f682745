#pragma once
// OnlineExchangeListScene: the online-exchange search page. A grid of other producers' cards under
// the stored filter (account kinds, a user id, an idol), paged by the server's cursor; a tap opens
// the card's detail, whose OK applies to it and goes on to the exchange page.

#include "api/records/CollectionRecords.h"
#include "api/records/ProfileRecords.h"
#include "core/OrderedDictionary.h"
#include "ui/PageScene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
}
class CommonButton;
namespace Quor {
class PoolableNameCardListSetting;
class PoolableNameCardThumbnailElementController;
} // namespace Quor

class OnlineExchangeListScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeListScene";
    static void BuildTemplate(Engine::Node& root);

    using DetailProfileType = Quor::Model::Data::DetailProfileType;
    // Kind number to text (the user id, the idol's full name; empty for the account kinds).
    using FilterTypes = Quor::Core::OrderedDictionary<std::int32_t, std::string>;
    using Card = Quor::Model::Data::CardInfoData;
    using Cards = std::vector<std::shared_ptr<Card>>;

    struct Param : BaseSceneParam {
        bool isShowFilterPopup = false;
        std::int64_t searchUserId = -1;
    };

    // What one search sends besides the cursor.
    struct SearchQuery {
        std::string snsTypeId;
        std::optional<std::int32_t> idolId;
        std::optional<std::int64_t> userId;
        std::string mode;
        bool operator==(const SearchQuery&) const = default;
    };

    static const std::vector<DetailProfileType>& UsageFilterTypes();
    // The stored filter over the offered kinds; an invalid one is reset (saved) and read again.
    // Empty comes back as {None: ""}, which is not written.
    static FilterTypes ReadStoredFilter();
    static bool IsValidEntry(std::int32_t kind, const std::string& text);
    static SearchQuery QueryOf(const FilterTypes& filter, bool tutorialFinished);
    static std::string FilterLabel(const FilterTypes& filter);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    SceneParamPtr GetCommonMenuWindowParam() override;

    // The filter popup over the page, with initFilter or the page's filter.
    void OpenFilterPopup(std::optional<FilterTypes> initFilter = std::nullopt);
    void OnFilterSettings(const std::optional<FilterTypes>& filter);
    void OnContinuousLoadItems();
    void OnClickThumb(const Card& card);
    // The detail's OK: the exchange card when it must be fetched, then the application.
    void OnApply(std::shared_ptr<const Card> card);

    const FilterTypes& filterTypes() const { return _filterTypes; }
    const Cards& cardDataList() const { return _cardDataList; }
    const std::string& nextDataPage() const { return _nextDataPage; }
    bool isShowFilterPopup() const { return _isShowFilterPopup; }
    std::int64_t searchUserId() const { return _searchUserId; }

    // Template settings.
    Engine::Handle<Quor::PoolableNameCardListSetting> _listViewSetting;
    Engine::Handle<Engine::TextLabel> _filterText;
    Engine::Handle<CommonButton> _filterButton;
    Engine::Handle<CommonButton> _applySettingButton;
    Engine::Handle<Engine::TextLabel> _cardNotFoundAlertTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void RefreshFilterLabel();
    void RequestCards(std::function<void(const Cards&)> onComplete, const std::string& next);
    void SetFilterPopup();
    void ProgressTutorial();
    void OnChangeToExchangeScene(std::shared_ptr<const Card> card);
    void ReInitGrid();

    FilterTypes _filterTypes;
    bool _isShowFilterPopup = false;
    std::int64_t _searchUserId = -1;
    Cards _cardDataList;
    std::string _nextDataPage;
};
