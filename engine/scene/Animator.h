#pragma once
// Engine::Animator: a state machine of timed clips on one layer (layer 0), the small part of a
// phone engine's animator that pages rely on. A template sets up the states (name, length,
// looping, the state that follows when a clip ends, events at given times) and the triggers
// that start a state; the animator advances the current state by the game delta of each update
// phase. A clip event calls the handler bound to its function name (the template binds them to
// components of its tree); an event with no bound handler is ignored.
//
// As on the phone: the animator restarts at the default state each time it becomes enabled; a
// trigger set while it is not active is dropped; a trigger stays set until a transition uses it
// (or ResetTrigger); the normalised time of a clip that does not loop keeps growing past 1.

#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

struct AnimatorClipEvent {
    double time = 0.0;        // seconds into the clip
    std::string functionName; // the bound handler it calls
};

struct AnimatorState {
    std::string name;
    double length = 0.0; // seconds; 0 ends the clip as soon as it starts
    bool loop = false;
    // Entered when a clip that does not loop ends; empty to stay on the last frame.
    std::string nextState;
    std::vector<AnimatorClipEvent> events;
};

// What GetCurrentAnimatorStateInfo answers.
struct AnimatorStateInfo {
    std::string name;
    double length = 0.0;
    // Seconds played divided by the length (1 for a zero-length clip once started).
    double normalizedTime = 0.0;
    bool loop = false;
};

class Animator : public Component {
public:
    // Template set-up. The first state added is the default one unless defaultState says otherwise.
    void AddState(AnimatorState state);
    void defaultState(std::string name) { _defaultState = std::move(name); }
    // The trigger starts `toState` from any state, or only from `fromState` when it is given.
    void AddTrigger(std::string trigger, std::string toState, std::string fromState = {});
    void BindEvent(std::string functionName, std::function<void()> handler);

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    // Starts the state at once from the beginning; an unknown name is ignored.
    void Play(const std::string& stateName);

    // Only layer 0 exists; another layer answers an empty info.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool hasState(const std::string& name) const { return _states.count(name) != 0; }

    // Scales the game delta (1 by default; 0 pauses).
    double speed() const { return _speed; }
    void speed(double value) { _speed = value < 0 ? 0 : value; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    struct Transition {
        std::string toState;
        std::string fromState;
    };
    void Enter(const std::string& stateName);
    const AnimatorState* current() const;
    // Fires the state's events in (from, to] seconds; false when a handler changed the state.
    bool FireEvents(const AnimatorState& state, double from, double to);
    void ApplyTriggers();

    std::map<std::string, AnimatorState> _states;
    std::string _defaultState;
    std::multimap<std::string, Transition> _transitions;
    // Bound to components of this tree: a clone binds its own.
    struct BoundHandlers {
        BoundHandlers() = default;
        BoundHandlers(const BoundHandlers&) {}
        BoundHandlers& operator=(const BoundHandlers&) { return *this; }
        std::map<std::string, std::function<void()>> map;
    } _handlers;
    std::vector<std::string> _pendingTriggers; // in the order set
    std::string _currentName;                  // empty: no state
    double _time = 0.0;
    // Counts entries so that a handler's state change stops the events of the old one.
    unsigned _entries = 0;
    bool _started = false; // the current state has had its first update
    double _speed = 1.0;
};

} // namespace Engine
