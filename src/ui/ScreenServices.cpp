/*
 * Fills a static table of std::function entries through which screens reach input, shields, sound
 * and the tutorial state. InstallDefaults runs during static initialisation and binds small
 * entries to the file-level state here; InstallToolkit rebinds all but openUrl to the toolkit's
 * managers. The built-in dimmer is made on first need by Shield() and faded by
 * PopupShieldComponent, while input requests go through SwitchInput, which may hold them until the
 * end of the frame. The defaultPopupShield functions read the built-in state and do not describe
 * the toolkit's shield.
 */
#include "ui/ScreenServices.h"

#include "app/TutorialManager.h"
#include "ui/CommonButton.h"
#include "ui/EventSystemManager.h"
#include "ui/ShieldManager.h"
#include "ui/SoundManager.h"
#include "ui/TapEffect.h"

#include "core/QuorDefines.h"
#include "engine/device/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

#include <algorithm>

namespace Quor::Core::Scene {

std::function<void()> ScreenServices::disableInput;
std::function<void()> ScreenServices::enableInput;
std::function<bool()> ScreenServices::isInputEnabled;
std::function<void(float fade)> ScreenServices::showLoading;
std::function<void(float fade)> ScreenServices::hideLoading;
std::function<bool()> ScreenServices::isLoading;
std::function<void(std::function<void()> onTap, bool important, float fade)> ScreenServices::showPopupShield;
std::function<void(float fade)> ScreenServices::hidePopupShield;
std::function<void(std::function<void()> onTap)> ScreenServices::setPopupShieldEvent;
std::function<void(bool important)> ScreenServices::setPopupShieldOrder;
std::function<void(Engine::Color color)> ScreenServices::setPopupShieldColor;
std::function<void(const std::string& track)> ScreenServices::playBgm;
std::function<void(float fade)> ScreenServices::stopBgm;
std::function<void(const std::string& se)> ScreenServices::playSe;
std::function<void(bool show)> ScreenServices::showTapEffect;
std::function<bool()> ScreenServices::isTutorial;
std::function<void(const std::string& url)> ScreenServices::openUrl;

namespace {

// The dimmer's tap target and fader: the image child is shown while the alpha is above zero.
class PopupShieldComponent final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    std::function<void()> onTap;
    Engine::Handle<Engine::Node> image;
    Engine::Handle<Engine::CanvasGroup> group;
    float target = 0;
    float speed = 0;

    // The speed is that of a full swing from 0 to 1: a fade of 0.25 s gives 4 per second, so
    // updates of 0.05 s move the alpha by 0.2 and finish in five. From half alpha the same call
    // takes half as long, and a fade of zero or less applies at once.
    void FadeTo(float value, float fade) {
        target = value;
        speed = fade > 0 ? 1.0f / fade : 0;
        // A dimmer on its way out no longer takes taps.
        if (group) group->blocksRaycasts(value > 0);
        if (value > 0 && image) image->SetActive(true);
        if (speed == 0) Apply(value);
    }

    void OnPointerClick(Engine::PointerEventData&) override {
        // A copy is run because the action may replace onTap, for instance through
        // setPopupShieldEvent, while it is still executing.
        if (auto action = onTap) action();
    }

protected:
    void OnUpdate() override {
        if (!group) return;
        const float now = group->alpha();
        if (now == target) return;
        const float step = speed * static_cast<float>(Engine::Runtime::Current().time().deltaTime());
        // The min and max stop the step exactly on the target, 0.9 + 0.2 giving 1 and not 1.1,
        // which is what lets the equality test above end the fade.
        Apply(now < target ? std::min(target, now + step) : std::max(target, now - step));
    }

private:
    void Apply(float alpha) {
        if (group) group->alpha(alpha);
        // The target is tested too, so a fade-in whose alpha is still 0 does not hide the image it
        // has just shown.
        if (alpha <= 0 && target <= 0 && image) image->SetActive(false);
    }
};

Engine::Handle<Engine::EventSystem> g_events;
Engine::Handle<PopupShieldComponent> g_shield;
Engine::Color g_shieldColor{0, 0, 0, 0.6f};
bool g_loading = false;

// The state last asked for, not the event system's own: it changes at once even when the switch is
// deferred, so isInputEnabled answers false right after disableInput in the input phase.
bool g_inputOn = true;
Engine::PhaseRegistration g_deferredSwitch;

// Switching the event system off while it delivers a tap would pull its pointer state from
// under it: a switch asked for in the input phase waits for the end of the frame.
void SwitchInput(bool on);

// Cached, and looked up again once the handle reads null. The result is null when there is no
// current scene or it holds no event system, so callers must test it.
Engine::EventSystem* Events() {
    if (!g_events) {
        if (auto* scene = Engine::Scene::TryCurrent()) {
            auto all = scene->FindObjectsOfType<Engine::EventSystem>(true);
            if (!all.empty()) g_events.Reset(all.front());
        }
    }
    return g_events.get();
}

// Built once and reused until InstallDefaults destroys it. Canvas and group sit on the root, image
// and component on its child; ShieldCanvas and InstallDefaults rely on that shape when they reach
// the root as the component's parent.
PopupShieldComponent& Shield() {
    if (auto* live = g_shield.get()) return *live;
    auto& root = Engine::Node::Create("PopupShield");
    root.PersistForProcess();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortingOrder(static_cast<int>(QuorDefines::SceneSortingOrder::PopupShield));
    root.AddComponent<Engine::CanvasScaler>();
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    group.alpha(0);
    Engine::UiBuilder image = Engine::UiBuilder(root).Child("Dimmer");
    image.Stretch();
    image.Add<Engine::Image>().color(g_shieldColor);
    auto& shield = image.node().AddComponent<PopupShieldComponent>();
    shield.image.Reset(&image.node());
    shield.group.Reset(&group);
    image.node().SetActive(false);
    // The fader runs on the root, which stays active while the dimmer is hidden.
    g_shield.Reset(&shield);
    return shield;
}

void SwitchInput(bool on) {
    g_inputOn = on;
    auto* runtime = Engine::Runtime::TryCurrent();
    if (!runtime || runtime->currentPhase() != Engine::FramePhase::Input) {
        g_deferredSwitch.Reset();
        if (auto* e = Events()) e->enabled(on);
        return;
    }
    // The handler reads g_inputOn when it runs, so the last request of the phase wins: off then on
    // leaves input on. A repeated request replaces the earlier registration, and the reset inside
    // makes the handler run once.
    g_deferredSwitch = runtime->AddPhaseHandler(Engine::FramePhase::EndOfFrame, [] {
        if (auto* e = Events()) e->enabled(g_inputOn);
        g_deferredSwitch.Reset();
    });
}

Engine::Canvas* ShieldCanvas() {
    auto* shield = g_shield.get();
    return shield ? shield->node().parent()->GetComponent<Engine::Canvas>() : nullptr;
}

} // namespace

void ScreenServices::InstallDefaults() {
    g_events.Reset();
    // The root is reached through the handle, so it has to be destroyed before the handle is
    // reset; destroying the parent takes the dimmer child with it.
    if (auto* shield = g_shield.get()) Engine::Node::DestroyImmediate(*shield->node().parent());
    g_shield.Reset();
    g_shieldColor = {0, 0, 0, 0.6f};
    g_loading = false;

    g_inputOn = true;
    g_deferredSwitch.Reset();
    disableInput = [] { SwitchInput(false); };
    enableInput = [] { SwitchInput(true); };
    isInputEnabled = [] { return g_inputOn; };
    showLoading = [](float) { g_loading = true; };
    hideLoading = [](float) { g_loading = false; };
    isLoading = [] { return g_loading; };
    showPopupShield = [](std::function<void()> onTap, bool important, float fade) {
        auto& shield = Shield();
        shield.onTap = std::move(onTap);
        setPopupShieldOrder(important);
        shield.FadeTo(1, fade);
    };
    hidePopupShield = [](float fade) {
        // Uses the handle rather than Shield(), so hiding a dimmer that was never shown does not
        // create one.
        if (auto* shield = g_shield.get()) shield->FadeTo(0, fade);
    };
    setPopupShieldEvent = [](std::function<void()> onTap) {
        if (auto* shield = g_shield.get()) shield->onTap = std::move(onTap);
    };
    setPopupShieldOrder = [](bool important) {
        // Makes sure the dimmer exists, because ShieldCanvas returns null without one and its
        // result is used directly.
        Shield();
        ShieldCanvas()->sortingOrder(static_cast<int>(important ? QuorDefines::SceneSortingOrder::ImportantShield
                                                                : QuorDefines::SceneSortingOrder::PopupShield));
    };
    setPopupShieldColor = [](Engine::Color color) {
        g_shieldColor = color;
        if (auto* shield = g_shield.get())
            if (auto* image = shield->GetComponent<Engine::Image>()) image->color(color);
    };
    playBgm = [](const std::string&) {};
    stopBgm = [](float) {};
    playSe = [](const std::string&) {};
    showTapEffect = [](bool) {};
    isTutorial = [] { return false; };
    openUrl = [](const std::string& url) { Engine::Device::UrlOpener::Open(url); };
}

namespace {

// Finds the enum value whose ToString equals the name. A name outside the list gives nullopt and
// the sound entries then do nothing, so a new track or effect must also be added to the list at
// the call.
template <class E>
std::optional<E> Named(const std::string& name, std::initializer_list<E> all) {
    for (E e : all)
        if (ToString(e) == name) return e;
    return std::nullopt;
}

// Remembers the shield from the latest showPopupShield, as setPopupShieldColor needs an object to
// colour; before the first show a colour change is dropped.
Engine::Handle<Quor::Shield> g_toolkitPopupShield;

} // namespace

void ScreenServices::InstallToolkit() {
    disableInput = [] { EventSystemManager::Disable(); };
    enableInput = [] { EventSystemManager::Enable(); };
    isInputEnabled = [] { return EventSystemManager::isEnable(); };
    showLoading = [](float fade) { Quor::ShieldManager::ShowLoading({}, fade); };
    hideLoading = [](float fade) { Quor::ShieldManager::HideLoading(fade, 0); };
    isLoading = [] { return Quor::ShieldManager::isLoading(); };
    showPopupShield = [](std::function<void()> onTap, bool important, float fade) {
        g_toolkitPopupShield.Reset(Quor::ShieldManager::ShowPopupShield(std::move(onTap), {}, fade, important));
    };
    hidePopupShield = [](float fade) { Quor::ShieldManager::HidePopupShield(fade, 0); };
    setPopupShieldEvent = [](std::function<void()> onTap) {
        Quor::ShieldManager::SetPopupShieldEvent(std::move(onTap));
    };
    setPopupShieldOrder = [](bool important) { Quor::ShieldManager::SetPopupShieldOrder(important); };
    setPopupShieldColor = [](Engine::Color color) {
        if (auto* shield = g_toolkitPopupShield.get()) shield->SetColor(color);
    };
    playBgm = [](const std::string& track) {
        if (auto bgm = Named<Bgm>(track, {Bgm::bgm_001, Bgm::bgm_002, Bgm::bgm_003}))
            SoundManager::Instance().PlayBgm(*bgm, true, false);
    };
    stopBgm = [](float fade) { SoundManager::Instance().StopCurrentBgm(fade); };
    playSe = [](const std::string& name) {
        if (auto se = Named<Se>(name, {Se::se_001, Se::se_002})) SoundManager::Instance().PlaySe(*se);
    };
    showTapEffect = [](bool show) {
        if (auto* scene = Engine::Scene::TryCurrent())
            if (auto* effect = scene->FindFirstObjectOfType<Quor::TapEffect>()) effect->ShowTapEffect(show);
    };
    isTutorial = [] { return Quor::TutorialManager::IsTutorial(); };
}

Engine::Node* ScreenServices::defaultPopupShield() {
    auto* shield = g_shield.get();
    return shield ? &shield->node() : nullptr;
}

// Follows the target, not the alpha: true from the start of a fade-in and false as soon as hiding
// begins, although the image may still be fading.
bool ScreenServices::defaultPopupShieldVisible() {
    auto* shield = g_shield.get();
    return shield && shield->node().activeInHierarchy() && shield->target > 0;
}

int ScreenServices::defaultPopupShieldOrder() {
    auto* canvas = ShieldCanvas();
    return canvas ? canvas->sortingOrder() : 0;
}

Engine::Color ScreenServices::defaultPopupShieldColor() { return g_shieldColor; }

bool ScreenServices::defaultPopupShieldHasAction() {
    auto* shield = g_shield.get();
    return shield && static_cast<bool>(shield->onTap);
}

namespace {
// The built-in entries are in place before any screen runs.
const bool g_installed = [] {
    // Has to stay below the definitions of the entries and globals: within one source file they
    // are initialised in order, and an earlier call would assign to objects not yet constructed.
    ScreenServices::InstallDefaults();
    return true;
}();
} // namespace

} // namespace Quor::Core::Scene
