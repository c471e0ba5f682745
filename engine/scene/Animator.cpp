#include "engine/scene/Animator.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Animator::AddState(AnimatorState state) {
    if (_defaultState.empty()) _defaultState = state.name;
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimatorClipEvent& a, const AnimatorClipEvent& b) { return a.time < b.time; });
    const std::string name = state.name;
    const std::string currentName = _current ? _current->name : std::string{};
    _states[name] = std::move(state);
    // The map may have moved nothing, but a replaced state must not leave a stale pointer.
    if (_current) _current = &_states.at(currentName);
}

void Animator::AddTrigger(std::string trigger, std::string toState, std::string fromState) {
    _transitions.emplace(std::move(trigger), Transition{std::move(toState), std::move(fromState)});
}

void Animator::BindEvent(std::string functionName, std::function<void()> handler) {
    _handlers[std::move(functionName)] = std::move(handler);
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!isActiveAndEnabled()) return;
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

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 || !_current) return {};
    AnimatorStateInfo info{_current->name, _current->length, 0.0, _current->loop};
    if (_current->length <= 0)
        info.normalizedTime = _started ? 1.0 : 0.0;
    else
        info.normalizedTime = _time / _current->length;
    return info;
}

void Animator::OnEnabled() {
    Component::OnEnabled();
    _pendingTriggers.clear();
    _current = nullptr;
    if (_states.count(_defaultState)) Enter(_defaultState);
}

void Animator::Enter(const std::string& stateName) {
    _current = &_states.at(stateName);
    _time = 0.0;
    _started = false;
    ++_entries;
}

void Animator::ApplyTriggers() {
    for (auto trigger = _pendingTriggers.begin(); trigger != _pendingTriggers.end(); ++trigger) {
        auto [first, last] = _transitions.equal_range(*trigger);
        for (auto it = first; it != last; ++it) {
            const Transition& transition = it->second;
            if (!transition.fromState.empty() && (!_current || _current->name != transition.fromState)) continue;
            if (!_states.count(transition.toState)) continue;
            _pendingTriggers.erase(trigger);
            Enter(transition.toState);
            return; // one transition per update
        }
    }
}

bool Animator::FireEvents(double from, double to) {
    const unsigned entry = _entries;
    for (const AnimatorClipEvent& event : _current->events) {
        const double at = std::min(event.time, _current->length);
        if (at <= from || at > to) continue;
        auto handler = _handlers.find(event.functionName);
        if (handler == _handlers.end() || !handler->second) continue;
        auto call = handler->second; // the handler may rebind itself
        call();
        if (entry != _entries || destroyed()) return false;
    }
    return true;
}

void Animator::OnUpdate() {
    Component::OnUpdate();
    ApplyTriggers();
    if (!_current) return;
    const double delta = Runtime::Current().time().deltaTime() * _speed;
    // Events at 0 fire in the first update of a state.
    const double from = _started ? _time : -1.0;
    _started = true;
    const double length = _current->length;
    const double to = _time + delta;
    if (_current->loop && length > 0) {
        // Each pass over the clip fires its events once.
        const auto firstLoop = static_cast<long long>(std::floor(std::max(from, 0.0) / length));
        const auto lastLoop = static_cast<long long>(std::floor(to / length));
        _time = to;
        for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
            const double base = static_cast<double>(loop) * length;
            if (!FireEvents(std::max(from - base, -1.0), std::min(to - base, length))) return;
        }
        return;
    }
    _time = to;
    if (!FireEvents(from, std::min(to, length))) return;
    if (to >= length && !_current->nextState.empty() && _states.count(_current->nextState)) Enter(_current->nextState);
}

} // namespace Engine
