#include "collection/ExchangeNameCardScene.h"

#include "card/canvas/NameCardObject.h"
#include "collection/ExchangeNameCardDetailScene.h"
#include "core/TextDefines.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"

using Quor::NameCardFilterType;
using Quor::NameCardSortType;
using Quor::NameCardViewType;

const std::vector<NameCardSortType>& ExchangeNameCardAlbumTraits::UsageSortTypes() {
    static const std::vector<NameCardSortType> types{NameCardSortType::ExchangedDate};
    return types;
}
const std::vector<NameCardFilterType>& ExchangeNameCardAlbumTraits::UsageFilterTypes() {
    static const std::vector<NameCardFilterType> types{NameCardFilterType::ShowAll, NameCardFilterType::Favorite};
    return types;
}
const std::vector<NameCardViewType>& ExchangeNameCardAlbumTraits::UsageViewTypes() {
    static const std::vector<NameCardViewType> types{NameCardViewType::Title, NameCardViewType::ProducerName,
                                                     NameCardViewType::ExchangedDate};
    return types;
}

void ExchangeNameCardScene::BuildTemplate(Engine::Node& root) {
    auto& album = root.AddComponent<ExchangeNameCardScene>();
    TemplateParts parts;
    parts.favourite = parts.remove = true;
    parts.buildElement = [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
        return Quor::PoolableExchangeNameCardThumbnailElementView::BuildTemplate(node, {300, 230}, {280, 170});
    };
    BuildAlbumLayout(root, album, parts);
}

SceneBase::SceneParamPtr ExchangeNameCardScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Album::exchangeNameCardTitle());
}

void ExchangeNameCardScene::OnClickThumb(Controller& element) {
    auto* grid = _listViewSetting.get();
    const Card* card = RecordOf(element);
    if (grid && grid->isDeleteMode && card && card->isFavorite) {
        MessagePopup::OpenOK(TextDefines::Album::myNameCardDeleteErrorTitle(),
                             TextDefines::Album::myNameCardDeleteFavMsg(), nullptr, false, true);
        element.SelectCard(false, true);
        return;
    }
    EditableNameCardAlbumSceneBase::OnClickThumb(element);
}

void ExchangeNameCardScene::MarkFavourites(bool colorOnly) {
    if (auto* grid = _listViewSetting.get())
        for (const auto& controller : grid->elementList) {
            const Card* card = RecordOf(*controller);
            controller->SetInteractable(!(card && card->isFavorite), colorOnly);
        }
}

void ExchangeNameCardScene::SwitchToFavMode() {
    EditableNameCardAlbumSceneBase::SwitchToFavMode();
    MarkFavourites(false);
}

void ExchangeNameCardScene::SwitchToDeleteMode() {
    EditableNameCardAlbumSceneBase::SwitchToDeleteMode();
    MarkFavourites(true);
}

void ExchangeNameCardScene::ReturnNormalMode() {
    EditableNameCardAlbumSceneBase::ReturnNormalMode();
    ReInitData();
}

void ExchangeNameCardScene::ChangeDetailScene(Controller& element) {
    auto param = std::make_shared<ExchangeNameCardDetailScene::SceneParam>();
    param->dataArray = GetDisplayDataList();
    param->focusIndex = element.index;
    sceneManager().ChangeScene<ExchangeNameCardDetailScene>(param);
}

void ExchangeNameCardScene::SetFavorite(Controllers favElements, std::function<void()> onComplete) {
    Engine::Handle<ExchangeNameCardScene> self(this);
    Service::CollectionsFavoites(IdsOf(favElements), [self, onComplete] {
        auto* album = self.get();
        if (!album) return;
        album->AfterBulkChange();
        if (onComplete) onComplete();
    });
}

void ExchangeNameCardScene::DeleteElements(Controllers deleteElements, std::function<void()> onComplete) {
    const std::vector<std::string> ids = IdsOf(deleteElements);
    Engine::Handle<ExchangeNameCardScene> self(this);
    Service::RemoveCollections(ids, [self, ids, onComplete] {
        auto* album = self.get();
        if (album) album->AfterBulkChange();
        for (const auto& id : ids)
            Quor::NameCardObject::DeleteCard(id, Quor::NameCardManager::SavePathType::CollectionCard);
        if (album && onComplete) onComplete();
    });
}
