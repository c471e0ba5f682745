/*
 * Exercises a worker pool together with the queue that carries callbacks back to the main thread.
 * In most fixture tests a work item or the test itself posts to MainThread, and RunFrame or
 * RunPending then runs the callbacks on the test's own thread. The plain pool tests count finished
 * items in an atomic and check draining at destruction, survival of a throwing item and wake-ups.
 * The main-thread queue is reached through static calls and shared between tests, so the fixture
 * clears it before and after each one.
 */
#include "engine/runtime/ThreadPool.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace Engine;

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Clear();
        runtime.MakeCurrent();
    }
    void TearDown() override { MainThread::Clear(); }
    Runtime runtime{std::make_shared<SteppedTimeSource>()};
};

TEST_F(MainThreadTest, WorkRunsOnAWorkerAndItsResultsArriveInPostOrderAtTheNextFrame) {
    ThreadPool pool(2);
    const auto mainId = std::this_thread::get_id();
    std::vector<int> received;
    std::atomic<bool> ranElsewhere{false};
    // The flag is atomic because the worker writes it, while `received` needs no lock: the worker
    // only captures its address and the callbacks fill it on the main thread.
    pool.Post([&] {
        ranElsewhere = std::this_thread::get_id() != mainId && !MainThread::IsMainThread();
        for (int i = 0; i < 100; ++i)
            MainThread::Post([&received, i] {
                EXPECT_TRUE(MainThread::IsMainThread());
                received.push_back(i);
            });
    });
    // Once the pool is idle all 100 callbacks are queued. Without this wait the frame could pump a
    // half-filled queue.
    pool.WaitIdle();
    EXPECT_TRUE(ranElsewhere);
    EXPECT_TRUE(received.empty()); // nothing runs before the frame pumps the queue
    runtime.RunFrame();
    ASSERT_EQ(received.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(received[i], i);
}

TEST_F(MainThreadTest, CallbacksOfAGoneOwnerAreDropped) {
    struct Owner {
        Liveness liveness;
        int calls = 0;
    };
    auto kept = std::make_unique<Owner>();
    auto gone = std::make_unique<Owner>();
    auto revoked = std::make_unique<Owner>();
    auto shared = std::make_shared<int>(0);
    int sharedCalls = 0;
    Owner* keptRaw = kept.get();
    ThreadPool pool(1);
    // The capture list is evaluated here on the main thread, so the tokens and raw pointers are
    // read while all the owners are still alive.
    pool.Post([&, keptToken = kept->liveness.token(), goneToken = gone->liveness.token(),
               revokedToken = revoked->liveness.token(), goneRaw = gone.get(), revokedRaw = revoked.get()] {
        MainThread::Post(keptToken, [keptRaw] { ++keptRaw->calls; });
        MainThread::Post(goneToken, [goneRaw] { ++goneRaw->calls; }); // would touch freed memory
        MainThread::Post(revokedToken, [revokedRaw] { ++revokedRaw->calls; });
        MainThread::Post(std::weak_ptr<int>(shared), [&sharedCalls] { ++sharedCalls; });
    });
    pool.WaitIdle();
    gone.reset();
    revoked->liveness.Revoke();
    // Owners are checked when the queue is pumped, not when they die: all four callbacks still
    // count as pending, and only the `kept` and `shared` ones run.
    EXPECT_EQ(MainThread::pendingCount(), 4u);
    EXPECT_EQ(MainThread::RunPending(), 2u);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(revoked->calls, 0);
    EXPECT_EQ(sharedCalls, 1);
}

TEST_F(MainThreadTest, CallbacksPostedWhilePumpingRunAtTheNextPump) {
    int second = 0;
    // The inner post lands in the queue while it is being pumped. Leaving it for the next pump
    // means a callback that reposts itself cannot keep one pump going for ever.
    MainThread::Post([&] { MainThread::Post([&] { ++second; }); });
    EXPECT_EQ(MainThread::RunPending(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(MainThread::RunPending(), 1u);
    EXPECT_EQ(second, 1);
}

TEST_F(MainThreadTest, ThrowingCallbackIsReportedAndTheRestRun) {
    std::vector<std::exception_ptr> errors;
    runtime.SetUnhandledExceptionHandler([&](std::exception_ptr e) { errors.push_back(e); });
    int after = 0;
    MainThread::Post([] { throw std::runtime_error("callback"); });
    MainThread::Post([&] { ++after; });
    // The exception ends only its own callback: it goes to the runtime's handler, and the pump
    // carries on to the next callback in the same frame.
    runtime.RunFrame();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(after, 1);
}

TEST(ThreadPool, RunsEverythingQueuedBeforeItIsDestroyed) {
    std::atomic<int> done{0};
    {
        ThreadPool pool(1);
        std::latch gate(1);
        pool.Post([&] { gate.wait(); }); // keeps the worker busy while the queue fills
        for (int i = 0; i < 50; ++i) pool.Post([&] { ++done; });
        gate.count_down();
    }
    EXPECT_EQ(done.load(), 50);
}

TEST(ThreadPool, ThrowingWorkItemDoesNotStopTheWorker) {
    ThreadPool pool(1);
    std::atomic<int> done{0};
    // With a single worker, the counting item can run only if the pool still has a working thread
    // after the throw.
    pool.Post([] { throw std::runtime_error("work item"); });
    pool.Post([&] { ++done; });
    pool.WaitIdle();
    EXPECT_EQ(done.load(), 1);
    EXPECT_EQ(pool.threadCount(), 1u);
}

// True once `done` reaches `count`, false after 5 s (a lost wake-up, not a hang of the suite).
bool ReachesWithin5s(const std::atomic<int>& done, int count) {
    // The steady clock is used because a change to the system time cannot shorten or stretch the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The count is tested before the clock, so a target already met, such as 0 posted items in
    // round 0, returns true at once.
    while (done.load() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(ThreadPool, ABurstOfPostsRunsOnEveryWorkerAtOnce) {
    // Each item waits until all four run: it passes only if the burst woke all four workers.
    ThreadPool pool(4);
    for (int burst = 0; burst < 3; ++burst) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // every worker asleep
        std::atomic<int> arrived{0}, together{0};
        for (int i = 0; i < 4; ++i)
            pool.Post([&] {
                ++arrived;
                if (ReachesWithin5s(arrived, 4)) ++together;
            });
        EXPECT_TRUE(ReachesWithin5s(together, 4)) << "burst " << burst;
        // The items hold references to this burst's counters, so they must have finished before
        // the counters go out of scope.
        pool.WaitIdle();
    }
}

TEST(ThreadPool, WorkPostedAsWorkersFallAsleepAndWakeIsNeverLeftWaiting) {
    ThreadPool pool(3);
    std::atomic<int> done{0};
    int posted = 0;
    for (int round = 0; round < 3000; ++round) {
        // Rounds post 0, 1, 2 and 3 items in turn, 4500 over the whole run, so posts meet workers
        // in different states of falling asleep and waking.
        for (int i = 0; i < round % 4; ++i, ++posted) pool.Post([&] { ++done; });
        if (round % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50)); // let workers sleep
        // Catching up every 100 rounds ties a lost item to a narrow range of rounds and drains the
        // queue before the next batch.
        if (round % 100 == 0) {
            ASSERT_TRUE(ReachesWithin5s(done, posted)) << "round " << round;
        }
    }
    EXPECT_TRUE(ReachesWithin5s(done, posted));
    pool.WaitIdle();
}

TEST(ThreadPool, SharedPoolHasWorkersAndRunsWork) {
    auto& pool = ThreadPool::Shared();
    EXPECT_GE(pool.threadCount(), 2u);
    EXPECT_LE(pool.threadCount(), 8u);
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i) pool.Post([&] { ++done; });
    // The shared pool is not destroyed with this test, so this wait is what ensures that no item
    // still uses `done` when it goes out of scope.
    pool.WaitIdle();
    EXPECT_EQ(done.load(), 20);
}

} // namespace
