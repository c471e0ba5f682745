#pragma once
// OnlineExchangeResiveItemMove: moves one object from a start to a target local position along an
// easing curve over a fixed time, once activated; reports the end of the move once.

#include "core/BaseScript.h"
#include "engine/scene/Math.h"
#include "engine/tween/AnimationCurve.h"

#include <functional>

class OnlineExchangeResiveItemMove : public BaseScript {
public:
    // Template settings.
    Engine::Vector3 _startPos{};
    Engine::Vector3 _targetPos{};
    float _time = 0.4f;
    Engine::AnimationCurve _curve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Engine::Handle<Engine::Node> _target;

    void Setup(Engine::Node* target, bool show, std::function<void()> onComplete);
    void Activate();
    void Disp(bool show);
    // One easing step of dt seconds.
    void Step(float dt);

    bool isMoving() const { return _start; }
    Engine::Vector3 position() const { return _pos; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnUpdate() override;

private:
    bool _disp = false;
    std::function<void()> _onCompilte;
    bool _start = false;
    float _timer = 0;
    Engine::Vector3 _pos{};
};
