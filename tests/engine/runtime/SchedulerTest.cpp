/*
 * Starts coroutine routines on a Runtime and checks when they resume, how they end and what they
 * release. StartRoutine runs the first step at once; after that, RunFrame resumes tasks whose wait
 * is over, and a yielded child routine holds its parent until it ends. Progress is read from a
 * log, from RoutineHandle states and from the use count of a shared_ptr kept in coroutine frames,
 * which falls when those frames are destroyed. The tests of Routine itself call MoveNext by hand,
 * without a scheduler.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// googletest builds a new fixture for each test, so frame counts start at 0 and the log and the
// error list start empty.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.MakeCurrent();
        runtime.SetUnhandledExceptionHandler([this](std::exception_ptr e) { errors.push_back(e); });
    }
    std::shared_ptr<SteppedTimeSource> source = std::make_shared<SteppedTimeSource>(0.25);
    Runtime runtime{source};
    std::vector<std::exception_ptr> errors;
    std::vector<std::string> log;
};

// ---- waits against the stepped clock (0.25 s per frame) ----

enum class WaitKind {
    Null,
    NextFrame,
    Seconds,
    SecondsRealtime,
    UntilFrame,
    WhileBeforeFrame,
    EndOfFrame,
    Instruction,
    Value
};

// Keeps its task waiting until the runtime has reached the given frame; with frame 0 it is
// finished from the start. It holds the runtime by reference, so the runtime must outlive it.
class FrameInstruction final : public YieldInstruction {
public:
    FrameInstruction(Runtime& runtime, std::int64_t frame) : _runtime(runtime), _frame(frame) {}
    bool keepWaiting() override { return _runtime.frameCount() < _frame; }

private:
    Runtime& _runtime;
    std::int64_t _frame;
};

// Yields one wait of the given kind and then records the frame and phase in which it was resumed.
// The results go out through pointers, so the caller's variables must live until the routine has
// ended or been stopped.
Routine Waiter(WaitKind kind, double argument, Runtime* runtime, std::int64_t* resumedAt, bool* atEndOfFrame) {
    // The argument means seconds for the timed kinds and a frame number for the predicate and
    // instruction kinds; the others ignore it.
    const auto frame = static_cast<std::int64_t>(argument);
    switch (kind) {
    case WaitKind::Null: co_yield nullptr; break;
    case WaitKind::NextFrame: co_yield NextFrame{}; break;
    case WaitKind::Seconds: co_yield WaitForSeconds{argument}; break;
    case WaitKind::SecondsRealtime: co_yield WaitForSecondsRealtime{argument}; break;
    case WaitKind::UntilFrame: co_yield WaitUntil{[runtime, frame] { return runtime->frameCount() >= frame; }}; break;
    case WaitKind::WhileBeforeFrame:
        co_yield WaitWhile{[runtime, frame] { return runtime->frameCount() < frame; }};
        break;
    case WaitKind::EndOfFrame: co_yield WaitForEndOfFrame{}; break;
    case WaitKind::Instruction: co_yield std::make_shared<FrameInstruction>(*runtime, frame); break;
    // A plain value has no meaning as a wait, so the scheduler treats it like a null yield and
    // resumes on the next frame.
    case WaitKind::Value: co_yield 42; break;
    }
    *resumedAt = runtime->frameCount();
    *atEndOfFrame = runtime->currentPhase() == FramePhase::EndOfFrame;
}

struct WaitCase {
    const char* name;
    WaitKind kind;
    double argument;
    double timeScale;
    std::int64_t resumedAt; // 0: within the start call
    bool atEndOfFrame;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// SchedulerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class WaitCases : public SchedulerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitCases, ResumeOnTheExpectedFrame) {
    const auto& c = GetParam();
    runtime.clock().timeScale(c.timeScale);
    // Starts at -1 because 0 is a real result: the routine got past its wait inside StartRoutine,
    // before any frame.
    std::int64_t resumedAt = -1;
    bool atEndOfFrame = false;
    auto handle = runtime.StartRoutine(Waiter(c.kind, c.argument, &runtime, &resumedAt, &atEndOfFrame));
    // The limit of 20 frames turns a wait that never ends into a failed comparison with -1 and not
    // into an endless loop.
    for (int frame = 1; frame <= 20 && resumedAt < 0; ++frame) runtime.RunFrame();
    EXPECT_EQ(resumedAt, c.resumedAt);
    EXPECT_EQ(atEndOfFrame, c.atEndOfFrame);
    EXPECT_TRUE(handle.isFinished());
    EXPECT_EQ(runtime.scheduler().taskCount(), 0u);
}

// With 0.25 s per frame, one second takes 1.0 / 0.25 = 4 frames, and at half speed 1.0 / 0.125 =
// 8. Realtime waits ignore the scale, so 0.5 s end on frame 2 even when paused. Predicates and
// instructions are tested as soon as they are yielded, which gives frame 0 when they are already
// satisfied, whereas zero seconds still cost one frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitCases,
    ::testing::Values(WaitCase{"Null", WaitKind::Null, 0, 1, 1, false},
                      WaitCase{"NextFrame", WaitKind::NextFrame, 0, 1, 1, false},
                      WaitCase{"ValueIsALaterFrame", WaitKind::Value, 0, 1, 1, false},
                      WaitCase{"ZeroSecondsStillWaitsAFrame", WaitKind::Seconds, 0, 1, 1, false},
                      WaitCase{"OneSecond", WaitKind::Seconds, 1.0, 1, 4, false},
                      WaitCase{"OneSecondAtHalfSpeed", WaitKind::Seconds, 1.0, 0.5, 8, false},
                      WaitCase{"RealtimeIgnoresScale", WaitKind::SecondsRealtime, 1.0, 0.5, 4, false},
                      WaitCase{"RealtimeWhilePaused", WaitKind::SecondsRealtime, 0.5, 0.0, 2, false},
                      WaitCase{"UntilFrame3", WaitKind::UntilFrame, 3, 1, 3, false},
                      WaitCase{"UntilAlreadyTrueGoesOnAtOnce", WaitKind::UntilFrame, 0, 1, 0, false},
                      WaitCase{"WhileBeforeFrame2", WaitKind::WhileBeforeFrame, 2, 1, 2, false},
                      WaitCase{"WhileAlreadyFalseGoesOnAtOnce", WaitKind::WhileBeforeFrame, 0, 1, 0, false},
                      WaitCase{"InstructionUntilFrame2", WaitKind::Instruction, 2, 1, 2, false},
                      WaitCase{"FinishedInstructionGoesOnAtOnce", WaitKind::Instruction, 0, 1, 0, false},
                      WaitCase{"EndOfFrame", WaitKind::EndOfFrame, 0, 1, 1, true}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- stepping ----

Routine Logged(std::vector<std::string>* log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log->push_back(name + std::to_string(i));
        co_yield nullptr;
    }
    log->push_back(name + " end");
}

Routine Parent(std::vector<std::string>* log, Runtime* runtime) {
    log->push_back("parent start");
    co_yield Logged(log, "child", 2);
    log->push_back("parent after child @" + std::to_string(runtime->frameCount()));
    co_yield Logged(log, "empty", 0); // a child that ends in its first step: no frame passes
    log->push_back("parent end @" + std::to_string(runtime->frameCount()));
}

TEST_F(SchedulerTest, FirstStepRunsInsideStart) {
    auto handle = runtime.StartRoutine(Logged(&log, "a", 1));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    EXPECT_TRUE(handle.isRunning());
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a end"}));
    EXPECT_TRUE(handle.isFinished());
    EXPECT_FALSE(handle.isStopped());
}

TEST_F(SchedulerTest, NestedRoutineRunsToItsEndThenTheParentResumesInTheSameFrame) {
    runtime.StartRoutine(Parent(&log, &runtime));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child0"}));
    // Frame 1 logs "child1". In frame 2 the child ends, the parent resumes, and the empty child
    // starts and ends inside that same step, so both parent lines show @2.
    runtime.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child0", "child1", "child end", "parent after child @2",
                                             "empty end", "parent end @2"}));
}

TEST_F(SchedulerTest, TasksResumeInStartOrderAndTasksStartedWhileResumingWaitForTheNextFrame) {
    // The routine lambdas here capture nothing and take what they need as parameters. Parameters
    // are copied into the coroutine frame, while captures would stay in the lambda object, which
    // may be gone by the time the routine resumes.
    auto starter = [](Runtime* rt, std::vector<std::string>* out) -> Routine {
        co_yield nullptr;
        rt->StartRoutine(Logged(out, "late", 1)); // first step now, next step next frame
        out->push_back("starter end");
    };
    runtime.StartRoutine(Logged(&log, "a", 1));
    runtime.StartRoutine(starter(&runtime, &log));
    runtime.StartRoutine(Logged(&log, "b", 1));
    // Drops the lines of the first steps, which ran inside the three StartRoutine calls, so that
    // the log shows resumes in start order.
    log.clear();
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a end", "late0", "starter end", "b end"}));
    runtime.RunFrame();
    EXPECT_EQ(log.back(), "late end");
}

TEST_F(SchedulerTest, TaskStartedInUpdateWaitsForTheNextFrame) {
    bool started = false;
    auto update = runtime.AddPhaseHandler(FramePhase::Update, [&] {
        // Tasks resume after the Update handlers of the same frame, yet a task started here must
        // not take its second step in that pass: "u end" belongs to frame 2.
        if (!started) runtime.StartRoutine(Logged(&log, "u", 1));
        started = true;
    });
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"u0"}));
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"u0", "u end"}));
}

// ---- stopping and ownership ----

Routine Holding([[maybe_unused]] std::shared_ptr<int> held, std::vector<std::string>* log) {
    for (;;) {
        log->push_back("tick");
        co_yield nullptr;
    }
}

Routine ParentHolding(std::shared_ptr<int> held, std::vector<std::string>* log) { co_yield Holding(held, log); }

TEST_F(SchedulerTest, StopEndsTheTaskAndReleasesEveryFrame) {
    auto held = std::make_shared<int>(0);
    auto handle = runtime.StartRoutine(ParentHolding(held, &log));
    EXPECT_EQ(held.use_count(), 3); // the parent's and the child's copies
    runtime.RunFrame();
    handle.Stop();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(handle.isStopped());
    EXPECT_FALSE(handle.isRunning());
    runtime.RunFrames(2);
    // Two ticks: one from the first step inside StartRoutine and one from the single frame before
    // Stop. The two frames after it add none.
    EXPECT_EQ(log.size(), 2u);
    handle.Stop(); // again: nothing
}

TEST_F(SchedulerTest, RoutineThatStopsItselfRunsNoFurther) {
    RoutineHandle self;
    auto routine = [](RoutineHandle* handle, std::vector<std::string>* out) -> Routine {
        // This yield is needed: the first step runs inside StartRoutine, before its result has
        // been assigned to self, so an earlier Stop would act on an empty handle.
        co_yield nullptr;
        handle->Stop();
        out->push_back("stopped myself");
        co_yield nullptr;
        out->push_back("never");
    };
    self = runtime.StartRoutine(routine(&self, &log));
    runtime.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped myself"}));
    EXPECT_TRUE(self.isStopped());
}

// The outer task is running when the task it starts stops it: its step goes on to its next
// yield, and only then are its frames released.
TEST_F(SchedulerTest, TaskStoppedWhileItRunsFinishesItsStepThenReleasesItsFrames) {
    auto held = std::make_shared<int>(0);
    RoutineHandle outer;
    auto stopper = [](RoutineHandle* target, std::vector<std::string>* out) -> Routine {
        target->Stop();
        out->push_back("stopped outer");
        co_return;
    };
    auto starter = [](Runtime* rt, RoutineHandle* self, std::shared_ptr<int> keep, std::vector<std::string>* out,
                      decltype(stopper) makeStopper) -> Routine {
        co_yield nullptr;
        // The stopper runs inside this call, so the outer task is stopped while its own step is
        // still on the stack. Destroying its frame at this point would leave the next line using
        // freed variables.
        rt->StartRoutine(makeStopper(self, out));
        // The test's pointer and keep make a use count of 2, so "1 holders" shows that this frame
        // still owns its copy after the stop. Once the step has reached its yield, the count falls
        // to 1.
        out->push_back("outer goes on with " + std::to_string(keep.use_count() - 1) + " holders");
        co_yield nullptr;
        out->push_back("never");
    };
    outer = runtime.StartRoutine(starter(&runtime, &outer, held, &log, stopper));
    EXPECT_EQ(held.use_count(), 2);
    runtime.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped outer", "outer goes on with 1 holders"}));
    EXPECT_TRUE(outer.isStopped());
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(runtime.scheduler().taskCount(), 0u);
}

TEST_F(SchedulerTest, TaskOwnerStopsItsTasksOnStopAllAndDestruction) {
    auto held = std::make_shared<int>(0);
    RoutineHandle other = runtime.StartRoutine(Holding(held, &log));
    RoutineHandle a, b;
    {
        TaskOwner owner;
        a = owner.Start(Holding(held, &log));
        b = owner.Start(Logged(&log, "short", 0)); // ends in its first step
        // The task that ended in its first step is not counted as running, so of the two started
        // tasks just the first one remains.
        EXPECT_EQ(owner.runningCount(), 1u);
        owner.StopAll();
        EXPECT_FALSE(a.isRunning());
        // StopAll leaves the owner usable: a task started afterwards is tracked again, and it is
        // the owner's destruction that stops it.
        a = owner.Start(Holding(held, &log));
        EXPECT_EQ(owner.runningCount(), 1u);
    }
    EXPECT_TRUE(a.isStopped());
    EXPECT_TRUE(b.isFinished());
    EXPECT_TRUE(other.isRunning());
    // What remains is the test's own pointer and the copy in the task started on the runtime
    // directly, which the owner doesn't touch.
    EXPECT_EQ(held.use_count(), 2);
}

TEST_F(SchedulerTest, StopOnReleaseTokenStopsTheTask) {
    auto handle = runtime.StartRoutine(Holding(std::make_shared<int>(0), &log));
    auto token = handle.StopOnRelease();
    // Copies share one token, and the task stops when the last copy goes: resetting the first
    // leaves it running.
    auto copy = token;
    token.reset();
    EXPECT_TRUE(handle.isRunning());
    copy.reset();
    EXPECT_TRUE(handle.isStopped());
}

TEST_F(SchedulerTest, RuntimeDestructionReleasesPendingTasks) {
    auto held = std::make_shared<int>(0);
    RoutineHandle handle;
    {
        Runtime local(std::make_shared<SteppedTimeSource>());
        handle = local.StartRoutine(ParentHolding(held, &log));
        // Adds a task parked in an end-of-frame wait beside the nested one. The count of 1 after
        // the block therefore covers the parent's, the child's and this routine's copy.
        local.StartRoutine(
            []([[maybe_unused]] std::shared_ptr<int> h) -> Routine { co_yield WaitForEndOfFrame{}; }(held));
    }
    runtime.MakeCurrent();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(handle.isStopped());
}

// ---- failures ----

Routine Throwing(std::vector<std::string>* log) {
    log->push_back("before throw");
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

Routine ParentOfThrowing(std::vector<std::string>* log) {
    co_yield Throwing(log);
    log->push_back("parent never resumes");
}

TEST_F(SchedulerTest, ExceptionStopsTheWholeTaskAndIsReported) {
    auto failing = runtime.StartRoutine(ParentOfThrowing(&log));
    auto healthy = runtime.StartRoutine(Logged(&log, "h", 3));
    // The healthy task needs three frames after its start to log its end, so four are enough for
    // it to finish although the other task fails in the first.
    runtime.RunFrames(4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(errors[0]), std::runtime_error);
    EXPECT_TRUE(failing.isStopped());
    EXPECT_TRUE(healthy.isFinished());
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent never resumes"), 0);
    EXPECT_EQ(runtime.scheduler().taskCount(), 0u);
}

TEST_F(SchedulerTest, ThrowingPredicateIsReported) {
    int calls = 0;
    auto routine = [](int* count) -> Routine {
        co_yield WaitUntil{[count] {
            // The first call happens while the routine is being started and returns false; the
            // second, in frame 1, throws. The count stays at 2 over the remaining frames because
            // the failed task is no longer polled.
            if (++*count == 2) throw std::runtime_error("predicate");
            return false;
        }};
    };
    auto handle = runtime.StartRoutine(routine(&calls));
    runtime.RunFrames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(handle.isStopped());
}

TEST_F(SchedulerTest, EmptyRoutineGivesAFinishedHandle) {
    // A default-made Routine has no body to run, so its handle is finished at once. A default-made
    // handle, which belongs to no task, simply reports that it is not running.
    auto handle = runtime.StartRoutine(Routine());
    EXPECT_TRUE(handle.isFinished());
    EXPECT_FALSE(RoutineHandle().isRunning());
}

// ---- stepping by hand ----

TEST(Routine, MoveNextStepsAndExposesWhatWasYielded) {
    // The lambda is called on the spot and its temporary is gone before the first MoveNext, which
    // works because the body captures nothing.
    auto routine = []() -> Routine {
        co_yield WaitForSeconds{2.5};
        co_yield std::string("value");
        co_yield "text";
        co_yield std::shared_ptr<std::string>(); // a null pointer is a null yield
        co_yield 7;
    }();
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.current().kind(), Yielded::Kind::Seconds);
    EXPECT_DOUBLE_EQ(routine.current().seconds()->seconds, 2.5);
    EXPECT_EQ(routine.current().Take<WaitForSeconds>()->seconds, 2.5);
    ASSERT_TRUE(routine.MoveNext());
    // Asking for the wrong type gives an empty optional and leaves the value in place, so the
    // string can still be taken on the next line.
    EXPECT_FALSE(routine.current().Take<int>().has_value());
    EXPECT_EQ(routine.current().Take<std::string>(), "value");
    ASSERT_TRUE(routine.MoveNext());
    // The literal was yielded as a char array but is stored as a std::string, and so can be taken
    // as one.
    EXPECT_EQ(routine.current().Take<std::string>(), "text");
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_TRUE(routine.current().isNull());
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.current().Take<int>(), 7);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_TRUE(routine.done());
    // Stepping a finished routine again is allowed and keeps returning false.
    EXPECT_FALSE(routine.MoveNext());
}

TEST(Routine, MoveNextRethrowsAndTheRoutineIsDone) {
    auto routine = []() -> Routine {
        throw std::invalid_argument("first step");
        // Unreachable, but needed: without a coroutine keyword the lambda would be an ordinary
        // function and would throw when called. As a coroutine it throws in the first MoveNext,
        // where the test expects it.
        co_return;
    }();
    EXPECT_THROW(routine.MoveNext(), std::invalid_argument);
    EXPECT_TRUE(routine.done());
    EXPECT_FALSE(routine.MoveNext());
}

TEST(Routine, InstructionMatchesByDynamicType) {
    Runtime runtime(std::make_shared<SteppedTimeSource>());
    auto routine = [](Runtime* r) -> Routine { co_yield std::make_shared<FrameInstruction>(*r, 0); }(&runtime);
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.current().kind(), Yielded::Kind::Instruction);
    // The instruction can be taken as its concrete type and also as its base type; the second Take
    // still finds it after the first.
    EXPECT_TRUE(routine.current().Take<std::shared_ptr<FrameInstruction>>().has_value());
    EXPECT_TRUE(routine.current().Take<std::shared_ptr<YieldInstruction>>().has_value());
}

} // namespace

namespace {

// A predicate that owns what it reads, yielded the way the runtime's header asks (a named wait):
// the owned state is released exactly once when the routine ends.
Engine::Routine WaitOnOwnedFlag(std::shared_ptr<bool> flag) {
    Engine::WaitUntil wait{[flag] { return *flag; }};
    co_yield std::move(wait);
}

TEST(OwnedPredicate, NamedWaitReleasesItsCaptureOnce) {
    Engine::Runtime runtime(std::make_shared<Engine::SteppedTimeSource>(1.0 / 60));
    runtime.MakeCurrent();
    auto flag = std::make_shared<bool>(false);
    auto handle = runtime.StartRoutine(WaitOnOwnedFlag(flag));
    runtime.RunFrames(2);
    // While the routine waits, its parameter and the predicate's capture hold the flag besides the
    // test's own pointer.
    EXPECT_GT(flag.use_count(), 1);
    *flag = true;
    // The next poll sees true, the routine ends and its frame is destroyed. A count of exactly 1
    // shows that each copy was released once: a missed release would leave it higher.
    runtime.RunFrames(2);
    EXPECT_EQ(flag.use_count(), 1);
}

} // namespace
