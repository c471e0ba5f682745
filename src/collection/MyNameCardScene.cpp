/*
 * Supplies the own-card side of the album: the option lists, which tiles may be picked in each
 * mode, and the service calls that carry out a bulk choice. The editable base opens the selection
 * bar, gathers the picked tiles and confirms a deletion; it then calls SetFavorite or
 * DeleteElements here. Both answer asynchronously and refresh the album through AfterBulkChange
 * once the service reports back. The three mode methods run the base version first and then walk
 * the grid to adjust its tiles.
 */
#include "collection/MyNameCardScene.h"

#include "card/canvas/NameCardObject.h"
#include "collection/MyNameCardDetailScene.h"
#include "core/TextDefines.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"

using Quor::MyNameCardAlbumTraits;
using Quor::NameCardFilterType;
using Quor::NameCardSortType;
using Quor::NameCardViewType;

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and callers need no copy. The same holds for the two lists below.
const std::vector<NameCardSortType>& MyNameCardAlbumTraits::UsageSortTypes() {
    static const std::vector<NameCardSortType> types{NameCardSortType::CreatedDate};
    return types;
}
const std::vector<NameCardFilterType>& MyNameCardAlbumTraits::UsageFilterTypes() {
    static const std::vector<NameCardFilterType> types{NameCardFilterType::ShowAll, NameCardFilterType::Favorite};
    return types;
}
const std::vector<NameCardViewType>& MyNameCardAlbumTraits::UsageViewTypes() {
    static const std::vector<NameCardViewType> types{NameCardViewType::Title, NameCardViewType::ProducerName,
                                                     NameCardViewType::CreatedDate};
    return types;
}

void MyNameCardScene::BuildTemplate(Engine::Node& root) {
    auto& album = root.AddComponent<MyNameCardScene>();
    TemplateParts parts;
    // The remaining flags keep the defaults of TemplateParts. These two take effect only because
    // this scene derives from the editable base, which owns the two buttons.
    parts.favourite = parts.remove = true;
    parts.buildElement = [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
        return Quor::PoolableMyNameCardThumbnailElementView::BuildTemplate(node, {300, 230}, {280, 170});
    };
    BuildAlbumLayout(root, album, parts);
}

SceneBase::SceneParamPtr MyNameCardScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Album::myNameCardTitle());
}

// In delete mode a tap on a protected card ends here: the tile is deselected and the base is
// skipped, so the count in the selection bar is not refreshed for it. A tile without a record
// passes through to the base.
void MyNameCardScene::OnClickThumb(Controller& element) {
    auto* grid = _listViewSetting.get();
    const Card* card = RecordOf(element);
    if (grid && grid->isDeleteMode && card && (card->isFavorite || card->usageExchange())) {
        // The favourite message wins for a card that is both.
        MessagePopup::OpenOK(TextDefines::Album::myNameCardDeleteErrorTitle(),
                             card->isFavorite ? TextDefines::Album::myNameCardDeleteFavMsg()
                                              : TextDefines::Album::myNameCardDeleteUsgMsg(),
                             nullptr, false, true);
        element.SelectCard(false, true);
        return;
    }
    EditableNameCardAlbumSceneBase::OnClickThumb(element);
}

void MyNameCardScene::SwitchToFavMode() {
    EditableNameCardAlbumSceneBase::SwitchToFavMode();
    if (auto* grid = _listViewSetting.get())
        for (const auto& controller : grid->elementList) {
            // Cards that are favourites already have nothing to gain from this mode. A tile with
            // no record stays pickable.
            const Card* card = RecordOf(*controller);
            controller->SetInteractable(!(card && card->isFavorite), false);
        }
}

void MyNameCardScene::SwitchToDeleteMode() {
    EditableNameCardAlbumSceneBase::SwitchToDeleteMode();
    if (auto* grid = _listViewSetting.get())
        for (const auto& controller : grid->elementList) {
            const Card* card = RecordOf(*controller);
            // The same test as in OnClickThumb; the two must agree, or a tile would look pickable
            // and then be refused.
            controller->SetInteractable(!(card && (card->isFavorite || card->usageExchange())), true);
        }
}

void MyNameCardScene::ReturnNormalMode() {
    EditableNameCardAlbumSceneBase::ReturnNormalMode();
    if (auto* grid = _listViewSetting.get())
        for (const auto& controller : grid->elementList) {
            // Undoes what either mode did to the tiles, without needing to know which one was
            // active.
            controller->SetInteractable(true, false);
            controller->SelectCard(false, false);
        }
}

void MyNameCardScene::ChangeDetailScene(Controller& element) {
    auto param = std::make_shared<Quor::MyNameCardDetailScene::SceneParam>();
    // The pager receives a position and not a card id, so the index is right only while both list
    // the cards in the same order.
    param->focusIndex = element.index;
    sceneManager().ChangeScene<Quor::MyNameCardDetailScene>(param);
}

void MyNameCardScene::SetFavorite(Controllers favElements, std::function<void()> onComplete) {
    Engine::Handle<MyNameCardScene> self(this);
    // The page can be closed before the answer comes; the handle then yields null and neither step
    // runs. onComplete may be empty, as it is when OnDecideFavorite calls this.
    Service::MycardsFavorites(IdsOf(favElements), [self, onComplete] {
        auto* album = self.get();
        if (!album) return;
        album->AfterBulkChange();
        if (onComplete) onComplete();
    });
}

void MyNameCardScene::DeleteElements(Controllers deleteElements, std::function<void()> onComplete) {
    // Ids are copied out before the request, so the file clean-up below does not depend on tiles
    // that AfterBulkChange may have replaced.
    const std::vector<std::string> ids = IdsOf(deleteElements);
    Engine::Handle<MyNameCardScene> self(this);
    Service::RemoveMyCards(ids, [self, ids, onComplete] {
        auto* album = self.get();
        if (album) album->AfterBulkChange();
        // The files go whether or not the page is still there: the cards are gone on the server.
        for (const auto& id : ids) Quor::NameCardObject::DeleteCard(id, Quor::NameCardManager::SavePathType::MyCard);
        // Runs last, so the completion message comes after the list refresh and the file removal.
        if (album && onComplete) onComplete();
    });
}
