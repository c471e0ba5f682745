/*
 * Checks how long a loop may sleep: SecondsUntilDue gives the real seconds until the nearest timed
 * wait, infinity when no wait has a time, and 0 while a main-thread post is pending.
 * WakeOnMainThreadPost adds a callback for posts from another thread, which lasts as long as its
 * token. Small routines supply the different waits, and a stepped source makes the distances
 * exact. The post queue is reached through static functions, so the tests share it and a leftover
 * post would carry over.
 */
#include "engine/runtime/FrameDemand.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

namespace {

using namespace Engine;

// Puts the wait one level below the started task, so the search for the nearest deadline has to
// look into nested routines too.
Routine WaitFor(std::function<Routine()> wait) { co_yield wait(); }

Routine Seconds(double s) { co_yield WaitForSeconds{s}; }
Routine Realtime(double s) { co_yield WaitForSecondsRealtime{s}; }
Routine Frames() {
    for (;;) co_yield nullptr;
}
Routine Until(std::shared_ptr<bool> flag) {
    WaitUntil wait{[flag] { return *flag; }};
    co_yield std::move(wait);
}

TEST(FrameDemand, TheNearestTimedWaitSetsTheTimeAndPollingTasksSetNone) {
    constexpr double never = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double timeScale;
        std::function<void(Runtime&)> start;
        double due;
    } cases[] = {
        {"no task", 1, [](Runtime&) {}, never},
        {"a task on every frame", 1, [](Runtime& r) { r.StartRoutine(Frames()); }, never},
        {"a task waiting for a flag", 1, [](Runtime& r) { r.StartRoutine(Until(std::make_shared<bool>(false))); },
         never},
        {"game seconds", 1, [](Runtime& r) { r.StartRoutine(Seconds(2)); }, 2},
        {"game seconds at half speed", 0.5, [](Runtime& r) { r.StartRoutine(Seconds(2)); }, 4},
        {"game seconds with time stopped", 0, [](Runtime& r) { r.StartRoutine(Seconds(2)); }, never},
        {"real seconds with time stopped", 0, [](Runtime& r) { r.StartRoutine(Realtime(3)); }, 3},
        {"the nearer of two", 1,
         [](Runtime& r) {
             r.StartRoutine(Seconds(5));
             r.StartRoutine(WaitFor([] { return Realtime(1.5); }));
         },
         1.5},
    };
    // At half speed 2 game seconds take 2 / 0.5 = 4 real seconds; at scale 0 they never come due,
    // while real seconds still do. The source steps by 0, so RunFrame uses up none of the wait and
    // its full length is expected.
    for (const auto& c : cases) {
        auto source = std::make_shared<SteppedTimeSource>(0);
        Runtime runtime(source);
        runtime.MakeCurrent();
        runtime.clock().timeScale(c.timeScale);
        runtime.RunFrame();
        c.start(runtime);
        if (std::isinf(c.due))
            EXPECT_TRUE(std::isinf(SecondsUntilDue(runtime))) << c.what;
        else
            EXPECT_DOUBLE_EQ(SecondsUntilDue(runtime), c.due) << c.what;
    }
}

TEST(FrameDemand, TimePassingBringsADeadlineNearerAndAPostMakesWorkDueNow) {
    auto source = std::make_shared<SteppedTimeSource>(0.25);
    Runtime runtime(source);
    runtime.MakeCurrent();
    // Due at 1.0: one frame of 0.25 leaves 0.75, three leave 0.25, and the fourth resumes the
    // routine, which ends and leaves nothing timed.
    runtime.StartRoutine(Seconds(1));
    runtime.RunFrame();
    EXPECT_DOUBLE_EQ(SecondsUntilDue(runtime), 0.75);
    runtime.RunFrames(2);
    EXPECT_DOUBLE_EQ(SecondsUntilDue(runtime), 0.25);
    runtime.RunFrame();
    EXPECT_TRUE(std::isinf(SecondsUntilDue(runtime))) << "resumed and ended";

    MainThread::Post([] {});
    EXPECT_EQ(SecondsUntilDue(runtime), 0);
    runtime.RunFrame();
    EXPECT_TRUE(std::isinf(SecondsUntilDue(runtime)));
}

TEST(FrameDemand, APostFromAnotherThreadWakesOncePerEmptyQueueUntilTheTokenGoes) {
    MainThread::Clear();
    std::atomic<int> wakes{0};
    auto token = WakeOnMainThreadPost([&] { ++wakes; });
    std::thread([] {
        MainThread::Post([] {});
        MainThread::Post([] {});
    }).join();
    EXPECT_EQ(wakes, 1) << "the second post found the loop woken already";
    // Draining the queue arms the wake again: the next post finds it empty and calls the callback
    // a second time.
    EXPECT_EQ(MainThread::RunPending(), 2u);
    std::thread([] { MainThread::Post([] {}); }).join();
    EXPECT_EQ(wakes, 2);
    MainThread::RunPending();

    token.reset();
    std::thread([] { MainThread::Post([] {}); }).join();
    EXPECT_EQ(wakes, 2) << "no wake once its token is gone";
    // Drops the post made after the token went, which has not been run, so that it can't reach a
    // later test.
    MainThread::Clear();
}

} // namespace
