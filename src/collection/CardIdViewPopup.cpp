/*
 * Shows one card id in a small popup: BuildTemplate lays out the panel and an empty label, and the
 * id passed to Open is written into that label by InitWithParameter.
 */
#include "collection/CardIdViewPopup.h"

#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void CardIdViewPopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1000, 480, false, true);
    auto& popup = root.AddComponent<CardIdViewPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder id = Engine::UiBuilder(panel.node()).Child("IdText");
    id.Pos(0, 20).Size(900, 90);
    popup._idText.Reset(&ST::Label(id.node(), "Label", "", 44, ST::Ink));
    // Rich text is off so that an id containing tag-like characters is shown as written.
    popup._idText->richText(false);
}

void CardIdViewPopup::Open(std::shared_ptr<SceneParam> param) {
    Quor::Core::Scene::QuorSceneManager::Instance().OpenPopup<CardIdViewPopup>(std::move(param), false, true);
}

void CardIdViewPopup::Init() {
    PopupScene::Init();
    // The panel and its cancel button are each checked, so a layout without them only goes without
    // the texts.
    if (CommonPopup* panel = popupPanel()) {
        panel->labelText(Title);
        if (CommonButton* close = panel->cancel()) close->SetText(TextDefines::Exchange::exchangeCommonClose());
    }
}

void CardIdViewPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // A null parameter or one of another type fails the cast and leaves the label empty.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam))
        if (auto* label = _idText.get()) label->text(param->id);
}

void CardIdViewPopup::SceneStart() { PopupScene::SceneStart(); }

void CardIdViewPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_idText);
}
