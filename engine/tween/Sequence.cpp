#include "engine/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

// A zero-length step whose completion is the callback.
class CallbackStep final : public Tween {
public:
    explicit CallbackStep(std::function<void()> fn) : Tween(0) { OnComplete(std::move(fn)); }
};

} // namespace

Sequence::Sequence() : Tween(0) { SetEase(Ease::Linear); }

Sequence& Sequence::Place(double at, TweenPtr tween) {
    if (!tween) throw std::invalid_argument("Sequence: null tween");
    if (tween.get() == this) throw std::invalid_argument("Sequence: a sequence cannot hold itself");
    tween->_inSequence = true;
    _lastStart = at;
    SetDuration(std::max(duration(), at + tween->fullDuration()));
    _entries.push_back({at, std::move(tween)});
    return *this;
}

Sequence& Sequence::Append(TweenPtr tween) { return Place(duration(), std::move(tween)); }

Sequence& Sequence::Join(TweenPtr tween) { return Place(_lastStart, std::move(tween)); }

Sequence& Sequence::Insert(double at, TweenPtr tween) { return Place(std::max(0.0, at), std::move(tween)); }

Sequence& Sequence::AppendInterval(double seconds) {
    _lastStart = duration();
    SetDuration(duration() + std::max(0.0, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return Place(duration(), std::make_shared<CallbackStep>(std::move(callback)));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    return Place(std::max(0.0, at), std::make_shared<CallbackStep>(std::move(callback)));
}

void Sequence::ApplyTime(double time, bool /*forward*/) {
    if (time < _lastTime) // a new loop: everything starts over
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) it->tween->Rewind();
    _lastTime = time;
    // Index loop: a callback may append to this sequence while it runs.
    // Entries are only ever appended and the sequence is held by whoever drives it, so the
    // tween outlives the step without a reference of its own.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Tween* const tween = _entries[i].tween.get();
        if (!tween->IsActive()) continue;
        if (tween->target().gone()) {
            tween->Kill();
            continue;
        }
        const double local = time - _entries[i].start;
        if (local >= 0 && !tween->IsComplete()) tween->Goto(local);
    }
}

void Sequence::Rewind() {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) it->tween->Rewind();
    _lastTime = 0;
    // Not Tween::Rewind: applying time 0 would start the first steps and fire callbacks at 0.
    _started = false;
    _completed = false;
}

} // namespace Engine
