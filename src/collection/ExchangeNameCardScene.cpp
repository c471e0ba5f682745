/*
 * Supplies what sets the received-card album apart: its sort, filter and view choices, its page
 * layout and its menu title. The choice lists are function-local statics returned by reference, so
 * they are built on first use and callers may keep the reference. The scene's own accessors of the
 * same names forward to these traits.
 */
#include "collection/ExchangeNameCardScene.h"

#include "core/TextDefines.h"
#include "ui/CommonMenuWindow.h"

using Quor::ExchangeNameCardAlbumTraits;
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

// The album component is a parameter, so another album of received cards can use this layout with
// its own component. The element builder fixes the received-card thumbnail as the view of each
// list element.
void ExchangeNameCardScene::BuildReceivedAlbumLayout(Engine::Node& root, NameCardAlbumSceneBase& album) {
    TemplateParts parts;
    parts.favourite = parts.remove = true;
    parts.buildElement = [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
        return Quor::PoolableExchangeNameCardThumbnailElementView::BuildTemplate(node, {300, 230}, {280, 170});
    };
    BuildAlbumLayout(root, album, parts);
}

void ExchangeNameCardScene::BuildTemplate(Engine::Node& root) {
    // The component is added to root first, since the layout needs it to exist.
    BuildReceivedAlbumLayout(root, root.AddComponent<ExchangeNameCardScene>());
}

SceneBase::SceneParamPtr ExchangeNameCardScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Album::exchangeNameCardTitle());
}
