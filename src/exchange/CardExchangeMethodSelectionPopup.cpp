/*
 * Offers two buttons that each close the popup and lead to another scene. BuildTemplate makes the
 * panel with unlabelled buttons; Init later gives them their texts and clicks, and in the tutorial
 * marks the QR button as the target. The QR choice passes through the tutorial log before the
 * scene changes, while the online choice changes scene directly with a parameter.
 */
#include "exchange/CardExchangeMethodSelectionPopup.h"

#include "api/services/LoggingService.h"
#include "app/TutorialManager.h"
#include "core/TextDefines.h"
#include "exchange/ExchangeHomeScene.h"
#include "exchange/OnlineExchangeListScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void CardExchangeMethodSelectionPopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1000, 640, false, true);
    auto& popup = root.AddComponent<CardExchangeMethodSelectionPopup>();
    popup._popupPanel.Reset(&panel);
    // The label stays empty here because Init takes it from TextDefines, as it does for the online
    // button.
    popup._qrBtn.Reset(&ST::Button(panel.node(), "QrButton", "", ST::Positive, 0, 110, 760, 150));
    popup._onlineBtn.Reset(&ST::Button(panel.node(), "OnlineButton", "", ST::HeaderBar, 0, -80, 760, 120));
}

void CardExchangeMethodSelectionPopup::Open() {
    sceneManager().OpenPopup<CardExchangeMethodSelectionPopup>(nullptr, false, true);
}

void CardExchangeMethodSelectionPopup::Init() {
    PopupScene::Init();
    // The clicks hold a handle instead of `this`, so one that arrives after the popup has gone
    // finds null and does nothing.
    Engine::Handle<CardExchangeMethodSelectionPopup> self(this);
    if (auto* button = _qrBtn.get())
        button->SetText(TextDefines::Exchange::exchangeQRandGPSSelectButton()).SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickQrButton();
        });
    if (auto* button = _onlineBtn.get())
        button->SetText(TextDefines::Exchange::exchangeOnlineSelectButton()).SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickOnlineButton();
        });
    if (CommonPopup* panel = popupPanel()) {
        panel->labelText(TextDefines::Exchange::exchangeMethodSelectionPopTitle());
        if (CommonButton* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
    // Comes after the button's text and click are set, so the tutorial points at a button that is
    // ready to be used.
    if (Quor::TutorialManager::IsTutorial() && _qrBtn) Quor::TutorialManager::SelectTarget(&_qrBtn->node());
}

void CardExchangeMethodSelectionPopup::OnClickQrButton() {
    Close();
    // The scene change is handed over as the continuation of the logging call instead of following
    // it, so the move to the exchange hub waits until the logging service runs it.
    Quor::Services::LoggingService::LoggingTutorialPointIfNeed(
        Quor::Services::LoggingService::TutorialPoint::TapGPSExchangeMode,
        [] { sceneManager().ChangeScene<ExchangeHomeScene>(); });
}

void CardExchangeMethodSelectionPopup::OnClickOnlineButton() {
    Close();
    auto param = std::make_shared<OnlineExchangeListScene::Param>();
    // Asks the online list to show its filter popup on arrival.
    param->isShowFilterPopup = true;
    sceneManager().ChangeScene<OnlineExchangeListScene>(param);
}

// Handles added to this class belong here too, after the base class has shown its own.
void CardExchangeMethodSelectionPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_qrBtn);
    v(_onlineBtn);
}
