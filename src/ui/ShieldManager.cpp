/*
 * Fades full-screen shield layers in and out and switches their nodes off once hidden. The static
 * calls of ShieldManager find or build the manager through Shields(), pick one of its shields with
 * a sorting order and fade time, and hand over to Shield, where the tween runs. Loading, popup,
 * tutorial and screenshot each have a single shared Shield, so a new show replaces the click
 * handler and order of the one before. A show or hide first completes the fade still running on
 * that shield, then starts its own. Handles are checked before use, so a call without a manager or
 * shield does nothing.
 */
#include "ui/ShieldManager.h"

#include "core/QuorDefines.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "ui/CommonButton.h"
#include "ui/QuorColor.h"

namespace Quor {

namespace {
int Order(QuorDefines::SceneSortingOrder o) { return static_cast<int>(o); }
} // namespace

// ---- Shield ----

void Shield::OnCreate() {
    BaseScript::OnCreate();
    // Reaches the button only if the handle is already set when this runs. Create sets the handles
    // after AddComponent, so it applies the same settings again itself.
    if (CommonButton* b = _bgBtn.get()) {
        b->allowButtonAnimation = false;
        b->clickSe.reset();
    }
    // The node is still active at this point; zero alpha keeps it from being seen until
    // OnFirstFrame switches the node off.
    alpha(0);
}

void Shield::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    node().SetActive(false);
}

// The getters fall back to 0 or the clear colour when the component is gone, and the setters then
// do nothing, so a template without one of the parts can still be used.
float Shield::alpha() const { return _canvasGroup ? _canvasGroup->alpha() : 0; }
void Shield::alpha(float a) {
    if (auto* g = _canvasGroup.get()) g->alpha(a);
}
int Shield::sortingOrder() const { return _canvas ? _canvas->sortingOrder() : 0; }
void Shield::sortingOrder(int order) {
    if (auto* c = _canvas.get()) c->sortingOrder(order);
}
Engine::Color Shield::bgColor() const { return _image ? _image->color() : Engine::Color::clear(); }
void Shield::bgColor(Engine::Color c) {
    if (auto* img = _image.get()) img->color(c);
}

// Restarts the shield for a new user: handler, order and fade are all set afresh. The fade names
// just its end value 1, so it carries on from whatever alpha the shield has now. Returns this, so
// a caller can go on to adjust the shield.
Shield* Shield::ShowShield(Action onClickShield, Action onComplete, float fadeTime, int sortOrder) {
    // Passed on even when empty, so that a show without a handler does not keep the action of an
    // earlier one.
    if (CommonButton* b = _bgBtn.get()) b->SetOnClick(std::move(onClickShield));
    // Must come before SetActive(true): the completion callback of HideShield deactivates the
    // node, and if it ran afterwards it would switch off the shield just shown.
    Engine::TweenManager::Instance().Complete(this);
    node().SetActive(true);
    sortingOrder(sortOrder);
    if (auto* g = _canvasGroup.get())
        Engine::SceneTweens::Fade(*g, 1, fadeTime)
            ->SetTarget(Engine::SceneTweens::TargetOf(*this))
            .OnComplete([onComplete] {
                if (onComplete) onComplete();
            });
    return this;
}

// Leaves the node active through the delay and the fade and deactivates it in the completion
// callback, so the layer stays in place until it is fully transparent.
void Shield::HideShield(float fadeTime, float delay, Action onComplete) {
    Engine::TweenManager::Instance().Complete(this);
    // A handle rather than a reference, because the node may be destroyed before the fade ends.
    Engine::Handle<Engine::Node> self(node());
    if (auto* g = _canvasGroup.get())
        Engine::SceneTweens::Fade(*g, 0, fadeTime)
            ->SetDelay(delay)
            .SetTarget(Engine::SceneTweens::TargetOf(*this))
            .OnComplete([onComplete, self] {
                // The caller's action runs while the node is still active. The handle is read
                // after it, so an action that destroys the node does no harm here.
                if (onComplete) onComplete();
                if (Engine::Node* n = self.get()) n->SetActive(false);
            });
}

Engine::Routine Shield::CoShowShield(Action onClickShield, Action onComplete, float fadeTime, int sortOrder) {
    // Shared between the routine and the tween callback: if the routine is dropped early, the
    // callback still has a valid flag to write to.
    auto done = std::make_shared<bool>(false);
    ShowShield(
        std::move(onClickShield),
        [onComplete, done] {
            // Runs before the flag is set, so whoever waits on the routine continues after
            // onComplete has finished.
            if (onComplete) onComplete();
            *done = true;
        },
        fadeTime, sortOrder);
    while (!*done) co_yield nullptr;
}

Shield& Shield::Create(Engine::Node& parent, const std::string& name, Engine::Color color) {
    Engine::Node& n = Engine::Node::Create(name, &parent);
    Engine::RectTransform& rt = n.rectTransform();
    // Anchors at opposite corners with a zero sizeDelta make the rectangle follow its parent
    // exactly: under a parent of 1000 by 2000 the shield is 1000 by 2000 too.
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 1});
    rt.sizeDelta({0, 0});
    auto& canvas = n.AddComponent<Engine::Canvas>();
    // Without this the canvas would sort with its parent, and the sortingOrder given to ShowShield
    // would have no effect.
    canvas.overrideSorting(true);
    auto& group = n.AddComponent<Engine::CanvasGroup>();
    auto& image = n.AddComponent<Engine::Image>();
    image.color(color);
    n.AddComponent<Engine::Button>();
    auto& button = n.AddComponent<CommonButton>();
    auto& shield = n.AddComponent<Shield>();
    // No template fills these handles here, and the methods of Shield do nothing without them, so
    // they are wired by hand before alpha(0) below needs the group.
    shield._canvas.Reset(&canvas);
    shield._canvasGroup.Reset(&group);
    shield._image.Reset(&image);
    shield._bgBtn.Reset(&button);
    button.allowButtonAnimation = false;
    button.clickSe.reset();
    shield.alpha(0);
    return shield;
}

// ---- ShieldManager ----

void ShieldManager::OnCreate() {
    SceneSingleton::OnCreate();
    // The camera is needed just while the screenshot shield is up; ShowScreenshotShield switches
    // it on.
    if (Engine::Node* cam = _screenShotCamera.get()) cam->SetActive(false);
}

// Builds the shields and the camera first and adds the manager last, then points its handles at
// them. Since the handles are still empty while the manager is being added, the camera is switched
// off again explicitly at the end.
ShieldManager& ShieldManager::CreateDefault() {
    Engine::Node& root = Engine::Node::Create("ShieldManager");
    auto& canvas = root.AddComponent<Engine::Canvas>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.referenceResolution(QuorDefines::ReferenceResolution);
    canvas.sortingOrder(Order(QuorDefines::SceneSortingOrder::GlobalShield));
    const Engine::Color dim = QuorColor::shiled().alphaBlack;
    // Black at 45 percent opacity, so the page stays visible behind it; the screenshot shield
    // below is opaque white instead.
    Shield& loading = Shield::Create(root, "LoadingShield", Engine::Color{0, 0, 0, 0.45f});
    Shield& popup = Shield::Create(root, "PopupShield", dim);
    // Dims the page, so that the one object lifted above it is what the user sees to tap.
    Shield& tutorial = Shield::Create(root, "TutorialShield", dim);
    Shield& screenshot = Shield::Create(root, "ScreenShotShield", Engine::Color::white());
    Engine::Node& camera = Engine::Node::Create("ScreenShotCamera", &root);
    camera.AddComponent<Engine::Camera>();
    auto& manager = root.AddComponent<ShieldManager>();
    manager._loadingShiled.Reset(&loading);
    manager._blackAlphaShiled.Reset(&popup);
    manager._tutorialShield.Reset(&tutorial);
    manager._screenShotShiled.Reset(&screenshot);
    manager._screenShotCamera.Reset(&camera);
    camera.SetActive(false);
    root.PersistForProcess();
    return manager;
}

// The static calls go through here, queries such as isLoading included, so any of them may be the
// one that builds the default manager.
ShieldManager* ShieldManager::Shields() {
    if (hasInstance()) return &Instance();
    // The first scene provides the manager with its shields; a toolkit used without it gets the
    // same layout rather than shields that silently do nothing. Without a scene there is nothing
    // to shield.
    auto* scene = Engine::Scene::TryCurrent();
    if (!scene) return nullptr;
    // A manager placed in the scene may not be registered as the instance yet. Instance() is left
    // to deal with it, so that no second set of shields is built beside it.
    if (scene->FindFirstObjectOfType<ShieldManager>()) return &Instance();
    return &CreateDefault();
}

// With a null target neither callback is called and the result is null, so callers must not count
// on onComplete in that case.
Shield* ShieldManager::ShowShield(Shield* target, Action onClickShield, Action onComplete, float fadeTime, int order) {
    if (!target) return nullptr;
    return target->ShowShield(std::move(onClickShield), std::move(onComplete), fadeTime, order);
}

void ShieldManager::HideShield(Shield* target, float fadeTime, float delay, Action onComplete) {
    if (target) target->HideShield(fadeTime, delay, std::move(onComplete));
}

Engine::Routine ShieldManager::CoShowShield(Shield* target, Action onClickShield, Action onComplete, float fadeTime,
                                            int order) {
    // Ends at once without running onComplete, as ShowShield does for a null target.
    if (!target) co_return;
    co_yield target->CoShowShield(std::move(onClickShield), std::move(onComplete), fadeTime, order);
}

void ShieldManager::ShowLoading(Action onComplete, float) {
    ShieldManager* shields = Shields();
    if (!shields) return;
    ShieldManager& m = *shields;
    // The empty click action means that a tap on the loading shield triggers nothing.
    m.ShowShield(m._loadingShiled.get(), {}, std::move(onComplete), FadeInTime,
                 Order(QuorDefines::SceneSortingOrder::GlobalShield));
}

Engine::Routine ShieldManager::CoShowLoading(Action onComplete, float) {
    ShieldManager* shields = Shields();
    if (!shields) co_return;
    ShieldManager& m = *shields;
    co_yield m.CoShowShield(m._loadingShiled.get(), {}, std::move(onComplete), FadeInTime,
                            Order(QuorDefines::SceneSortingOrder::GlobalShield));
}

void ShieldManager::HideLoading(float fadeTime, float delay) {
    ShieldManager* shields = Shields();
    if (!shields) return;
    ShieldManager& m = *shields;
    m.HideShield(m._loadingShiled.get(), fadeTime, delay);
}

// Reads the node's active state, not its alpha, so it stays true through the delay and fade of
// HideLoading: after HideLoading(0.2f, 0.5f) it turns false 0.7 later, when the fade completes.
bool ShieldManager::isLoading() {
    ShieldManager* shields = Shields();
    Shield* s = shields ? shields->_loadingShiled.get() : nullptr;
    return s && s->node().activeSelf();
}

// Popups share this one dimmer. A second popup takes over the click action and order of the first,
// and isImportant picks which of two sorting orders the dimmer gets.
Shield* ShieldManager::ShowPopupShield(Action onClickShield, Action onComplete, float, bool isImportant) {
    ShieldManager* shields = Shields();
    if (!shields) return nullptr;
    ShieldManager& m = *shields;
    return m.ShowShield(m._blackAlphaShiled.get(), std::move(onClickShield), std::move(onComplete), FadeInTime,
                        Order(isImportant ? QuorDefines::SceneSortingOrder::ImportantShield
                                          : QuorDefines::SceneSortingOrder::PopupShield));
}

// Swaps the tap action of the dimmer without touching its fade or order, for a popup that changes
// what a tap outside it does. An empty action removes the old one.
void ShieldManager::SetPopupShieldEvent(Action onClickShield) {
    if (Shield* s = Shields() ? Shields()->_blackAlphaShiled.get() : nullptr)
        if (CommonButton* b = s->shieldBtn()) b->SetOnClick(std::move(onClickShield));
}

void ShieldManager::SetPopupShieldOrder(bool isImportant) {
    if (Shield* s = Shields() ? Shields()->_blackAlphaShiled.get() : nullptr)
        s->sortingOrder(Order(isImportant ? QuorDefines::SceneSortingOrder::ImportantShield
                                          : QuorDefines::SceneSortingOrder::PopupShield));
}

// Does not stop a fade in progress, which goes on writing the same alpha until it ends.
void ShieldManager::SetPopupShieldAlpha(float a) {
    if (Shield* s = Shields() ? Shields()->_blackAlphaShiled.get() : nullptr) s->alpha(a);
}

void ShieldManager::HidePopupShield(float fadeTime, float delay) {
    ShieldManager* shields = Shields();
    if (!shields) return;
    ShieldManager& m = *shields;
    m.HideShield(m._blackAlphaShiled.get(), fadeTime, delay);
}

void ShieldManager::ShowTutorial(Action onComplete, float) {
    ShieldManager* shields = Shields();
    if (!shields) return;
    ShieldManager& m = *shields;
    m.ShowShield(m._tutorialShield.get(), {}, std::move(onComplete), FadeInTime,
                 Order(QuorDefines::SceneSortingOrder::TutorialShield));
}

void ShieldManager::HideTutorial(float fadeTime, float delay) {
    ShieldManager* shields = Shields();
    if (!shields) return;
    ShieldManager& m = *shields;
    m.HideShield(m._tutorialShield.get(), fadeTime, delay);
}

void ShieldManager::ShowScreenshotShield(Action onComplete) {
    ShieldManager* shields = Shields();
    if (!shields) return;
    ShieldManager& m = *shields;
    if (Engine::Node* cam = m._screenShotCamera.get()) cam->SetActive(true);
    // A fade time of 0 brings the white layer up without a visible transition.
    m.ShowShield(m._screenShotShiled.get(), {}, std::move(onComplete), 0,
                 Order(QuorDefines::SceneSortingOrder::GlobalShield));
}

void ShieldManager::HideScreenshotShield(float delay) {
    ShieldManager* shields = Shields();
    if (!shields) return;
    ShieldManager& m = *shields;
    // Copied into the callback, which can run long after this call returns. The camera thus stays
    // on until the fade of 0.2 has ended, and goes off just before the shield's own node.
    Engine::Handle<Engine::Node> cam = m._screenShotCamera;
    m.HideShield(m._screenShotShiled.get(), 0.2f, delay, [cam] {
        if (Engine::Node* c = cam.get()) c->SetActive(false);
    });
}

} // namespace Quor
