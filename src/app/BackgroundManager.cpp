/*
 * Builds the background layers once and from then on only switches their nodes on and off.
 * BuildTemplate creates the layers and stores a handle to each in the manager, and the show and
 * hide methods act through those handles, doing nothing when one is empty. The image and the gear
 * move as a pair; the raw image and the white layer are switched independently, so several layers
 * can be active together.
 */
#include "app/BackgroundManager.h"

#include "engine/scene/Animator.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

namespace {
// Accepts null, so callers can pass a handle's get() unchecked.
void SetActive(Engine::Component* component, bool active) {
    if (component) component->node().SetActive(active);
}
} // namespace

void BackgroundManager::ShowBgImage() {
    SetActive(_bgImage.get(), true);
    SetActive(_gearAnimator.get(), true);
}

void BackgroundManager::HideBgImage() {
    SetActive(_bgImage.get(), false);
    SetActive(_gearAnimator.get(), false);
}

void BackgroundManager::ShowRawImage() { SetActive(_bgRawImage.get(), true); }

void BackgroundManager::HideRawImage() { SetActive(_bgRawImage.get(), false); }

void BackgroundManager::ShowWhiteBg() {
    if (auto* white = _whiteBgObj.get()) white->SetActive(true);
}

void BackgroundManager::HideWhiteBg() {
    if (auto* white = _whiteBgObj.get()) white->SetActive(false);
}

void BackgroundManager::OnFirstFrame() {
    SceneSingleton::OnFirstFrame();
    // Overrides a HideBgImage made before the first frame.
    ShowBgImage();
}

void BackgroundManager::VisitReferences(Engine::ReferenceVisitor& v) {
    SceneSingleton::VisitReferences(v);
    v(_bgImage);
    v(_bgRawImage);
    v(_gearAnimator);
    v(_whiteBgObj);
}

void BackgroundManager::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    if (auto* canvas = root.GetComponent<Engine::Canvas>()) canvas->sortingOrder(SortingOrder);
    auto& manager = root.AddComponent<BackgroundManager>();

    Engine::UiBuilder image = Engine::UiBuilder(body).Child("BgImage");
    image.Stretch();
    manager._bgImage.Reset(&ScreenTemplates::Fill(image.node(), ScreenTemplates::PageBackground));

    Engine::UiBuilder raw = Engine::UiBuilder(body).Child("BgRawImage");
    raw.Stretch();
    manager._bgRawImage.Reset(&raw.Add<Engine::RawImage>());
    raw.node().SetActive(false);

    // The gear pulses once ("Pulse") and rests again.
    Engine::UiBuilder gear = Engine::UiBuilder(body).Child("Gear");
    // Anchor and pivot share the corner (1, 0), so the 220 square spans -260 to -40 in x and 40 to
    // 260 in y from it.
    gear.Anchors({1, 0}, {1, 0}).Pivot({1, 0}).Pos(-40, 40).Size(220, 220);
    ScreenTemplates::Fill(gear.node(), ScreenTemplates::Negative);
    auto& animator = gear.Add<Engine::Animator>();
    animator.AddState({"Idle", 4.0, true, {}, {}});
    animator.AddState({"Pulse", 0.6, false, "Idle", {}});
    // The first name is the trigger, the second the state it enters.
    animator.AddTrigger("Pulse", "Pulse");
    manager._gearAnimator.Reset(&animator);

    Engine::UiBuilder white = Engine::UiBuilder(body).Child("WhiteBg");
    white.Stretch();
    ScreenTemplates::Fill(white.node(), ScreenTemplates::PanelFace);
    manager._whiteBgObj.Reset(&white.node());
    white.node().SetActive(false);
}
