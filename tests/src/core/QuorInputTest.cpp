/*
 * Drives QuorInput with raw touch and scroll events on a stepped clock and checks the tap counts,
 * two-finger state, swipes and scroll state it reports. An event has no effect until the next
 * frame runs, so the tests queue events, advance frames and then look at the values. With 50 ms a
 * frame, every time limit can be expressed as a number of frames. Input and process state outlive
 * a single test, so the fixture resets both before and after.
 */
#include "core/QuorInput.h"

#include "core/DisplayAdjuster.h"
#include "core/MonoUpdate.h"
#include "core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Engine::Input;
using Engine::Vector2;

namespace {

// One frame = 50 ms of stepped time; touches are raw events applied at the next frame.
class QuorInputTest : public ::testing::Test {
protected:
    // The runtime is made current and the old state is cleared before any node exists. QuorInput
    // is then created ahead of the first frame, so that it takes part from that frame on.
    QuorInputTest() {
        runtime.MakeCurrent();
        Input::Reset();
        Input::multiTouchEnabled(true);
        Quor::Core::ProcessState::ResetForTests();
        // The smaller side, 1080, is the base of the swipe threshold.
        Engine::Screen::Configure({.width = 1920, .height = 1080});
        Engine::Node::Create("System").AddComponent<Quor::Core::MonoUpdate>();
        Engine::Node& canvas = Engine::Node::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Quor::Core::DisplayAdjuster>(); // smaller canvas side 1080
        QuorInput::inst();
        runtime.RunFrame();
    }
    ~QuorInputTest() override {
        Input::Reset();
        Quor::Core::ProcessState::ResetForTests();
    }

    void Frame(int n = 1) { runtime.RunFrames(n); }
    // Reads both gesture values, as a per-frame user would.
    void FrameAndRead(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frame();
            count = QuorInput::currentTapMaxTouchCount();
            doubleTap = QuorInput::isDoubleTap();
        }
    }
    void ListenAll() {
        // Each listener adds its own letter, so the string shows which direction fired and also
        // whether it fired twice.
        QuorInput::AddOnSwipeUpListener([this] { fired += "U"; });
        QuorInput::AddOnSwipeDownListener([this] { fired += "D"; });
        QuorInput::AddOnSwipeLeftListener([this] { fired += "L"; });
        QuorInput::AddOnSwipeRightListener([this] { fired += "R"; });
    }
    // Press, move in `frames` steps to `to`, release (the release is seen one frame after the last move).
    void Flick(Vector2 from, Vector2 to, int frames) {
        // With frames = 3 the finger lands, moves to one third and two thirds of the way, then
        // reaches the end and lifts. That is three frames or 0.15 s from landing to last move.
        Input::FingerDown(0, from);
        Frame();
        for (int i = 1; i < frames; ++i) {
            Input::FingerMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
            Frame();
        }
        Input::FingerMove(0, to);
        Input::FingerUp(0);
        Frame(2);
    }

    // The order of these members matters: they are built from top to bottom, the runtime needs the
    // time source, and the loop needs both the runtime and the scene.
    std::shared_ptr<Engine::SteppedTimeSource> source = std::make_shared<Engine::SteppedTimeSource>(0.05);
    Engine::Runtime runtime{source};
    Engine::Scene scene;
    Engine::SceneLoop loop{runtime, scene};
    int count = 0;
    bool doubleTap = false;
    std::string fired;
};

TEST_F(QuorInputTest, SecondFingerWithinHalfASecondMakesATwoFingerGesture) {
    FrameAndRead();
    Input::FingerDown(0, {100, 100});
    FrameAndRead();
    EXPECT_EQ(count, 1);
    // Five more frames plus the one in which the second finger lands make 0.3 s, inside the half
    // second allowed.
    FrameAndRead(5); // 0.25 s later (0.3 s between the landings)
    Input::FingerDown(1, {300, 100});
    FrameAndRead();
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(doubleTap);
    // With two fingers down the position is their midpoint: (100 + 300) / 2 = 200.
    EXPECT_EQ(QuorInput::mousePosition(), (Vector2{200, 100}));
    // The second finger began last.
    EXPECT_EQ(QuorInput::lastTapPosition(), (Vector2{300, 100}));
    EXPECT_EQ(QuorInput::firstTapPosition(), (Vector2{100, 100}));

    // Lifting one finger keeps the count, ends the two-finger state, and it does not come back
    // before every finger was lifted.
    Input::FingerUp(1);
    FrameAndRead(2);
    // The count is the highest number of fingers in the gesture, so it stays at 2 until the last
    // finger is lifted.
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(doubleTap);
    Input::FingerDown(1, {300, 100});
    FrameAndRead(2);
    EXPECT_FALSE(doubleTap);
    Input::FingerUp(0);
    Input::FingerUp(1);
    FrameAndRead(2);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(QuorInput::lastTapPosition(), (Vector2{0, 0})); // nothing touches
}

TEST_F(QuorInputTest, LateSecondFingerIsRefusedAndLocksTheCount) {
    FrameAndRead();
    Input::FingerDown(0, {100, 100});
    // Twenty frames are 1 s, twice the time allowed for a second finger.
    FrameAndRead(20); // held for 1 s
    Input::FingerDown(1, {300, 100});
    FrameAndRead();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(doubleTap);
    FrameAndRead(2); // locked: still refused within the window
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(doubleTap);
    Input::FingerUp(0);
    Input::FingerUp(1);
    FrameAndRead(2);
    EXPECT_EQ(count, 0);
    // After lifting everything a new two-finger gesture works again.
    Input::FingerDown(0, {100, 100});
    // Both fingers land in the same frame, so there is no gap between them to measure.
    Input::FingerDown(1, {300, 100});
    FrameAndRead();
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(doubleTap);
}

TEST_F(QuorInputTest, SwipesFireByDirectionWithinTheTimeLimit) {
    ListenAll();
    struct Case {
        const char* name;
        Vector2 from, to;
        int frames;
        const char* expected;
    };
    // Threshold: 1080 × 0.2 = 216 px along the dominant axis.
    const Case cases[] = {
        {"0.15 s flick of 400 px up", {500, 300}, {500, 700}, 3, "U"},
        {"down", {500, 700}, {500, 300}, 3, "D"},
        {"left", {900, 500}, {500, 500}, 3, "L"},
        {"right", {500, 500}, {900, 500}, 3, "R"},
        {"0.3 s is too slow", {500, 300}, {500, 700}, 6, ""},
        {"200 px is too short", {500, 300}, {500, 500}, 3, ""},
        {"equal diagonal", {500, 300}, {800, 600}, 3, ""},
    };
    // The expected letters show that up means a growing y. The diagonal moves 300 px on both axes,
    // enough for the threshold, but with neither axis ahead it has no direction and fires nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        Flick(c.from, c.to, c.frames);
        EXPECT_EQ(fired, c.expected);
    }
    // The same upward flick that fired before must now leave the string empty.
    QuorInput::RemoveAllSwipeCallback();
    fired.clear();
    Flick({500, 300}, {500, 700}, 3);
    EXPECT_EQ(fired, "");
}

TEST_F(QuorInputTest, NoSwipeWithTheGateClosedOrASecondFinger) {
    ListenAll();
    bool open = false;
    // The hook reads the local variable at each call, so setting it to true later opens the gate
    // without a new hook.
    QuorInput::hooks().isInputEnabled = [&open] { return open; };
    Flick({500, 300}, {500, 700}, 3);
    EXPECT_EQ(fired, "");
    open = true;

    // This finger stays down far from the flick and makes it a two-finger touch, which must not
    // count as a swipe even though its path is long and fast enough.
    Input::FingerDown(1, {1500, 500});
    Frame();
    Flick({500, 300}, {500, 700}, 3);
    EXPECT_EQ(fired, "");
    Input::FingerUp(1);
    // Frames for the lifted finger to be seen, so that the last flick starts with nothing
    // touching.
    Frame(2);
    Flick({500, 300}, {500, 700}, 3);
    EXPECT_EQ(fired, "U");
}

TEST_F(QuorInputTest, ScrollEndsOnceAndMultiTouchSwitch) {
    Input::Scroll({0, 3});
    Frame();
    EXPECT_TRUE(QuorInput::IsScrolling());
    // A frame without a scroll event ends the scrolling.
    Frame();
    EXPECT_FALSE(QuorInput::IsScrolling());
    // Asking for the stop also uses it up: the first call answers true and the second false, so
    // just one caller learns of it.
    EXPECT_TRUE(QuorInput::IsStopScroll());
    EXPECT_FALSE(QuorInput::IsStopScroll());

    // The setter passes the switch on to the engine's input, which is why the engine's flag is
    // checked here and not only the class's own getter.
    QuorInput::MultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    QuorInput::MultiTouchEnabled(true);
    EXPECT_TRUE(QuorInput::MultiTouchEnabled());
    EXPECT_TRUE(QuorInput::canUseTouch());
}

} // namespace
