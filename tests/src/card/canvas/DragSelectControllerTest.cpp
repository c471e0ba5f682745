/*
 * Plays touches on the harness canvas and checks how a drawn rectangle selects objects and moves
 * them together, how one object follows a finger, and how a collider narrows a touch area. Both
 * fixtures build their scene in the constructor and step one frame before the case starts. Touches
 * go in through the base fixture's helpers, which step frames themselves, so results can be read
 * straight after each call. The range object is reached through a static accessor of the
 * controller, so it is state shared between cases and has to be reset after each one.
 */
#include "card/canvas/DragSelectController.h"

#include "CanvasTestSupport.h"
#include "card/canvas/CanvasObjectTemplate.h"
#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/ObjectBase.h"
#include "card/canvas/RaycastTarget2D.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/UiBuilder.h"

using CanvasTest::ExpectNear;
using CanvasTest::ScreenCentre;
using Engine::Vector2;
using Engine::Vector3;
using Quor::ObjectBase;
using Quor::CommonUI::DragRangeSelectObject;
using Quor::CommonUI::DragSelectController;

namespace {

// The card area (a selection controller under one side root) with three 100 x 100 objects in a
// row around the screen centre; the right one is locked.
class RangeSelection : public CanvasTest::CanvasFixture {
protected:
    // The template sits under an inactive parent, which keeps it out of drawing and touches; a
    // selection works on a clone of it. The objects go under the side root that the controller is
    // given, not under the area.
    RangeSelection() {
        Engine::UiBuilder area = Engine::UiBuilder(canvas).Child("Area").Size(1600, 900);
        area.Add<Engine::Image>().color({1, 1, 1, 0});
        Engine::UiBuilder templates = Engine::UiBuilder(canvas).Child("Templates").Active(false);
        Engine::Node& rangeTemplate = templates.Child("Range").node();
        controller = &area.Add<DragSelectController>();
        controller->_baseSelectTemplate = &DragRangeSelectObject::BuildTemplate(rangeTemplate);
        Engine::UiBuilder side = Engine::UiBuilder(canvas).Child("Side").Size(1600, 900);
        controller->_baseSide1Parent = &side.node();
        // On screen the objects cover x 710 to 810, 910 to 1010 and 1110 to 1210, all with y 490
        // to 590.
        const float xs[] = {-200, 0, 200};
        for (int i = 0; i < 3; ++i) {
            Engine::UiBuilder o = side.Child("O" + std::to_string(i)).Pos(xs[i], 0);
            objects[i] = &Quor::CanvasObjectTemplate::Build<ObjectBase>(o.node(), {{100, 100}});
        }
        objects[2]->isLockedObject(true);
        h.RunFrames(1);
    }
    // Runs before the base destructor and before the harness goes, so the static state is dropped
    // while the scene still exists.
    ~RangeSelection() override { DragSelectController::ResetForTests(); }
    Vector3 At(int i) const { return objects[i]->rectTransform().position(); }
    // The first move passes the drag threshold, then five equal steps lead to `to`. From (660,
    // 660) to (1260, 420) the drag begins at (680, 640) and each step adds (116, -44), the last
    // landing exactly on `to`.
    void Span(Vector2 from, Vector2 to) {
        Press(from);
        MoveTo(from + Vector2{20, -20});
        for (int s = 1; s <= 5; ++s) MoveTo(Vector2::Lerp(from + Vector2{20, -20}, to, static_cast<float>(s) / 5));
        Release();
    }

    DragSelectController* controller = nullptr;
    // Not owned: the components live on scene nodes, so an entry must not be followed once its
    // node is destroyed.
    ObjectBase* objects[3] = {};
};

TEST_F(RangeSelection, ARectangleSelectsTheUnlockedObjectsAndMovesThemTogether) {
    // The rectangle from (660, 660) to (1260, 420) encloses all three objects, so only the lock
    // can explain why the third is not among the hits.
    Span(ScreenCentre + Vector2{-300, 120}, ScreenCentre + Vector2{300, -120});
    DragRangeSelectObject* range = DragSelectController::dragRangeObj();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->freeTransformUI()->knobButtons().size(), 4u); // the clone's own knobs, not more
    const auto hits = controller->GetHitObjects();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], objects[0]);
    EXPECT_EQ(hits[1], objects[1]);
    EXPECT_EQ(range->_bgImage->color(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(controller->mode(), DragSelectController::Mode::Moving);

    const Vector3 before[] = {At(0), At(1), At(2)};
    const Vector2 onRange = range->rectTransform().position().xy() + Vector2{25, -25}; // beside the objects
    // Makes sure the touch lands on the range itself; on an object, the drag below would test
    // something else.
    ASSERT_EQ(h.eventSystem().Raycast(onRange).node.get(), &range->node());
    Press(onRange);
    MoveTo(onRange + Vector2{30, 0});
    MoveTo(onRange + Vector2{130, 40});
    EXPECT_TRUE(controller->isDragging);
    Release();
    // The distance is left open. What counts is that there was a real shift, that both selected
    // objects share it and that the locked one stayed put.
    const Vector3 moved = At(0) - before[0];
    EXPECT_GT(moved.magnitude(), 1);
    ExpectNear(At(1) - before[1], moved);
    ExpectNear(At(2), before[2]);
    EXPECT_FALSE(controller->isDragging);
    // Letting go ends the drag but not the selection, which can be moved again.
    EXPECT_EQ(controller->mode(), DragSelectController::Mode::Moving);
}

TEST_F(RangeSelection, ARectangleTouchingNothingGoesOnRelease) {
    // Spans (260, 940) to (460, 790), left of and above the objects, whose leftmost edge is at x
    // 710.
    Span(ScreenCentre + Vector2{-700, 400}, ScreenCentre + Vector2{-500, 250});
    EXPECT_EQ(DragSelectController::dragRangeObj(), nullptr);
    EXPECT_TRUE(controller->GetHitObjects().empty());
    EXPECT_EQ(controller->mode(), DragSelectController::Mode::Select);
}

TEST_F(RangeSelection, ForceEndMoveEmptiesAndDestroyedObjectsAreSkipped) {
    Span(ScreenCentre + Vector2{-300, 120}, ScreenCentre + Vector2{300, -120});
    // From here on objects[0] dangles, so the case only compares against objects[1].
    Engine::Node::Destroy(objects[0]->node());
    h.RunFrames(1);
    EXPECT_EQ(controller->GetHitObjects(), (std::vector<ObjectBase*>{objects[1]}));
    controller->ForceEndMove();
    EXPECT_TRUE(controller->GetHitObjects().empty());
    EXPECT_EQ(DragSelectController::dragRangeObj(), nullptr);
    EXPECT_EQ(controller->mode(), DragSelectController::Mode::Select);
}

TEST_F(RangeSelection, APressOnTheEmptyAreaEndsTheSelection) {
    Span(ScreenCentre + Vector2{-300, 120}, ScreenCentre + Vector2{300, -120});
    ASSERT_NE(DragSelectController::dragRangeObj(), nullptr);
    // A press at (260, 140) without any move, well outside the selected rectangle.
    Press(ScreenCentre + Vector2{-700, -400});
    Release();
    EXPECT_EQ(DragSelectController::dragRangeObj(), nullptr);
}

// ---- one object following a finger

class Dragging : public CanvasTest::CanvasFixture {
protected:
    Dragging() {
        Engine::UiBuilder o = Engine::UiBuilder(canvas).Child("O").Size(200, 200);
        object = &Quor::CanvasObjectTemplate::Build<ObjectBase>(o.node(), {{200, 200}});
        h.RunFrames(1);
    }
    ObjectBase* object = nullptr;
};

TEST_F(Dragging, TheObjectFollowsOneFingerAndItsPivotComesBack) {
    int steps = 0, ends = 0;
    object->dragableUI()->SetOnDrag([&](Engine::RectTransform&) { ++steps; });
    object->dragableUI()->SetOnEndDrag([&](Engine::RectTransform&) { ++ends; });
    // The finger goes down at (1010, 590), the drag begins at (1030, 590) and ends at (1130, 550).
    // The object moves by (100, -40) only: the 20 px that started the drag are not added.
    DragBy(ScreenCentre + Vector2{50, 50}, {20, 0}, {100, -40});
    ExpectNear(object->rectTransform().position().xy(), ScreenCentre + Vector2{100, -40});
    ExpectNear(object->rectTransform().pivot(), {0.5f, 0.5f});
    EXPECT_GT(steps, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(Dragging, LockedOrKnobLockedObjectsStayAndASecondFingerStopsTheFollowing) {
    object->isLockedObject(true);
    DragBy(ScreenCentre, {20, 0}, {100, 0});
    ExpectNear(object->rectTransform().position().xy(), ScreenCentre);
    // The object lock comes off first, so that the next drag is stopped by the knob lock alone.
    object->isLockedObject(false);
    object->freeTransform()->LockStateChange(true); // knobs locked, drag component on
    DragBy(ScreenCentre, {20, 0}, {100, 0});
    ExpectNear(object->rectTransform().position().xy(), ScreenCentre);
    object->freeTransform()->LockStateChange(false);

    Press(ScreenCentre);
    MoveTo(ScreenCentre + Vector2{20, 0});
    const Vector2 at = object->rectTransform().position().xy();
    // The second finger lands at (660, 540), outside the object, whose left edge is at x 860. It
    // still stops the first finger's next 100 px from moving the object.
    h.Press(ScreenCentre + Vector2{-300, 0}, 1);
    h.RunFrames(1);
    MoveTo(ScreenCentre + Vector2{120, 0});
    ExpectNear(object->rectTransform().position().xy(), at);
    h.Release(1);
    Release();
}

TEST_F(Dragging, StopDragEndsItWithoutTheEndCallback) {
    int ends = 0;
    object->dragableUI()->SetOnEndDrag([&](Engine::RectTransform&) { ++ends; });
    Press(ScreenCentre + Vector2{50, 0});
    MoveTo(ScreenCentre + Vector2{80, 0});
    EXPECT_TRUE(object->dragableUI()->isDragging());
    // The finger is still down here. The pivot has to be back at once, without a frame, and the
    // later move and release must neither shift the object nor run the end callback.
    object->dragableUI()->StopDrag();
    EXPECT_FALSE(object->dragableUI()->isDragging());
    ExpectNear(object->rectTransform().pivot(), {0.5f, 0.5f});
    const Vector2 at = object->rectTransform().position().xy();
    MoveTo(ScreenCentre + Vector2{300, 0});
    Release();
    ExpectNear(object->rectTransform().position().xy(), at);
    EXPECT_EQ(ends, 0);
}

// ---- a touch area shaped by a collider

TEST_F(Dragging, ACircularTargetRejectsACornerOfItsRectangle) {
    Engine::UiBuilder round = Engine::UiBuilder(canvas).Child("Round").Pos(-600, 0).Size(100, 100);
    auto& circle = round.Add<Engine::CircleCollider2D>();
    circle.radius(50);
    auto& target = round.Add<Quor::RaycastTarget2D>();
    target._collider2D = &circle;
    h.RunFrames(1);
    const Vector2 centre = ScreenCentre + Vector2{-600, 0};
    EXPECT_EQ(h.eventSystem().Raycast(centre).node.get(), &round.node());
    // The offset (45, 45) lies inside the half size of 50 on both axes, but about 63.6 from the
    // centre and so outside the radius of 50.
    EXPECT_FALSE(h.eventSystem().Raycast(centre + Vector2{45, 45}).isValid());
    target._collider2D = nullptr; // without a collider, the rectangle
    EXPECT_EQ(h.eventSystem().Raycast(centre + Vector2{45, 45}).node.get(), &round.node());
}

} // namespace
