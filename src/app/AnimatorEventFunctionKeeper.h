#pragma once
// AnimatorEventFunctionKeeper: relays an animation event to the page that owns the animation.
// The template binds the clip event "FireAnimatorEvent" of the animator to FireAnimatorEvent.

#include "core/BaseScript.h"

#include <functional>

class AnimatorEventFunctionKeeper : public BaseScript {
public:
    static constexpr const char* EventName = "FireAnimatorEvent";

    std::function<void()> animatorEventAction;

    void FireAnimatorEvent() {
        if (auto action = animatorEventAction) action();
    }
};
