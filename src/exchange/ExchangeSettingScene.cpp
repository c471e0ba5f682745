/*
 * Builds the card picker on top of the shared album page and passes a tapped card to the callback
 * in the scene parameter.
 */
#include "exchange/ExchangeSettingScene.h"

#include "collection/PoolableNameCardThumbnailElementView.h"
#include "core/TextDefines.h"
#include "ui/CommonMenuWindow.h"

void ExchangeSettingScene::BuildTemplate(Engine::Node& root) {
    auto& album = root.AddComponent<ExchangeSettingScene>();
    TemplateParts parts;
    // The spelled-out return type keeps this a reference; a deduced one would return the element
    // by value.
    parts.buildElement = [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
        return Quor::PoolableMyNameCardThumbnailElementView::BuildTemplate(node, {300, 230}, {280, 170});
    };
    BuildAlbumLayout(root, album, parts);
}

SceneBase::SceneParamPtr ExchangeSettingScene::GetCommonMenuWindowParam() {
    auto header = std::make_shared<CommonMenuWindow::SceneParam>();
    header->titleText = TextDefines::Exchange::exchangeSettingTitle();
    return header;
}

void ExchangeSettingScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    CardAlbumScene::InitWithParameter(sceneParam);
    // A null or differently typed parameter leaves _param as it was.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _param = std::move(param);
}

void ExchangeSettingScene::SceneStart() {
    CardAlbumScene::SceneStart();
    ReInitData();
}

void ExchangeSettingScene::OnClickThumb(Controller& element) {
    if (!_param || !_param->onSelectNameCard) return;
    // The callback gets its own copy of the card, or null when the element has no record, so it
    // must accept null.
    const Card* card = RecordOf(element);
    _param->onSelectNameCard(card ? std::make_shared<Card>(*card) : nullptr);
}
