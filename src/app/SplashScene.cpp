/*
 * Plays the logo once and then moves on. Init hides the logo, SceneStart starts CoSplash, and that
 * routine shows it, waits for its animation and jumps to NextScene.
 */
#include "app/SplashScene.h"

#include "app/BackgroundManager.h"
#include "app/SplashBase.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

void SplashScene::Init() {
    PageScene::Init();
    if (auto* logo = _logoAnim.get()) logo->node().SetActive(false);
}

void SplashScene::SceneStart() {
    PageScene::SceneStart();
    StartTask(CoSplash());
}

Engine::Routine SplashScene::CoSplash() {
    // The page can be destroyed while the routine waits, so page and logo are looked up again
    // through the handle on each pass; without a page the routine ends and does not jump.
    Engine::Handle<SplashScene> self(this);
    if (auto* logo = _logoAnim.get()) logo->node().SetActive(true);
    co_yield nullptr;
    BackgroundManager::Instance().HideWhiteBg();
    while (true) {
        auto* page = self.get();
        if (!page) co_return;
        auto* logo = page->_logoAnim.get();
        // A missing logo ends the wait at once instead of holding the splash forever.
        if (!logo || logo->isAnimFinish()) break;
        co_yield nullptr;
    }
    if (auto next = ScreenType::Find(NextScene)) sceneManager().JumpToScene(*next);
}

void SplashScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_logoAnim);
}

void SplashScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<SplashScene>();
    Engine::UiBuilder logo = Engine::UiBuilder(content).Child("Logo");
    logo.Size(900, 300);
    auto& image = logo.Add<Engine::Image>();
    image.color(ScreenTemplates::HeaderBar);
    // Stays undrawn until SplashBase enables it on its first frame.
    image.enabled(false);
    ScreenTemplates::Label(logo.node(), "Label", "Quor", 120, ScreenTemplates::PanelFace);
    auto& animator = logo.Add<Engine::Animator>();
    animator.AddState({"Logo", LogoAnimationLength, false, {}, {}});
    auto& splash = logo.Add<CommonUI::SplashBase>();
    splash._viewImage.Reset(&image);
    splash._animator.Reset(&animator);
    page._logoAnim.Reset(&splash);
}

} // namespace Quor
