/*
 * Pinches and drags a card with two simulated fingers and checks its scale, pivot and position
 * frame by frame. PinchTo puts the fingers down and moves them, the zoom changes the card's
 * transform while they are held, and Lift lets go, after which tweens bring the card back into
 * range or onto the screen. The change and reset callbacks are recorded in lists, so the tests can
 * tell when each is raised. Time must be run after Lift before an end state is checked.
 */
#include "card/canvas/PinchZoom.h"

#include "CanvasTestSupport.h"
#include "card/canvas/MoveObjectWith2Touch.h"
#include "core/RectTransformExtensions.h"
#include "engine/scene/UiBuilder.h"

#include <vector>

using CanvasTest::ExpectNear;
using CanvasTest::ScreenCentre;
using Engine::Vector2;
using Quor::CommonUI::PinchZoom;

namespace {

// An 800 x 500 card at the screen centre with the zoom (default range 0.5..4).
class Zoom : public CanvasTest::CanvasFixture {
protected:
    Zoom() {
        Engine::UiBuilder card = Engine::UiBuilder(canvas).Child("Card").Size(800, 500);
        zoom = &card.Add<PinchZoom>();
        zoom->onScaleChange = [this](float s) { changes.push_back(s); };
        // Stores the scale at the moment of the reset, which tells whether it is raised before or
        // after the spring back.
        zoom->SetZoomSize(0.5f, 4, [this] { resets.push_back(zoom->rectTransform().localScale().x); });
        rect = &card.rect();
        h.RunFrames(1);
    }
    // Two fingers 900 px apart about the centre, then moved in steps to `distance` apart.
    void PinchTo(float distance, int steps = 6, Vector2 about = ScreenCentre) {
        h.Press(about - Vector2{450, 0}, 0);
        h.Press(about + Vector2{450, 0}, 1);
        h.RunFrames(2);
        for (int s = 1; s <= steps; ++s) {
            // Even steps from 900 px: for a distance of 144 px in 6 steps the fingers are 774,
            // 648, 522, 396, 270 and 144 px apart.
            const float d = 900 + (distance - 900) * static_cast<float>(s) / static_cast<float>(steps);
            h.MoveTo(about - Vector2{d / 2, 0}, 0);
            h.MoveTo(about + Vector2{d / 2, 0}, 1);
            h.RunFrames(1);
        }
    }
    void Lift() {
        h.Release(0);
        h.Release(1);
        h.RunFrames(2);
    }
    float Scale() const { return rect->localScale().x; }

    PinchZoom* zoom = nullptr;
    Engine::RectTransform* rect = nullptr;
    std::vector<float> changes, resets;
};

TEST_F(Zoom, BelowTheMinimumItShowsThenSpringsBackRaisingTheResetAtTheStart) {
    PinchTo(900 - 0.7f * 1080); // scale 1 - 0.7 = 0.3, above half the minimum
    EXPECT_NEAR(Scale(), 0.3f, 1e-3f);
    EXPECT_NEAR(zoom->currentScale(), 0.3f, 1e-3f);
    Lift();
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_NEAR(resets[0], 0.3f, 1e-3f); // raised as the tween starts
    h.RunFor(0.25);
    EXPECT_EQ(Scale(), 0.5f);
    EXPECT_EQ(changes.back(), 0.5f);
}

TEST_F(Zoom, APinchPastEitherEndKeepsThePreviousFramesScale) {
    PinchTo(900 - 0.7f * 1080, 6);
    const float shown = Scale();
    // The scale would be 1 + (36 - 900) / 1080 = 0.2, below half the minimum of 0.5, so this
    // frame's pinch is dropped.
    h.MoveTo(ScreenCentre - Vector2{18, 0}, 0); // 36 px apart: 0.2
    h.MoveTo(ScreenCentre + Vector2{18, 0}, 1);
    h.RunFrames(1);
    EXPECT_EQ(Scale(), shown);
    Lift();
    h.RunFor(0.3);

    zoom->ResetScale();
    // 1 + 3.2 = 4.2 lies past the maximum. With a single step the previous frame's scale is still
    // 1, so the card stays there and isn't clamped to 4.
    PinchTo(900 + 3.2f * 1080, 1); // one step straight past 4
    EXPECT_EQ(Scale(), 1);
    Lift();
}

TEST_F(Zoom, ZoomToTweensAndReportsAtItsEnd) {
    zoom->ZoomTo(4, false);
    // The target is readable at once, while the transform and the change callback follow when the
    // tween ends.
    EXPECT_EQ(zoom->currentScale(), 4);
    EXPECT_TRUE(changes.empty());
    h.RunFor(0.25);
    EXPECT_EQ(Scale(), 4);
    EXPECT_EQ(changes, (std::vector<float>{4}));
    zoom->StartCreate(rect);
    EXPECT_FLOAT_EQ(zoom->currentScale(), 0.75438595f);
    EXPECT_EQ(Scale(), 4); // the host scales the card itself
}

TEST_F(Zoom, ACardPinchedOffTheScreenGlidesBackToTheCentre) {
    rect->pivot({0.1f, 0.1f});
    rect->anchoredPosition({2400, 0});
    h.RunFrames(1);
    PinchTo(950, 2, {1500, 540});
    ExpectNear(rect->pivot(), {0.5f, 0.5f});
    Lift();
    h.RunFor(0.3);
    ExpectNear(rect->anchoredPosition(), {0, 0});
}

TEST_F(Zoom, ThePivotReturnsOnlyWhenOffCentreOnBothAxes) {
    // Only y is off centre here, so the pivot has to stay; the second half moves x off as well.
    rect->pivot({0.5f, 0.2f});
    h.RunFrames(2);
    ExpectNear(rect->pivot(), {0.5f, 0.2f});
    RectTransformExtensions::SetPivot(rect, {0.3f, 0.2f});
    const Vector2 at = rect->position().xy();
    h.RunFrames(2);
    ExpectNear(rect->pivot(), {0.5f, 0.5f});
    EXPECT_NE(rect->position().xy(), at); // kept in place: the pivot point moved
}

TEST_F(Zoom, ATwoFingerDragSidewaysOffTheScreenKeepsXButFollowsVertically) {
    auto& move = rect->node().AddComponent<MoveObjectWith2Touch>();
    (void)move;
    h.RunFrames(1);
    const Vector2 start = rect->position().xy();
    h.Press(ScreenCentre - Vector2{100, 0}, 0);
    h.Press(ScreenCentre + Vector2{100, 0}, 1);
    h.RunFrames(2);
    h.MoveTo(ScreenCentre - Vector2{100, 0} + Vector2{0, 60}, 0);
    h.MoveTo(ScreenCentre + Vector2{100, 0} + Vector2{0, 60}, 1);
    h.RunFrames(1);
    EXPECT_NEAR(rect->position().y - start.y, 60, 0.5f);
    const float x = rect->position().x;
    // Finger positions count from where they were pressed, so the card ends 100 px above its start
    // and not 160. The 1600 px sideways would take it off the screen, so x keeps its value while y
    // still follows.
    h.MoveTo(ScreenCentre - Vector2{100, 0} + Vector2{1600, 100}, 0);
    h.MoveTo(ScreenCentre + Vector2{100, 0} + Vector2{1600, 100}, 1);
    h.RunFrames(1);
    EXPECT_NEAR(rect->position().x, x, 0.5f);
    EXPECT_NEAR(rect->position().y - start.y, 100, 0.5f);
    Lift();
}

} // namespace
