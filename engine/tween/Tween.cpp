/*
 * Runs the life of a tween: delay, startup, looping, completion and kill. Goto is the centre: it
 * turns elapsed time into a loop number and a time within that loop, then hands the latter to
 * ApplyTime, which subclasses may override. Advance feeds it time steps, while a sequence calls it
 * directly for the tweens it holds. A killed tween stays dead, but a completed one can be rewound
 * as long as it has not been killed.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int TweenLerp<int>::Lerp(int a, int b, float t) { return static_cast<int>(std::lround(a + (double(b) - a) * t)); }

Tween::Tween(double duration) : _duration(std::max(0.0, duration)) {}

Tween& Tween::SetDelay(double seconds) {
    _delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    // EasedProgress prefers a curve over the named ease, so a curve left in place would hide the
    // new setting.
    _curve.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    _target = std::move(target);
    return *this;
}

Tween& Tween::SetId(std::string tag) {
    _id = std::move(tag);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 is treated as 1.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    _onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    _onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    _onKill = std::move(fn);
    return *this;
}

// A delay of 1, a duration of 2 and 3 loops give 7. A sequence uses this to find where a tween it
// holds ends.
double Tween::fullDuration() const { return _delay + _duration * (_loops < 0 ? 1 : _loops); }

float Tween::EasedProgress(double time) const {
    const float f = _duration > 0 ? static_cast<float>(std::clamp(time / _duration, 0.0, 1.0)) : 1.0f;
    return _curve ? _curve->EvaluateAsEase(f) : Easing::Evaluate(_ease, f);
}

void Tween::ApplyTime(double time, bool /*forward*/) { ApplyProgress(EasedProgress(time)); }

void Tween::Rewind() {
    // Must come before the flags are cleared: it writes the old start values back, and the next
    // Goto then runs Startup again and captures them.
    if (_started) ApplyTime(0, true);
    _started = false;
    _completed = false;
}

void Tween::Finish() {
    const int loops = _loops < 0 ? 1 : _loops;
    // A Yoyo with an even number of loops ends on a backward pass, so its final value is the start
    // value.
    const bool forward = _loopType != LoopType::Yoyo || (loops - 1) % 2 == 0;
    ApplyTime(forward ? _duration : 0, forward);
    if (_onUpdate) _onUpdate();
    if (_killed) // killed by its own update callback
        return;
    _completed = true;
    if (_onComplete) _onComplete();
}

bool Tween::Goto(double elapsed) {
    _elapsed = elapsed;
    if (_completed || _killed || _elapsed < _delay) return false;
    if (!_started) {
        _started = true;
        _loop = 0;
        Startup();
        if (_onStart) _onStart();
    }
    const double local = _elapsed - _delay;
    // A zero duration finishes here even with endless loops, which also keeps the division below
    // from dividing by zero.
    if (_duration <= 0 || (_loops > 0 && local >= _duration * _loops)) {
        Finish();
        return true;
    }
    const long long loop = static_cast<long long>(std::floor(local / _duration));
    // With delay 1 and duration 2, an elapsed time of 4.5 gives local 3.5, loop 1 and t 1.5; a
    // Yoyo plays that loop backwards and applies time 0.5.
    const double t = local - double(loop) * _duration;
    const bool forward = _loopType != LoopType::Yoyo || loop % 2 == 0;
    if (loop > _loop) {
        // Finish the loop that was running, so its end (and a sequence's last steps) is reached.
        const bool wasForward = _loopType != LoopType::Yoyo || _loop % 2 == 0;
        ApplyTime(wasForward ? _duration : 0, wasForward);
        _loop = loop;
    }
    ApplyTime(forward ? t : _duration - t, forward);
    if (_onUpdate) _onUpdate();
    return false;
}

void Tween::Advance(double seconds) {
    if (_killed || _paused || _completed) return;
    // A tween inside a sequence is left completed but not killed, because the sequence skips
    // killed tweens and could not replay it on its next loop.
    if (Goto(_elapsed + std::max(0.0, seconds)) && !_inSequence) Kill();
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        Complete();
        return;
    }
    // Set before the callback, so a Kill from inside it returns at once and on-kill runs a single
    // time.
    _killed = true;
    if (_onKill) _onKill();
}

void Tween::Complete() {
    if (_killed) return;
    if (!_completed) {
        // A tween still in its delay has no start values yet, so it starts up first; on-start
        // therefore also precedes on-complete here.
        if (!_started) {
            _started = true;
            Startup();
            if (_onStart) _onStart();
        }
        _elapsed = fullDuration();
        Finish();
    }
    if (!_inSequence) Kill();
}

void Tween::Restart(bool includeDelay) {
    if (_killed) return;
    Rewind();
    _paused = false;
    // Without the delay, time jumps straight to its end, so Startup runs within this call.
    Goto(includeDelay ? 0 : _delay);
}

} // namespace Engine
