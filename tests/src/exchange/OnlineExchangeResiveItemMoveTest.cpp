/*
 * Moves a node along a curve by calling Step with chosen times, so the positions are exact and no
 * frames are needed. Setup stores the target and the callback, and Activate starts the move or,
 * when the target is not to be shown, completes it at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/Harness.h"
#include "exchange/OnlineExchangeResiveItemMove.h"

namespace {

TEST(OnlineExchangeResiveItemMoveTest, FollowsTheCurveAndReportsTheEndOnce) {
    Engine::Testing::Harness harness;
    Engine::Node& root = harness.CreateCanvas("Move");
    Engine::Node& target = Engine::Node::Create("Target", &root);
    auto& mover = root.AddComponent<OnlineExchangeResiveItemMove>();
    mover._startPos = {0, 100, 0};
    mover._targetPos = {0, 300, 0};
    mover._time = 1.0f;
    mover._curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    int ends = 0;
    mover.Setup(&target, true, [&] { ++ends; });
    mover.Activate();
    EXPECT_TRUE(target.activeSelf());
    const struct {
        float dt;
        float y;
        int ends;
    } steps[] = {{0.25f, 150, 0}, {0.5f, 250, 0}, {0.5f, 300, 1}, {0.5f, 300, 1}};
    for (const auto& s : steps) {
        mover.Step(s.dt);
        EXPECT_FLOAT_EQ(mover.position().y, s.y);
        EXPECT_FLOAT_EQ(target.rectTransform().localPosition().y, s.y);
        EXPECT_EQ(ends, s.ends);
    }
    EXPECT_FALSE(mover.isMoving());
    // Not shown: the completion at once, nothing moves.
    int hidden = 0;
    mover.Setup(&target, false, [&] { ++hidden; });
    // The first move left the target active, so it is hidden here to show that Activate does not
    // turn it on.
    target.SetActive(false);
    mover.Activate();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(target.activeSelf());
}

} // namespace
