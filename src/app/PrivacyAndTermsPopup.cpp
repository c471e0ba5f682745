/*
 * Asks the user to tick two boxes, privacy and terms, and enables OK while both are ticked. The
 * ticks live in two static flags that outlast a single popup: Init copies them into the toggles, a
 * change copies the toggles back, and RefreshOk derives the button from the flags. OK posts a log
 * entry and, if that succeeds, closes the popup and calls the callback. Cancel opens the popup
 * anew on the title page, and from elsewhere goes to that page.
 */
#include "app/PrivacyAndTermsPopup.h"

#include "api/services/LoggingService.h"
#include "api/services/Services.h"
#include "app/TitleScene.h"
#include "app/WebviewOpenHelper.h"
#include "core/AsyncOperationHelper.h"
#include "core/ProcessState.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <utility>

using Quor::ScreenTemplates;
using Quor::ScreenType;

// Static so that a popup opened anew after a cancel shows the ticks as the user left them.
bool PrivacyAndTermsPopup::_isPrivacyToggleOn = false;
bool PrivacyAndTermsPopup::_isTermsToggleOn = false;
// A new process starts with both ticks off.
const bool PrivacyAndTermsPopup::_resetRegistered =
    Quor::Core::ProcessState::AddReset([] { _isPrivacyToggleOn = _isTermsToggleOn = false; });

namespace {
constexpr float ShieldFade = 0.2f;
}

void PrivacyAndTermsPopup::Open(std::function<void()> onAgreed) {
    auto param = std::make_shared<SceneParam>();
    param->onAgreed = std::move(onAgreed);
    sceneManager().OpenPopup<PrivacyAndTermsPopup>(std::move(param), false, true);
}

void PrivacyAndTermsPopup::Init() {
    PopupScene::Init();
    _closeable = false;
    if (auto* label = _messageLbl.get()) label->text(TextDefines::Home::privacyAndTermsMessage());
    if (auto* label = _noteLbl.get()) label->text(TextDefines::Home::privacyAndTermsNote());
    Engine::Handle<PrivacyAndTermsPopup> self(this);
    for (auto [tick, on] :
         {std::pair{_privacyToggle.get(), _isPrivacyToggleOn}, std::pair{_termsToggle.get(), _isTermsToggleOn}}) {
        if (!tick) continue;
        // Restored before the listener is added: OnToggleChangedValue reads both toggles back into
        // the flags and must not run while the second one is still unrestored.
        tick->isOn(on);
        tick->label("");
        tick->AddValueChangedListener([self](bool) {
            if (auto* popup = self.get()) popup->OnToggleChangedValue();
        });
    }
    if (auto* panel = popupPanel()) {
        if (auto* ok = panel->ok()) ok->SetText(TextDefines::Home::privacyAndTermsAgreed());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::Home::privacyAndTermsDenied());
    }
    // Gives the button its first state from the restored flags, since no toggle change has
    // happened yet to do it.
    RefreshOk(true);
    if (auto* privacy = _privacyBtn.get())
        privacy->SetText(TextDefines::Home::privacyPolicy()).SetOnClick([] {
            Quor::WebviewOpenHelper::OpenPrivacyPolicy();
        });
    if (auto* terms = _termsBtn.get())
        terms->SetText(TextDefines::Home::termOfService()).SetOnClick([] { Quor::WebviewOpenHelper::OpenTerms(); });
}

void PrivacyAndTermsPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _onAgreed = param->onAgreed;
}

// Flags first, then the button, because RefreshOk looks at the flags and not at the toggles. A
// missing toggle leaves its flag as it was.
void PrivacyAndTermsPopup::OnToggleChangedValue() {
    if (auto* tick = _privacyToggle.get()) _isPrivacyToggleOn = tick->isOn();
    if (auto* tick = _termsToggle.get()) _isTermsToggleOn = tick->isOn();
    RefreshOk(false);
}

void PrivacyAndTermsPopup::RefreshOk(bool force) {
    auto* panel = popupPanel();
    // One tick is not enough: privacy on and terms off keep OK disabled.
    if (auto* ok = panel ? panel->ok() : nullptr)
        ok->SetButtonEnable(_isPrivacyToggleOn && _isTermsToggleOn, true, std::nullopt, force);
}

// The log entry is the condition for going on: the callback waits until the request has succeeded.
// If the popup is gone by the time of the answer, the callback is not called.
void PrivacyAndTermsPopup::OnClickOk() {
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<PrivacyAndTermsPopup> self(this);
    auto logged = Quor::Services::Services::Get<Quor::Services::LoggingService>()->PostLoggingLogname(AgreeLogName);
    Quor::AsyncOperationHelper::Select(logged, [self](const auto& operation) {
        Quor::ShieldManager::HideLoading(ShieldFade);
        // A failed log keeps the popup as it was; the error mapping has said why.
        if (!operation->success()) return Quor::AsyncOperation<>::Success();
        if (auto* popup = self.get()) {
            // Copied out before Close, which may end the popup's life and its member with it; the
            // callback then runs after the popup has been told to close.
            auto onAgreed = popup->_onAgreed;
            popup->Close();
            if (onAgreed) onAgreed();
        }
        return Quor::AsyncOperation<>::Success();
    });
}

// The callback is taken before Close and passed to the next popup, so a refusal on the title page
// asks again with the same follow-up. From another page it is dropped and the title page opens.
void PrivacyAndTermsPopup::OnClickCancel() {
    auto onAgreed = _onAgreed;
    Close();
    if (ScreenType::Of<TitleScene>().IsKindOf(sceneManager().currentScene()))
        Open(std::move(onAgreed));
    else
        sceneManager().ChangeScene<TitleScene>();
}

void PrivacyAndTermsPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_messageLbl);
    v(_noteLbl);
    v(_privacyToggle);
    v(_termsToggle);
    v(_privacyBtn);
    v(_termsBtn);
}

// The on and off faces lie over each other in the box, inset by 6 on each side. For a size of 100
// the faces are 88 wide and the check mark's text size is 70.
Quor::ToggleButtonCompo& PrivacyAndTermsPopup::BuildTick(Engine::Node& parent, std::string name, float x, float y,
                                                         float size) {
    Engine::UiBuilder box = Engine::UiBuilder(parent).Child(std::move(name));
    box.Pos(x, y).Size(size, size);
    ScreenTemplates::Fill(box.node(), ScreenTemplates::PanelFace);
    Engine::UiBuilder off = Engine::UiBuilder(box.node()).Child("Off");
    off.Stretch(6, 6, 6, 6);
    ScreenTemplates::Fill(off.node(), ScreenTemplates::Negative);
    Engine::UiBuilder on = Engine::UiBuilder(box.node()).Child("On");
    on.Stretch(6, 6, 6, 6);
    ScreenTemplates::Fill(on.node(), ScreenTemplates::Positive);
    ScreenTemplates::Label(on.node(), "Check", "✓", size * 0.7f, ScreenTemplates::PanelFace);
    auto& toggle = box.Add<Engine::Toggle>();
    auto& tick = box.Add<Quor::ToggleButtonCompo>();
    tick._toggle.Reset(&toggle);
    tick._onObject.Reset(&on.node());
    tick._offObject.Reset(&off.node());
    // Both faces fill the same area, so the tick is built with its off face showing; Init sets the
    // real state later.
    on.node().SetActive(false);
    return tick;
}

void PrivacyAndTermsPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    // Short enough that the title page's copyright line under it stays whole below its edge.
    auto& panel = ScreenTemplates::Panel(body, 1500, 780, true, true);
    panel.labelText(TextDefines::Home::termOfService());
    auto& popup = root.AddComponent<PrivacyAndTermsPopup>();
    popup._popupPanel.Reset(&panel);
    // The anchors stretch with the panel, so a width of -160 means 1500 - 160 = 1340. The message
    // spans 135 to 245 below the top edge, and the note starts at 250.
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    // Under the title bar (120), top down: message, note, the two rows, then OK and cancel.
    message.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -135).Size(-160, 110);
    popup._messageLbl.Reset(&ScreenTemplates::Label(message.node(), "Label", "", 36, ScreenTemplates::Ink));
    Engine::UiBuilder note = Engine::UiBuilder(panel.node()).Child("Note");
    note.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -250).Size(-160, 50);
    popup._noteLbl.Reset(&ScreenTemplates::Label(note.node(), "Label", "", 30, ScreenTemplates::Ink));
    // A tick and its button share a y, and the two rows lie 130 apart. The button, 440 wide at
    // -130, starts at x -350, right of the tick's centre at -420.
    popup._termsToggle.Reset(&BuildTick(panel.node(), "TermsToggle", -420, -10));
    popup._termsBtn.Reset(
        &ScreenTemplates::Button(panel.node(), "Terms", "", ScreenTemplates::HeaderBar, -130, -10, 440));
    popup._privacyToggle.Reset(&BuildTick(panel.node(), "PrivacyToggle", -420, -140));
    popup._privacyBtn.Reset(
        &ScreenTemplates::Button(panel.node(), "Privacy", "", ScreenTemplates::HeaderBar, -130, -140, 440));
}
