/*
 * Drags the corner and rotate knobs around a rectangle and reads back its size, pivot, angle and
 * corners, along with the state of the overlay. The fixture hands the overlay its size base and
 * collider, shows it in normal mode and steps a frame, after which the knobs can be grabbed at
 * their screen places. Two corner orders are in play: the rectangle's corners run from bottom left
 * clockwise, the knobs from bottom right counter-clockwise, so knob 0 sits at Corner(3). Knobs
 * move with the rectangle, so a case that drags again after a resize must look up the new place.
 */
#include "card/canvas/FreeTransformUI.h"

#include "CanvasTestSupport.h"
#include "card/canvas/SnapLine.h"
#include "core/RectTransformExtensions.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"

#include <cmath>
#include <optional>

using CanvasTest::ExpectNear;
using CanvasTest::ScreenCentre;
using Engine::Vector2;
using Engine::Vector3;
using Quor::FreeTransformUI;

namespace {

// A 200 x 100 object at the screen centre with all knobs shown in normal mode.
class Knobs : public CanvasTest::CanvasFixture {
protected:
    Knobs() {
        Engine::UiBuilder object = Engine::UiBuilder(canvas).Child("Object").Size(200, 100);
        object.Add<Engine::Image>();
        collider = &object.Add<Engine::BoxCollider2D>();
        ui = &FreeTransformUI::BuildTemplate(object.node());
        // A base large enough to keep the size cap out of the way; in the cap case below, a base
        // of 100 x 50 stops growth at 300 x 150.
        ui->SetDefaultMaterialSize(1000, 1000);
        ui->SetCollider(200, 100, collider);
        rect = &object.rect();
        ui->Show(false).NormalMode();
        h.RunFrames(1);
    }
    Vector2 Corner(int i) const { // world corners are screen pixels here
        const auto c = rect->GetWorldCorners();
        return c[static_cast<std::size_t>(i)].xy();
    }
    Vector2 Size() const { return rect->sizeDelta(); }
    // Turns by `degrees` with the rotate knob (the drag begins 20 px up its radius).
    void RotateBy(float degrees) {
        // Works only while the knob is straight above the screen centre. At the start it is at y
        // 672, so r is 132 + 20 = 152. Positive degrees turn counter-clockwise: 43 puts the finger
        // near (856, 651). The finger stays down, so that a case can look at the running drag, and
        // the caller has to release it.
        const Vector2 knob = h.ScreenCenterOf(ui->knobRotateButton()->node());
        const float r = knob.y - ScreenCentre.y + 20;
        Press(knob);
        MoveTo(ScreenCentre + Vector2{0, r});
        const float a = degrees * Engine::kDeg2Rad;
        MoveTo(ScreenCentre + Vector2{-r * std::sin(a), r * std::cos(a)});
    }
    float ZAngle() const { return rect->localEulerAngles().z; }

    Engine::RectTransform* rect = nullptr;
    Engine::BoxCollider2D* collider = nullptr;
    FreeTransformUI* ui = nullptr;
};

TEST_F(Knobs, CreationBuildsFourCornerKnobsARotateKnobAndAHiddenGuide) {
    ASSERT_EQ(ui->knobButtons().size(), 4u);
    const Vector2 corners[] = {{1060, 490}, {1060, 590}, {860, 590}, {860, 490}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(h.ScreenCenterOf(ui->knobButtons()[i]->node()), corners[i]);
        EXPECT_NE(ui->knobButtons()[i]->node().Find("_knobtoggleTmp"), nullptr);
    }
    EXPECT_NEAR(ui->knobButtons()[1]->rectTransform().localEulerAngles().z, 90, 1e-3f);
    ExpectNear(h.ScreenCenterOf(ui->knobRotateButton()->node()), {960, 590 + 82});
    EXPECT_FALSE(ui->snap()->isEnable());
    // The pivot is the corner opposite the knob: knob 2 at the top left holds the bottom right (1,
    // 0), knob 3 at the bottom left holds the top right (1, 1).
    ExpectNear(ui->resizers()[2]->pivot, {1, 0});
    ExpectNear(ui->resizers()[3]->basePivot, {1, 1});
}

TEST_F(Knobs, KnobZeroGrowsTheObjectAndHoldsTheTopLeftCorner) {
    const Vector2 topLeft = Corner(1);
    // From (1072, 490), where the drag begins, to (1112, 470): 40 px right and 20 px down give 200
    // + 40 by 100 + 20. The 12 px that start the drag add nothing.
    DragBy(Corner(3), {12, 0}, {40, -20});
    ExpectNear(Size(), {240, 120});
    ExpectNear(Corner(1), topLeft);
    ExpectNear(rect->pivot(), {0.5f, 0.5f}); // back at the centre, in place
    ExpectNear(Corner(1), topLeft);
    ExpectNear(collider->size(), {240, 120});
}

TEST_F(Knobs, PreserveAspectGrowsBothSidesByTheSameAmount) {
    ui->UsePreserveAspect(true);
    DragBy({1060, 490}, {12, 0}, {40, -20});
    // Both sides gain the 40 px of the horizontal move. The 2:1 ratio is not kept, which would
    // have given 240 x 120.
    ExpectNear(Size(), {240, 140});
}

TEST_F(Knobs, FloorWinsOverTheCapWhoseBaseDefaultsToZero) {
    // The move would leave 200 - 400 and 100 - 300, both negative, so each side stops at the floor
    // of 30.
    DragBy({1060, 490}, {-12, 0}, {-400, 300}); // past the opposite corner
    ExpectNear(Size(), {30, 30});
    ui->SetDefaultMaterialSize(100, 50);
    const Vector2 knob = h.ScreenCenterOf(ui->knobButtons()[0]->node());
    DragBy(knob, {12, 0}, {800, -800});
    ExpectNear(Size(), {300, 150});
    // With a base of 0 the cap is 0 too, and the floor, which has the last word, brings the size
    // to 30 x 30 although the drag pulls outwards.
    ui->SetDefaultMaterialSize(0, 0);
    DragBy(h.ScreenCenterOf(ui->knobButtons()[0]->node()), {12, 0}, {20, -20});
    ExpectNear(Size(), {30, 30});
}

TEST_F(Knobs, ResizeOnlyModeGrowsAboutTheCentre) {
    ui->Show(false).ResizeOnlyMode(0.5f, 0.5f);
    EXPECT_FALSE(ui->knobRotateButton()->node().activeSelf());
    const Vector2 centre = rect->position().xy();
    Press({1060, 490});
    MoveTo({1072, 490});
    MoveTo({1112, 470});
    Release();
    // The growth is the same 40 x 20 as in normal mode, but shared between opposite sides, so the
    // centre stays.
    ExpectNear(rect->position().xy(), centre);
    ExpectNear(Size(), {240, 120});
    ui->NormalMode();
    EXPECT_FALSE(ui->resizers()[0]->isResizeOnlyMode);
    EXPECT_TRUE(ui->knobButtons()[0]->btn()->enabled());
}

TEST_F(Knobs, SingleKnobModeMirrorsTheRectanglePastItsAnchor) {
    ui->SetKnobSingleMode(true);
    EXPECT_EQ(ui->KnobCount(), 1);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(ui->knobButtons()[i]->node().activeSelf());
    ui->resizers()[0]->SetInversion(true);
    Press({1060, 490});
    MoveTo({1048, 490});
    // The drag runs 248 px left from x 1048, which would make the width 200 - 248 = -48. Instead
    // the width stays at the floor of 30 and a half turn about y shows the mirrored side.
    MoveTo({800, 490}); // left of the held left edge
    EXPECT_NEAR(Size().x, 30, 1e-3f);
    EXPECT_NEAR(rect->localEulerAngles().y, 180, 1e-3f);
    Release();
}

TEST_F(Knobs, TheRotateKnobSnapsNearMultiplesOf45AndShowsTheGuide) {
    RotateBy(43);
    EXPECT_NEAR(ZAngle(), 45, 1e-3f);
    EXPECT_TRUE(ui->snap()->isEnable());
    EXPECT_TRUE(ui->isRotateDragging());
    ExpectNear(Size(), {200, 100}); // the centre pivot never scales
    // The radius RotateBy used, 132 + 20, so the finger stays on the same circle. At 30 degrees
    // the nearest multiple of 45 is 15 away: the angle follows the finger again and the guide
    // goes.
    const float r = 152;
    MoveTo(ScreenCentre + Vector2{-r * std::sin(30 * Engine::kDeg2Rad), r * std::cos(30 * Engine::kDeg2Rad)});
    EXPECT_NEAR(ZAngle(), 30, 0.01f);
    EXPECT_FALSE(ui->snap()->isEnable());
    Release();
    EXPECT_FALSE(ui->isDragging());
    EXPECT_FALSE(ui->snap()->isEnable());
}

TEST_F(Knobs, OnlyAnglesStrictlyWithinFiveDegreesSnap) {
    using Rotate = FreeTransformUI::FreeTransformUIRotateAndScale;
    struct Case {
        float z;
        std::optional<float> to;
    };
    // 40 and 50 are exactly 5 away from 45 and stay free. Closeness to 0 does not wrap round: 4.9
    // snaps to 0, but 355.5 and 357 have no target.
    for (const Case& c : {Case{43, 45.0f}, Case{40, std::nullopt}, Case{50, std::nullopt}, Case{357, std::nullopt},
                          Case{4.9f, 0.0f}, Case{355.5f, std::nullopt}, Case{271, 270.0f}, Case{30, std::nullopt}}) {
        EXPECT_EQ(Rotate::SnapTarget(c.z), c.to) << c.z;
    }
}

TEST_F(Knobs, APivotAtTheMiddleOnEitherAxisNeverScalesButOffCentreOnBothDoes) {
    RectTransformExtensions::SetPivot(rect, {0.5f, 0.9f});
    RotateBy(30);
    // Pulls the finger from the 152 px circle out to 400 px, which would change the size if this
    // pivot allowed scaling.
    MoveTo(ScreenCentre + Vector2{-400, 0});
    Release();
    ExpectNear(Size(), {200, 100});
    RectTransformExtensions::SetPivot(rect, {0.2f, 0.9f});
    const Vector2 knob = h.ScreenCenterOf(ui->knobRotateButton()->node());
    Press(knob);
    MoveTo(knob + Vector2{0, 12});
    MoveTo(knob + Vector2{0, 400});
    Release();
    EXPECT_GT(Size().x, 200);
}

TEST_F(Knobs, CopyrightModeShowsNothing) {
    ui->Hide();
    ui->CopyRightMode();
    // The mode set earlier wins: neither showing the overlay nor asking for normal mode brings the
    // knobs back.
    ui->Show(false).NormalMode();
    for (auto& k : ui->knobButtons()) EXPECT_FALSE(k->node().activeSelf());
    EXPECT_FALSE(ui->knobRotateButton()->node().activeSelf());
}

TEST_F(Knobs, ALockedDragRunsTheToastAndChangesNothing) {
    int toasts = 0;
    ui->SetShowLockToastCallback([&] { ++toasts; });
    ui->LockStateChange(true);
    EXPECT_FALSE(ui->knobButtons()[0]->enabled());
    DragBy({1060, 490}, {12, 0}, {40, -20});
    EXPECT_GT(toasts, 0);
    ExpectNear(Size(), {200, 100});
    // Counted apart, so that the toast of the resize knob can't stand in for the one expected from
    // the rotate knob.
    const int afterResize = toasts;
    RotateBy(43);
    Release();
    EXPECT_GT(toasts, afterResize);
    EXPECT_NEAR(ZAngle(), 0, 1e-3f);
    ui->LockStateChange(false);
    EXPECT_TRUE(ui->knobButtons()[0]->enabled());
}

TEST_F(Knobs, RestrictedModeHasNoRotateKnobAndStopDragEndsADrag) {
    ui->TwitterMode();
    ui->Show(false).NormalMode();
    EXPECT_FALSE(ui->knobRotateButton()->node().activeSelf());
    Press({1060, 490});
    MoveTo({1072, 490});
    EXPECT_TRUE(ui->IsResizeDrag());
    ui->StopDrag();
    EXPECT_FALSE(ui->isDragging());
    MoveTo({1200, 400}); // the event system no longer drags the knob
    Release();
    ExpectNear(Size(), {200, 100});
}

TEST_F(Knobs, CornerPointsComeInTheParentsCoordinates) {
    // The parent's origin is the canvas centre, so the values are half the size, from bottom left
    // clockwise.
    const auto& c = ui->InverseCornerPoints();
    ExpectNear(c[0], {-100, -50, 0});
    ExpectNear(c[1], {-100, 50, 0});
    ExpectNear(c[2], {100, 50, 0});
    ExpectNear(c[3], {100, -50, 0});
}

TEST_F(Knobs, KnobsCounterScaleOnlyWhileTheGuideShows) {
    Engine::UiBuilder scaled = Engine::UiBuilder(canvas).Child("Scaled").Scale(2, 2);
    ui->SetScaleBaseOnParentScale(&scaled.rect());
    ExpectNear(ui->knobButtons()[0]->rectTransform().localScale(), {1, 1, 1});
    // Snapping to 45 shows the guide. The scale is worked out when the setter is called, hence the
    // second call, which now gives 1 / 2 = 0.5 on x and y.
    RotateBy(43);
    ui->SetScaleBaseOnParentScale(&scaled.rect());
    ExpectNear(ui->knobButtons()[0]->rectTransform().localScale(), {0.5f, 0.5f, 1});
    Release();
}

} // namespace
