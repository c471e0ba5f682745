#pragma once
// TweenManager runs the live tweens once per frame in the runtime's Tweens phase; Tweens makes
// them. Main thread only. The manager follows the current runtime: when tests make a new one
// current, the tweens of the old one are dropped.

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

class TweenManager {
public:
    static TweenManager& Instance();

    // Starts running `tween` (made by Tweens or by hand); returns it.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        // Held by this parameter alone (a tween just made): it cannot be in the list yet.
        const bool fresh = tween.use_count() == 1;
        AddTween(tween, fresh);
        return tween;
    }

    // One step of every running tween; the Tweens phase calls it.
    void Update();

    // By target (TweenTarget::key) or by id; return how many tweens were affected. Completing runs
    // the completion callbacks, killing does not.
    template <class T>
    int Kill(const T* target, bool complete = false) {
        return KillKey(TweenKeyOf(target), complete);
    }
    template <class T>
    int Complete(const T* target) {
        return KillKey(TweenKeyOf(target), true);
    }
    template <class T>
    bool IsTweening(const T* target) const {
        return IsTweeningKey(TweenKeyOf(target));
    }
    template <class T>
    std::vector<TweenPtr> TweensOf(const T* target) const {
        return TweensOfKey(TweenKeyOf(target));
    }
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweeningById(std::string_view id) const;
    std::size_t activeCount() const;
    // The running tweens that will end by themselves and move something over time: no bare delays,
    // no endless loops, none paused.
    std::size_t transitionCount() const;

    // The random source of shakes without their own seed.
    std::mt19937& random() { return _random; }
    void SeedRandom(std::uint32_t seed) { _random.seed(seed); }

    // Forgets every tween without callbacks (tests).
    void Reset();

private:
    TweenManager() = default;
    void AddTween(const TweenPtr& tween, bool fresh);
    int KillKey(const void* key, bool complete);
    bool IsTweeningKey(const void* key) const;
    std::vector<TweenPtr> TweensOfKey(const void* key) const;
    void EnsureAttached();
    bool Live(const Tween& t) const { return t.IsActive() && !t._inSequence; }

    std::vector<TweenPtr> _tweens;
    std::uint64_t _resets = 0;
    // While a step runs, a reset keeps the tweens it drops here until the step ends: the step
    // holds them by plain reference.
    int _stepping = 0;
    std::vector<TweenPtr> _retired;
    Runtime* _runtime = nullptr;
    std::shared_ptr<void> _registration; // PhaseRegistration, kept opaque to keep the header light
    std::mt19937 _random{5489u};
};

// Factories; every tween made here is already running.
class Tweens {
public:
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter getter,
                                             typename ValueTween<T>::Setter setter, T endValue, double duration) {
        return TweenManager::Instance().Add(
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(endValue), duration));
    }
    static SequencePtr MakeSequence();
    // A tween of nothing that calls `callback` after `delay` seconds.
    static TweenPtr DelayedCall(double delay, std::function<void()> callback);
};

} // namespace Engine
