/*
 * Setup stores the target and callback, Activate starts the move, and each update then advances a
 * timer whose share of the total time, passed through the curve, gives the position.
 */
#include "exchange/OnlineExchangeResiveItemMove.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

void OnlineExchangeResiveItemMove::Setup(Engine::Node* target, bool show, std::function<void()> onComplete) {
    _disp = show;
    _onCompilte = std::move(onComplete);
    _target.Reset(target);
}

// With show false there is no move and the callback runs at once. Otherwise Step(0) puts the
// target at its start before the first update.
void OnlineExchangeResiveItemMove::Activate() {
    _start = true;
    _timer = 0;
    if (!_disp) {
        _start = false;
        if (auto done = _onCompilte) done();
        return;
    }
    Disp(true);
    Step(0);
}

void OnlineExchangeResiveItemMove::Disp(bool show) {
    if (auto* target = _target.get()) target->SetActive(show);
}

void OnlineExchangeResiveItemMove::OnUpdate() {
    if (_start) Step(static_cast<float>(Engine::Runtime::Current().time().deltaTime()));
}

// The timer is capped: 0.3 plus 0.2 with a time of 0.4 gives 0.4, so t ends at exactly 1.
void OnlineExchangeResiveItemMove::Step(float dt) {
    _timer = std::min(_timer + dt, _time);
    const float t = _time > 0 ? _timer / _time : 1.0f;
    const float k = _curve.Evaluate(t);
    _pos = _startPos + (_targetPos - _startPos) * k;
    if (_timer >= _time && _start) {
        // Once: the callback may start the next mover, which must not see this one still moving.
        _start = false;
        if (auto done = _onCompilte) done();
    }
    if (auto* target = _target.get()) target->rectTransform().localPosition(_pos);
}

void OnlineExchangeResiveItemMove::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_target);
}
