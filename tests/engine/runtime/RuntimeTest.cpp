/*
 * Runs whole frames of a Runtime and checks what happens inside them: the order of phases, posts
 * and tasks, and how phase handlers are added, removed and isolated from each other's exceptions.
 * Handlers and routines append to a shared log, and the unhandled-exception handler collects
 * errors, so a test runs frames first and compares both afterwards. The last tests cover
 * lifetimes: a registration that outlives its runtime, and which runtime is current after one is
 * destroyed.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The post queue does not belong to the fixture's runtime, so work left by an earlier test
        // would otherwise run in this test's first frame.
        MainThread::Clear();
        runtime.MakeCurrent();
        runtime.SetUnhandledExceptionHandler([this](std::exception_ptr e) { errors.push_back(e); });
    }
    std::shared_ptr<SteppedTimeSource> source = std::make_shared<SteppedTimeSource>(0.25);
    Runtime runtime{source};
    std::vector<std::exception_ptr> errors;
    std::vector<std::string> log;
};

Routine WaitEndOfFrame(std::vector<std::string>& log) {
    co_yield WaitForEndOfFrame{};
    log.push_back("end-of-frame task");
}

Routine NextFrameTask(std::vector<std::string>& log) {
    co_yield nullptr;
    log.push_back("task");
}

TEST_F(RuntimeTest, PhasesRunInTheirFixedOrder) {
    // The list is not in running order, so the expected log can't come from the order of
    // registration.
    const std::vector<std::pair<FramePhase, std::string>> phases = {
        {FramePhase::EndOfFrame, "EndOfFrame"}, {FramePhase::Tweens, "Tweens"},
        {FramePhase::Input, "Input"},           {FramePhase::DeferredDestroy, "DeferredDestroy"},
        {FramePhase::Update, "Update"},         {FramePhase::LateUpdate, "LateUpdate"},
        {FramePhase::FirstFrame, "FirstFrame"}, {FramePhase::Routines, "Routines"}};
    std::vector<PhaseRegistration> registrations;
    for (const auto& [phase, name] : phases)
        registrations.push_back(runtime.AddPhaseHandler(phase, [this, name = name, phase = phase] {
            EXPECT_EQ(runtime.currentPhase(), phase);
            log.push_back(name + "@" + std::to_string(runtime.time().time()));
        }));
    runtime.StartRoutine(NextFrameTask(log));
    runtime.StartRoutine(WaitEndOfFrame(log));
    MainThread::Post([this] { log.push_back("posted"); });

    runtime.RunFrame();
    // Posted work runs between Input and FirstFrame. Ordinary tasks resume after the Update
    // handlers and before the Routines handlers, and end-of-frame waits resume before the
    // EndOfFrame handlers. The handlers all log 0.25 because the clock moves once, before Input.
    const std::vector<std::string> expected = {
        "Input@0.250000",     "posted",          "FirstFrame@0.250000", "Update@0.250000",          "task",
        "Routines@0.250000",  "Tweens@0.250000", "LateUpdate@0.250000", "DeferredDestroy@0.250000", "end-of-frame task",
        "EndOfFrame@0.250000"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(runtime.currentPhase().has_value());
    EXPECT_EQ(runtime.frameCount(), 1);
}

TEST_F(RuntimeTest, HandlersAddedDuringAPhaseStartNextFrameAndRemovedOnesStopAtOnce) {
    PhaseRegistration late;
    PhaseRegistration second;
    auto first = runtime.AddPhaseHandler(FramePhase::Update, [&] {
        log.push_back("first");
        // Without the check, frame 2 would register the handler again, although it is already
        // active. Frame 1 logs just "first"; frame 2 logs "first" and then "late".
        if (!late.active()) late = runtime.AddPhaseHandler(FramePhase::Update, [&] { log.push_back("late"); });
        second.Reset(); // removed while the phase runs: skipped at once
    });
    second = runtime.AddPhaseHandler(FramePhase::Update, [&] { log.push_back("second"); });

    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));

    first.Reset();
    late = PhaseRegistration(); // moving an empty registration in removes the old one
    runtime.RunFrame();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(first.active());
}

TEST_F(RuntimeTest, HandlerThatRemovesItselfIsSafe) {
    PhaseRegistration self;
    int calls = 0;
    self = runtime.AddPhaseHandler(FramePhase::LateUpdate, [&] {
        ++calls;
        // Resets the registration whose callback is still running. The two frames that follow must
        // leave calls at 1.
        self.Reset();
    });
    runtime.RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RuntimeTest, ThrowingHandlerIsReportedAndTheFrameGoesOn) {
    auto bad = runtime.AddPhaseHandler(FramePhase::Update, [] { throw std::runtime_error("boom"); });
    auto good = runtime.AddPhaseHandler(FramePhase::Update, [&] { log.push_back("good"); });
    auto after = runtime.AddPhaseHandler(FramePhase::LateUpdate, [&] { log.push_back("late"); });
    // The throw ends its own handler only: the next handler of the same phase and the handler of a
    // later phase still run.
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"good", "late"}));
    // ASSERT ends the test when the list is empty, since errors[0] below would then be out of
    // range.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(errors[0]), std::runtime_error);
}

TEST_F(RuntimeTest, RunFrameInsideAFrameIsRefused) {
    bool refused = false;
    auto nested = runtime.AddPhaseHandler(FramePhase::Update, [&] {
        try {
            runtime.RunFrame();
        } catch (const std::logic_error&) {
            // Caught inside the handler, so it is not reported as unhandled and the outer frame
            // runs to its end. The refused call does not count as a frame: frameCount stays at 1.
            refused = true;
        }
    });
    runtime.RunFrame();
    EXPECT_TRUE(refused);
    EXPECT_EQ(runtime.frameCount(), 1);
}

TEST_F(RuntimeTest, RegistrationOutlivingTheRuntimeIsHarmless) {
    // Lives outside the block and so outlasts the runtime it registers with. The end of that
    // runtime makes it inactive, and the later Reset has nothing left to remove.
    PhaseRegistration kept;
    {
        Runtime other(std::make_shared<SteppedTimeSource>());
        kept = other.AddPhaseHandler(FramePhase::Update, [] {});
        EXPECT_TRUE(kept.active());
    }
    EXPECT_FALSE(kept.active());
    kept.Reset();
}

TEST_F(RuntimeTest, CurrentFollowsMakeCurrentAndDestruction) {
    EXPECT_EQ(&Runtime::Current(), &runtime);
    {
        Runtime other(std::make_shared<SteppedTimeSource>());
        other.MakeCurrent();
        EXPECT_EQ(Runtime::TryCurrent(), &other);
    }
    // Destroying the current runtime leaves none current. The one that was current before does not
    // come back by itself, hence the MakeCurrent below.
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
    runtime.MakeCurrent();
    EXPECT_TRUE(MainThread::IsMainThread());
}

} // namespace
