/*
 * Edits sound and push settings along two different paths. Sound goes straight to SoundManager, so
 * OK reads it back from there, compares it with the record taken in Init and stores it if it
 * differs, while cancel writes the stored values over it. The notification choice waits in
 * _remoteNotifiEnable until OK takes it to the notification service. BuildTemplate fills the
 * handles and Init then puts texts and click handlers on them; a handle that gives null is
 * skipped. The _closing flag lets either OK or cancel run, once per Init.
 */
#include "app/SettingPopup.h"

#include "app/PrivacyAndTermsPopup.h"
#include "app/QuorNotificationServices.h"
#include "core/AsyncOperationHelper.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/SoundManager.h"
#include "ui/SystemSoundComp.h"

using Engine::UiBuilder;
using Quor::ScreenTemplates;
using Quor::SettingParam;
using Quor::SystemSoundComp;

namespace {
constexpr float ShieldFade = 0.2f;

Quor::Core::IPrefs<SettingParam>& Stored() { return Quor::QuorPreferences::mySetting<SettingParam>(); }
} // namespace

SettingPopup::Hooks& SettingPopup::hooks() {
    static Hooks table;
    return table;
}

void SettingPopup::Open() { sceneManager().OpenPopup<SettingPopup>(nullptr, false, true); }

void SettingPopup::Init() {
    PopupScene::Init();
    _closing = false;
    // Snapshot that OnClickOk compares against; edits made while the popup is open do not change
    // it.
    _currentParam = Stored().GetValue();
    if (auto* reset = _resetButton.get()) {
        reset->SetText(TextDefines::OptionSetting::optionReset());
        reset->SetOnClick([this] { OnClickResetButton(); });
    }
    // The record keeps mute flags and the rows take play flags, hence the negation: BgmMute true
    // arrives as bgmPlay false and shows the tick as off.
    SetUpSoundRows(!_currentParam.BgmMute(), _currentParam.BgmVolume(), !_currentParam.SeMute(),
                   _currentParam.SeVolume());
    if (auto* panel = popupPanel()) {
        panel->labelText(TextDefines::OptionMenu::optionSettingText());
        if (auto* ok = panel->ok()) ok->SetText(TextDefines::Common::decision());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
    if (auto* bgm = _textBGM.get()) bgm->text(TextDefines::OptionSetting::optionBGM());
    if (auto* se = _textSE.get()) se->text(TextDefines::OptionSetting::optionSE());
    if (auto* on = _notifiOnButton.get())
        on->SetText(TextDefines::Common::on()).SetOnClick([this] { OnToggleNotification(true); });
    if (auto* off = _notifiOffButton.get())
        off->SetText(TextDefines::Common::off()).SetOnClick([this] { OnToggleNotification(false); });
    // The stored choice runs through the click handler so that the button colours and
    // _remoteNotifiEnable agree. Without this call the field would keep its former value and OK
    // would store that.
    OnToggleNotification(_currentParam.RemoteNotifiEnable());
}

namespace {
// The row's toggle was set without notifying: its tick follows by hand.
void ShowTick(const SystemSoundComp& row, bool on) {
    // A row without a toggle, or a toggle whose node has no ToggleButtonCompo, is left as it is.
    auto* toggle = row._toggleEvent.get();
    auto* tick = toggle ? toggle->node().GetComponent<Quor::ToggleButtonCompo>() : nullptr;
    if (!tick) return;
    if (auto* shown = tick->_onObject.get()) shown->SetActive(on);
    if (auto* hidden = tick->_offObject.get()) hidden->SetActive(!on);
}
} // namespace

// Shared by Init and the reset, so a reset refreshes the rows the same way as opening does. The
// callbacks capture a plain this and therefore rely on the popup being alive when a row calls
// them.
void SettingPopup::SetUpSoundRows(bool bgmPlay, float bgmVolume, bool sePlay, float seVolume) {
    if (auto* bgm = _bgmSliderComp.get()) {
        bgm->Init(SystemSoundComp::Setting::BGM, bgmPlay, bgmVolume,
                  [this](bool canPlay, bool playSE) { OnToggleMuteChangeBGM(canPlay, playSE); });
        ShowTick(*bgm, bgmPlay);
    }
    if (auto* se = _seSliderComp.get()) {
        se->Init(SystemSoundComp::Setting::SE, sePlay, seVolume,
                 [this](bool canPlay, bool playSE) { OnToggleMuteChangeSE(canPlay, playSE); });
        ShowTick(*se, sePlay);
    }
}

// canPlay is the opposite of mute: false mutes the music and makes the row non-interactive. playSE
// false changes the state without a click sound.
void SettingPopup::OnToggleMuteChangeBGM(bool canPlay, bool playSE) {
    SoundManager::isBgmMute(!canPlay);
    if (auto* row = _bgmSliderComp.get()) row->SetInteractive(canPlay);
    if (playSE) SoundManagerEx::Play(Se::se_001);
}

void SettingPopup::OnToggleMuteChangeSE(bool canPlay, bool playSE) {
    // The mute is written before the sound is requested, so that request already meets the new
    // state.
    SoundManager::isSeMute(!canPlay);
    if (auto* row = _seSliderComp.get()) row->SetInteractive(canPlay);
    if (playSE) SoundManagerEx::Play(Se::se_001);
}

// Only records the choice and colours the pair, the chosen button normal and the other grey. No
// request is sent here, so cancel has no registration to undo.
void SettingPopup::OnToggleNotification(bool on) {
    CommonButton* chosen = on ? _notifiOnButton.get() : _notifiOffButton.get();
    CommonButton* other = on ? _notifiOffButton.get() : _notifiOnButton.get();
    if (chosen) chosen->SetButtonColor_Nomal();
    if (other) other->SetButtonGrayout();
    _remoteNotifiEnable = on;
}

// Sets the live sound and then the rows to DEFAULT_VOLUME, unmuted. Nothing is stored: with a
// stored volume of 0.4, reset goes to 1.0 and a cancel afterwards returns to 0.4. The notification
// choice is left alone.
void SettingPopup::OnClickResetButton() {
    SoundManager::bgmVolume(DEFAULT_VOLUME);
    SoundManager::isBgmMute(false);
    SoundManager::seVolume(DEFAULT_VOLUME);
    SoundManager::isSeMute(false);
    SetUpSoundRows(true, DEFAULT_VOLUME, true, DEFAULT_VOLUME);
}

void SettingPopup::OnClickOk() {
    // The flag stays set while the registration is awaited, so a second OK or a cancel in that
    // time does nothing.
    if (_closing) return;
    _closing = true;
    const SettingParam chosen(SoundManager::isBgmMute(), SoundManager::bgmVolume(), SoundManager::isSeMute(),
                              SoundManager::seVolume(), _remoteNotifiEnable);
    // Saved before the registration starts, so the stored choice does not depend on how that ends.
    if (!chosen.Equals(&_currentParam)) Stored().SetValue(chosen).Save();
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    // The registration can end after the popup is gone. The handle then gives null and Close is
    // skipped, while the loading shield comes down in either case.
    Engine::Handle<SettingPopup> self(this);
    RegisterOrUnregisterNotification([self] {
        Quor::ShieldManager::HideLoading(ShieldFade);
        if (auto* popup = self.get()) popup->Close();
    });
}

void SettingPopup::RegisterOrUnregisterNotification(std::function<void()> onComplete) {
    auto* notifications = hooks().notificationServices();
    auto finish = [onComplete](const auto&) {
        if (onComplete) onComplete();
        return Quor::AsyncOperation<>::Success();
    };
    if (notifications && _remoteNotifiEnable && !notifications->isRegistered()) {
        Quor::AsyncOperationHelper::Select(notifications->Register(), finish);
        return;
    }
    if (notifications && !_remoteNotifiEnable && notifications->isRegistered()) {
        Quor::AsyncOperationHelper::Select(notifications->Unregister(), finish);
        return;
    }
    // Nothing to request: there is no service or the registration already matches. onComplete then
    // runs inside this call, so the popup can close before OnClickOk returns.
    if (onComplete) onComplete();
}

void SettingPopup::OnClickCancel() {
    if (_closing) return;
    _closing = true;
    const SettingParam stored = Stored().GetValue();
    SoundManager::isBgmMute(stored.BgmMute());
    SoundManager::isSeMute(stored.SeMute());
    SoundManager::bgmVolume(stored.BgmVolume());
    SoundManager::seVolume(stored.SeVolume());
    Close();
}

// Goes through OnClickCancel, so the sound is restored here too; ignored while _closeable is
// false.
void SettingPopup::OnClickShield() {
    if (_closeable) OnClickCancel();
}

void SettingPopup::OnPressAndroidBackKey() {
    if (_closeable) OnClickCancel();
}

void SettingPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_resetButton);
    v(_notifiOnButton);
    v(_notifiOffButton);
    v(_bgmSliderComp);
    v(_seSliderComp);
    v(_textBGM);
    v(_textSE);
}

namespace {

// One sound row: the name, the on/off tick, the volume slider and its value.
SystemSoundComp& BuildSoundRow(Engine::Node& parent, const std::string& name, float y,
                               Engine::Handle<Engine::TextLabel>& nameLabel) {
    UiBuilder row = UiBuilder(parent).Child(name + "Row");
    row.Pos(0, y).Size(1200, 120);
    UiBuilder title = row.Child("Name");
    title.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(0, 0).Size(160, 100);
    nameLabel.Reset(&ScreenTemplates::Label(title.node(), "Label", "", 44, ScreenTemplates::Ink));
    auto& tick = PrivacyAndTermsPopup::BuildTick(row.node(), name + "Toggle", -380, 0);

    UiBuilder bar = row.Child(name + "Slider");
    bar.Pos(120, 0).Size(640, 40);
    ScreenTemplates::Fill(bar.node(), {0.88f, 0.88f, 0.9f, 1});
    UiBuilder area = bar.Child("FillArea");
    area.Stretch();
    UiBuilder fill = area.Child("Fill");
    fill.Stretch();
    // The fill lies over the bar and is taken out of pointer hits, so that it does not catch
    // touches meant for the slider.
    ScreenTemplates::Fill(fill.node(), ScreenTemplates::Positive).raycastTarget(false);
    UiBuilder handleArea = bar.Child("HandleArea");
    handleArea.Stretch();
    UiBuilder handle = handleArea.Child("Handle");
    handle.Size(60, 80);
    ScreenTemplates::Fill(handle.node(), ScreenTemplates::HeaderBar);
    auto& slider = bar.Add<Engine::Slider>();
    slider.fillRect(&fill.rect());
    slider.handleRect(&handle.rect());

    UiBuilder value = row.Child("Value");
    value.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(0, 0).Size(140, 100);
    auto& valueText = ScreenTemplates::Label(value.node(), "Label", "", 44, ScreenTemplates::Ink);

    auto& comp = row.Add<SystemSoundComp>();
    comp._toggleEvent.Reset(tick._toggle.get());
    comp._slider.Reset(&slider);
    comp._textValue.Reset(&valueText);
    return comp;
}

} // namespace

void SettingPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1400, 900, true, true);
    auto& popup = root.AddComponent<SettingPopup>();
    popup._popupPanel.Reset(&panel);
    popup._bgmSliderComp.Reset(&BuildSoundRow(panel.node(), "Bgm", 220, popup._textBGM));
    popup._seSliderComp.Reset(&BuildSoundRow(panel.node(), "Se", 70, popup._textSE));

    UiBuilder notification = UiBuilder(panel.node()).Child("Notification");
    notification.Pos(0, -90).Size(1200, 120);
    UiBuilder caption = notification.Child("Name");
    caption.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Size(400, 100);
    ScreenTemplates::Label(caption.node(), "Label", "プッシュ通知", 44, ScreenTemplates::Ink);
    // Both buttons start in the same colour; OnToggleNotification, called from Init, greys one of
    // them.
    popup._notifiOnButton.Reset(&ScreenTemplates::Button(notification.node(), "NotificationOn", "",
                                                         ScreenTemplates::Positive, 60, 0, 260, 100));
    popup._notifiOffButton.Reset(&ScreenTemplates::Button(notification.node(), "NotificationOff", "",
                                                          ScreenTemplates::Positive, 360, 0, 260, 100));
    popup._resetButton.Reset(
        &ScreenTemplates::Button(panel.node(), "Reset", "", ScreenTemplates::Negative, 0, -230, 480, 100));
}
