/*
 * Drives an Animator through a small state graph in simulated time and checks which state plays,
 * how far it has got and which clip events fired. The fixture registers the states, the triggers
 * and handlers that append each event's name to `calls`. The tests then set triggers or play
 * states, advance the harness and read the state and the log. A frame is run between setting a
 * trigger and checking the state it leads to.
 */
#include "engine/scene/Animator.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// A splash-like animator: "Idle" loops, "Logo" (1 s) ends with an event, "Pulse" (0.5 s) returns to "Idle".
class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        Node& canvas = h.CreateCanvas("Canvas");
        node = &Node::Create("Anim", &canvas);
        animator = &node->AddComponent<Animator>();
        // The fields are the name, the length in seconds, whether the clip loops, the state that
        // follows when it ends, and the timed events.
        animator->AddState({"Idle", 2.0, true, {}, {{0.0, "OnIdle"}}});
        animator->AddState({"Logo", 1.0, false, {}, {{0.5, "OnHalf"}, {1.0, "OnEnd"}}});
        animator->AddState({"Pulse", 0.5, false, "Idle", {}});
        // The third argument limits the trigger to one source state. "Pulse" below has none and
        // can fire from any state.
        animator->AddTrigger("Start", "Logo", "Idle");
        animator->AddTrigger("Pulse", "Pulse");
        for (const char* name : {"OnIdle", "OnHalf", "OnEnd"})
            animator->BindEvent(name, [this, name] { calls.push_back(name); });
        // The component was enabled before the states existed.
        node->SetActive(false);
        node->SetActive(true);
    }
    std::string state() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    double normalized() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    Harness h;
    Node* node = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AnimatorFixture, TriggerPlaysTheClipAndItsEventsOnce) {
    h.RunFrames(1);
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(calls, std::vector<std::string>{"OnIdle"});
    calls.clear();

    animator->SetTrigger("Start");
    h.RunFrames(1);
    EXPECT_EQ(state(), "Logo");
    // At 0.6 s only the event at 0.5 is due. The next 0.5 s carries the clip past its end at 1 s
    // and adds "OnEnd".
    h.RunFor(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"OnHalf"});
    EXPECT_LT(normalized(), 1.0);
    h.RunFor(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnHalf", "OnEnd"}));
    // A clip that does not loop stays on its last frame, its normalised time past 1.
    EXPECT_EQ(state(), "Logo");
    EXPECT_GE(normalized(), 1.0);
    h.RunFor(1.0);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_GT(normalized(), 1.5);
}

TEST_F(AnimatorFixture, TransitionsFollowTheirSourceState) {
    h.RunFrames(1);
    animator->SetTrigger("Pulse"); // from any state
    h.RunFrames(1);
    EXPECT_EQ(state(), "Pulse");
    // "Start" only leaves "Idle": it waits while "Pulse" plays, then fires.
    animator->SetTrigger("Start");
    h.RunFrames(1);
    EXPECT_EQ(state(), "Pulse");
    // "Pulse" ends after 0.5 s and returns to "Idle", where the "Start" set earlier is still
    // waiting and moves on to "Logo".
    h.RunFor(0.6);
    EXPECT_EQ(state(), "Logo");

    // Resetting the trigger before a frame runs withdraws it. Otherwise it would fire once "Idle"
    // plays, and the state would be "Logo".
    animator->SetTrigger("Start");
    animator->ResetTrigger("Start");
    animator->Play("Idle");
    h.RunFrames(2);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorFixture, LoopingClipFiresEveryPassAndRestartsOnEnable) {
    calls.clear();
    h.RunFor(4.1); // three passes started: 0, 2 and 4 s
    EXPECT_EQ(calls, (std::vector<std::string>{"OnIdle", "OnIdle", "OnIdle"}));

    animator->SetTrigger("Start");
    h.RunFrames(1);
    EXPECT_EQ(state(), "Logo");
    // Disabling drops the current state, so enabling starts "Idle" from its beginning instead of
    // resuming "Logo".
    node->SetActive(false);
    animator->SetTrigger("Pulse"); // dropped while inactive
    node->SetActive(true);
    h.RunFrames(1);
    EXPECT_EQ(state(), "Idle");
    EXPECT_LT(normalized(), 0.1);
}

TEST_F(AnimatorFixture, HandlerThatChangesStateStopsTheOldClipsEvents) {
    // Both events are due at the same moment. "Jump" comes first and leaves the state, so "OnEnd"
    // must not fire.
    animator->AddState({"Short", 0.0, false, {}, {{0.0, "Jump"}, {0.0, "OnEnd"}}});
    animator->BindEvent("Jump", [this] { animator->Play("Pulse"); });
    animator->Play("Short");
    // The clip has no length, and dividing 0 by 0 would give NaN, so its normalised time has to
    // come out as a plain 0.
    EXPECT_DOUBLE_EQ(normalized(), 0.0);
    h.RunFrames(1);
    EXPECT_EQ(state(), "Pulse");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnEnd"), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).name.empty());
}

} // namespace
