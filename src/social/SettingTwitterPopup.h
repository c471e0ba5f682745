#pragma once
// SettingTwitterPopup: whether a Twitter account is linked, with the link and unlink buttons.
// Opened from the settings page and from the tweet popup's change button. Linking goes through
// TwitterAuth::GetTwitterUserId; a new link is confirmed by TwitterLoginPopup, whose OK closes
// this popup too when it was opened closeIfOK. Cancel, the dimmer and the back key all run
// OnClickCancel (and so the caller's cancel callback).

#include "ui/PopupScene.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
class TextLabel;
}
class CommonButton;

class SettingTwitterPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "SettingTwitterPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::function<void()> onClickOKCallBack;
        std::function<void()> onClickCancelCallBack;
        // Ask before linking.
        bool isConfirm = false;
        // The link confirmation's OK closes this popup as OK.
        bool closeIfOK = false;
    };
    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void CheckTwitterLogin(bool dispPopup);
    void OnClickNinsho();
    void OnClickKaijo();
    void GetTwitterID();
    void OnClickOk() override;
    void OnClickCancel() override;
    void OnClickShield() override;
    void OnPressAndroidBackKey() override;

    // Template settings.
    Engine::Handle<Engine::TextLabel> twitterIDText;
    Engine::Handle<Engine::TextLabel> twitterText;
    Engine::Handle<CommonButton> kaijoButton;
    Engine::Handle<CommonButton> ninshoButton;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::function<void()> _onClickOK;
    std::function<void()> _onClickCancel;
    bool _isConfirm = false;
    bool _closeIfOk = false;
    bool _closing = false;
};
