/*
 * Runs a page from creation to leaving: it covers the load with a shield, finds the page's
 * animation player, then starts header, music and tap effect, and plays the in and out animations.
 * Init has to run before those animations, because it looks up the player they use. The
 * back-button flag set in SceneStart decides whether the Android back key leaves the page.
 */
#include "ui/PageScene.h"

#include "core/DisplayAdjuster.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Input.h"
#include "ui/CommonMenuWindow.h"
#include "ui/FadeAnimationPlayer.h"
#include "ui/ObjectAnimationGroupPlayer.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"
#include "ui/SoundManager.h"
#include "ui/TapEffect.h"

using Quor::IScreenAnimationPlayer;

namespace {
constexpr float ShieldFade = 0.2f;
}

void PageScene::OnCreate() {
    SceneBase::OnCreate();
    if (_showLoadingScreenOnChange()) Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Input::multiTouchEnabled(useMultiTounch());
}

IScreenAnimationPlayer* PageScene::pageAnimation() const {
    return dynamic_cast<IScreenAnimationPlayer*>(_pageAnimation.get());
}

void PageScene::Init() {
    _showingBackButton = false;
    _pageAnimation.Reset();
    Engine::Node& self = node();
    // Both levels are checked before the grandchild is fetched; a page without it simply has no
    // player.
    if (self.childCount() > 0 && self.GetChild(0).childCount() > 0) {
        Engine::Node& holder = self.GetChild(0).GetChild(0);
        for (auto* c : holder.GetComponents<Engine::Component>())
            if (dynamic_cast<IScreenAnimationPlayer*>(c) || dynamic_cast<Quor::ObjectAnimationGroupPlayer*>(c)) {
                _pageAnimation.Reset(c);
                break;
            }
        // The holder starts transparent so that the page stays unseen until its in animation.
        // Without a player the alpha is left alone, since nothing in this class would raise it
        // again.
        if (_pageAnimation) holder.GetOrAddComponent<Engine::CanvasGroup>().alpha(0);
    }
    SceneBase::Init();
}

void PageScene::InitAsync(std::function<void()> onComplete) {
    SceneBase::InitAsync(std::move(onComplete));
    if (!sceneManager().isCanceledLoading()) {
        // A load that goes on keeps the shield up until SceneStart; a cancelled one takes down
        // here what OnCreate put up.
        if (auto* adjuster = displayAdjuster()) adjuster->ExcecuteAdjust();
    } else if (_showLoadingScreenOnChange()) {
        Quor::ShieldManager::HideLoading(ShieldFade);
    }
}

void PageScene::SceneStart() {
    Quor::ShieldManager::HideLoading(ShieldFade);
    SceneBase::SceneStart();
    // The cast gives null for a null parameter and for one of another type alike; either way no
    // header opens and the back key stays without effect.
    if (auto param = std::dynamic_pointer_cast<CommonMenuWindow::SceneParam>(GetCommonMenuWindowParam())) {
        CommonMenuWindow::Open(param);
        _showingBackButton = param->IsShowBackButton();
    }
    if (auto track = startBGMSound())
        SoundManager::Instance().PlayBgm(*track, true, false);
    else
        SoundManager::Instance().StopCurrentBgm(0.2f);
    Quor::TapEffect::ShowInScene(_showTapEffect());
}

void PageScene::OnPressAndroidBackKey() {
    SceneBase::OnPressAndroidBackKey();
    if (_showingBackButton) BackScene();
}

void PageScene::PrepareChangeScene(std::function<void()> onComplete) {
    WindowScene::CloseWindow<CommonMenuWindow>();
    if (onComplete) onComplete();
}

void PageScene::BackScene() { sceneManager().Back(); }

namespace {
// The page's player is either the templates' fade player or the toolkit's group player.
bool PlayOn(Engine::Component* player, const std::string& key, std::function<void()> onComplete) {
    if (auto* fade = dynamic_cast<IScreenAnimationPlayer*>(player)) {
        fade->Play(key, std::move(onComplete));
        return true;
    }
    if (auto* group = dynamic_cast<Quor::ObjectAnimationGroupPlayer*>(player)) {
        // The delay is written as a float to select the delay overload rather than the looping
        // one.
        group->Play(key, 0.0f, std::move(onComplete));
        return true;
    }
    // Also reached with a null player, as both casts then give null.
    return false;
}
} // namespace

void PageScene::OnPageInAnimation(std::function<void()> onComplete) {
    PlayOn(_pageAnimation.get(), "show_scene", std::move(onComplete));
}

void PageScene::OnPageOutAnimation(std::function<void()> onComplete) {
    // The callback is moved into PlayOn whether or not a player is found, so a copy is kept to
    // call when there is none.
    auto done = onComplete;
    if (!PlayOn(_pageAnimation.get(), "hide_scene", std::move(onComplete)) && done) done();
}

void PageScene::VisitReferences(Engine::ReferenceVisitor& v) {
    SceneBase::VisitReferences(v);
    v(_pageAnimation);
}
