/*
 * Fills a scrolling grid from a DesignInfoManager and reports taps to its owner. Init must run
 * before the grid is used, as it stores the source and callback and binds elementList to the
 * scroll view. Pages arrive through RequestCards, whose result goes to ReceivedDataList and
 * AddElements; over-scrolling enters the same path through OnContinuousLoadItems. Changing the
 * source with sync skips loading and lists what the new source already holds. Both ways end by
 * updating the empty notice from elementList.
 */
#include "gallery/DesignGalleryList.h"

#include <algorithm>

#include "card/model/NameCardCache.h"
#include "collection/CardListTemplates.h"
#include "content/DownloadManager.h"
#include "core/TextDefines.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

namespace Quor {

void DesignGalleryList::Init(std::shared_ptr<DesignInfoManager> manager, OnClickCard onClickCard) {
    _infoManager = std::move(manager);
    _onClickCard = std::move(onClickCard);
    // A snapshot: designs downloaded later are not filtered out until Init runs again.
    _downloadedIds = DesignInfoManager::DownloadedIds();
    // Keeps the template's wording, because ShowNoCardAlert overwrites the label in pickup mode
    // and needs the original for the other case.
    if (Engine::TextLabel* text = _noCardAlertText.get()) _allNoticeText = text->text();
    PoolableScrollListView* view = _scrollView.get();
    if (!view || !_elementTemplate) return;
    view->Init(elementList, *_elementTemplate);
    Engine::Handle<DesignGalleryList> self(this);
    view->SetContinuousLoadItemsEvent([self](PoolableScrollListView&) {
        if (auto* list = self.get()) list->OnContinuousLoadItems();
    });
}

void DesignGalleryList::RequestCards(std::function<void()> onComplete) {
    if (!_infoManager) {
        // Completion is reported even without a source, so a caller that put up a loading shield
        // can take it down.
        if (onComplete) onComplete();
        return;
    }
    // A first load replaces the content, so old rows and pending file loads are dropped before the
    // request. Later pages are appended.
    if (_infoManager->IsFirstLoad()) {
        elementList.Clear();
        NameCardCache::ForceStopAllLoadingFile();
        DownloadManager::Clear();
    }
    Engine::Handle<DesignGalleryList> self(this);
    _infoManager->NextLoad([self, onComplete](DesignInfoManager::Designs list) {
        if (auto* grid = self.get()) grid->ReceivedDataList(list);
        // Runs even if the grid was destroyed during the load; only the adding of rows depends on
        // it.
        if (onComplete) onComplete();
    });
}

// Appends everything the source holds without looking for duplicates, so the list has to be
// emptied first, as SetDesignInfoManager does.
void DesignGalleryList::SyncDataList() {
    if (_infoManager) AddElements(_infoManager->designInfoDatas);
    ShowNoCardAlert();
}

void DesignGalleryList::AddElements(const DesignInfoManager::Designs& list) {
    PoolableScrollList<PoolableCanvasThumbnailElementController>::Items controllers;
    Engine::Handle<DesignGalleryList> self(this);
    auto onClick = [self](PoolableNameCardThumbnailElementController& tapped) {
        auto* grid = self.get();
        auto* controller = dynamic_cast<Controller*>(&tapped);
        if (grid && controller && grid->_onClickCard) grid->_onClickCard(*grid, *controller);
    };
    // Continues from the rows already listed and advances only for designs that are kept. With 10
    // rows listed, a page of 5 containing one null and one downloaded design gets indices 10, 11
    // and 12. An index is thus a position in the grid and can differ from the one in the source.
    int index = elementList.Count();
    for (const auto& design : list) {
        if (!design) continue;
        const std::string id = design->id.value_or("");
        if (std::find(_downloadedIds.begin(), _downloadedIds.end(), id) != _downloadedIds.end()) continue;
        auto controller = std::make_shared<Controller>();
        controller->Init(std::shared_ptr<const Model::Data::DesignInfoData>(design), index++, false, onClick);
        controllers.push_back(std::move(controller));
    }
    if (!controllers.empty()) elementList.AddRange(std::move(controllers));
}

void DesignGalleryList::ReceivedDataList(const DesignInfoManager::Designs& list) {
    AddElements(list);
    ShowNoCardAlert();
}

void DesignGalleryList::ShowNoCardAlert() {
    // Counts listed rows, not loaded designs, so a source whose designs were all skipped as
    // downloaded also shows the notice.
    const bool empty = elementList.Count() == 0;
    if (Engine::Node* alert = _noCardAlertObj.get()) alert->SetActive(empty);
    Engine::TextLabel* text = _noCardAlertText.get();
    if (!empty || !text) return;
    // In pickup mode the wording depends on the source's origin count: with 8 there and no row
    // listed it is the filter text, with 0 the plain no-card text.
    if (_infoManager && _infoManager->isPickupMode())
        text->text(_infoManager->originListCount > 0 ? TextDefines::DesignGallery::NoCardFilterText()
                                                     : TextDefines::DesignGallery::NoCardAlertText());
    else
        text->text(_allNoticeText);
}

void DesignGalleryList::ScrollToDesign(const std::string& id) {
    if (id.empty()) return;
    for (int i = 0; i < elementList.Count(); ++i)
        if (elementList[i] && elementList[i]->id == id) {
            if (PoolableScrollListView* view = _scrollView.get()) view->ScrollToIndex(i);
            return;
        }
}

void DesignGalleryList::OnContinuousLoadItems() {
    // Checked before the shield goes up, so reaching the real end of the list doesn't flash it.
    if (!_infoManager || !_infoManager->HasNextData()) return;
    ShieldManager::ShowLoading();
    // Captures nothing, so the shield is also hidden when the grid is gone by the time the page
    // arrives.
    RequestCards([] { ShieldManager::HideLoading(); });
}

// Without sync the old rows stay until the caller loads or syncs. With sync and a null source the
// grid ends up empty with its notice shown.
void DesignGalleryList::SetDesignInfoManager(std::shared_ptr<DesignInfoManager> manager, bool sync) {
    _infoManager = std::move(manager);
    if (sync) {
        elementList.Clear();
        SyncDataList();
    }
}

void DesignGalleryList::ReTileImmediate() {
    if (PoolableScrollListView* view = _scrollView.get()) view->ReTileImmediate();
}

std::vector<PoolableGalleryCanvasThumbnailElementView*> DesignGalleryList::GetAllElementViews() const {
    std::vector<PoolableGalleryCanvasThumbnailElementView*> views;
    if (PoolableScrollListView* view = _scrollView.get())
        for (PoolableScrollElementViewBase* bound : view->GetAllView())
            if (auto* thumb = dynamic_cast<PoolableGalleryCanvasThumbnailElementView*>(bound)) views.push_back(thumb);
    return views;
}

void DesignGalleryList::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_scrollView);
    v(_elementTemplate);
    v(_noCardAlertObj);
    v(_noCardAlertText);
}

DesignGalleryList& DesignGalleryList::BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                    const std::string& allText) {
    auto& view = CardListTemplates::ScrollArea<PoolableScrollListView>(Engine::UiBuilder(root), size);
    auto& grid = root.AddComponent<DesignGalleryList>();
    grid._scrollView.Reset(&view);
    Engine::UiBuilder alert = Engine::UiBuilder(root).Child("NoCardAlert");
    alert.Stretch();
    // allText must be in the label before Init, which reads it back from there.
    grid._noCardAlertText.Reset(&ScreenTemplates::Label(alert.node(), "Label", allText, 40, ScreenTemplates::Negative));
    alert.Active(false);
    grid._noCardAlertObj.Reset(&alert.node());
    Engine::Node& elementNode = Engine::Node::Create("ElementTemplate", &root);
    grid._elementTemplate.Reset(
        &PoolableGalleryCanvasThumbnailElementView::BuildTemplate(elementNode, {320, 240}, {300, 182}));
    // The template cell is only a model for the scroll view's cells, so it stays inactive itself.
    elementNode.SetActive(false);
    return grid;
}

} // namespace Quor
