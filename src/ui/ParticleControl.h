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
    bool isEmitting() const { return _emitting; }
    bool isAlive() const { return _emitting || _fade > 0; }
    void Play();
    void Stop(bool clear);

protected:
    void OnUpdate() override;

private:
    bool _emitting = false;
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
