/*
 * Lets the user choose between a public and a private card and sends the choice to the user data.
 * Init ticks the side that matches the current user info, and OnClickOk compares the tick with
 * that info again before it sends anything. The answer comes back in a callback, which closes the
 * popup on success.
 */
#include "exchange/OnlineExchangeApplySettingPopup.h"

#include "app/PrivacyAndTermsPopup.h"
#include "content/UserDataManager.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::ScreenTemplates;
using Quor::Model::Data::UserDataManager;

void OnlineExchangeApplySettingPopup::Open() {
    // No parameter is passed, because Init reads the current setting from UserDataManager.
    sceneManager().OpenPopup<OnlineExchangeApplySettingPopup>(nullptr, false, true);
}

void OnlineExchangeApplySettingPopup::Init() {
    PopupScene::Init();
    using Exchange = TextDefines::Exchange;
    if (auto* panel = popupPanel()) {
        panel->labelText(Exchange::olExchangeApplyTitle());
        if (auto* ok = panel->ok()) ok->SetText(TextDefines::Common::ok());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
    if (auto* message = _messageTxt.get()) message->text(Exchange::olExchangeApplyMessage());
    auto* publicToggle = _publicToggle.get();
    auto* privateToggle = _privateToggle.get();
    if (publicToggle) publicToggle->label(Exchange::olExchangeApplyTogglePublic());
    if (privateToggle) privateToggle->label(Exchange::olExchangeApplyTogglePrivate());
    auto user = UserDataManager::userInfo();
    // Missing user info counts as private, so the private tick is set.
    const bool isPublic = user && user->publicOnlineExchange;
    if (auto* on = isPublic ? publicToggle : privateToggle) on->isOn(true);
}

void OnlineExchangeApplySettingPopup::OnClickOk() {
    auto* publicToggle = _publicToggle.get();
    // Reading the public tick is enough: off, or missing, means private.
    const bool wantsPublic = publicToggle && publicToggle->isOn();
    auto user = UserDataManager::userInfo();
    // An unchanged choice closes without a request, for example when a public user leaves public
    // ticked. With no user info there is nothing to compare, so the update is sent.
    if (user && user->publicOnlineExchange == wantsPublic) {
        Close();
        return;
    }
    auto update = std::make_shared<Quor::Model::Data::UserRegisterInfoData>();
    // This is the one field filled in here; the record is new, not a copy of the current user
    // info.
    update->publicOnlineExchange = wantsPublic;
    Quor::ShieldManager::ShowLoading();
    // The answer can arrive after the popup is gone, so the callback holds a handle and checks it
    // instead of using this.
    Engine::Handle<OnlineExchangeApplySettingPopup> self(this);
    UserDataManager::UpdateUserInfo(update, [self](bool ok) {
        // Hiding comes before the result is looked at, so the loading display also ends after a
        // failure or when the popup no longer exists.
        Quor::ShieldManager::HideLoading();
        // A failure leaves the popup for another try or cancel.
        if (auto* popup = self.get(); popup && ok) popup->Close();
    });
}

void OnlineExchangeApplySettingPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_publicToggle);
    v(_privateToggle);
    v(_toggleGroup);
    v(_messageTxt);
}

void OnlineExchangeApplySettingPopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1500, 960, true, true);
    auto& popup = root.AddComponent<OnlineExchangeApplySettingPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    message.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -130).Size(-140, 480);
    popup._messageTxt.Reset(&ST::Label(message.node(), "Label", "", 30, ST::Ink, Engine::TextAlignment::TopLeft));
    Engine::UiBuilder choices = Engine::UiBuilder(panel.node()).Child("Choices");
    choices.Anchors({0.5f, 0}, {0.5f, 0}).Pos(0, 230).Size(1000, 90);
    auto& group = choices.Add<Engine::ToggleGroup>();
    popup._toggleGroup.Reset(&group);
    auto choice = [&](const char* name, float x) -> Quor::ToggleButtonCompo& {
        Engine::UiBuilder holder = choices.Child(name);
        // The holders are placed 500 apart, at -250 and 250, and are 400 wide, which leaves 100
        // between them.
        holder.Pos(x, 0).Size(400, 90);
        Quor::ToggleButtonCompo& tick = PrivacyAndTermsPopup::BuildTick(holder.node(), "Tick", -160, 0, 64);
        Engine::UiBuilder text = holder.Child("Text");
        text.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(100, 0).Size(290, 80);
        tick._lable.Reset(&static_cast<Engine::RichText&>(
            ST::Label(text.node(), "Label", "", 34, ST::Ink, Engine::TextAlignment::Left)));
        // Both ticks join the same group, which makes them alternatives; OnClickOk relies on that
        // when it reads one of them.
        tick.group(Engine::Handle<Engine::ToggleGroup>(&group));
        return tick;
    };
    popup._publicToggle.Reset(&choice("Public", -250));
    popup._privateToggle.Reset(&choice("Private", 250));
}
