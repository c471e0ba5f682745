#include "app/MaintenancePopup.h"

#include "api/services/Services.h"
#include "api/services/SystemService.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

void MaintenancePopup::Open(const std::string& message) {
    sceneManager().OpenPopup<MaintenancePopup>(std::make_shared<SceneParam>(message), true, true);
}

void MaintenancePopup::Init() {
    PopupScene::Init();
    _closeable = false;
}

void MaintenancePopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _closeable = false;
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (auto* label = _message.get()) label->text(param ? param->maintenanceMessage : std::string());
}

void MaintenancePopup::OnClickOk() {
    Close();
    // Its failure (a new maintenance notice while the server is still in maintenance) is the
    // error mapping's to show.
    Quor::Services::Services::Get<Quor::Services::SystemService>()->GetSystemData();
}

void MaintenancePopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_message);
}

void MaintenancePopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1200, 680, true, false);
    panel.labelText("メンテナンスのお知らせ");
    if (auto* reconnect = panel.ok()) reconnect->SetText("再接続");
    auto& popup = root.AddComponent<MaintenancePopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    message.Stretch(80, 210, 80, 150);
    popup._message.Reset(&ScreenTemplates::Label(message.node(), "Label", "", 42, ScreenTemplates::Ink));
}
