/*
 * Lays out a panel with one message and a cancel button, and turns a press into closing the popup
 * and running the caller's callback. BuildTemplate creates the nodes, Init writes the title and
 * button text, and InitWithParameter stores the parameter that OnClickCancel reads.
 */
#include "exchange/ExchangeCancelPopup.h"

#include "core/TextDefines.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void ExchangeCancelPopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1000, 480, false, true);
    auto& popup = root.AddComponent<ExchangeCancelPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    message.Pos(0, 20).Size(900, 120);
    ST::Label(message.node(), "Label", TextDefines::Exchange::exchangeConnectingWaits(), 36, ST::Ink);
}

void ExchangeCancelPopup::Open(std::shared_ptr<SceneParam> param) {
    Quor::Core::Scene::QuorSceneManager::Instance().OpenPopup<ExchangeCancelPopup>(std::move(param), false, true);
}

void ExchangeCancelPopup::Init() {
    PopupScene::Init();
    if (CommonPopup* panel = popupPanel()) {
        panel->labelText(TextDefines::Exchange::exchangeConnectingWaitsPopTitle());
        if (CommonButton* cancel = panel->cancel()) cancel->SetText(TextDefines::Exchange::exchangeConnectingCancel());
    }
}

void ExchangeCancelPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // A parameter of another type gives null here; cancelling then only closes the popup.
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
}

void ExchangeCancelPopup::OnClickCancel() {
    // A second press while the popup closes must not cancel twice.
    if (_closed) return;
    _closed = true;
    // The local copy keeps the callback alive past Close(), so nothing after that call reads a
    // member of the popup.
    auto param = _param;
    Close();
    if (param && param->onCloseCallBack) param->onCloseCallBack();
}
