/*
 * Plays one clip at a time from a table of named states. Each update first lets at most one
 * pending trigger change the state, then moves the clock by the scaled game delta, fires the
 * events that step passed over and, when a clip that does not loop has ended, enters its follower.
 * Enter restarts the clock and bumps _entries, and FireEvents compares that counter to notice a
 * handler that changed the state.
 */
#include "engine/scene/Animator.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Animator::AddState(AnimatorState state) {
    if (_defaultState.empty()) _defaultState = state.name;
    // FireEvents walks the list in order, so it is sorted by time; the stable sort keeps events
    // with equal times in the order given.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimatorClipEvent& a, const AnimatorClipEvent& b) { return a.time < b.time; });
    const std::string name = state.name;
    _states[name] = std::move(state);
}

void Animator::AddTrigger(std::string trigger, std::string toState, std::string fromState) {
    _transitions.emplace(std::move(trigger), Transition{std::move(toState), std::move(fromState)});
}

void Animator::BindEvent(std::string functionName, std::function<void()> handler) {
    _handlers.map[std::move(functionName)] = std::move(handler);
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!isActiveAndEnabled()) return;
    // A trigger set twice before it is used counts once, so it can't start two transitions.
    if (std::find(_pendingTriggers.begin(), _pendingTriggers.end(), trigger) == _pendingTriggers.end())
        _pendingTriggers.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    _pendingTriggers.erase(std::remove(_pendingTriggers.begin(), _pendingTriggers.end(), trigger),
                           _pendingTriggers.end());
}

void Animator::Play(const std::string& stateName) {
    if (_states.count(stateName)) Enter(stateName);
}

const AnimatorState* Animator::current() const {
    auto it = _states.find(_currentName);
    return it == _states.end() ? nullptr : &it->second;
}

// The clock of a looping clip isn't wrapped either: 5 s into a 2 s loop gives a normalizedTime of
// 2.5.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const AnimatorState* state = current();
    if (layer != 0 || !state) return {};
    AnimatorStateInfo info{state->name, state->length, 0.0, state->loop};
    if (state->length <= 0)
        info.normalizedTime = _started ? 1.0 : 0.0;
    else
        info.normalizedTime = _time / state->length;
    return info;
}

void Animator::OnEnabled() {
    Component::OnEnabled();
    _pendingTriggers.clear();
    _currentName.clear();
    if (_states.count(_defaultState)) Enter(_defaultState);
}

// Callers check first that the name is in _states. Entering the current state again restarts it
// and counts as a new entry.
void Animator::Enter(const std::string& stateName) {
    _currentName = stateName;
    _time = 0.0;
    _started = false;
    ++_entries;
}

// Triggers are tried in the order set, and the transitions of one trigger in the order added. A
// trigger with no transition that fits the current state stays pending for later updates.
void Animator::ApplyTriggers() {
    for (auto trigger = _pendingTriggers.begin(); trigger != _pendingTriggers.end(); ++trigger) {
        auto [first, last] = _transitions.equal_range(*trigger);
        for (auto it = first; it != last; ++it) {
            const Transition& transition = it->second;
            if (!transition.fromState.empty() && _currentName != transition.fromState) continue;
            if (!_states.count(transition.toState)) continue;
            const std::string toState = transition.toState;
            // The erase invalidates the loop's iterator, so the loop must not go on after it.
            _pendingTriggers.erase(trigger);
            Enter(toState);
            return; // one transition per update
        }
    }
}

bool Animator::FireEvents(const AnimatorState& state, double from, double to) {
    const unsigned entry = _entries;
    for (const AnimatorClipEvent& event : state.events) {
        // An event set past the end fires at the end: 2.5 in a 2 s clip counts as 2.
        const double at = std::min(event.time, state.length);
        if (at <= from || at > to) continue;
        auto handler = _handlers.map.find(event.functionName);
        if (handler == _handlers.map.end() || !handler->second) continue;
        auto call = handler->second; // the handler may rebind itself
        call();
        if (entry != _entries || destroyed()) return false;
    }
    return true;
}

void Animator::OnUpdate() {
    ApplyTriggers();
    const AnimatorState* state = current();
    if (!state) return;
    const double delta = Runtime::Current().time().deltaTime() * _speed;
    // Events at 0 fire in the first update of a state.
    const double from = _started ? _time : -1.0;
    _started = true;
    const double length = state->length;
    const double to = _time + delta;
    // Stored before any handler runs: a handler that enters a state sets the clock to 0, and
    // nothing here may overwrite that.
    _time = to;
    if (state->loop && length > 0) {
        // Each pass over the clip fires its events once.
        const auto firstLoop = static_cast<long long>(std::floor(std::max(from, 0.0) / length));
        const auto lastLoop = static_cast<long long>(std::floor(to / length));
        for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
            // With length 1, a step from 0.9 to 1.2 covers loops 0 and 1: the first pass fires
            // (0.9, 1], the second (-0.1, 0.2], which includes an event at 0.
            const double base = static_cast<double>(loop) * length;
            if (!FireEvents(*state, std::max(from - base, -1.0), std::min(to - base, length))) return;
        }
        return;
    }
    if (!FireEvents(*state, from, std::min(to, length))) return;
    // The overshoot is dropped: a 1 s clip that reaches 1.2 starts its follower at 0, and the
    // follower's first events fire in the next update.
    if (to >= length && !state->nextState.empty() && _states.count(state->nextState)) Enter(state->nextState);
}

} // namespace Engine
