#include "ui/ParticleControl.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Quor {

void ParticleEmitter::Play() {
    _emitting = true;
    _fade = 1;
    node().GetOrAddComponent<Engine::CanvasGroup>().alpha(1);
}

void ParticleEmitter::Stop(bool clear) {
    _emitting = false;
    if (clear) {
        _fade = 0;
        node().GetOrAddComponent<Engine::CanvasGroup>().alpha(0);
    }
}

void ParticleEmitter::OnUpdate() {
    if (_emitting || _fade <= 0) return;
    const float dt = static_cast<float>(Engine::Runtime::Current().time().deltaTime());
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
    if (!isPlayingLoop)
        for (auto& e : _myParticle)
            if (e) e->Play();
    isPlayingLoop = true;
}

void ParticleControl::Stop(bool instantStop) {
    isPlaying = false;
    for (auto& e : _myParticle)
        if (e) e->Stop(instantStop);
    isPlayingLoop = false;
}

} // namespace Quor
