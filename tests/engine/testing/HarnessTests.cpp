/*
 * Checks the test harness itself: its text snapshots, stepped clock, simulated keys and fingers,
 * screen size and screenshot call. Time moves only when a test runs frames or calls a helper that
 * runs them, so counts of ticks and touches come out the same on each run. Small components
 * defined inside the tests observe what application code would see.
 */
#include "engine/scene/Canvas.h"
#include "engine/scene/SceneHooks.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

TEST(HarnessTest, SnapshotShowsPathsActivityOrdersAndAlphas) {
    Harness h;
    Node& canvas = h.CreateCanvas("Popup", 2010);
    UiBuilder b(canvas);
    b.Child("Frame").Add<CanvasGroup>().alpha(0.5f);
    b.Child("Hidden").Active(false);
    // The whole text is compared, so any change in the format, the order of the nodes or the two
    // decimals of the alpha shows up here.
    EXPECT_EQ(h.Snapshot(&canvas), "Popup canvas=2010\nPopup/Frame alpha=0.50\nPopup/Hidden inactive\n");
    // Without a root the snapshot covers the whole scene, including the camera and event system
    // this test did not create.
    const std::string all = h.Snapshot();
    EXPECT_NE(all.find("Main Camera\n"), std::string::npos);
    EXPECT_NE(all.find("EventSystem\n"), std::string::npos);
}

TEST(HarnessTest, SteppedTimeAndTasksStopWithTheirComponent) {
    Harness h({.frameStep = 0.1});
    struct Ticker : Component {
        int ticks = 0;
        Routine CoTick() {
            // Counts first and waits afterwards, so a tick falls at the start and then every half
            // second.
            for (;;) {
                ++ticks;
                co_yield WaitForSeconds{0.5};
            }
        }
    };
    Node& n = Node::Create("N");
    auto& ticker = n.AddComponent<Ticker>();
    RoutineHandle task = ticker.StartTask(ticker.CoTick());
    EXPECT_EQ(ticker.ticks, 1); // the first step runs at once
    // Ten frames of 0.1 s. Ticks fall at 0, 0.5 and 1.0, which makes three.
    h.RunFor(1.0);
    EXPECT_NEAR(h.runtime().time().time(), 1.0, 1e-9);
    EXPECT_EQ(ticker.ticks, 3);
    n.SetActive(false);
    // Deactivating the node ends the task for good; it is not merely paused.
    EXPECT_FALSE(task.isRunning());
    h.RunFor(1.0);
    EXPECT_EQ(ticker.ticks, 3);
    // An inactive component starts nothing.
    EXPECT_FALSE(ticker.StartTask(ticker.CoTick()));
}

TEST(HarnessTest, KeysTextAndMultiTouch) {
    Harness h;
    struct Watch : Component {
        int backs = 0;
        std::string typed;
        int maxTouches = 0;
        void OnUpdate() override {
            if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
            typed += Input::inputString();
            maxTouches = std::max(maxTouches, Input::touchCount());
        }
    };
    auto& w = Node::Create("W").AddComponent<Watch>();
    h.RunFrames(1);
    // Back and TypeText run the frames they need, as the checks below follow without any being run
    // here.
    h.Back();
    h.TypeText("名刺");
    EXPECT_EQ(w.backs, 1);
    EXPECT_EQ(w.typed, "名刺");
    h.Press({100, 100}, 0);
    h.Press({200, 100}, 1);
    h.RunFrames(1);
    EXPECT_EQ(w.maxTouches, 2);
    // A finger on the screen also counts as the first mouse button.
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.Release(0);
    h.Release(1);
    // A lifted finger is still listed, as ended, in the frame of its release, so the list is empty
    // only in the frame after.
    h.RunFrames(2);
    EXPECT_EQ(Input::touchCount(), 0);
    // With multi-touch off the second finger is ignored. The maximum is reset first, as it still
    // holds the 2 from before.
    Input::multiTouchEnabled(false);
    w.maxTouches = 0;
    h.Press({100, 100}, 0);
    h.Press({200, 100}, 1);
    h.RunFrames(1);
    EXPECT_EQ(w.maxTouches, 1);
}

TEST(HarnessTest, ScreenChangeRelaysCanvasesAndRenderHookIsOptional) {
    Harness h({.screen = {2400, 1080}});
    Node& canvas = h.CreateCanvas("Canvas");
    h.RunFrames(1);
    EXPECT_EQ(canvas.rectTransform().rect().size(), (Vector2{2400, 1080}));
    // Layout follows at once, without a frame. The canvas is never smaller than 1920 by 1080: a
    // 1080 wide screen gives the scale 1080 / 1920 = 0.5625, and 2400 / 0.5625 = 4266.667.
    h.SetScreen({1080, 2400});
    EXPECT_NEAR(canvas.rectTransform().rect().height, 4266.667f, 0.01f);
    const auto writeScreenshotWith = [](decltype(SceneHooks::writeScreenshot) write) {
        SceneHooks hooks = SceneHooks::Installed();
        hooks.writeScreenshot = std::move(write);
        SceneHooks::Install(std::move(hooks));
    };
    writeScreenshotWith(nullptr); // another test of this program may have installed one
    // With no writer installed the call reports failure and does not throw.
    EXPECT_FALSE(h.RenderToPng("/nonexistent/shot.png"));
    // This writer creates no file; it shows that the harness passes on the hook's answer.
    writeScreenshotWith([](Scene&, Color, const std::filesystem::path&) { return true; });
    EXPECT_TRUE(h.RenderToPng("shot.png"));
    writeScreenshotWith(nullptr);
}

} // namespace
