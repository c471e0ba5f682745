/*
 * Lists the newly received cards from the exchange service, sorted by exchange date, and opens the
 * recheck scene for a tapped one. InitAsync checks the collection count before it fills the grid,
 * and SceneStart then sets the selection mode and lays out the tiles. The grid's callbacks lead
 * back to OnClickThumb and UpdateItemCount through a handle, so they do nothing once the page is
 * gone.
 */
#include "exchange/OnlineExchangeResiveListScene.h"

#include "api/services/CollectionService.h"
#include "api/services/OnlineExchangeCardService.h"
#include "collection/NameCardSelectWindow.h"
#include "collection/PoolableNameCardListSetting.h"
#include "collection/PoolableNameCardThumbnailElementController.h"
#include "collection/PoolableNameCardThumbnailElementView.h"
#include "core/AsyncOperationHelper.h"
#include "core/Sorter.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/ExchangeRecheckScene.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::ScreenTemplates;
using Quor::ShieldManager;
using Element = Quor::PoolableResiveNameCardThumbnailElementController;

// Copies the service's list before sorting, so that list keeps its own order while the cards stay
// shared. Cards exchanged on days 3, 1 and 2 come out as 1, 2, 3.
OnlineExchangeResiveListScene::Cards OnlineExchangeResiveListScene::GetDisplayDataList() {
    const auto& list = Quor::Services::OnlineExchangeCardService::newCollectionList();
    Cards cards(list.begin(), list.end());
    return Quor::Core::SorterExtensions::SortWith(
               cards, Quor::SortParam(Quor::NameCardSortType::ExchangedDate, Quor::SortOrder::Asc))
        .items();
}

SceneBase::SceneParamPtr OnlineExchangeResiveListScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Exchange::olExchangeResiveListSceneTitme());
}

// The select handle must exist before the first tap in delete mode. The counter is written here
// too, so the label has a text before the cards are loaded.
void OnlineExchangeResiveListScene::Init() {
    PageScene::Init();
    _selectHandle = std::make_shared<NameCardSelectHandle>();
    UpdateItemCount();
}

// Counts what the grid holds, not what the service holds: twelve elements give "12 / 1000".
// Without a grid the count is zero.
void OnlineExchangeResiveListScene::UpdateItemCount() {
    const int count = _listViewSetting ? _listViewSetting->elementList.Count() : 0;
    if (auto* label = _itemNumberTxt.get())
        label->text(Quor::Core::StringFormat::Format("{0} / {1}", count, static_cast<std::int64_t>(MaxItemCount)));
}

// The count is the only request, so the shield is lowered first in its callback, ahead of every
// branch. As long as the page exists, each branch hands onComplete to PageScene::InitAsync; if it
// is gone, onComplete is not called.
void OnlineExchangeResiveListScene::InitAsync(std::function<void()> onComplete) {
    ShieldManager::ShowLoading();
    Engine::Handle<OnlineExchangeResiveListScene> self(this);
    Quor::AsyncOperationHelper::Select(
        Quor::Services::CollectionService::myService()->GetCollectionsCount(), [self, onComplete](const auto& count) {
            ShieldManager::HideLoading();
            auto* page = self.get();
            if (!page) return Quor::AsyncOperation<>::Success();
            // At the limit the grid is not filled. Loading is cancelled and the initialisation
            // finished before the popup opens.
            if (count->success() && count->result() && count->result()->reachLimit) {
                sceneManager().CancelLoading();
                page->PageScene::InitAsync(onComplete);
                MessagePopup::OpenCollectionLimitPopup();
                return Quor::AsyncOperation<>::Success();
            }
            // A failed count skips the grid but not the lines below, so the page still opens with
            // its counter up to date.
            if (count->success() && count->result())
                if (auto* grid = page->_listViewSetting.get())
                    grid->SetUp<Element>(
                        GetDisplayDataList(),
                        [self](Quor::PoolableNameCardThumbnailElementController& element) {
                            if (auto* p = self.get()) p->OnClickThumb(element);
                        },
                        [self](Quor::PoolableScrollListView&) {
                            if (auto* p = self.get()) p->UpdateItemCount();
                        });
            page->UpdateItemCount();
            page->PageScene::InitAsync(onComplete);
            return Quor::AsyncOperation<>::Success();
        });
}

void OnlineExchangeResiveListScene::SceneStart() {
    PageScene::SceneStart();
    if (auto* grid = _listViewSetting.get()) {
        grid->SetSelectableMode(false, true, false);
        grid->ReTileImmediate();
    }
}

// In delete mode a tap opens nothing; the ticked elements are counted afresh and passed to the
// select handle.
void OnlineExchangeResiveListScene::OnClickThumb(Quor::PoolableNameCardThumbnailElementController& element) {
    if (auto* grid = _listViewSetting.get(); grid && grid->isDeleteMode) {
        int selected = 0;
        for (const auto& controller : grid->elementList) selected += controller->isSelecting ? 1 : 0;
        if (_selectHandle) _selectHandle->UpdateSelectCount(selected);
        return;
    }
    // The element supplies only an id, so the card is looked up again in the service's current
    // list. Null cards are skipped and the first match wins. If the id is no longer there, the tap
    // has no effect.
    for (const auto& card : Quor::Services::OnlineExchangeCardService::newCollectionList()) {
        if (!card || card->id.value_or("") != element.id) continue;
        auto param = std::make_shared<ExchangeRecheckScene::SceneParam>();
        param->targetCardData = ExchangeCardData(card);
        param->fromOnlineExchangeResiveList = true;
        sceneManager().ChangeScene<ExchangeRecheckScene>(std::move(param));
        return;
    }
}

void OnlineExchangeResiveListScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_listViewSetting);
    v(_itemNumberTxt);
}

// Stores the label and the grid in the page's handles, which the other methods test before use.
// The label starts empty and gets its text from UpdateItemCount.
void OnlineExchangeResiveListScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    auto& page = root.AddComponent<OnlineExchangeResiveListScene>();
    Engine::Node& area = ST::PageLayout(root);
    Engine::UiBuilder counter = Engine::UiBuilder(area).Child("ItemCount");
    counter.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(60, -170).Size(300, 80);
    page._itemNumberTxt.Reset(&ST::Label(counter.node(), "Label", "", 40, ST::Ink));
    Engine::UiBuilder gridHolder = Engine::UiBuilder(area).Child("Grid");
    gridHolder.Pos(0, -120);
    page._listViewSetting.Reset(&Quor::PoolableNameCardListSetting::BuildTemplate(
        gridHolder.node(), {1700, 760}, [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
            return Quor::PoolableResiveNameCardThumbnailElementView::BuildTemplate(node, {300, 230}, {280, 170});
        }));
}
