#pragma once
// CardAlbumScene: what the own-card and received-card albums share over their card cache: the
// stored sort, filter and view read through the album's allowed values (reset and saved when not
// allowed), the display list (the cache filtered, then stably sorted, so that a thumbnail's index
// is the detail page's index of the same card), the three choice buttons and the rebuilds.
//
// Traits names the cache service, the thumbnail controller, the preference entries and the
// allowed values.

#include <algorithm>
#include <memory>
#include <vector>

#include "collection/NameCardAlbumSceneBase.h"
#include "collection/SortSettingsPopup.h"
#include "core/Filter.h"
#include "core/QuorPreferencesTable.h"
#include "core/QuorSortTypeExtensions.h"
#include "core/Sorter.h"
#include "ui/ShieldManager.h"

template <class Traits>
class CardAlbumScene : public EditableNameCardAlbumSceneBase {
public:
    using Service = typename Traits::Service;
    using Card = typename Service::Card;
    using Element = typename Traits::Element;
    using Cards = std::vector<std::shared_ptr<Card>>;

    // The cache's cards under the given filter and sort, in the album's order.
    static Cards DisplayList(Quor::NameCardFilterType filterType, const Quor::SortParam& sortParam) {
        Cards cards = Traits::Values();
        cards = Quor::Core::FilterExtensions::FilterWith(cards, filterType);
        return Quor::Core::SorterExtensions::SortWith(cards, sortParam).items();
    }
    // The stored sort and filter as the album reads them.
    static Quor::SortParam StoredSort() {
        return Quor::Core::SorterExtensions::SafeGetValue(Traits::sortPrefs(), Traits::UsageSortTypes());
    }
    static Quor::NameCardFilterType StoredFilter() {
        return Quor::Core::FilterExtensions::SafeGetValue(Traits::filterPrefs(), Traits::UsageFilterTypes());
    }

    Cards GetDisplayDataList() const { return DisplayList(_filterType, _sortParam); }
    Quor::SortParam sortParam() const { return _sortParam; }
    Quor::NameCardFilterType filterType() const { return _filterType; }
    Quor::NameCardViewType viewType() const { return _viewType; }

    void Init() override {
        EditableNameCardAlbumSceneBase::Init();
        _sortParam = StoredSort();
        _filterType = StoredFilter();
        const auto& views = Traits::UsageViewTypes();
        _viewType = Quor::ViewExtensions::SafeGetValue(Traits::viewPrefs(), std::span(views.data(), views.size()));
        UpdateSortTypeAndFilterType();
        UpdateViewType();
    }

    void InitAsync(std::function<void()> onComplete) override {
        Quor::ShieldManager::ShowLoading();
        Engine::Handle<CardAlbumScene> self(this);
        Service::GetMyCollection([self, onComplete = std::move(onComplete)] {
            Quor::ShieldManager::HideLoading();
            auto* album = self.get();
            if (!album) return;
            album->SetUpGrid();
            album->EditableNameCardAlbumSceneBase::InitAsync(onComplete);
        });
    }

    void OnClickSortButton() override {
        Engine::Handle<CardAlbumScene> self(this);
        SortSettingsPopup::Open(std::make_shared<SortSettingsPopup::SceneParam>(_sortParam, Traits::UsageSortTypes(),
                                                                                [self](Quor::SortParam decided) {
                                                                                    if (auto* album = self.get())
                                                                                        album->OnSortSettings(decided);
                                                                                }));
    }
    void OnClickFilterButton() override {
        Engine::Handle<CardAlbumScene> self(this);
        FilterSettingsPopup::Open(std::make_shared<FilterSettingsPopup::SceneParam>(
            _filterType, Traits::UsageFilterTypes(), [self](Quor::NameCardFilterType decided) {
                if (auto* album = self.get()) album->OnFilterSettings(decided);
            }));
    }
    void OnClickChangeViewButton() override {
        const auto& views = Traits::UsageViewTypes();
        _viewType = Quor::ViewExtensions::StepValue(Traits::viewPrefs(), std::span(views.data(), views.size()));
        UpdateViewType();
        ReInitData();
    }
    void OnSortSettings(Quor::SortParam decided) override {
        if (decided.sortType() == _sortParam.sortType() && decided.order() == _sortParam.order()) return;
        NameCardAlbumSceneBase::OnSortSettings(decided);
        Traits::sortPrefs().SetValue(decided).Save();
        ReInitData();
    }
    void OnFilterSettings(Quor::NameCardFilterType decided) override {
        if (decided == _filterType) return;
        NameCardAlbumSceneBase::OnFilterSettings(decided);
        Traits::filterPrefs().SetValue(decided).Save();
        ReInitData();
    }

    void ReInitData() {
        if (auto* grid = _listViewSetting.get()) grid->ReInitData<Element>(GetDisplayDataList());
        UpdateItemCount();
    }

protected:
    // Ids of the elements' records, in element order.
    static std::vector<std::string> IdsOf(const Controllers& elements) {
        std::vector<std::string> ids;
        for (const auto& element : elements) ids.push_back(element->id);
        return ids;
    }
    static const Card* RecordOf(const Controller& element) {
        auto* typed = dynamic_cast<const Element*>(&element);
        return typed ? &typed->data() : nullptr;
    }
    // After a bulk change the cache has the new state: the grid is rebuilt from it.
    void AfterBulkChange() {
        ReInitData();
        ReturnNormalMode();
    }

private:
    void SetUpGrid() {
        auto* grid = _listViewSetting.get();
        if (!grid) return;
        Engine::Handle<CardAlbumScene> self(this);
        grid->SetUp<Element>(
            GetDisplayDataList(),
            [self](Controller& tapped) {
                if (auto* album = self.get()) album->OnClickThumb(tapped);
            },
            [self](Quor::PoolableScrollListView&) {
                if (auto* album = self.get()) album->UpdateItemCount();
            });
        UpdateItemCount();
    }
};
