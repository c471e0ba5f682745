/*
 * Shows a maintenance notice with ways to the contact page, the news and a reconnect attempt. Open
 * wraps the message in a SceneParam, which InitWithParameter writes into the label that
 * BuildTemplate left empty. OnClickOk closes the popup and asks the server for its system data;
 * only a successful answer restarts the app from the title page.
 */
#include "app/MaintenancePopup.h"

#include "api/services/Services.h"
#include "api/services/SystemService.h"
#include "app/TitleScene.h"
#include "app/WebviewOpenHelper.h"
#include "core/AsyncOperationHelper.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void MaintenancePopup::Open(const std::string& message) {
    sceneManager().OpenPopup<MaintenancePopup>(std::make_shared<SceneParam>(message), true, true);
}

void MaintenancePopup::Init() {
    PopupScene::Init();
    _closeable = false;
    if (auto* contact = _contactButton.get())
        contact->SetOnClick([] { Quor::WebviewOpenHelper::OpenContactPageWithOuterBrowser(); });
    if (auto* news = _newsButton.get()) news->SetOnClick([] { Quor::WebviewOpenHelper::OpenNotice(true, nullptr); });
    if (auto* reconnect = _reconnectButton.get()) reconnect->SetText("再接続");
}

void MaintenancePopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // Set again after the base call, so the flag ends up false whatever the base did with it.
    _closeable = false;
    // A null parameter or one of another type gives an empty message instead of a failure.
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (auto* label = _message.get()) label->text(param ? param->maintenanceMessage : std::string());
}

// Closes first, so a new notice caused by a failed request comes after this popup was told to
// close. The callback captures nothing and so doesn't need the popup to be alive when the answer
// arrives.
void MaintenancePopup::OnClickOk() {
    Close();
    // A failure (a new maintenance notice while the server is still in maintenance) is the error
    // mapping's to show. The answer's fingerprints are left to the start-up.
    Quor::AsyncOperationHelper::Select(Quor::Services::Services::Get<Quor::Services::SystemService>()->GetSystemData(),
                                       [](const auto& reconnected) {
                                           if (reconnected->success()) TitleScene::Open(TitleScene::StartMode::Restart);
                                           // Success is returned even after a failed request,
                                           // which adds no second error to the one already
                                           // handled.
                                           return Quor::AsyncOperation<>::Success();
                                       });
}

// A handle added to the template must be passed on here too, after the base class has visited its
// own.
void MaintenancePopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_message);
    v(_contactButton);
    v(_newsButton);
    v(_reconnectButton);
}

void MaintenancePopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1200, 680, true, false);
    panel.labelText("メンテナンスのお知らせ");
    auto& popup = root.AddComponent<MaintenancePopup>();
    popup._popupPanel.Reset(&panel);
    // The panel's own OK button serves as the reconnect button; Init replaces its text.
    popup._reconnectButton.Reset(panel.ok());
    popup._newsButton.Reset(
        &ScreenTemplates::Button(panel.node(), "News", "お知らせ", ScreenTemplates::HeaderBar, -260, -70));
    popup._contactButton.Reset(
        &ScreenTemplates::Button(panel.node(), "Contact", "お問い合わせ", ScreenTemplates::HeaderBar, 260, -70));
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    message.Stretch(80, 330, 80, 130);
    popup._message.Reset(&ScreenTemplates::Label(message.node(), "Label", "", 42, ScreenTemplates::Ink));
}
