/*
 * Drives a Clock from a SteppedTimeSource, so elapsed time is a chosen number, and compares scaled
 * and unscaled readings after a known count of frames. BeginFrame samples the source and fixes the
 * frame's time and delta, while realtimeSinceStartup reads the source at the moment of the call. A
 * table covers scales and pauses, single tests cover changes between frames, and the last test
 * runs on real time, where just the order of readings can be checked.
 */
#include "engine/runtime/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using Engine::Clock;
using Engine::SteppedTimeSource;

struct ClockCase {
    const char* name;
    double step;
    double timeScale;
    int frames;
    double time;
    double deltaTime;
    double unscaledTime;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockCases, FollowsTheSteppedSource) {
    const auto& c = GetParam();
    auto source = std::make_shared<SteppedTimeSource>(c.step);
    Clock clock(source);
    clock.timeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) clock.BeginFrame();
    EXPECT_DOUBLE_EQ(clock.time(), c.time);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), c.deltaTime);
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), c.unscaledTime);
    // Before the first frame there is no delta, so the step is expected only once a frame has run.
    EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), c.frames > 0 ? c.step : 0.0);
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), c.unscaledTime);
    EXPECT_EQ(clock.frameCount(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockCases,
                         ::testing::Values(ClockCase{"Plain", 0.25, 1.0, 4, 1.0, 0.25, 1.0},
                                           ClockCase{"HalfSpeed", 0.25, 0.5, 4, 0.5, 0.125, 1.0},
                                           ClockCase{"Paused", 0.5, 0.0, 3, 0.0, 0.0, 1.5},
                                           ClockCase{"NegativeScaleCountsAsPaused", 0.5, -2.0, 2, 0.0, 0.0, 1.0},
                                           ClockCase{"NoFrameYet", 0.5, 1.0, 0, 0.0, 0.0, 0.0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Clock, ScaleChangeAppliesFromTheNextFrameAndRealTimeIgnoresIt) {
    auto source = std::make_shared<SteppedTimeSource>(0.5);
    Clock clock(source);
    clock.BeginFrame();
    clock.timeScale(2.0);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.5);
    // This step counts 0.5 * 2.0 = 1.0 on top of the 0.5 from the first frame, which is not
    // rescaled: time is 1.5.
    clock.BeginFrame();
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 1.0);
    EXPECT_DOUBLE_EQ(clock.time(), 1.5);
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), 1.0);
}

TEST(Clock, ManualAdvanceBetweenFramesIsRealTimeAtOnceAndDeltaAtTheNextFrame) {
    auto source = std::make_shared<SteppedTimeSource>(0.0);
    Clock clock(source);
    source->Advance(2.0);
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 2.0);
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), 0.0); // frame values stay until the next frame
    clock.BeginFrame();
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 2.0);
    // The source steps by 0 and was not advanced again, so the 2.0 s must not be counted twice.
    clock.BeginFrame();
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.0);
}

TEST(Clock, FixedStepDefaultsToTwentyMilliseconds) {
    Clock clock(std::make_shared<SteppedTimeSource>());
    EXPECT_DOUBLE_EQ(clock.fixedDeltaTime(), 0.02);
    clock.fixedDeltaTime(0.01);
    EXPECT_DOUBLE_EQ(clock.fixedDeltaTime(), 0.01);
}

TEST(Clock, SteadySourceNeverGoesBack) {
    Clock clock; // real time
    double last = clock.realtimeSinceStartup();
    for (int i = 0; i < 100; ++i) {
        clock.BeginFrame();
        EXPECT_GE(clock.deltaTime(), 0.0);
        EXPECT_GE(clock.realtimeSinceStartup(), last);
        last = clock.realtimeSinceStartup();
    }
}

} // namespace
