#pragma once
// SettingPopup: the system settings: background music and sound effects (mute and volume,
// changed live while the popup is open), push notifications on or off, and a reset. OK keeps the
// sound, stores the record "MyOptionSettingParam" when it changed and then registers or
// unregisters push notifications to match; every other way out (cancel, the dimmer, the back
// key) puts the stored sound back. The notification choice takes effect only on OK.

#include "core/Hook.h"
#include "ui/PopupScene.h"
#include "ui/SettingParam.h"

#include <functional>
#include <string_view>

namespace Engine {
class TextLabel;
}
namespace Quor {
class SystemSoundComp;
namespace Notification {
class QuorNotificationServices;
}
} // namespace Quor
class CommonButton;

class SettingPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "SettingPopup";
    static constexpr float DEFAULT_VOLUME = 1.0f;
    static void BuildTemplate(Engine::Node& root);

    struct Hooks {
        // The root manager's notification facade; null before it exists.
        Quor::Core::Hook<Quor::Notification::QuorNotificationServices*()> notificationServices{
            "SettingPopup.notificationServices"};
    };
    static Hooks& hooks();

    static void Open();

    // Template settings.
    Engine::Handle<CommonButton> _resetButton;
    Engine::Handle<CommonButton> _notifiOnButton;
    Engine::Handle<CommonButton> _notifiOffButton;
    Engine::Handle<Quor::SystemSoundComp> _bgmSliderComp;
    Engine::Handle<Quor::SystemSoundComp> _seSliderComp;
    Engine::Handle<Engine::TextLabel> _textBGM;
    Engine::Handle<Engine::TextLabel> _textSE;

    void Init() override;
    void OnToggleMuteChangeBGM(bool canPlay, bool playSE);
    void OnToggleMuteChangeSE(bool canPlay, bool playSE);
    void OnToggleNotification(bool on);
    void OnClickResetButton();
    void OnClickOk() override;
    void OnClickCancel() override;
    void OnClickShield() override;
    void OnPressAndroidBackKey() override;
    // Brings the push registration in line with the choice; onComplete when that has ended.
    void RegisterOrUnregisterNotification(std::function<void()> onComplete);

    bool remoteNotifiEnable() const { return _remoteNotifiEnable; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void SetUpSoundRows(bool bgmPlay, float bgmVolume, bool sePlay, float seVolume);

    Quor::SettingParam _currentParam;
    bool _remoteNotifiEnable = true;
    bool _closing = false;
};
