#pragma once
// Tween: animates values over time on the runtime's clock (game time, or unscaled real time).
// A tween waits its delay, captures its start values, then on every update of the Tweens frame
// phase writes the eased value; at its end it writes the end value, runs on-update and
// on-complete, and is removed. A zero-duration tween ends at its first update after its delay.
// Time counts from the frame clock at creation, so a tween made during a frame's Update phase
// starts moving from the next frame on.
//
// Tweens are shared objects (std::shared_ptr<Tween>); TweenManager keeps the running ones.
// A tween's target (any object, with an optional liveness test) groups tweens for kill,
// complete and is-tweening queries; a tween whose target is gone is killed without callbacks.

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Engine {

// The identity of a target: the address of the whole object, so that a component reached
// through any of its base classes is the same target.
template <class T>
const void* TweenKeyOf(const T* target) {
    if constexpr (std::is_polymorphic_v<T>)
        return target ? dynamic_cast<const void*>(target) : nullptr;
    else
        return target;
}

struct TweenTarget {
    const void* key = nullptr;
    std::function<bool()> alive; // empty: always alive
    bool gone() const { return alive && !alive(); }
};

enum class LoopType { Restart, Yoyo };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings; each returns the tween for chaining.
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    // true: runs on unscaled real time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(TweenTarget target);
    template <class T>
    Tween& SetTarget(const T* target) {
        return SetTarget(TweenTarget{TweenKeyOf(target), {}});
    }
    Tween& SetTarget(std::nullptr_t) { return SetTarget(TweenTarget{}); }
    Tween& SetId(std::string tag);
    // loops -1 repeats until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    double delay() const { return _delay; }
    double duration() const { return _duration; }
    // Delay plus all loops; infinite loops count once.
    double fullDuration() const;
    // Seconds since the tween began, delay included.
    double elapsed() const { return _elapsed; }
    const TweenTarget& target() const { return _target; }
    const std::string& id() const { return _id; }
    bool unscaled() const { return _unscaled; }

    // Not yet killed or completed.
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && !_paused && !_completed; }
    bool IsComplete() const { return _completed; }
    bool IsStarted() const { return _started; }
    bool IsPaused() const { return _paused; }

    // Stops the tween where it is; with complete, finishes it first (see Complete).
    void Kill(bool complete = false);
    // Jumps to the end value, runs on-update and on-complete, then removes the tween.
    void Complete();
    // Back to the start values and plays again from the beginning (with or without the delay).
    void Restart(bool includeDelay = true);
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    // Moves time on by `seconds` (the manager does this every frame).
    void Advance(double seconds);

protected:
    explicit Tween(double duration);

    // Reads the start values; runs once when the delay has passed.
    virtual void Startup() {}
    // Writes the value at `time` seconds into the current loop (0..duration).
    virtual void ApplyTime(double time, bool forward);
    // Writes the value for an eased progress.
    virtual void ApplyProgress(float /*eased*/) {}
    // Back to the state before Startup (sequences rewind their children).
    virtual void Rewind();

    float EasedProgress(double time) const;
    void SetDuration(double seconds) { _duration = seconds; }

private:
    friend class Sequence;
    friend class TweenManager;

    // Brings the tween to `elapsed`; returns true when it has just completed.
    bool Goto(double elapsed);
    void Finish();

    double _duration;
    double _delay = 0;
    double _elapsed = 0;
    Ease _ease = Easing::kDefault;
    std::optional<AnimationCurve> _curve;
    bool _unscaled = false;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    TweenTarget _target;
    std::string _id;
    std::function<void()> _onStart, _onUpdate, _onComplete, _onKill;
    long long _loop = 0; // loop being played
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _paused = false;
    bool _inSequence = false;
    double _lastClock = 0;         // game clock at the last update (managed tweens)
    double _lastUnscaledClock = 0; // real clock at the last update
};

using TweenPtr = std::shared_ptr<Tween>;

// Lerp helpers the value tweens use; the eased progress may leave 0..1 (Back, Elastic).
template <class T>
struct TweenLerp {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
};
template <>
struct TweenLerp<int> {
    static int Lerp(int a, int b, float t);
};

// A tween between a getter's value at startup (or a fixed start) and an end value.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T endValue, double duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(std::move(endValue)) {}

    // Starts from this value instead of the getter's.
    ValueTween& From(T start) {
        _from = std::move(start);
        return *this;
    }
    // The end value is added to the start value.
    ValueTween& SetRelative(bool relative = true) {
        _relative = relative;
        return *this;
    }
    // Change the end value (before the start it is read at startup; after, from now on).
    void ChangeEndValue(T end) {
        _end = std::move(end);
        if (IsStarted()) _to = _relative ? _start + _end : _end;
    }

    const T& startValue() const { return _start; }
    const T& endValue() const { return _end; }

protected:
    void Startup() override {
        _start = _from ? *_from : _getter();
        _to = _relative ? _start + _end : _end;
    }
    void ApplyProgress(float eased) override { _setter(TweenLerp<T>::Lerp(_start, _to, eased)); }

private:
    Getter _getter;
    Setter _setter;
    T _end;
    T _start{};
    T _to{};
    std::optional<T> _from;
    bool _relative = false;
};

} // namespace Engine
