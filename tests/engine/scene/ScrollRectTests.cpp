/*
 * Drives a vertical scroll area with simulated fingers and checks where the content comes to rest.
 * The fixture builds the area, records each reported change with its frame number, lets two frames
 * pass and then empties the records, so a test sees just its own changes. The area is 400 high and
 * the content 1000, so the offset runs from 0 at the top to 600 at the bottom, while the
 * normalized position runs the other way, from 1 to 0.
 */
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// A 400×400 vertical scroll area at the screen centre with 1000-high content aligned at the top.
class ScrollFixture : public ::testing::Test {
protected:
    ScrollFixture() {
        Node& canvas = h.CreateCanvas("Canvas");
        UiBuilder view = UiBuilder(canvas).Child("Scroll");
        view.Size(400, 400);
        view.Add<Image>();
        UiBuilder contentBox = view.Child("Content");
        // Stretched across the width and hung from the top edge: a width of 0 means as wide as the
        // parent, and y grows as the content moves up.
        contentBox.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 1000);
        scroll = &view.Add<ScrollRect>();
        scroll->content(contentBox.rect());
        scroll->horizontal(false);
        this->content = &contentBox.rect();
        sub = scroll->onValueChanged.Subscribe([this](Vector2 v) {
            changes.push_back(v);
            changeFrames.push_back(h.runtime().frameCount());
        });
        // Set-up may itself report changes, so the records are emptied after these frames.
        h.RunFrames(2);
        changes.clear();
        changeFrames.clear();
    }
    float y() const { return content->anchoredPosition().y; }

    Harness h;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Subscription sub;
    std::vector<Vector2> changes;
    std::vector<std::int64_t> changeFrames;
};

TEST_F(ScrollFixture, ClampedStaysInsideTheContent) {
    scroll->movementType(MovementType::Clamped);
    h.Drag({960, 540}, {960, 440}, 5); // pulling down at the top: nothing to reveal
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The area covers y 340 to 740 on the screen, so the finger must go down at 345 to hit it; it
    // may leave the area while dragging.
    h.Drag({960, 345}, {960, 1045}, 5); // 700 up, only 600 are hidden
    h.RunFor(1.0);
    EXPECT_FLOAT_EQ(y(), 600);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    // Halfway through the 600 hidden units: (1 - 0.5) * 600 = 300.
    scroll->verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 300, 1e-3f);
}

TEST_F(ScrollFixture, ElasticOvershootsWhileDraggedAndSettlesBack) {
    // Without inertia the elastic pull alone moves the content after the release.
    scroll->inertia(false);
    h.Press({960, 540});
    h.RunFrames(1);
    for (int i = 1; i <= 5; ++i) {
        h.MoveTo({960, 540.0f - 40 * i});
        h.RunFrames(1);
    }
    // Dragged 200 down past the top: the content follows less than the finger.
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -200);
    h.Release();
    h.RunFor(1.0);
    EXPECT_NEAR(y(), 0, 0.5f);
    // Compared exactly: the spring has to end at rest and not creep on with a tiny speed.
    EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(ScrollFixture, InertiaCarriesOnAfterReleaseAndDecays) {
    scroll->movementType(MovementType::Clamped);
    h.Drag({960, 400}, {960, 600}, 4); // 50 px per frame upwards
    const float released = y();
    EXPECT_GT(scroll->velocity().y, 100);
    h.RunFrames(10);
    EXPECT_GT(y(), released); // still moving
    h.RunFor(10);
    // An exact zero needs a cut-off, since a speed that just shrinks by a factor each frame would
    // never get there.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(y(), 600);
    const float rest = y();
    h.RunFrames(5);
    EXPECT_EQ(y(), rest);

    // The first part left the content scrolled, so each further drag starts from the top again.
    scroll->verticalNormalizedPosition(1);
    scroll->inertia(false);
    h.Drag({960, 400}, {960, 600}, 4);
    const float noInertia = y();
    h.RunFrames(10);
    EXPECT_EQ(y(), noInertia);

    scroll->inertia(true);
    scroll->verticalNormalizedPosition(1);
    h.Drag({960, 400}, {960, 600}, 4);
    // Inertia is on here, so what keeps the content still is the call that drops the speed left
    // from the drag.
    scroll->StopMovement();
    const float stopped = y();
    h.RunFrames(5);
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollFixture, ValueChangedIsReportedInTheFrameOfTheChange) {
    // Moves the content from inside a frame's update, once per request, to show that the report
    // does not slip to the next frame.
    struct Mover : Component {
        ScrollRect* scroll = nullptr;
        bool go = false;
        void OnUpdate() override {
            if (go) scroll->verticalNormalizedPosition(0);
            go = false;
        }
    };
    auto& mover = scroll->node().AddComponent<Mover>();
    mover.scroll = scroll;
    h.RunFrames(2);
    EXPECT_TRUE(changes.empty()); // nothing moved, nothing reported
    mover.go = true;
    h.RunFrames(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changeFrames[0], h.runtime().frameCount());
    EXPECT_NEAR(changes[0].y, 0, 1e-4f);
    h.RunFrames(3);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ScrollFixture, ScrollbarFollowsAndDrivesTheContent) {
    Node& barNode = UiBuilder(scroll->node()).Child("Bar").Size(20, 400).node();
    Node& handle = UiBuilder(barNode).Child("Handle").node();
    auto& bar = barNode.AddComponent<Scrollbar>();
    bar.direction(ScrollbarDirection::BottomToTop);
    bar.handleRect(handle.rectTransform());
    scroll->verticalScrollbar(bar);
    h.RunFrames(1);
    // 150 of 600 scrolled gives the value 1 - 150 / 600 = 0.75, and the handle's size is 400 /
    // 1000 = 0.4. The handle slides in the remaining 0.6, so it starts at 0.75 * 0.6 = 0.45 and
    // ends at 0.85.
    content->anchoredPosition({0, 150});
    h.RunFrames(1);
    EXPECT_NEAR(bar.size(), 0.4f, 1e-4f);
    EXPECT_NEAR(bar.value(), 0.75f, 1e-4f);
    EXPECT_NEAR(handle.rectTransform().anchorMin().y, 0.45f, 1e-4f);
    EXPECT_NEAR(handle.rectTransform().anchorMax().y, 0.85f, 1e-4f);
    // The other direction takes effect at once: no frame runs before the check.
    bar.value(0);
    EXPECT_NEAR(y(), 600, 1e-3f);
}

} // namespace
