#pragma once
// AnimatorEventFunctionKeeper: relays an animation event to the page that owns the animation.
// Made beside an animator, it binds that animator's clip event "FireAnimatorEvent" to
// FireAnimatorEvent (every copy of a template binds its own).

#include "core/BaseScript.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Node.h"

#include <functional>

class AnimatorEventFunctionKeeper : public BaseScript {
public:
    static constexpr const char* EventName = "FireAnimatorEvent";

    std::function<void()> animatorEventAction;

    void FireAnimatorEvent() {
        if (auto action = animatorEventAction) action();
    }

protected:
    void OnCreate() override {
        BaseScript::OnCreate();
        Engine::Handle<AnimatorEventFunctionKeeper> self(this);
        if (auto* animator = node().GetComponent<Engine::Animator>())
            animator->BindEvent(EventName, [self] {
                if (auto* keeper = self.get()) keeper->FireAnimatorEvent();
            });
    }
};
