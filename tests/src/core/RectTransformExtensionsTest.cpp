/*
 * Checks rectangle geometry on a fixed 1920 × 1080 screen, then the layout helpers for animation,
 * cloning and destroying nodes. In the first half, top-level boxes are placed by their bottom-left
 * corner, so world corners equal screen pixels and expected values can be worked out by hand. The
 * second half runs on a time source with a fixed step of 0.05 seconds, so animations are checked
 * by counting frames. Both fixtures change state that outlives a test and put it back in their
 * destructors.
 */
#include "core/RectTransformExtensions.h"

#include "SceneTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"

#include <gtest/gtest.h>

using Engine::Node;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class RectTransformExtensionsTest : public QuorTest::SceneFixture {
protected:
    RectTransformExtensionsTest() { Engine::Screen::Configure({.width = 1920, .height = 1080}); }
    // The screen size is global, so without this later tests would run with 1920 × 1080.
    ~RectTransformExtensionsTest() override { Engine::Screen::Configure({}); }

    // A top-level rectangle: its world corners are screen pixels (no camera).
    static RectTransform& Box(float x, float y, float w, float h, Node* parent = nullptr) {
        // With the pivot at (0, 0) the anchored position is the bottom-left corner: Box(100, 100,
        // 100, 100) covers 100 to 200 on both axes.
        RectTransform& rt = Node::Create("Box", parent).rectTransform();
        rt.pivot({0, 0});
        rt.sizeDelta({w, h});
        rt.anchoredPosition({x, y});
        return rt;
    }
};

TEST_F(RectTransformExtensionsTest, SetPivotKeepsTheRectangleOnScreen) {
    RectTransform& rt = Box(0, 0, 100, 50);
    // Moving the pivot from the centre to the corner shifts the position by half the scaled size:
    // x = 300 - 0.5 × 100 × 2 = 200 and y = 200 - 0.5 × 50 × 3 = 125. The uneven scale shows that
    // each axis uses its own factor.
    rt.pivot({0.5f, 0.5f});
    rt.localPosition({300, 200, 0});
    rt.localScale({2, 3, 1});
    const auto before = rt.GetWorldCorners();
    RectTransformExtensions::SetPivot(&rt, {0, 0});
    EXPECT_NEAR(rt.localPosition().x, 200, 1e-3);
    EXPECT_NEAR(rt.localPosition().y, 125, 1e-3);
    const auto after = rt.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3);
    }
    RectTransformExtensions::SetPivot(nullptr, {0, 0}); // no effect, no crash

    RectTransformExtensions::SetPivot(&rt, 1.0f, 0.5f); // the (x, y) form
    EXPECT_EQ(rt.pivot(), (Vector2{1, 0.5f}));
    // The pivot is now on the right edge, yet the corners still match those taken before the first
    // change.
    const auto moved = rt.GetWorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(moved[i].x, before[i].x, 1e-3);
}

TEST_F(RectTransformExtensionsTest, OverlapWithPaddings) {
    // Covers 100 to 200 on both axes. With paddings (-10, 500) the range becomes 105 to 185 across
    // and -150 to 950 upwards.
    RectTransform& target = Box(100, 100, 100, 100);
    struct Case {
        const char* name;
        Vector2 pos, size, padding;
        bool overlap;
    };
    // Edges that only touch do not overlap. The padded cases sit just either side of each limit: a
    // box from 100 with width 4.9 ends at 104.9, short of 105, while width 5.1 reaches 105.1.
    const Case cases[] = {
        {"plain overlap", {150, 150}, {10, 10}, {0, 0}, true},
        {"touching edges only", {200, 100}, {10, 10}, {0, 0}, false},
        {"touching bottom edge", {100, 90}, {10, 10}, {0, 0}, false},
        // Paddings (-10, 500): 5 off on the left, 15 off on the right, 250 more below, 750 more above.
        {"narrowed left", {100, 150}, {4.9f, 10}, {-10, 500}, false},
        {"just inside narrowed left", {100, 150}, {5.1f, 10}, {-10, 500}, true},
        {"narrowed right", {185.1f, 150}, {10, 10}, {-10, 500}, false},
        {"inside narrowed right", {184.9f, 150}, {10, 10}, {-10, 500}, true},
        {"widened below", {150, -149}, {10, 0.5f}, {-10, 500}, true},
        {"beyond widened below", {150, -160}, {10, 9}, {-10, 500}, false},
        {"widened above", {150, 949}, {10, 10}, {-10, 500}, true},
        {"beyond widened above", {150, 951}, {10, 10}, {-10, 500}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& a = Box(c.pos.x, c.pos.y, c.size.x, c.size.y);
        EXPECT_EQ(RectTransformExtensions::IsOverlap(a, target, c.padding.x, c.padding.y), c.overlap);
        // Removes the box before the next case; the reference a is dead from here on.
        Node::DestroyImmediate(a.node());
    }
}

TEST_F(RectTransformExtensionsTest, CornersInScreenAreStrict) {
    struct Case {
        Vector2 pos, size, padding;
        bool inside;
    };
    // A corner has to lie strictly inside: with padding 10 a corner at 10 fails, with padding 9 it
    // passes. On the far side 1820 + 100 = 1920 fails, while 1819 + 100 = 1919 passes.
    const Case cases[] = {
        {{10, 10}, {100, 100}, {0, 0}, true},
        {{0, 10}, {100, 100}, {0, 0}, false},   // on the left edge
        {{10, 10}, {100, 100}, {10, 0}, false}, // on the padded left edge
        {{10, 10}, {100, 100}, {9, 9}, true},
        {{1820, 980}, {100, 100}, {0, 0}, false}, // top-right corner on the edge
        {{1819, 979}, {100, 100}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        RectTransform& a = Box(c.pos.x, c.pos.y, c.size.x, c.size.y);
        // The null camera means the world corners are taken as screen pixels.
        EXPECT_EQ(RectTransformExtensions::IsAllCornerInScreen(a, nullptr, c.padding.x, c.padding.y), c.inside)
            << c.pos.x << "," << c.pos.y << " padding " << c.padding.x;
        Node::DestroyImmediate(a.node());
    }
}

TEST_F(RectTransformExtensionsTest, ScaleMaximumToScreenEndsOneStepPastTheLastFit) {
    // A point at the centre of the screen. The reference is its child and centred on it, so
    // scaling the point grows the reference evenly on all sides.
    RectTransform& zoom = Box(960, 540, 0, 0);
    RectTransform& reference = Box(0, 0, 1000, 500, &zoom.node());
    reference.pivot({0.5f, 0.5f});
    reference.anchoredPosition({0, 0});
    // Half-width 500 × s must stay below 960: fits up to 1.9, so the loop stops at 2.0.
    RectTransformExtensions::ScaleMaximumToScreen(zoom, reference);
    EXPECT_NEAR(zoom.localScale().x, 2.0f, 1e-4);
    // The height is not the limit here: half-height 250 × 2.0 = 500 is still below 540.
    EXPECT_NEAR(zoom.localScale().y, 2.0f, 1e-4);
    EXPECT_FLOAT_EQ(zoom.localScale().z, 1);

    // A reference that starts outside the screen: from scale 0 the reference collapses to a point
    // at the zoom object's position, which fits, then grows past the edge.
    reference.sizeDelta({4000, 500});
    RectTransformExtensions::ScaleMaximumToScreen(zoom, reference);
    EXPECT_NEAR(zoom.localScale().x, 0.5f, 1e-4);
}

TEST_F(RectTransformExtensionsTest, ScaleMaximumToScreenStopsForAReferenceThatNeverGrows) {
    RectTransform& zoom = Box(960, 540, 10, 10);
    // Scaling the zoom object does not move this box, so it fits at every step and only
    // MaxScaleSteps ends the loop. Without that cap the call would not return.
    RectTransform& reference = Box(100, 100, 10, 10); // not under the zoomed object
    RectTransformExtensions::ScaleMaximumToScreen(zoom, reference);
    // The scale starts at 0.7 and gains 0.1 per step. The tolerance absorbs rounding over many
    // additions but is smaller than one step, so a wrong step count still fails.
    EXPECT_NEAR(zoom.localScale().x, 0.7f + 0.1f * RectTransformExtensions::MaxScaleSteps, 0.05f);
}

TEST_F(RectTransformExtensionsTest, InsideClampPivotAndSizes) {
    RectTransform& target = Box(0, 0, 200, 100); // local rect (0,0)-(200,100)
    RectTransform& probe = Box(0, 0, 1, 1);
    struct Case {
        Vector3 local;
        bool inside;
        Vector3 clamped;
    };
    // The lower edges count as inside and the upper ones do not, but clamping allows the upper
    // edge: (200, 50) stays where it is and is still not inside. Each axis is clamped alone, so
    // (-5, 150) becomes (0, 100), and z is left as it was.
    const Case cases[] = {
        {{0, 0, 0}, true, {0, 0, 0}},
        {{199, 99, 0}, true, {199, 99, 0}},
        {{200, 50, 0}, false, {200, 50, 0}},
        {{-5, 150, 7}, false, {0, 100, 7}},
    };
    for (const Case& c : cases) {
        probe.localPosition(c.local);
        // Tested before clamping, because the clamp moves the probe.
        EXPECT_EQ(RectTransformExtensions::IsInside(probe, target), c.inside) << c.local.x << "," << c.local.y;
        RectTransformExtensions::ClampLocalPositionToInside(probe, target);
        EXPECT_EQ(probe.localPosition(), c.clamped);
    }

    RectTransform& rt = Box(100, 100, 200, 100);
    // (150 - 100) / 200 = 0.25 and (175 - 100) / 100 = 0.75.
    EXPECT_EQ(RectTransformExtensions::GetPivotFromScreenPoint(rt, {150, 175}), (Vector2{0.25f, 0.75f}));
    // A point outside the rectangle is limited to the range 0 to 1: -0.5 becomes 0 and 4 becomes
    // 1.
    EXPECT_EQ(RectTransformExtensions::GetPivotFromScreenPoint(rt, {0, 500}), (Vector2{0, 1}));
    rt.localScale({2, 1, 1});
    // Size times scale, so the width is 200 × 2 = 400.
    EXPECT_EQ(RectTransformExtensions::RealSize(rt), (Vector2{400, 100}));

    RectTransform& copy = Box(0, 0, 5, 5);
    // Values go from the first argument to the second. Size, position and scale differ beforehand,
    // so their equality below comes from the copy.
    RectTransformExtensions::PasteComponentValuesTo(rt, copy);
    EXPECT_EQ(copy.sizeDelta(), rt.sizeDelta());
    EXPECT_EQ(copy.anchoredPosition(), rt.anchoredPosition());
    EXPECT_EQ(copy.localScale(), rt.localScale());
    EXPECT_EQ(copy.pivot(), rt.pivot());
}

} // namespace

#include "core/ComponentExtensions.h"
#include "core/SceneObjectExtension.h"
#include "core/TweenExtension.h"
#include "engine/scene/Canvas.h"
#include "engine/tween/TweenManager.h"

namespace {

class LayoutHelpersTest : public QuorTest::SceneFixture {
protected:
    LayoutHelpersTest() { source->step(0.05); }
    // The tween manager is shared by all tests, so tweens left running must not carry over to
    // nodes of a later one.
    ~LayoutHelpersTest() override { Engine::TweenManager::Instance().Reset(); }
};

TEST_F(LayoutHelpersTest, AppearAnimationShowsAndHides) {
    Node& parent = Node::Create("Parent");
    Node& item = Node::Create("Item", &parent);
    item.SetActive(false);
    // Showing activates the node at once and sets the starting state, alpha 0 and scale 0.8,
    // before the first frame. The CanvasGroup is fetched after the call, since the test does not
    // add one itself.
    TweenExtension::SetActiveWithAppearAnimation(item, true);
    auto* group = item.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(item.activeSelf());
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(item.rectTransform().localScale().x, 0.8f);
    // Six frames are 0.3 seconds, enough for the appear animation to finish.
    runtime.RunFrames(6);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FLOAT_EQ(item.rectTransform().localScale().x, 1);

    TweenExtension::SetActiveWithAppearAnimation(item, false);
    // After 0.1 seconds the fade is still running and the node has to stay active to be seen. It
    // is deactivated only when the fade ends, within 0.3 seconds in all.
    runtime.RunFrames(2);
    EXPECT_TRUE(item.activeSelf()); // fading
    runtime.RunFrames(4);
    EXPECT_FALSE(item.activeSelf());

    // Under an inactive parent: showing only activates, hiding deactivates at once.
    parent.SetActive(false);
    // No tween may start here: the item's own flag is on, but the parent keeps it from being
    // active in the scene.
    TweenExtension::SetActiveWithAppearAnimation(item, true);
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(Engine::TweenManager::Instance().IsTweening(&item));
    TweenExtension::SetActiveWithAppearAnimation(item, false);
    EXPECT_FALSE(item.activeSelf());
}

TEST_F(LayoutHelpersTest, SizeAnimationOnlyOnActiveObjects) {
    Node& n = Node::Create("Panel");
    int done = 0;
    // 0.2 seconds take four frames, so six leave room to finish. The callback captures done by
    // reference, which has to outlive the tween.
    TweenExtension::SetSizeDeltaWithAnimation(n.rectTransform(), {300, 40}, 0.2, [&] { ++done; });
    runtime.RunFrames(6);
    EXPECT_EQ(n.rectTransform().sizeDelta(), (Vector2{300, 40}));
    EXPECT_EQ(done, 1);
    n.SetActive(false);
    // On an inactive node the call does nothing: the size stays and the callback is not called, so
    // callers must not wait for it.
    TweenExtension::SetSizeDeltaWithAnimation(n.rectTransform(), {10, 10}, 0.2, [&] { ++done; });
    runtime.RunFrames(6);
    EXPECT_EQ(n.rectTransform().sizeDelta(), (Vector2{300, 40}));
    EXPECT_EQ(done, 1);
}

TEST_F(LayoutHelpersTest, ChildrenDestroyedAndDestroyedTest) {
    Node& parent = Node::Create("Parent");
    for (int i = 0; i < 3; ++i) Node::Create("Child", &parent);
    // A handle can still be asked about its object after the object is destroyed; a plain
    // reference would dangle.
    Engine::Handle<Engine::RectTransform> child(parent.GetChild(0).rectTransform());
    EXPECT_FALSE(Quor::TransformExtensions::IsDestroiedObject(child));
    ComponentExtensions::DestroyAllChildren(parent);
    // The children are counted after a frame has run, so the test does not require them to be gone
    // as soon as the call returns.
    runtime.RunFrames(1);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_TRUE(Quor::TransformExtensions::IsDestroiedObject(child));

    Node& original = Node::Create("Source");
    original.rectTransform().localScale({3, 3, 1});
    // The clone gets scale 1 under its new parent and does not inherit the 3 of its source.
    Node& copy = Quor::SceneObjectExtension::Clone(original, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.rectTransform().localScale(), (Vector3{1, 1, 1}));
    // Called on the parent and checked on the child, as the layer has to reach descendants too.
    Quor::SceneObjectExtension::SetLayerOnAll(parent, 8);
    EXPECT_EQ(copy.layer(), 8);
}

} // namespace
