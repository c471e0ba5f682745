#pragma once
// DesignGalleryScene: the design gallery. Two tabs (Pickup 0, All 1), each a grid over its own
// paged source; the sort (All tab only) and the filter are stored preferences and reload both
// sources when they change. A thumbnail opens the detail pager with both sources, which hands
// them back when it returns, so tab, loaded pages and scroll position survive the visit.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Filter.h"
#include "core/SortParam.h"
#include "gallery/DesignGalleryList.h"
#include "gallery/DesignInfoManager.h"
#include "ui/PageScene.h"

class CommonButton;
namespace Engine {
class TextLabel;
}

class DesignGalleryScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "DesignGalleryScene";
    static void BuildTemplate(Engine::Node& root);

    enum class ViewMode : int { None = 0, All = 1, Pickup = 2 };

    // Every field is cleared by the page once read: a return through the history starts afresh.
    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::DesignInfoManager> allInfoManager;
        std::shared_ptr<Quor::DesignInfoManager> pickupInfoManager;
        std::string showingDesignId;
        bool isPickup = false;
    };

    static const std::vector<Quor::NameCardSortType>& UsageSortTypes();
    static const std::vector<GalleryFilterToggleType>& UsageFilterTypes();

    // Stores the filter {UserID: userId} (overwriting the stored filter) and opens the All tab.
    static void OpenWithUserId(std::int64_t userId);

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;

    void OnClickTabButton(int index);
    void OnClickSortButton();
    void OnSortSettings(Quor::SortParam sortParam);
    void OnClickFilterButton();
    void OnFilterSettings(Quor::DesignInfoManager::FilterTypes filterTypes);
    void OnClickThumb(Quor::DesignGalleryList& list, Quor::PoolableGalleryCanvasThumbnailElementController& element);
    void OnClickMyUploadDesign();
    void OnClickSavedDesign();

    ViewMode viewMode() const { return _viewMode; }
    Quor::DesignGalleryList* currentList() const;
    const Quor::SortParam& sortParam() const { return _sortParam; }
    const Quor::DesignInfoManager::FilterTypes& filterTypes() const { return _filterTypes; }

    // Template settings.
    Engine::Handle<Quor::DesignGalleryList> _pickupList;
    Engine::Handle<Quor::DesignGalleryList> _allList;
    Engine::Handle<CommonButton> _pickupTab;
    Engine::Handle<CommonButton> _allTab;
    Engine::Handle<CommonButton> _sortButton;
    Engine::Handle<CommonButton> _filterButton;
    Engine::Handle<Engine::TextLabel> _sortText;
    Engine::Handle<Engine::TextLabel> _filterText;
    Engine::Handle<CommonButton> _myUploadDesignButton;
    Engine::Handle<CommonButton> _savedDesignButton;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void SetViewMode(ViewMode mode);
    void UpdateLabels();
    void MarkTab();
    // Both sources cleared and the current tab loaded under the shield.
    void Reload();
    void RequestUnderShield(Quor::DesignGalleryList& list, std::function<void()> onComplete = {});

    ViewMode _viewMode = ViewMode::Pickup;
    Quor::SortParam _sortParam{Quor::NameCardSortType::ReleaseDate, Quor::SortOrder::Desc};
    Quor::DesignInfoManager::FilterTypes _filterTypes{{0, 0}};
    std::string _showingDesignId;
};
