#pragma once
// A harness with one screen canvas (1920 x 1080 units on a 1920 x 1080 screen, so canvas units
// are screen pixels and the canvas centre is screen (960, 540)), QuorInput reset around each
// case, and touch helpers that step one frame per raw event.

#include "core/MonoUpdate.h"
#include "core/QuorInput.h"
#include "engine/scene/Input.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace CanvasTest {

inline constexpr Engine::Vector2 ScreenCentre{960, 540};

// The gesture's finger count is worked out by asking for it; in the editor the zoom component
// asks every frame, here this does.
class GesturePoll : public Engine::Component {
protected:
    void OnUpdate() override { QuorInput::currentTapMaxTouchCount(); }
};

class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture() : canvas(h.CreateCanvas("Canvas")) {
        QuorInput::ResetForTests();
        Engine::TweenManager::Instance().Reset();
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        canvas.AddComponent<GesturePoll>();
    }
    ~CanvasFixture() override {
        QuorInput::ResetForTests();
        Engine::TweenManager::Instance().Reset();
    }

    void Press(Engine::Vector2 at, int finger = 0) {
        h.Press(at, finger);
        h.RunFrames(1);
    }
    void MoveTo(Engine::Vector2 at, int finger = 0) {
        h.MoveTo(at, finger);
        h.RunFrames(1);
    }
    void Release(int finger = 0) {
        h.Release(finger);
        h.RunFrames(2);
    }
    // Press, a move past the drag threshold along `start` (the drag begins there), the move to
    // `start` + `by`, release.
    void DragBy(Engine::Vector2 from, Engine::Vector2 start, Engine::Vector2 by) {
        Press(from);
        MoveTo(from + start);
        MoveTo(from + start + by);
        Release();
    }

    Engine::Testing::Harness h;
    Engine::Node& canvas;
};

inline void ExpectNear(Engine::Vector2 a, Engine::Vector2 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
inline void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace CanvasTest
