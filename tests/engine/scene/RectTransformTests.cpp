/*
 * Checks the geometry of UI rects: how anchors, pivot, offsets and size give a rect, and how
 * parents, cameras and the canvas scaler carry it to world and screen points. Expected values are
 * worked by hand, with a small tolerance where rounding can occur. The fixture tests share a
 * 400×200 parent with one child. The two tests at the end make their own scene and set the screen
 * size before they place or measure anything against it.
 */
#include "engine/scene/Canvas.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr float kEps = 1e-3f;

// Compares axis by axis, so a failure shows which one is off. The check does not stop the test.
void ExpectNear(Vector3 a, Vector3 b, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

class RectFixture : public ::testing::Test {
protected:
    RectFixture() : parent(Node::Create("Parent")), child(Node::Create("Child", &parent)) {
        // A 400×200 parent centred at the origin: rect (-200,-100)..(200,100).
        parent.rectTransform().sizeDelta({400, 200});
    }
    // Declared before the nodes because members are initialised in this order, and the nodes need
    // a live scene when they are created.
    Scene scene;
    Node& parent;
    Node& child;
};

TEST_F(RectFixture, AnchorsAndPivotPlaceTheRect) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Measured from the pivot, so its corner is minus pivot times size, while the local
        // position is the pivot seen from the parent's pivot.
        Rect rect;
        Vector3 localPosition;
    };
    // The second case starts at the parent's corner (-200, -100) and adds 5 to each, giving (-195,
    // -95). In the last, the top edge at 100 minus 30 gives 70, and the pivot at the top puts the
    // rect from -80 up to 0.
    const Case cases[] = {
        // Centre anchors: size is the size delta.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20, 0}},
        // Bottom-left anchor with bottom-left pivot.
        {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {0, 0, 100, 50}, {-195, -95, 0}},
        // Stretched with insets of 10: size = parent size + delta.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}, {0, 0, 0}},
        // Top stretch, pivot at the top: anchored y is measured from the top edge.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 80}, {-200, -80, 400, 80}, {0, 70, 0}},
    };
    for (const auto& c : cases) {
        // The same child serves all the cases, so the five inputs are written each time and
        // nothing remains from the case before.
        RectTransform& rt = child.rectTransform();
        rt.anchorMin(c.anchorMin);
        rt.anchorMax(c.anchorMax);
        rt.pivot(c.pivot);
        rt.anchoredPosition(c.anchoredPosition);
        rt.sizeDelta(c.sizeDelta);
        EXPECT_EQ(rt.rect(), c.rect);
        ExpectNear(rt.localPosition(), c.localPosition);
        // Writing the local position back gives the same anchored position.
        rt.localPosition(rt.localPosition());
        EXPECT_NEAR(rt.anchoredPosition().x, c.anchoredPosition.x, kEps);
    }
}

TEST_F(RectFixture, OffsetsMoveEdgesAndKeepTheOthers) {
    RectTransform& rt = child.rectTransform();
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 1});
    rt.offsetMin({10, 20});
    rt.offsetMax({-30, -40});
    // The insets come off the parent's size: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(rt.rect().size(), (Vector2{360, 140}));
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
    // Left edge at parent -200 + 10, bottom at -100 + 20.
    const auto corners = rt.GetWorldCorners();
    ExpectNear(corners[0], {-190, -80, 0});
    ExpectNear(corners[2], {170, 60, 0});
    // True picks the horizontal axis. The anchors stay stretched, yet the width becomes exactly
    // 100.
    rt.SetSizeWithCurrentAnchors(true, 100);
    EXPECT_FLOAT_EQ(rt.rect().width, 100);
}

TEST_F(RectFixture, WorldCornersFollowRotationScaleAndOrder) {
    RectTransform& p = parent.rectTransform();
    p.localPosition({100, 50, 0});
    p.localScale({2, 3, 1});
    RectTransform& rt = child.rectTransform();
    rt.sizeDelta({100, 50});
    auto corners = rt.GetWorldCorners(); // BL, TL, TR, BR
    // The local corner (-50, -25) is scaled to (-100, -75) and then moved by (100, 50).
    ExpectNear(corners[0], {0, -25, 0});
    ExpectNear(corners[1], {0, 125, 0});
    ExpectNear(corners[2], {200, 125, 0});
    ExpectNear(corners[3], {200, -25, 0});
    rt.localEulerAngles({0, 0, 90});
    corners = rt.GetWorldCorners();
    // Rotated 90° about z: local (-50,-25) → (25,-50), then parent scale and offset.
    ExpectNear(corners[0], {150, -100, 0});
    // The inverse undoes the parent's offset and scale as well as the child's rotation, and
    // returns the unrotated corner.
    ExpectNear(rt.InverseTransformPoint(corners[0]), {-50, -25, 0});
    // Negative scale mirrors.
    rt.localEulerAngles({0, 0, 0});
    rt.localScale({-1, 1, 1});
    corners = rt.GetWorldCorners();
    // The corner keeps its index although it now lies on the right: local x -50 becomes 50, then
    // 100 + 2 * 50 = 200.
    ExpectNear(corners[0], {200, -25, 0});
}

TEST_F(RectFixture, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 30}, {10, 20, 30}, {0, 180, 0}, {350, 45, 270}, {89, 0, 0}};
    for (Vector3 e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        const Quaternion back = Quaternion::Euler(q.eulerAngles());
        const Vector3 v{1, 2, 3};
        // Compares what the rotations do to a vector, not the angles, because different angle
        // triples can describe the same rotation.
        ExpectNear(q * v, back * v, "rotation rebuilt from its Euler angles");
    }
    child.rectTransform().localEulerAngles({0, 0, 45});
    EXPECT_NEAR(child.rectTransform().localEulerAngles().z, 45, kEps);
    parent.rectTransform().localEulerAngles({0, 0, 30});
    EXPECT_NEAR(child.rectTransform().eulerAngles().z, 75, kEps);
    child.rectTransform().eulerAngles({0, 0, 10});
    // The local angle is 10 - 30 = -20, which is reported as 340.
    EXPECT_NEAR(child.rectTransform().localEulerAngles().z, 340, kEps);
}

TEST_F(RectFixture, ReparentKeepingLocalOrWorld) {
    Node& other = Node::Create("Other");
    other.rectTransform().localPosition({1000, 0, 0});
    other.rectTransform().localScale({2, 2, 1});
    RectTransform& rt = child.rectTransform();
    rt.localPosition({10, 10, 0});
    // True keeps the world placement, so the local scale halves to cancel the new parent's scale
    // of 2.
    child.SetParent(&other, true);
    ExpectNear(rt.position(), {10, 10, 0});
    ExpectNear(rt.lossyScale(), {1, 1, 1});
    ExpectNear(rt.localScale(), {0.5f, 0.5f, 1});
    // False keeps the local values instead: the scale stays at a half under a parent that is not
    // scaled.
    child.SetParent(&parent, false);
    ExpectNear(rt.localScale(), {0.5f, 0.5f, 1});
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(other.childCount(), 0u);
}

TEST_F(RectFixture, SizeChangedHookFiresOnRealChangesOnly) {
    struct Watch : Component {
        int calls = 0;
        void OnRectTransformDimensionsChange() override { ++calls; }
    };
    RectTransform& rt = child.rectTransform();
    rt.anchorMin({0, 0});
    rt.anchorMax({1, 1});
    rt.sizeDelta({0, 0});
    // Attached after the anchors are set, so the setup does not add to the count.
    auto& watch = child.AddComponent<Watch>();
    parent.rectTransform().sizeDelta({500, 200}); // stretched child follows its parent
    EXPECT_EQ(watch.calls, 1);
    parent.rectTransform().sizeDelta({500, 200});
    // Neither writing the same size again nor moving without resizing calls the hook.
    rt.anchoredPosition({5, 5});
    EXPECT_EQ(watch.calls, 1);
}

TEST(ScreenMapping, OverlayCameraAndParallelFailure) {
    Scene scene;
    Screen::Configure({1920, 1080});
    Node& node = Node::Create("R");
    RectTransform& rt = node.rectTransform();
    rt.localPosition({960, 540, 0});
    rt.sizeDelta({200, 100});

    Vector2 local;
    // Without a camera screen points are taken as world points, so the result is the distance from
    // the rect's centre: 1000 - 960 and 560 - 540.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {1000, 560}, nullptr, local));
    EXPECT_NEAR(local.x, 40, kEps);
    EXPECT_NEAR(local.y, 20, kEps);
    // The point is the top right corner itself, which counts as inside; one pixel further right
    // does not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1060, 590}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1061, 590}, nullptr));

    // A camera centred on the screen with half-height ortho size maps world = pixels.
    Node& camNode = Node::Create("Cam");
    auto& cam = camNode.AddComponent<Camera>();
    camNode.rectTransform().position({960, 540, -100});
    cam.orthographicSize(540);
    // The third value is the depth in front of the camera: from z -100 to 0 is 100. The way back
    // needs that same depth.
    ExpectNear(cam.WorldToScreenPoint({100, 200, 0}), {100, 200, 100});
    ExpectNear(cam.ScreenToWorldPoint({100, 200, 100}), {100, 200, 0});
    // Zoomed camera: half the ortho size doubles distances from the centre.
    cam.orthographicSize(270);
    // The point is 100 right of the centre, doubled to 200, so it appears at 960 + 200.
    EXPECT_NEAR(cam.WorldToScreenPoint({1060, 540, 0}).x, 1160, kEps);

    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, {1160, 540}, &cam, world));
    ExpectNear(world, {1060, 540, 0});
    // Rect turned edge-on to the view: no intersection.
    rt.localEulerAngles({0, 90, 0});
    // The rect's plane now runs along the view direction, so both calls return false instead of a
    // point.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, {1000, 560}, &cam, world));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {1000, 560}, nullptr, local));
}

TEST(CanvasScalerExpand, CanvasGrowsAlongTheLongerAxis) {
    struct Case {
        int w, h;
        Vector2 canvas;
        float scale;
    };
    // The scale is the smaller of width / 1920 and height / 1080, and the canvas is the screen
    // divided by it. For 1080×2400 that is 0.5625, and 2400 / 0.5625 = 4266.667.
    const Case cases[] = {
        {1920, 1080, {1920, 1080}, 1},
        {2400, 1080, {2400, 1080}, 1},
        {1080, 2400, {1920, 4266.667f}, 0.5625f},
        {960, 540, {1920, 1080}, 0.5f},
        {2048, 1536, {1920, 1440}, 1.0666667f},
    };
    for (const auto& c : cases) {
        Scene scene;
        Screen::Configure({c.w, c.h});
        Node& node = Node::Create("Canvas");
        // Must come before the Canvas, which lays itself out as soon as it is enabled and needs
        // the scaler by then.
        node.AddComponent<CanvasScaler>();
        auto& canvas = node.AddComponent<Canvas>(); // lays out when enabled
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        const Rect r = node.rectTransform().rect();
        EXPECT_NEAR(r.width, c.canvas.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.height, c.canvas.y, 0.01f) << c.w << "x" << c.h;
        // The canvas covers the screen exactly.
        const auto corners = node.rectTransform().GetWorldCorners();
        ExpectNear(corners[0], {0, 0, 0});
        ExpectNear(corners[2], {static_cast<float>(c.w), static_cast<float>(c.h), 0});
    }
    // The screen size outlives the local scenes, so it is set back to the default configuration
    // for later tests.
    Screen::Configure({});
}

} // namespace
