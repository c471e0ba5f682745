#pragma once
// ParticleControl: starts and stops a group of particle emitters. The engine has no particle
// system, so an emitter here is a small image burst: it shows while emitting and fades out when
// emission ends (or vanishes at once on an instant stop).

#include "core/BaseScript.h"
#include "engine/scene/Graphic.h"

#include <vector>

namespace Quor {

class ParticleEmitter : public Engine::Component {
public:
    // Seconds a burst emits before it fades by itself; 0 emits until stopped. A loop ignores it.
    float duration = 0;
    // Scale of the burst's object at its start and at the end of its emission (it grows).
    float startScale = 1, endScale = 1;

    bool isEmitting() const { return _emitting; }
    bool isAlive() const { return _emitting || _fade > 0; }
    void Play(bool loop = false);
    void Stop(bool clear);

protected:
    void OnUpdate() override;

private:
    void ScaleAt(float progress);

    bool _emitting = false;
    bool _loop = false;
    float _elapsed = 0;
    float _fade = 0;
};

class ParticleControl : public BaseScript {
public:
    static constexpr float FadeOutTime = 0.3f;

    bool isPlaying = false;
    bool isPlayingLoop = false;

    void Play();
    void PlayAsLoop();
    void Stop(bool instantStop = false);

protected:
    void OnCreate() override;

private:
    std::vector<Engine::Handle<ParticleEmitter>> _myParticle;
};

} // namespace Quor
