/*
 * Draws the link state from TwitterAuth::account and keeps no copy of it, so CheckTwitterLogin has
 * to run after each change of the account. Init attaches the buttons, and InitWithParameter then
 * takes the caller's callbacks and flags and draws the first state. A link runs from
 * OnClickNinsho, with a question in between if the caller wants one, through GetTwitterID to
 * CheckTwitterLogin(true). OnClickOk and OnClickCancel share the _closing flag, so that at most
 * one of the caller's callbacks runs, and only once.
 */
#include "social/SettingTwitterPopup.h"

#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "social/TwitterAuth.h"
#include "social/TwitterLoginPopup.h"
#include "ui/CommonButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/SoundManager.h"

#include <utility>

using Quor::ScreenTemplates;
using Quor::TwitterAuth;

// A null parameter stands for the defaults: no callbacks, no question before linking, and the
// popup stays open after a link.
void SettingTwitterPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<SettingTwitterPopup>(param ? std::move(param) : std::make_shared<SceneParam>());
}

void SettingTwitterPopup::Init() {
    PopupScene::Init();
    Engine::Handle<SettingTwitterPopup> self(this);
    if (auto* link = ninshoButton.get())
        link->SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickNinsho();
        });
    if (auto* unlink = kaijoButton.get())
        unlink->SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickKaijo();
        });
}

// When the parameter is of another type the members keep their defaults. The state is drawn either
// way, without the confirmation popup, since opening this popup is not a new link.
void SettingTwitterPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _onClickOK = param->onClickOKCallBack;
        _onClickCancel = param->onClickCancelCallBack;
        _isConfirm = param->isConfirm;
        _closeIfOk = param->closeIfOK;
    }
    CheckTwitterLogin(false);
}

// Linked means that the stored account has an id, whether or not it still has an access token.
// Exactly one of the two buttons is enabled. With dispPopup set, a linked account is also
// confirmed in TwitterLoginPopup; a failed attempt ends before that, as the id is still empty.
void SettingTwitterPopup::CheckTwitterLogin(bool dispPopup) {
    const Quor::AuthorInfo account = TwitterAuth::account();
    const bool linked = !account.twitterID.empty();
    if (auto* id = twitterIDText.get()) id->text(linked ? account.twitterID : "");
    if (auto* state = twitterText.get())
        state->text(linked ? TextDefines::Twitter::TwitterLogin() : TextDefines::Twitter::TwitterLogout());
    if (auto* unlink = kaijoButton.get()) unlink->SetButtonEnable(linked);
    if (auto* link = ninshoButton.get()) link->SetButtonEnable(!linked);
    if (!linked || !dispPopup) return;
    auto param = std::make_shared<TwitterLoginPopup::SceneParam>();
    param->textTwitterID = account.twitterID;
    // Without the flag the confirmation gets no OK callback, and this popup stays open behind it
    // showing the new state.
    if (_closeIfOk) {
        Engine::Handle<SettingTwitterPopup> self(this);
        param->onClickOKCallBack = [self] {
            if (auto* popup = self.get()) popup->OnClickOk();
        };
    }
    TwitterLoginPopup::Open(std::move(param));
}

// Refusing the question does not return to this popup: it runs OnClickCancel, which closes it and
// tells the caller.
void SettingTwitterPopup::OnClickNinsho() {
    if (!_isConfirm) return GetTwitterID();
    Engine::Handle<SettingTwitterPopup> self(this);
    MessagePopup::OpenOKCancel(
        TextDefines::Twitter::confirmPopMessage(),
        [self] {
            if (auto* popup = self.get()) popup->GetTwitterID();
        },
        [self] {
            if (auto* popup = self.get()) popup->OnClickCancel();
        },
        false, true, TextDefines::Twitter::confirmPopTitle());
}

void SettingTwitterPopup::GetTwitterID() {
    Engine::Handle<SettingTwitterPopup> self(this);
    // Whatever the outcome: a failed link shows the unchanged state, without a message.
    TwitterAuth::GetTwitterUserId([self](const auto&, const auto&) {
        if (auto* popup = self.get()) popup->CheckTwitterLogin(true);
    });
}

// The account has to be reset before the redraw, which then reads an empty id, disables the unlink
// button and enables the link button.
void SettingTwitterPopup::OnClickKaijo() {
    TwitterAuth::ResetAccount();
    MessagePopup::OpenOK(TextDefines::Twitter::TwitterLogoutTitle(), "認証を解除しました。");
    CheckTwitterLogin(false);
}

// The exchange lets only the first closing call through, so a double tap, or OK after cancel, does
// nothing more. The callback is copied to a local before Close, so it can still run if closing
// destroys this object.
void SettingTwitterPopup::OnClickOk() {
    if (std::exchange(_closing, true)) return;
    auto callback = _onClickOK;
    Close();
    if (callback) callback();
}

// Follows the same order as OnClickOk, with the base class doing the closing. The callback runs
// last, so the caller may open another popup from it after this one has been told to close.
void SettingTwitterPopup::OnClickCancel() {
    if (std::exchange(_closing, true)) return;
    auto callback = _onClickCancel;
    PopupScene::OnClickCancel();
    if (callback) callback();
}

// Plays its sound before the _closing check in OnClickCancel, so a second tap is heard but has no
// other effect.
void SettingTwitterPopup::OnClickShield() {
    SoundManagerEx::Play(Se::se_001);
    OnClickCancel();
}

void SettingTwitterPopup::OnPressAndroidBackKey() { OnClickCancel(); }

// Each handle bound in BuildTemplate is listed here, after the base class has reported its own.
void SettingTwitterPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(twitterIDText);
    v(twitterText);
    v(kaijoButton);
    v(ninshoButton);
}

void SettingTwitterPopup::BuildTemplate(Engine::Node& root) {
    auto& panel = ScreenTemplates::FramedPopupLayout(root, 1200, 720);
    panel.labelText(TextDefines::Twitter::TwitterStatusPopTitle());
    auto& popup = root.AddComponent<SettingTwitterPopup>();
    popup._popupPanel.Reset(&panel);
    // Between the title bar and the OK row: the screen name, the state under it, then the link
    // and unlink buttons, each on a band of its own.
    Engine::UiBuilder id = Engine::UiBuilder(panel.node()).Child("TwitterID");
    // With centred pivots the id covers heights 155 to 225 and the state below it 80 to 140, which
    // leaves 15 units between them. Both texts start empty and are written by CheckTwitterLogin.
    id.Pos(0, 190).Size(1080, 70);
    popup.twitterIDText.Reset(&ScreenTemplates::Label(id.node(), "Label", "", 48, ScreenTemplates::Ink));
    // Screen names come from Twitter: shown as they are, no tags.
    popup.twitterIDText->richText(false);
    Engine::UiBuilder state = Engine::UiBuilder(panel.node()).Child("TwitterState");
    state.Pos(0, 110).Size(1080, 60);
    popup.twitterText.Reset(&ScreenTemplates::Label(state.node(), "Label", "", 40, ScreenTemplates::Ink));
    popup.ninshoButton.Reset(
        &ScreenTemplates::Button(panel.node(), "Ninsho", "認証", ScreenTemplates::Positive, -220, -40));
    popup.kaijoButton.Reset(
        &ScreenTemplates::Button(panel.node(), "Kaijo", "認証解除", ScreenTemplates::Negative, 220, -40));
}
