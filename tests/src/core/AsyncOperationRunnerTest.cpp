/*
 * Drives routines through AsyncOperationRunner and checks how each way of ending or yielding shows
 * up in the returned operation. Run executes the first step inside the call, and later steps
 * follow frame by frame. A yielded value of the requested result type ends the operation, while
 * other yields are left to the frame loop. A raised exception or a canceled token ends it too.
 * Many routines write to a shared log, whose order shows which steps ran.
 */
#include "core/AsyncOperationRunner.h"
#include "core/AggregateException.h"
#include "core/CancellationToken.h"
#include "core/OperationCanceledException.h"

#include "AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Quor;
using Engine::Routine;
using QuorTest::AsyncFixture;

class RunnerTest : public AsyncFixture {
protected:
    std::vector<std::string> log;
};

// ---- raising ----

struct RaiseCase {
    const char* name;
    int framesBefore;
    // A factory, so that the exception is made when the case runs and its identity can be compared
    // with what the operation stores.
    std::function<std::exception_ptr()> make;
    AsyncOperationStatus status;
    bool storesInner; // the stored exception is the aggregate's inner one
};
// GoogleTest uses this to print a parameter by name in its messages instead of as raw bytes.
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

Routine Raise(int framesBefore, std::exception_ptr error) {
    // Each null yield costs one frame. With zero the exception is raised in the first step, before
    // Run returns.
    for (int i = 0; i < framesBefore; ++i) co_yield nullptr;
    std::rethrow_exception(error);
}

class RaiseCases : public AsyncFixture, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(RaiseCases, EndTheOperationWithTheException) {
    const auto& c = GetParam();
    const auto error = c.make();
    auto op = AsyncOperationRunner::Run(Raise(c.framesBefore, error));
    auto typed = AsyncOperationRunner::Run<int>(Raise(c.framesBefore, error));
    // With no frames before the exception, the operation must have ended already when Run
    // returned, so no frame is run.
    if (c.framesBefore > 0) {
        EXPECT_EQ(op->status(), AsyncOperationStatus::Running);
        runtime.RunFrames(c.framesBefore);
    }
    for (const AsyncOperation<>* o : {op.get(), static_cast<AsyncOperation<>*>(typed.get())}) {
        EXPECT_EQ(o->status(), c.status);
        if (c.storesInner) {
            // An exception_ptr cannot be inspected directly, so it is rethrown to reach the inner
            // exception. The comparison is by identity, not by message.
            std::exception_ptr inner;
            try {
                std::rethrow_exception(error);
            } catch (const AggregateException& aggregate) {
                inner = aggregate.innerException();
            }
            EXPECT_EQ(o->exception(), inner);
        } else {
            EXPECT_EQ(o->exception(), error);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runner, RaiseCases,
    ::testing::Values(RaiseCase{"FirstStepFault", 0, [] { return std::make_exception_ptr(std::runtime_error("e")); },
                                AsyncOperationStatus::Faulted, false},
                      RaiseCase{"LaterFault", 2, [] { return std::make_exception_ptr(std::logic_error("e")); },
                                AsyncOperationStatus::Faulted, false},
                      RaiseCase{"Cancellation", 1, [] { return std::make_exception_ptr(OperationCanceledException()); },
                                AsyncOperationStatus::Canceled, false},
                      RaiseCase{"AggregateIsUnwrapped", 0,
                                [] {
                                    return std::make_exception_ptr(
                                        AggregateException(std::make_exception_ptr(std::runtime_error("E"))));
                                },
                                AsyncOperationStatus::Faulted, true},
                      RaiseCase{"AggregateOfCancellationFaults", 1,
                                [] {
                                    // The raised type sets the status, not the unwrapped one: the
                                    // outcome is Faulted although the stored exception is a
                                    // cancellation. Code that looks only at the exception would
                                    // read this case as canceled.
                                    return std::make_exception_ptr(
                                        AggregateException(std::make_exception_ptr(OperationCanceledException())));
                                },
                                AsyncOperationStatus::Faulted, true}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- ending and results ----

Routine Steps(std::vector<std::string>* log, int frames) {
    log->push_back("first step");
    // With two frames, "end" is logged during the second RunFrame, and the operation is finished
    // by that same frame.
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    log->push_back("end");
}

TEST_F(RunnerTest, FirstStepRunsInsideRunAndTheEndIsSuccess) {
    auto op = AsyncOperationRunner::Run<int>(Steps(&log, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"first step"}));
    EXPECT_EQ(op->status(), AsyncOperationStatus::Running);
    runtime.RunFrame();
    EXPECT_EQ(op->status(), AsyncOperationStatus::Running);
    runtime.RunFrame();
    EXPECT_TRUE(op->success());
    EXPECT_EQ(op->result(), 0); // nothing delivered: the default
    EXPECT_EQ(log.back(), "end");

    auto immediate = AsyncOperationRunner::Run(Steps(&log, 0));
    EXPECT_TRUE(immediate->success());
}

Routine DeliverThenMore(std::vector<std::string>* log, int framesBefore) {
    for (int i = 0; i < framesBefore; ++i) co_yield nullptr;
    co_yield std::string("not an int"); // not the result type: a later frame
    co_yield 42;
    log->push_back("after the result");
    co_yield 43;
}

TEST_F(RunnerTest, YieldedResultEndsTheOperationAndAbandonsTheRoutine) {
    // Run stops at the null yield, the first frame reaches the string and the second reaches 42.
    auto op = AsyncOperationRunner::Run<int>(DeliverThenMore(&log, 1));
    runtime.RunFrame();
    EXPECT_EQ(op->status(), AsyncOperationStatus::Running); // the string went to the frame loop
    runtime.RunFrame();
    EXPECT_TRUE(op->success());
    EXPECT_EQ(op->result(), 42);
    runtime.RunFrames(3);
    // The routine is not resumed after 42, so its next line never logs, and its task has left the
    // scheduler.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(runtime.scheduler().taskCount(), 0u);
}

TEST_F(RunnerTest, PlainRunTakesNoResult) {
    // Without a result type, the string, 42 and 43 each cost one frame, so the third frame reaches
    // the end.
    auto op = AsyncOperationRunner::Run(DeliverThenMore(&log, 0));
    runtime.RunFrames(3);
    EXPECT_TRUE(op->success());
    EXPECT_EQ(log, (std::vector<std::string>{"after the result"}));
}

Routine YieldNullThenEnd() {
    co_yield nullptr;
    co_yield std::shared_ptr<std::string>(); // a null value is no result
}

TEST_F(RunnerTest, NullYieldsDeliverNothing) {
    auto op = AsyncOperationRunner::Run<std::shared_ptr<std::string>>(YieldNullThenEnd());
    runtime.RunFrames(3);
    EXPECT_TRUE(op->success());
    EXPECT_EQ(op->result(), nullptr);
}

struct Capture {
    std::vector<unsigned char> bytes;
};

Routine DeliverValueType() {
    co_yield nullptr;
    Capture capture;
    capture.bytes = {1, 2, 3};
    co_yield capture;
}

TEST_F(RunnerTest, ValueTypeResult) {
    auto op = AsyncOperationRunner::Run<Capture>(DeliverValueType());
    // Reading the result early gives a default-built value and does not throw.
    EXPECT_TRUE(op->result().bytes.empty());
    runtime.RunFrame();
    EXPECT_EQ(op->result().bytes, (std::vector<unsigned char>{1, 2, 3}));
}

Routine YieldOperation(std::shared_ptr<AsyncOperation<>> inner) { co_yield inner; }
Routine YieldWait() { co_yield Engine::WaitForSeconds{5}; }

TEST_F(RunnerTest, ResultTypesThatWaitsAlsoSatisfyAreTakenInsteadOfWaitedFor) {
    auto inner = QuorTest::LaterPlain(5);
    // The match against the result type comes before the handling of waits. The yielded operation
    // is delivered inside Run, still unfinished, and no frame passes.
    auto op = AsyncOperationRunner::Run<std::shared_ptr<AsyncOperation<>>>(YieldOperation(inner));
    EXPECT_TRUE(op->success());
    EXPECT_EQ(op->result(), inner);
    EXPECT_EQ(inner->status(), AsyncOperationStatus::Running);

    auto wait = AsyncOperationRunner::Run<Engine::WaitForSeconds>(YieldWait());
    EXPECT_TRUE(wait->success());
    EXPECT_DOUBLE_EQ(wait->result().seconds, 5.0);
}

// ---- nested routines and yielded operations ----

Routine ParentOf(Routine child, std::vector<std::string>* log) {
    log->push_back("parent before");
    co_yield std::move(child);
    log->push_back("parent after");
    // A result under Run<int>; under the plain form just one more frame.
    co_yield 7;
}

TEST_F(RunnerTest, NestedRoutineThatRaisesEndsTheParentWithTheSameException) {
    const auto error = std::make_exception_ptr(std::runtime_error("child"));
    auto op = AsyncOperationRunner::Run<int>(ParentOf(Raise(1, error), &log));
    EXPECT_EQ(op->status(), AsyncOperationStatus::Running);
    runtime.RunFrames(3);
    EXPECT_TRUE(op->isFaulted());
    EXPECT_EQ(op->exception(), error);
    EXPECT_EQ(log, (std::vector<std::string>{"parent before"}));
}

TEST_F(RunnerTest, NestedRoutineThatIsCanceledCancelsTheParent) {
    auto op =
        AsyncOperationRunner::Run(ParentOf(Raise(0, std::make_exception_ptr(OperationCanceledException())), &log));
    runtime.RunFrame();
    EXPECT_TRUE(op->isCanceled());
}

Routine ChildYieldingAnInt(std::vector<std::string>* log) {
    co_yield 99; // not the parent's result: goes to the frame loop
    log->push_back("child end");
}

TEST_F(RunnerTest, NestedRoutineDoesNotDeliverTheParentsResult) {
    // 99 is an int like the requested result, but a child's yields are not matched against it; the
    // operation ends with the parent's own 7.
    auto op = AsyncOperationRunner::Run<int>(ParentOf(ChildYieldingAnInt(&log), &log));
    EXPECT_EQ(op->status(), AsyncOperationStatus::Running);
    runtime.RunFrames(3);
    EXPECT_TRUE(op->success());
    EXPECT_EQ(op->result(), 7);
    EXPECT_EQ(log, (std::vector<std::string>{"parent before", "child end", "parent after"}));
}

Routine WaitForThenGoOn(std::shared_ptr<AsyncOperation<>> awaited, std::vector<std::string>* log) {
    co_yield awaited;
    log->push_back(awaited->isFaulted() ? "saw fault" : "saw other");
}

TEST_F(RunnerTest, YieldedOperationIsOnlyWaitedFor) {
    // In contrast to a nested routine, a fault in an awaited operation is not raised in the
    // waiting routine. The waiter has to look at the outcome itself.
    auto failing = QuorTest::LaterPlain(2, std::make_exception_ptr(std::runtime_error("inner")));
    auto op = AsyncOperationRunner::Run(WaitForThenGoOn(failing, &log));
    runtime.RunFrame();
    EXPECT_EQ(op->status(), AsyncOperationStatus::Running);
    EXPECT_TRUE(log.empty());
    runtime.RunFrames(2);
    EXPECT_TRUE(failing->isFaulted());
    EXPECT_TRUE(op->success());
    EXPECT_EQ(log, (std::vector<std::string>{"saw fault"}));
}

TEST_F(RunnerTest, FinishedOperationIsWaitedForWithoutAFrame) {
    // An operation that has already ended costs no frame, so the waiter runs to its end inside
    // Run.
    auto op = AsyncOperationRunner::Run(WaitForThenGoOn(AsyncOperation<>::Fault(std::make_exception_ptr(1)), &log));
    EXPECT_TRUE(op->success());
    EXPECT_EQ(log, (std::vector<std::string>{"saw fault"}));
}

TEST_F(RunnerTest, PlainTaskWaitsForAnOperation) {
    auto awaited = QuorTest::Later<int>(3, 5);
    // Values come in as parameters, which the coroutine keeps for itself; captures would stay in
    // the lambda object and would be lost if that went away first.
    auto task = [](std::shared_ptr<AsyncOperation<int>> op, std::vector<std::string>* out) -> Routine {
        co_yield op;
        out->push_back("result " + std::to_string(op->result()));
    };
    runtime.StartRoutine(task(awaited, &log));
    runtime.RunFrames(2);
    EXPECT_TRUE(log.empty());
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"result 5"}));
}

TEST_F(RunnerTest, DroppedOperationStillRunsToItsEnd) {
    // The returned shared pointer is dropped at once, so what keeps the operation alive is the run
    // itself, until it ends.
    std::weak_ptr<AsyncOperation<>> weak = AsyncOperationRunner::Run(Steps(&log, 2));
    EXPECT_FALSE(weak.expired()); // the hook holds it
    runtime.RunFrames(2);
    EXPECT_EQ(log.back(), "end");
    EXPECT_TRUE(weak.expired());
}

// ---- cancellation ----

TEST_F(RunnerTest, TokenCancelledBeforeRunCancelsWithoutStepping) {
    CancellationTokenSource tokens;
    tokens.Cancel();
    auto op = AsyncOperationRunner::Run<int>(Steps(&log, 1), tokens.token());
    EXPECT_TRUE(op->isCanceled());
    // Nothing was raised by the routine, yet the operation still stores a cancellation exception.
    EXPECT_TRUE(IsCancellation(op->exception()));
    EXPECT_TRUE(log.empty());
}

TEST_F(RunnerTest, TokenCancelledBetweenFramesCancelsAtTheNextResume) {
    CancellationTokenSource tokens;
    auto op = AsyncOperationRunner::Run<int>(Steps(&log, 2), tokens.token());
    runtime.RunFrame();
    tokens.Cancel();
    // Cancel alone does not end the operation; the token is checked before the next resume.
    // Without that check the second frame would have logged "end".
    EXPECT_EQ(op->status(), AsyncOperationStatus::Running);
    runtime.RunFrame();
    EXPECT_TRUE(op->isCanceled());
    EXPECT_EQ(log, (std::vector<std::string>{"first step"}));
}

TEST_F(RunnerTest, TokenCancelledDuringAChildLetsTheChildFinishThenCancels) {
    CancellationTokenSource tokens;
    auto op = AsyncOperationRunner::Run<int>(ParentOf(Steps(&log, 2), &log), tokens.token());
    runtime.RunFrame();
    tokens.Cancel();
    runtime.RunFrame(); // the child ends here; the parent notices when it is next resumed
    // "first step" follows "parent before" although the child was created earlier: a routine does
    // not start until it is driven.
    EXPECT_EQ(log, (std::vector<std::string>{"parent before", "first step", "end"}));
    runtime.RunFrame();
    EXPECT_TRUE(op->isCanceled());
    runtime.RunFrames(2);
    EXPECT_EQ(log.size(), 3u); // "parent after" never runs
}

} // namespace
