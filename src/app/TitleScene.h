#pragma once
// TitleScene: the title page. A tap starts the whole initialisation of the root manager and,
// once it has succeeded, plays the card animation into the home page. It is also where a failed
// or interrupted start-up restarts: the error dialog (Retry) and the maintenance notice (Restart)
// come back here through Open. Before the first tap it offers a cache clear that deletes the
// downloaded master data and materials. One initialisation runs at a time: taps, Retry and
// Restart start none while one runs.

#include "app/SystemStatus.h"
#include "core/AsyncOperation.h"
#include "core/Hook.h"
#include "ui/PageScene.h"

#include <memory>
#include <string_view>

namespace Engine {
class Animator;
class TextLabel;
} // namespace Engine
namespace Quor {
class ObjectAnimation;
}
class AnimatorEventFunctionKeeper;
class CommonButton;

class TitleScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "TitleScene";
    static constexpr const char* TouchToStart = "TOUCH TO START";
    // Seconds of the card animation into the home page.
    static constexpr double ExpandLength = 0.6;
    static void BuildTemplate(Engine::Node& root);

    enum class StartMode { None = 0, Restart = 1, Retry = 2 };

    struct SceneParam : BaseSceneParam {
        explicit SceneParam(StartMode mode = StartMode::None) : startMode(mode) {}
        StartMode startMode = StartMode::None;
    };

    // The root manager's start-up, linked by the composition root.
    struct Hooks {
        Quor::Core::Hook<Quor::SystemStatus()> status{"TitleScene.status"};
        // Starts the initialisation (or answers the one running).
        Quor::Core::Hook<std::shared_ptr<Quor::AsyncOperation<>>()> initData{"TitleScene.initData"};
        // An initialisation is running now.
        Quor::Core::Hook<bool()> isInitializing{"TitleScene.isInitializing"};
        // The material registries drop their decoded images.
        Quor::Core::Hook<void()> reset{"TitleScene.reset"};
    };
    static Hooks& hooks();

    // From another page: a new title page whose next tap starts in `startMode`. On the title
    // page: Retry goes home when the start-up has finished and restarts it otherwise; Restart
    // restarts it; None does nothing.
    static void Open(StartMode startMode);
    // The home page, unless the online-exchange tutorial leads on from here.
    static void GotoHomeScene();
    // The card animation on a title page, whose end goes home; from another page home at once.
    static void PlayChangeSceneAnimation();

    StartMode startMode() const { return _startMode; }

    // Template settings.
    Engine::Handle<Engine::TextLabel> _copyrightLbl;
    Engine::Handle<Engine::Animator> _namecardAnimator;
    Engine::Handle<AnimatorEventFunctionKeeper> _functionKeeper;
    Engine::Handle<Quor::ObjectAnimation> _fadeIn; // optional
    Engine::Handle<CommonButton> _baseInput;
    Engine::Handle<CommonButton> _cacheClearButton;
    Engine::Handle<Engine::TextLabel> _touchStartText;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    // The cache-clear button: asks, then deletes the downloaded data.
    void OnClickCacheClear();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OnTap();
    void ClickSceneStart();
    void StartScene();
    void RestartScene();
    void RetryScene();
    void StartSceneImpl();
    void OnAnimationFinish();
    void PlayFade(const char* key);
    static void ClearCache();

    StartMode _startMode = StartMode::None;
};
