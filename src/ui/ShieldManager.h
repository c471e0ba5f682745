#pragma once
// Shields: full-screen layers that swallow every touch to what lies below and fade in and out.
// ShieldManager owns the four of the app: loading, popup dimmer, tutorial and screenshot (with
// its camera). Show and hide are not counted: the last call wins.

#include "core/BaseScript.h"
#include "core/SceneSingleton.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Color.h"
#include "engine/scene/Graphic.h"
#include "ui/CommonButton.h"

#include <functional>
#include <string_view>

namespace Quor {

class Shield : public BaseScript {
public:
    using Action = std::function<void()>;

    Engine::Handle<Engine::Canvas> _canvas;
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::Image> _image;
    Engine::Handle<CommonButton> _bgBtn;

    float alpha() const;
    void alpha(float a);
    int sortingOrder() const;
    void sortingOrder(int order);
    CommonButton* shieldBtn() const { return _bgBtn.get(); }
    Engine::Color bgColor() const;
    void bgColor(Engine::Color c);
    void SetColor(Engine::Color color) { bgColor(color); }

    Shield* ShowShield(Action onClickShield = {}, Action onComplete = {}, float fadeTime = 0.2f, int sortOrder = 0);
    void HideShield(float fadeTime = 0.2f, float delay = 0, Action onComplete = {});
    Engine::Routine CoShowShield(Action onClickShield = {}, Action onComplete = {}, float fadeTime = 0.2f,
                                 int sortOrder = 0);

    // A full-screen shield node (canvas, group, image, button) under parent, hidden.
    static Shield& Create(Engine::Node& parent, const std::string& name, Engine::Color color);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

class ShieldManager : public Core::SceneSingleton<ShieldManager> {
public:
    static constexpr std::string_view FullName = "Quor.ShieldManager";
    static constexpr float FadeInTime = 0.2f;
    using Action = Shield::Action;

    Engine::Handle<Shield> _loadingShiled;
    Engine::Handle<Shield> _blackAlphaShiled;
    Engine::Handle<Shield> _tutorialShield;
    Engine::Handle<Shield> _screenShotShiled;
    Engine::Handle<Engine::Node> _screenShotCamera;

    static void ShowLoading(Action onComplete = {}, float fadeTime = 0.2f);
    static Engine::Routine CoShowLoading(Action onComplete = {}, float fadeTime = 0.2f);
    static void HideLoading(float fadeTime = 0.2f, float delay = 0);
    static bool isLoading();
    static bool isAvalible() { return !isLoading(); }
    static Shield* ShowPopupShield(Action onClickShield = {}, Action onComplete = {}, float fadeTime = 0.2f,
                                   bool isImportant = false);
    static void SetPopupShieldEvent(Action onClickShield = {});
    static void SetPopupShieldOrder(bool isImportant);
    static void SetPopupShieldAlpha(float a);
    static void HidePopupShield(float fadeTime = 0.2f, float delay = 0);
    static void ShowTutorial(Action onComplete = {}, float fadeTime = 0.2f);
    static void HideTutorial(float fadeTime = 0.2f, float delay = 0);
    static void ShowScreenshotShield(Action onComplete = {});
    static void HideScreenshotShield(float delay = 0);

    Shield* ShowShield(Shield* targetShield, Action onClickShield = {}, Action onComplete = {}, float fadeTime = 0.2f,
                       int order = 0);
    void HideShield(Shield* targetShield, float fadeTime = 0.2f, float delay = 0, Action onComplete = {});
    Engine::Routine CoShowShield(Shield* targetShield, Action onClickShield = {}, Action onComplete = {},
                                 float fadeTime = 0.2f, int order = 0);

    // The manager's scene object with its four shields and the screenshot camera.
    static ShieldManager& CreateDefault();

protected:
    void OnCreate() override;

private:
    // The live manager; the default one when the scene has none; null without a scene.
    static ShieldManager* Shields();
};

} // namespace Quor
