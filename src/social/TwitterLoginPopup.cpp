/*
 * Fills a small popup with a screen name and passes the OK tap on to the caller. BuildTemplate
 * creates the nodes and connects the label handle, InitWithParameter later writes the name into
 * that label and keeps the callback, and OnClickOk runs it.
 */
#include "social/TwitterLoginPopup.h"

#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void TwitterLoginPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<TwitterLoginPopup>(std::move(param));
}

void TwitterLoginPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A parameter of another type, or none, leaves the label empty and the callback unset; OK then
    // does just the base class's part.
    if (!param) return;
    _onClickOKCallBack = param->onClickOKCallBack;
    if (auto* label = _textTwitterID.get()) label->text(param->textTwitterID);
}

void TwitterLoginPopup::OnClickOk() {
    // Copied to a local first, so it can still run if the base OnClickOk ends this popup; no
    // member is touched after that call.
    auto callback = _onClickOKCallBack;
    PopupScene::OnClickOk();
    if (callback) callback();
}

void TwitterLoginPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_textTwitterID);
}

void TwitterLoginPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1100, 600, true, false);
    panel.labelText(TextDefines::Twitter::TwitterLoginTitle());
    auto& popup = root.AddComponent<TwitterLoginPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder name = Engine::UiBuilder(panel.node()).Child("TwitterID");
    name.Stretch(60, 160, 60, 300);
    popup._textTwitterID.Reset(&ScreenTemplates::Label(name.node(), "Label", "", 48, ScreenTemplates::Ink));
    // The screen name comes from Twitter: shown as it is, no tags.
    popup._textTwitterID->richText(false);
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    message.Stretch(60, 300, 60, 190);
    ScreenTemplates::Label(message.node(), "Label", TextDefines::Twitter::TwitterLogin(), 40, ScreenTemplates::Ink);
}
