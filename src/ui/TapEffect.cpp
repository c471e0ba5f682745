/*
 * Draws touch feedback on a canvas laid over the whole app. BuildOn creates the canvas, an
 * inactive burst template and the component; OnFirstFrame clones the template under the content
 * root, and that clone, _tap, is what the other methods move, play and hide. GroupUpdate reads the
 * pointer each frame and chooses between a single burst and the loop.
 */
#include "ui/TapEffect.h"

#include "core/QuorDefines.h"
#include "core/QuorInput.h"
#include "core/SceneObjectExtension.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

namespace Quor {

Engine::Node& TapEffect::BuildOn(Engine::Node& host) {
    Engine::Node& layer = Engine::Node::Create("TapEffectCanvas", &host);
    Engine::UiBuilder(layer).Stretch();
    auto& canvas = layer.AddComponent<Engine::Canvas>();
    canvas.sortingOrder(SortingOrder);
    layer.AddComponent<Engine::CanvasScaler>().referenceResolution(QuorDefines::ReferenceResolution);
    Engine::UiBuilder content = Engine::UiBuilder(layer).Child("Content");
    content.Stretch();

    // The burst: a ring that grows for a moment, then fades.
    Engine::UiBuilder burst = Engine::UiBuilder(layer).Child("TapBurst");
    burst.Size(BurstSize, BurstSize);
    Engine::UiBuilder ring = burst.Child("Ring");
    ring.Stretch();
    auto& image = ring.Add<Engine::Image>();
    image.sprite(Engine::Assets::LoadSprite("Images/tap_burst"));
    // The canvas sorts above the pages, so a ring that accepted raycasts would take the touches
    // meant for them.
    image.raycastTarget(false);
    auto& emitter = ring.Add<ParticleEmitter>();
    emitter.duration = 0.15f;
    emitter.startScale = 0.6f;
    emitter.endScale = 1.1f;
    auto& control = burst.Add<ParticleControl>();
    ring.Add<Engine::CanvasGroup>().alpha(0);
    // The template stays inactive and serves only as the source for the clone, which OnFirstFrame
    // activates.
    burst.node().SetActive(false);

    auto& effect = host.AddComponent<TapEffect>();
    effect._tapEffect.Reset(&control);
    effect._landScapeContentRoot.Reset(&content.rect());
    return host;
}

void TapEffect::OnFirstFrame() {
    BaseScriptUpdate::OnFirstFrame();
    ParticleControl* source = _tapEffect.get();
    Engine::RectTransform* root = _landScapeContentRoot.get();
    // Without a template or root _tap stays empty, and GroupUpdate then returns at once.
    if (!source || !root) return;
    ParticleControl* copy = SceneObjectExtension::Clone(*source, &root->node(), true);
    if (!copy) return;
    copy->node().SetAsLastSibling();
    copy->node().SetActive(true);
    _tap.Reset(copy);
    _touchTime = 0;
}

void TapEffect::ShowInScene(bool show) {
    if (auto* scene = Engine::Scene::TryCurrent())
        if (auto* effect = scene->FindFirstObjectOfType<TapEffect>()) effect->ShowTapEffect(show);
}

void TapEffect::ShowTapEffect(bool show) {
    _show = show;
    if (ParticleControl* t = _tap.get()) t->node().SetActive(show);
    // Time held before the switch does not count, so the loop needs a full half second again.
    _touchTime = 0;
}

void TapEffect::MoveToTouch() {
    ParticleControl* t = _tap.get();
    Engine::RectTransform* root = _landScapeContentRoot.get();
    if (!t || !root) return;
    Engine::Vector2 local;
    const Engine::Canvas* canvas = root->node().GetComponentInParent<Engine::Canvas>(true);
    Engine::Camera* camera = canvas ? const_cast<Engine::Canvas*>(canvas)->eventCamera() : nullptr;
    // The screen point is converted into the content root's own coordinates, which the clone's
    // local position uses. If the conversion fails, the effect stays where it was.
    if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, QuorInput::mousePosition(), camera,
                                                                         local))
        t->rectTransform().localPosition({local.x, local.y, 0});
}

void TapEffect::GroupUpdate() {
    ParticleControl* t = _tap.get();
    if (!t) return;
    if (_show) {
        // The frame of the press plays the burst and adds no time. With frames of 0.25 s, the
        // second held frame after it reaches 0.5 and starts the loop.
        if (QuorInput::IsAnyMouseDown()) {
            MoveToTouch();
            t->Play();
        } else if (QuorInput::IsAnyMouse()) {
            _touchTime += static_cast<float>(Engine::Runtime::Current().time().deltaTime());
            if (_touchTime >= LoopEffectTime) {
                // Repeated on every held frame past the limit, which is what makes the loop follow
                // the finger.
                MoveToTouch();
                t->PlayAsLoop();
            }
        } else {
            _touchTime = 0;
            // Release ends only the loop; a single burst from a short tap is left to run out.
            if (t->isPlayingLoop) t->Stop(false);
        }
    } else if (t->isPlaying) {
        t->Stop(false);
    }
}

} // namespace Quor
