/*
 * Shows published designs in two grids, one for the pick-up and one for the whole gallery, with
 * exactly one grid active at a time. Init reads the stored sort and filter and gives each grid its
 * own DesignInfoManager; InitWithParameter may then swap in managers handed back by another page,
 * InitAsync loads the current grid if it is empty, and SceneStart lays it out and scrolls. Sort
 * and filter changes are saved, pushed into both managers and followed by a reload. Callbacks
 * reach the page through a handle, so one that arrives after the page is gone leaves it alone.
 */
#include "gallery/DesignGalleryScene.h"

#include <algorithm>

#include "core/QuorPreferencesTable.h"
#include "core/QuorSortTypeExtensions.h"
#include "core/TextDefines.h"
#include "editor/DownloadCanvasPopup.h"
#include "editor/OpenCanvasPopup.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "gallery/DesignGalleryDetailScene.h"
#include "gallery/DesignGalleryFilterSettingsPopup.h"
#include "gallery/DesignGallerySortSettingsPopup.h"
#include "gallery/MyUploadDesignListScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonButtonGroup.h"
#include "ui/CommonMenuWindow.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::DesignGalleryList;
using Quor::DesignInfoManager;
using Quor::NameCardSortType;
using Quor::QuorPreferences;
using Quor::ScreenTemplates;
using Quor::ShieldManager;
using Quor::SortOrder;
using Quor::SortParam;
using DesignGallery = TextDefines::DesignGallery;

// The sort kinds passed to the sort popup. DesignInfoManager::OrderWord has a word for each of
// them, so a kind added here needs a word there too.
const std::vector<NameCardSortType>& DesignGalleryScene::UsageSortTypes() {
    static const std::vector<NameCardSortType> types{NameCardSortType::ReleaseDate, NameCardSortType::FullTime,
                                                     NameCardSortType::Monthly};
    return types;
}

const std::vector<GalleryFilterToggleType>& DesignGalleryScene::UsageFilterTypes() {
    static const std::vector<GalleryFilterToggleType> types{
        GalleryFilterToggleType::Category, GalleryFilterToggleType::Brand, GalleryFilterToggleType::UserID,
        GalleryFilterToggleType::Idol};
    return types;
}

// The filter must be saved before the scene change, because the new page's Init reads it from the
// preferences. The parameter carries no managers, so the page keeps the fresh ones made in Init
// and only the tab choice takes effect.
void DesignGalleryScene::OpenWithUserId(std::int64_t userId) {
    QuorPreferences::designGalleryFilter()
        .SetValue(DesignInfoManager::FilterTypes{{static_cast<std::int32_t>(GalleryFilterToggleType::UserID), userId}})
        .Save();
    auto param = std::make_shared<SceneParam>();
    param->isPickup = false;
    Quor::Core::Scene::QuorSceneManager::Instance().ChangeScene<DesignGalleryScene>(param);
}

SceneBase::SceneParamPtr DesignGalleryScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          DesignGallery::DesignGalleryTitle());
}

void DesignGalleryScene::Init() {
    PageScene::Init();
    _filterTypes = QuorPreferences::designGalleryFilter().GetValue();
    auto& sortPrefs = QuorPreferences::designGallerySort();
    // CreatedDate is not among UsageSortTypes and OrderWord gives it an empty word, so a stored
    // value of that kind is put back to the preference's default before it is used.
    if (sortPrefs.GetValue().sortType() == NameCardSortType::CreatedDate) {
        sortPrefs.Reset();
        sortPrefs.Save();
    }
    _sortParam = sortPrefs.GetValue();

    Engine::Handle<DesignGalleryScene> self(this);
    // A null text leaves the label alone: UpdateLabels writes those of the sort and filter
    // buttons, and the tabs have theirs from the template. An unset button handle is skipped.
    auto bind = [&](const Engine::Handle<CommonButton>& button, const std::string* text,
                    std::function<void(DesignGalleryScene&)> handler) {
        CommonButton* b = button.get();
        if (!b) return;
        if (text) b->SetText(*text);
        b->SetOnClick([self, handler] {
            if (auto* page = self.get()) handler(*page);
        });
    };
    bind(_filterButton, nullptr, [](DesignGalleryScene& p) { p.OnClickFilterButton(); });
    bind(_sortButton, nullptr, [](DesignGalleryScene& p) { p.OnClickSortButton(); });
    bind(_myUploadDesignButton, &DesignGallery::myDesignGalleryButton(),
         [](DesignGalleryScene& p) { p.OnClickMyUploadDesign(); });
    bind(_savedDesignButton, &DesignGallery::savedDesignGalleryButton(),
         [](DesignGalleryScene& p) { p.OnClickSavedDesign(); });
    bind(_pickupTab, nullptr, [](DesignGalleryScene& p) { p.OnClickTabButton(0); });
    bind(_allTab, nullptr, [](DesignGalleryScene& p) { p.OnClickTabButton(1); });

    auto onClick = [self](DesignGalleryList& list, Quor::PoolableGalleryCanvasThumbnailElementController& element) {
        if (auto* page = self.get()) page->OnClickThumb(list, element);
    };
    if (auto* list = _pickupList.get()) list->Init(std::make_shared<DesignInfoManager>(true), onClick);
    if (auto* list = _allList.get()) list->Init(std::make_shared<DesignInfoManager>(false), onClick);
    // The tab for a page opened without a SceneParam; InitWithParameter overrides it otherwise.
    SetViewMode(ViewMode::Pickup);
}

// Runs after Init, since it replaces managers that Init gave the lists. The tab is chosen first
// because currentList() depends on it, and the managers are swapped before SyncDataList so that
// the visible grid is filled from the returned pages.
void DesignGalleryScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    SetViewMode(param->isPickup ? ViewMode::Pickup : ViewMode::All);
    if (param->allInfoManager)
        if (auto* list = _allList.get()) list->SetDesignInfoManager(param->allInfoManager, false);
    if (param->pickupInfoManager)
        if (auto* list = _pickupList.get()) list->SetDesignInfoManager(param->pickupInfoManager, false);
    if (auto* list = currentList()) list->SyncDataList();
    // Kept until SceneStart, which scrolls to it once the grid has been laid out.
    _showingDesignId = param->showingDesignId;
    // The history keeps this parameter: a later return must not bring these sources back.
    param->allInfoManager.reset();
    param->pickupInfoManager.reset();
    param->showingDesignId.clear();
    param->isPickup = false;
}

// Both managers get the page's sort and filter here, after InitWithParameter may have replaced
// them. SetState only stores the values, so pages already loaded stay listed.
void DesignGalleryScene::InitAsync(std::function<void()> onComplete) {
    UpdateLabels();
    for (auto* list : {_pickupList.get(), _allList.get()})
        if (list && list->infoManager()) list->infoManager()->SetState(_sortParam, _filterTypes);
    MarkTab();
    DesignGalleryList* list = currentList();
    // A grid that already has elements, such as one filled from a returned manager, needs no
    // request, and the base step runs at once.
    if (!list || list->elementCount() > 0) {
        PageScene::InitAsync(std::move(onComplete));
        return;
    }
    Engine::Handle<DesignGalleryScene> self(this);
    ShieldManager::ShowLoading();
    // The base InitAsync is held back until the first cards have been answered. If the page has
    // gone by then, onComplete is called directly, so whoever waits for the start-up is still
    // released.
    list->RequestCards([self, onComplete] {
        ShieldManager::HideLoading();
        if (auto* page = self.get())
            page->PageScene::InitAsync(onComplete);
        else if (onComplete)
            onComplete();
    });
}

// The layout comes before the scroll, because the scroll needs the tiles in their places.
void DesignGalleryScene::SceneStart() {
    PageScene::SceneStart();
    DesignGalleryList* list = currentList();
    if (!list) return;
    list->ReTileImmediate();
    list->ScrollToDesign(_showingDesignId);
}

// Any mode other than All, None included, yields the pick-up list. The result may be null, so
// callers check it.
DesignGalleryList* DesignGalleryScene::currentList() const {
    return _viewMode == ViewMode::All ? _allList.get() : _pickupList.get();
}

// Switches only what is visible; MarkTab has to follow to move the highlight, and loading is up to
// the caller. The sort button is hidden on the pick-up tab because DesignInfoManager::LoadPick
// uses the filter but no sort.
void DesignGalleryScene::SetViewMode(ViewMode mode) {
    _viewMode = mode;
    const bool all = mode == ViewMode::All;
    if (auto* list = _pickupList.get()) list->node().SetActive(!all);
    if (auto* list = _allList.get()) list->node().SetActive(all);
    if (auto* sort = _sortButton.get()) sort->node().SetActive(all);
}

void DesignGalleryScene::MarkTab() {
    CommonButton* on = _viewMode == ViewMode::All ? _allTab.get() : _pickupTab.get();
    CommonButton* off = _viewMode == ViewMode::All ? _pickupTab.get() : _allTab.get();
    if (off) off->UnlockActivateImage();
    if (on) on->LockActivateImage();
}

void DesignGalleryScene::UpdateLabels() {
    if (Engine::TextLabel* label = _sortText.get())
        label->text(Quor::QuorSortTypeExtensions::ToDisplayString(_sortParam.sortType(), _sortParam.order()));
    if (Engine::TextLabel* label = _filterText.get()) {
        // With one entry the label names that entry's type, with none it uses None, and from two
        // entries on it shows the multi-selection text. A filter of Category and Brand together
        // therefore shows the latter.
        if (_filterTypes.size() < 2) {
            const auto first = _filterTypes.empty() ? GalleryFilterToggleType::None
                                                    : static_cast<GalleryFilterToggleType>(_filterTypes.begin()->first);
            label->text(GalleryFilterToggleTypeextensions::ToDisplayString(first));
        } else {
            label->text(TextDefines::Exchange::olExFilterMultiSelection());
        }
    }
}

// The shield is raised before the request and lowered in its answer, ahead of onComplete, so
// follow-up work runs without it.
void DesignGalleryScene::RequestUnderShield(DesignGalleryList& list, std::function<void()> onComplete) {
    ShieldManager::ShowLoading();
    list.RequestCards([onComplete] {
        ShieldManager::HideLoading();
        if (onComplete) onComplete();
    });
}

// Index 0 is the pick-up tab and any other index is All. A click on the tab already shown does
// nothing.
void DesignGalleryScene::OnClickTabButton(int index) {
    const ViewMode mode = index == 0 ? ViewMode::Pickup : ViewMode::All;
    if (mode == _viewMode) return;
    SetViewMode(mode);
    MarkTab();
    DesignGalleryList* list = currentList();
    if (!list) return;
    // The element count alone is not enough: Reload clears both managers but requests cards only
    // for the visible list, so the hidden grid can still have elements from before the change.
    // After a filter change on the All tab, the pick-up source is empty and the first click on its
    // tab requests it again.
    const bool sourceHolds = list->infoManager() && !list->infoManager()->designInfoDatas.empty();
    if (list->elementCount() > 0 && sourceHolds) return;
    // The designs are loaded but the grid has no elements yet, as when a returned manager belongs
    // to the tab that was hidden. Filling the grid from memory avoids a request.
    if (sourceHolds) {
        list->SyncDataList();
        return;
    }
    RequestUnderShield(*list);
}

void DesignGalleryScene::OnClickSortButton() {
    Engine::Handle<DesignGalleryScene> self(this);
    DesignGallerySortSettingsPopup::Open(
        std::make_shared<SortSettingsPopup::SceneParam>(_sortParam, UsageSortTypes(), [self](SortParam sort) {
            if (auto* page = self.get()) page->OnSortSettings(sort);
        }));
}

void DesignGalleryScene::OnSortSettings(SortParam sortParam) {
    // An unchanged sort returns early, which keeps the loaded pages and the scroll position.
    if (sortParam.Equals(_sortParam)) return;
    _sortParam = sortParam;
    UpdateLabels();
    QuorPreferences::designGallerySort().SetValue(_sortParam).Save();
    Reload();
}

void DesignGalleryScene::OnClickFilterButton() {
    auto param = std::make_shared<DesignGalleryFilterSettingsPopup::SceneParam>();
    param->filterType = _filterTypes;
    param->usageFilterTypes = UsageFilterTypes();
    Engine::Handle<DesignGalleryScene> self(this);
    param->onDecided = [self](DesignInfoManager::FilterTypes filter) {
        if (auto* page = self.get()) page->OnFilterSettings(std::move(filter));
    };
    DesignGalleryFilterSettingsPopup::Open(std::move(param));
}

// There is no comparison with the old filter, so each decision in the popup saves and reloads.
void DesignGalleryScene::OnFilterSettings(DesignInfoManager::FilterTypes filterTypes) {
    _filterTypes = std::move(filterTypes);
    UpdateLabels();
    QuorPreferences::designGalleryFilter().SetValue(_filterTypes).Save();
    Reload();
}

void DesignGalleryScene::Reload() {
    for (auto* list : {_pickupList.get(), _allList.get()})
        if (list && list->infoManager()) {
            // Clear empties the designs and resets the cursor, so the next request starts at the
            // first page. Without it, a page in the new order would be appended to designs in the
            // old one.
            list->infoManager()->Clear();
            list->infoManager()->SetState(_sortParam, _filterTypes);
        }
    // Only the visible tab loads now; the other one, left empty, loads when it is clicked.
    if (DesignGalleryList* list = currentList()) RequestUnderShield(*list);
}

// Passes both managers on, so the detail page works on the same loaded designs as the grids and
// can hand them back later.
void DesignGalleryScene::OnClickThumb(DesignGalleryList& list,
                                      Quor::PoolableGalleryCanvasThumbnailElementController& element) {
    const auto& source = list.infoManager();
    if (!source) return;
    const auto& designs = source->designInfoDatas;
    // Designs are shared pointers, so this matches the very same object, not an equal id. The
    // third design gives index 2; one no longer in the list falls back to 0.
    const auto at = std::find(designs.begin(), designs.end(), element.data);
    auto param = std::make_shared<DesignGalleryDetailScene::SceneParam>();
    param->allInfoManager = _allList ? _allList->infoManager() : nullptr;
    param->pickupInfoManager = _pickupList ? _pickupList->infoManager() : nullptr;
    param->targetIndex = at == designs.end() ? 0 : static_cast<int>(at - designs.begin());
    param->isPickup = source->isPickupMode();
    sceneManager().JumpToScene<DesignGalleryDetailScene>(param);
}

void DesignGalleryScene::OnClickMyUploadDesign() { sceneManager().JumpToScene<MyUploadDesignListScene>(); }

void DesignGalleryScene::OnClickSavedDesign() {
    DownloadCanvasPopup::Open(
        [](bool, const std::string& fileName) { OpenCanvasPopup::OpenDownloadedCanvas(fileName); },
        DownloadCanvasPopup::PopupMode::List);
}

// Covers the ten handles that BuildTemplate sets, after the base class's own. A new handle has to
// be added here as well, or the visitor will not see it.
void DesignGalleryScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_pickupList);
    v(_allList);
    v(_pickupTab);
    v(_allTab);
    v(_sortButton);
    v(_filterButton);
    v(_sortText);
    v(_filterText);
    v(_myUploadDesignButton);
    v(_savedDesignButton);
}

void DesignGalleryScene::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    using ST = ScreenTemplates;
    Engine::Node& area = ST::PageLayout(root);
    auto& page = root.AddComponent<DesignGalleryScene>();
    // Under the header: the tools row, the tabs row, then the grids down to the page's bottom.
    // A grid's template places it about the area's centre, so it is moved below the tabs after.
    const Engine::Vector2 gridSize{1700, 640};
    // The tabs start 100 below the area's top and are 90 high, so they end at 190 and the grids
    // begin 10 lower. Both grids take the same place, which works because SetViewMode shows one at
    // a time.
    const float gridTop = 200;
    auto grid = [&](const char* name) -> DesignGalleryList& {
        UiBuilder holder = UiBuilder(area).Child(name);
        auto& list = DesignGalleryList::BuildTemplate(holder.node(), gridSize, DesignGallery::NoCardFilterText());
        holder.Anchors({0.5f, 1}, {0.5f, 1}).Pos(-gridSize.x / 2, -gridTop);
        return list;
    };
    page._pickupList.Reset(&grid("PickupList"));
    page._allList.Reset(&grid("AllList"));
    UiBuilder tools = UiBuilder(area).Child("Tools");
    tools.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, 0).Size(0, 90);
    // Four buttons of one size and spacing, the last ending at the area's right edge; each holds
    // its longest label ("保存済みデザイン", "人気順（無期限）") on one line.
    const float buttonWidth = 380, buttonGap = 20;
    // fromRight counts buttons from the right edge. The centre of button 0 is at -190 and that of
    // button 3 at -190 - 3 * 400 = -1390, which leaves a gap of 20 between neighbours.
    auto button = [&](const char* name, int fromRight) -> CommonButton& {
        auto& b = ST::Button(tools.node(), name, "", ST::Negative, 0, 0, buttonWidth, 90);
        UiBuilder(b.node())
            .Anchors({1, 0.5f}, {1, 0.5f})
            .Pos(-buttonWidth / 2 - static_cast<float>(fromRight) * (buttonWidth + buttonGap), 0);
        return b;
    };
    page._sortButton.Reset(&button("SortButton", 3));
    // The label is a child made by ST::Button, so it can be looked up only after the button
    // exists. UpdateLabels writes to it directly.
    page._sortText.Reset(page._sortButton->node().GetComponentInChildren<Engine::TextLabel>(true));
    page._filterButton.Reset(&button("FilterButton", 2));
    page._filterText.Reset(page._filterButton->node().GetComponentInChildren<Engine::TextLabel>(true));
    page._myUploadDesignButton.Reset(&button("MyUploadDesignButton", 1));
    page._savedDesignButton.Reset(&button("SavedDesignButton", 0));
    UiBuilder tabs = UiBuilder(area).Child("Tabs");
    tabs.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -100).Size(0, 90);
    auto tab = [&](const char* name, const char* text, float x) -> CommonButton& {
        UiBuilder holder = tabs.Child(name);
        holder.Pos(x, 0).Size(280, 84);
        ST::Fill(holder.node(), ST::HeaderBar);
        UiBuilder label = holder.Child("Label");
        label.Stretch();
        ST::Label(label.node(), "Label", text, 36, Engine::Color::white());
        holder.node().AddComponent<Engine::Button>();
        return holder.Add<TabButton>();
    };
    // The tab centres are 300 apart and each tab is 280 wide, which leaves 20 between them.
    page._pickupTab.Reset(&tab("PickupTab", "ピックアップ", -700));
    page._allTab.Reset(&tab("AllTab", "すべて", -400));
}
