/*
 * Drives image bursts by changing the scale and the canvas group alpha of their nodes.
 * ParticleControl collects the emitters below it once, in OnCreate(), and forwards play and stop
 * to them; each emitter then advances itself in OnUpdate(), first emitting, then fading.
 */
#include "ui/ParticleControl.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace Quor {

void ParticleEmitter::Play(bool loop) {
    _emitting = true;
    _loop = loop;
    _elapsed = 0;
    _fade = 1;
    ScaleAt(0);
    node().GetOrAddComponent<Engine::CanvasGroup>().alpha(1);
}

void ParticleEmitter::ScaleAt(float progress) {
    // With both scales at 1 the node's own scale is left untouched.
    if (startScale == endScale && startScale == 1) return;
    const float s = startScale + (endScale - startScale) * std::clamp(progress, 0.0f, 1.0f);
    node().rectTransform().localScale({s, s, 1});
}

void ParticleEmitter::Stop(bool clear) {
    _emitting = false;
    if (clear) {
        _fade = 0;
        node().GetOrAddComponent<Engine::CanvasGroup>().alpha(0);
    }
}

void ParticleEmitter::OnUpdate() {
    const float dt = static_cast<float>(Engine::Runtime::Current().time().deltaTime());
    if (_emitting && !_loop && duration > 0) {
        _elapsed += dt;
        // Scales 0.5 to 1.5 over 2 seconds give 0.75 at 0.5 seconds. A frame that overshoots the
        // duration is clamped to endScale.
        ScaleAt(_elapsed / duration);
        if (_elapsed >= duration) _emitting = false; // the burst is over: it fades out
        return;
    }
    if (_emitting || _fade <= 0) return;
    // At 0.1 seconds a frame, alpha runs 1, 0.67, 0.33, 0.
    _fade = std::max(0.0f, _fade - dt / ParticleControl::FadeOutTime);
    node().GetOrAddComponent<Engine::CanvasGroup>().alpha(_fade);
}

void ParticleControl::OnCreate() {
    BaseScript::OnCreate();
    _myParticle.clear();
    for (ParticleEmitter* e : node().GetComponentsInChildren<ParticleEmitter>(true)) {
        _myParticle.emplace_back(e);
        if (e->isEmitting()) isPlaying = true;
    }
}

void ParticleControl::Play() {
    isPlaying = true;
    for (auto& e : _myParticle)
        if (e) e->Play();
}

void ParticleControl::PlayAsLoop() {
    isPlaying = true;
    // A repeated call must not restart bursts that already loop; Stop() clears the flag.
    if (!isPlayingLoop)
        for (auto& e : _myParticle)
            if (e) e->Play(true);
    isPlayingLoop = true;
}

void ParticleControl::Stop(bool instantStop) {
    isPlaying = false;
    for (auto& e : _myParticle)
        if (e) e->Stop(instantStop);
    isPlayingLoop = false;
}

} // namespace Quor
