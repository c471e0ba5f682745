#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// Records every pointer event it gets as "<node>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerExitHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    void OnDrag(PointerEventData&) override { Log("drag"); }
    void OnEndDrag(PointerEventData&) override { Log("end"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }

private:
    void Log(const char* what) { _log->push_back(name() + ":" + what); }
    std::vector<std::string>* _log;
};

class EventFixture : public ::testing::Test {
protected:
    EventFixture() : canvas(h.CreateCanvas("Canvas")) {}

    // A raycast-target box of 200×200 centred at (x, y) in canvas units (= screen pixels here).
    Node& Box(const std::string& name, Node& parent, float x, float y) {
        UiBuilder b = UiBuilder(parent).Child(name);
        b.Pos(x, y).Size(200, 200);
        b.Add<Image>();
        return b.node();
    }
    std::string Top(Vector2 p) {
        h.RunFrames(1);
        const RaycastResult r = h.eventSystem().Raycast(p);
        return r.isValid() ? r.node->name() : "-";
    }

    Harness h;
    Node& canvas;
    std::vector<std::string> log;
};

TEST_F(EventFixture, RaycastPicksTopmostBySortingOrderThenHierarchy) {
    // Canvas centre is the screen centre (960, 540).
    Node& a = Box("A", canvas, 0, 0);
    Node& b = Box("B", canvas, 50, 0);
    EXPECT_EQ(Top({1000, 540}), "B"); // later sibling draws on top
    b.SetAsFirstSibling();
    EXPECT_EQ(Top({1000, 540}), "A");
    EXPECT_EQ(Top({1100, 540}), "B"); // only B reaches here

    Node& high = h.CreateCanvas("High", 10);
    Box("C", high, 0, 0);
    EXPECT_EQ(Top({1000, 540}), "C");
    // A nested canvas with override sorting beats its parent's order.
    Node& nested = UiBuilder(canvas).Child("Nested").Size(1920, 1080).node();
    nested.AddComponent<Canvas>().overrideSorting(true);
    nested.GetComponent<Canvas>()->sortingOrder(20);
    Box("D", nested, 0, 0);
    EXPECT_EQ(Top({1000, 540}), "D");

    // Skipped: inactive, disabled component, not a raycast target, group blocking raycasts.
    nested.SetActive(false);
    high.GetComponentInChildren<Image>()->enabled(false);
    EXPECT_EQ(Top({1000, 540}), "A");
    a.GetComponent<Image>()->raycastTarget(false);
    EXPECT_EQ(Top({1000, 540}), "B");
    b.AddComponent<CanvasGroup>().blocksRaycasts(false);
    EXPECT_EQ(Top({1000, 540}), "-");
    EXPECT_EQ(h.eventSystem().RaycastAll({1000, 540}).size(), 0u);
    b.GetComponent<CanvasGroup>()->blocksRaycasts(true);
    a.GetComponent<Image>()->raycastTarget(true);
    EXPECT_EQ(h.eventSystem().RaycastAll({1000, 540}).size(), 2u);
}

TEST_F(EventFixture, TapClicksAndReleaseGoesToPressedObject) {
    Node& a = Box("A", canvas, 0, 0);
    Node& b = Box("B", canvas, 400, 0);
    a.AddComponent<Recorder>(&log);
    b.AddComponent<Recorder>(&log);
    ASSERT_TRUE(h.Tap(a));
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click", "A:exit"}));
    log.clear();

    // Press on A, release over B: up goes to A, nobody clicks.
    h.Press({960, 540});
    h.RunFrames(1);
    h.MoveTo({965, 540}); // below the drag threshold
    h.RunFrames(1);
    h.MoveTo({1360, 540}, 0);
    // Recorder handles drags too, so moving far begins a drag on A.
    h.RunFrames(1);
    h.Release();
    h.RunFrames(1);
    // The pointer leaves A for B before the drag begins; B hears the exit when the finger lifts.
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:exit", "A:begin", "A:drag", "A:up", "A:end", "B:exit"}));
}

// A click handler that switches the event system off must not pull the pointer out from under
// the release still being delivered; the press is cancelled once delivery ends.
class SwitchOffOnClick : public Component, public IPointerClickHandler, public IPointerUpHandler {
public:
    SwitchOffOnClick(EventSystem* system, std::vector<std::string>* log) : _system(system), _log(log) {}
    void OnPointerUp(PointerEventData&) override { _log->push_back("up"); }
    void OnPointerClick(PointerEventData& e) override {
        _system->enabled(false);
        _log->push_back("click " + std::to_string(e.pointerId));
    }

private:
    EventSystem* _system;
    std::vector<std::string>* _log;
};

TEST_F(EventFixture, ClickHandlerThatDisablesInputIsSafe) {
    Node& a = Box("A", canvas, 0, 0);
    a.AddComponent<SwitchOffOnClick>(&h.eventSystem(), &log);
    h.Tap(a);
    h.RunFrames(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "up");
    EXPECT_EQ(log[1].rfind("click ", 0), 0u);
    EXPECT_FALSE(h.eventSystem().enabled());
    h.eventSystem().enabled(true);
    log.clear();
    h.Tap(a);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventFixture, DragCancelsClickAndGoesToParentDragHandler) {
    // A button inside a scroll area: the button takes the press, the area takes the drag.
    Node& area = Box("Area", canvas, 0, 0);
    area.AddComponent<Recorder>(&log);
    Node& button = Box("Button", area, 0, 0);
    auto& b = button.AddComponent<Button>();
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });

    h.Drag({960, 540}, {960, 600}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Area:begin", "Area:drag", "Area:drag", "Area:drag", "Area:drag",
                                             "Area:end", "Area:exit"}));
    EXPECT_FALSE(b.isPressed());

    log.clear();
    h.Drag({960, 540}, {963, 541}, 2); // within the 10 px threshold: still a click
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Area:exit"}));
}

TEST_F(EventFixture, DisabledEventSystemDeliversNothing) {
    Node& a = Box("A", canvas, 0, 0);
    auto& button = a.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    h.eventSystem().enabled(false);
    h.Tap(a);
    EXPECT_EQ(clicks, 0);
    h.eventSystem().enabled(true);
    button.interactable(false);
    h.Tap(a);
    EXPECT_EQ(clicks, 0);
    button.interactable(true);
    a.AddComponent<CanvasGroup>().interactable(false);
    h.Tap(a);
    EXPECT_EQ(clicks, 0);
    a.GetComponent<CanvasGroup>()->interactable(true);
    h.Tap(a);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, CameraCanvasMapsThroughTheCamera) {
    Node& cameraCanvas = h.CreateCanvas("CamCanvas", 5, RenderMode::ScreenSpaceCamera);
    Node& box = Box("Box", cameraCanvas, 300, 0);
    h.RunFrames(1);
    const Vector2 centre = h.ScreenCenterOf(box);
    EXPECT_NEAR(centre.x, 1260, 0.1f);
    EXPECT_NEAR(centre.y, 540, 0.1f);
    EXPECT_EQ(Top({1260, 540}), "Box");
    // A camera canvas refits to the camera's view; a world canvas zooms with it.
    h.mainCamera().orthographicSize(270);
    h.RunFrames(1);
    EXPECT_NEAR(h.ScreenCenterOf(box).x, 1260, 0.5f);
    Node& world = h.CreateCanvas("World", 6, RenderMode::WorldSpace);
    UiBuilder(world).Pos(960, 540).Size(1920, 1080);
    Node& far = Box("Far", world, 100, 0);
    EXPECT_NEAR(h.ScreenCenterOf(far).x, 1160, 0.5f);
    EXPECT_EQ(Top({1160, 540}), "Far");
}

} // namespace
