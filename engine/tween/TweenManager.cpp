#include "engine/tween/TweenManager.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace Engine {

namespace {

class EmptyTween final : public Tween {
public:
    explicit EmptyTween(double duration) : Tween(duration) {}
};

} // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::EnsureAttached() {
    Runtime& rt = Runtime::Current();
    auto* registration = static_cast<PhaseRegistration*>(_registration.get());
    if (&rt == _runtime && registration && registration->active()) return;
    if (_runtime) Reset(); // tweens of a runtime that is gone or no longer current
    _runtime = &rt;
    _registration = std::make_shared<PhaseRegistration>(rt.AddPhaseHandler(FramePhase::Tweens, [this] { Update(); }));
}

void TweenManager::AddTween(const TweenPtr& tween, bool fresh) {
    EnsureAttached();
    const Clock& clock = _runtime->time();
    tween->_lastClock = clock.time();
    tween->_lastUnscaledClock = clock.unscaledTime();
    if (fresh || std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end()) _tweens.push_back(tween);
}

void TweenManager::Update() {
    if (!_runtime || _tweens.empty()) return;
    const Clock& clock = _runtime->time();
    const double game = clock.time(), real = clock.unscaledTime();
    // Callbacks may add tweens (appended: they get their first step next frame) or kill them
    // (marked only), but nothing leaves the list until the sweep below, so the first `count`
    // entries stay where they are. Reset empties the list: then the step ends.
    const std::uint64_t resets = _resets;
    const std::size_t count = _tweens.size();
    ++_stepping;
    for (std::size_t i = 0; i < count && resets == _resets; ++i) {
        // Not copied: entries move only when a callback appends, and a reset keeps what it
        // drops in _retired until the step ends.
        Tween& t = *_tweens[i];
        if (!Live(t)) continue;
        const double dt = t.unscaled() ? real - t._lastUnscaledClock : game - t._lastClock;
        t._lastClock = game;
        t._lastUnscaledClock = real;
        try {
            if (t.target().gone())
                t._killed = true; // its target is destroyed: no callbacks may reach it
            else
                t.Advance(dt);
        } catch (...) {
            t._killed = true;
            if (_runtime) _runtime->ReportUnhandled(std::current_exception());
        }
    }
    if (--_stepping == 0) _retired.clear();
    std::erase_if(_tweens, [this](const TweenPtr& t) { return !Live(*t); });
}

int TweenManager::KillKey(const void* target, bool complete) {
    // Views kill their target's tweens on every rebind, mostly with none running: the copy that
    // keeps the walk safe from callbacks is made only when there is something to stop.
    const auto first = std::find_if(_tweens.begin(), _tweens.end(),
                                    [&](const TweenPtr& t) { return Live(*t) && t->target().key == target; });
    if (first == _tweens.end()) return 0;
    int count = 0;
    for (const TweenPtr& t : std::vector<TweenPtr>(first, _tweens.end()))
        if (Live(*t) && t->target().key == target) {
            t->Kill(complete);
            ++count;
        }
    return count;
}

int TweenManager::KillById(std::string_view id, bool complete) {
    int count = 0;
    for (const TweenPtr& t : std::vector<TweenPtr>(_tweens))
        if (Live(*t) && t->id() == id) {
            t->Kill(complete);
            ++count;
        }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    for (const TweenPtr& t : std::vector<TweenPtr>(_tweens))
        if (Live(*t)) {
            t->Kill(complete);
            ++count;
        }
    return count;
}

bool TweenManager::IsTweeningKey(const void* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const TweenPtr& t) { return Live(*t) && !t->IsPaused() && t->target().key == target; });
}

bool TweenManager::IsTweeningById(std::string_view id) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const TweenPtr& t) { return Live(*t) && !t->IsPaused() && t->id() == id; });
}

std::vector<TweenPtr> TweenManager::TweensOfKey(const void* target) const {
    std::vector<TweenPtr> out;
    for (const TweenPtr& t : _tweens)
        if (Live(*t) && t->target().key == target) out.push_back(t);
    return out;
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [this](const TweenPtr& t) { return Live(*t); }));
}

std::size_t TweenManager::transitionCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [this](const TweenPtr& t) {
        return Live(*t) && t->IsPlaying() && t->_loops != -1 && t->fullDuration() - t->delay() > 0;
    }));
}

void TweenManager::Reset() {
    ++_resets;
    for (const TweenPtr& t : _tweens) t->_killed = true;
    if (_stepping > 0) std::move(_tweens.begin(), _tweens.end(), std::back_inserter(_retired));
    _tweens.clear();
    _registration.reset();
    _runtime = nullptr;
}

SequencePtr Tweens::MakeSequence() { return TweenManager::Instance().Add(std::make_shared<Sequence>()); }

TweenPtr Tweens::DelayedCall(double delay, std::function<void()> callback) {
    auto t = TweenManager::Instance().Add(std::make_shared<EmptyTween>(0));
    t->SetDelay(delay).OnComplete(std::move(callback));
    return t;
}

} // namespace Engine
