/*
 * Checks how Select chains a selector onto an operation: it waits for the input to end, hands the
 * ended operation to the selector, then waits for the operation the selector returns and takes
 * over its outcome. The selector sees failed and canceled inputs as well, so what it returns or
 * throws decides how the chain ends. Frames are stepped by hand, which lets the cases tell apart
 * what happens inside the call, what needs a frame and what must still be running.
 */
#include "core/AsyncOperationHelper.h"
#include "core/AggregateException.h"
#include "core/OperationCanceledException.h"

#include "AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Quor;
using QuorTest::AsyncFixture;
using QuorTest::Later;
using QuorTest::LaterPlain;

using IntOp = std::shared_ptr<AsyncOperation<int>>;

class SelectTest : public AsyncFixture {
protected:
    int calls = 0;
};

// Input outcomes, each passed through by a selector that returns the input itself.
TEST_F(SelectTest, PassThroughKeepsTheOutcome) {
    const auto fault = std::make_exception_ptr(std::runtime_error("E"));
    // The first argument is the number of frames until the end; a missing value with an exception
    // makes the operation fail, or cancel if the exception is a cancellation.
    auto success = Later<int>(1, 5);
    auto faulted = Later<int>(1, std::nullopt, fault);
    auto canceled = Later<int>(1, std::nullopt, std::make_exception_ptr(OperationCanceledException()));
    auto passThrough = [this](IntOp op) {
        ++calls;
        return op;
    };
    auto chainedSuccess = AsyncOperationHelper::Select(success, passThrough);
    auto chainedFault = AsyncOperationHelper::Select(faulted, passThrough);
    auto chainedCancel = AsyncOperationHelper::Select(canceled, passThrough);
    runtime.RunFrames(4);
    EXPECT_EQ(calls, 3); // the selector runs whatever the outcome

    EXPECT_TRUE(chainedSuccess->success());
    EXPECT_EQ(chainedSuccess->result(), 5);
    EXPECT_TRUE(chainedFault->isFaulted());
    EXPECT_EQ(chainedFault->exception(), fault); // the same exception object
    EXPECT_TRUE(chainedCancel->isCanceled());
    ASSERT_TRUE(IsCancellation(chainedCancel->exception()));
    EXPECT_NE(chainedCancel->exception(), canceled->exception()); // a fresh cancellation
}

TEST_F(SelectTest, PlainFormWithAlreadyFinishedInputs) {
    const auto fault = std::make_exception_ptr(std::logic_error("E"));
    auto same = [](std::shared_ptr<AsyncOperation<>> op) { return op; };
    // Finished inputs let the selector run inside the call. A fault or a cancellation ends the
    // chain before Select returns, while success still needs one frame.
    auto ok = AsyncOperationHelper::Select(AsyncOperation<>::Success(), same);
    auto bad = AsyncOperationHelper::Select(AsyncOperation<>::Fault(fault), same);
    auto off = AsyncOperationHelper::Select(AsyncOperation<>::Canceled(), same);
    EXPECT_EQ(ok->status(), AsyncOperationStatus::Running); // one more resume before Success
    EXPECT_TRUE(bad->isFaulted());
    EXPECT_EQ(bad->exception(), fault);
    EXPECT_TRUE(off->isCanceled());
    runtime.RunFrame();
    EXPECT_TRUE(ok->success());
}

TEST_F(SelectTest, NullSelectionIsSuccessWithTheDefaultResult) {
    auto typed = AsyncOperationHelper::Select(
        Later<int>(1, 3), [](IntOp) -> std::shared_ptr<AsyncOperation<std::string>> { return nullptr; });
    // The input's fault is dropped here: a null selection counts as success even after a failure.
    auto plain = AsyncOperationHelper::Select(
        LaterPlain(1, std::make_exception_ptr(std::runtime_error("ignored"))),
        [](std::shared_ptr<AsyncOperation<>>) -> std::shared_ptr<AsyncOperation<>> { return nullptr; });
    runtime.RunFrames(2);
    EXPECT_TRUE(typed->success());
    EXPECT_EQ(typed->result(), "");
    EXPECT_TRUE(plain->success());
}

TEST_F(SelectTest, SelectorThatRaisesEndsTheChain) {
    const auto error = std::make_exception_ptr(std::runtime_error("selector"));
    auto faulted =
        AsyncOperationHelper::Select(Later<int>(1, 1), [error](IntOp) -> IntOp { std::rethrow_exception(error); });
    // The return type is written out because a body that only throws would otherwise deduce void,
    // leaving no operation type to chain.
    auto canceled = AsyncOperationHelper::Select(
        Later<int>(1, 1), [](IntOp) -> std::shared_ptr<AsyncOperation<>> { throw OperationCanceledException(); });
    runtime.RunFrames(2);
    EXPECT_TRUE(faulted->isFaulted());
    EXPECT_EQ(faulted->exception(), error);
    EXPECT_TRUE(canceled->isCanceled());
}

TEST_F(SelectTest, SelectedOperationIsWaitedForBeforeItsFaultEndsTheChain) {
    const auto error = std::make_exception_ptr(std::runtime_error("late"));
    IntOp selected;
    auto chained = AsyncOperationHelper::Select(Later<int>(1, 1), [&](IntOp) {
        // The input ends after one frame and only then is this three-frame operation made, so
        // after three frames both it and the chain are still running.
        selected = Later<int>(3, std::nullopt, error);
        return selected;
    });
    runtime.RunFrames(3);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->status(), AsyncOperationStatus::Running);
    EXPECT_EQ(chained->status(), AsyncOperationStatus::Running);
    runtime.RunFrames(2);
    EXPECT_TRUE(selected->isFaulted());
    EXPECT_TRUE(chained->isFaulted());
    EXPECT_EQ(chained->exception(), error);
}

TEST_F(SelectTest, SuccessCarriesTheSameResultValue) {
    auto card = std::make_shared<std::string>("card");
    auto later = Later<std::shared_ptr<std::string>>(1, card);
    auto chained = AsyncOperationHelper::Select(
        later, [](std::shared_ptr<AsyncOperation<std::shared_ptr<std::string>>> op) { return op; });
    // A null result inside a successful operation is an ordinary value and is passed on, unlike a
    // null operation, which gives the default result.
    auto nullResult = AsyncOperationHelper::Select(
        Later<int>(0, 0), [](IntOp) { return AsyncOperation<std::shared_ptr<std::string>>::Success(nullptr); });
    runtime.RunFrames(3);
    EXPECT_TRUE(chained->success());
    EXPECT_EQ(chained->result(), card); // the same object
    EXPECT_TRUE(nullResult->success());
    EXPECT_EQ(nullResult->result(), nullptr);
}

TEST_F(SelectTest, MappingAndFollowUpIdioms) {
    // Mapping: int to string, keeping a failure.
    auto map = [](IntOp op) -> std::shared_ptr<AsyncOperation<std::string>> {
        // The selector also runs for failed inputs, so a mapping has to forward the failure
        // itself; without this branch a fault would come out as a success. Cancellation is rebuilt
        // apart from faults to keep its status.
        if (!op->success())
            return op->isCanceled() ? AsyncOperation<std::string>::Canceled()
                                    : AsyncOperation<std::string>::Fault(op->exception());
        return AsyncOperation<std::string>::Success(std::to_string(op->result() * 2));
    };
    const auto error = std::make_exception_ptr(std::runtime_error("E"));
    auto mapped = AsyncOperationHelper::Select(Later<int>(1, 21), map);
    auto mappedFault = AsyncOperationHelper::Select(Later<int>(1, std::nullopt, error), map);
    // Follow-up: the second call starts when the first has ended.
    std::vector<std::string> order;
    // The outer selector returns another chain, so the outer one ends with the inner result: 1 is
    // logged first, then 2 is logged and becomes the final value.
    auto followUp = AsyncOperationHelper::Select(Later<int>(1, 1), [&](IntOp first) {
        order.push_back("first " + std::to_string(first->result()));
        return AsyncOperationHelper::Select(Later<int>(1, 2), [&](IntOp second) {
            order.push_back("second " + std::to_string(second->result()));
            return second;
        });
    });
    runtime.RunFrames(6);
    EXPECT_EQ(mapped->result(), "42");
    EXPECT_TRUE(mappedFault->isFaulted());
    EXPECT_EQ(mappedFault->exception(), error);
    EXPECT_TRUE(followUp->success());
    EXPECT_EQ(followUp->result(), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second 2"}));
}

TEST_F(SelectTest, NullOperationOrSelectorRaisesAtTheCallAndStartsNothing) {
    // The task count is taken beforehand to show that a rejected call leaves nothing in the
    // scheduler.
    const auto before = runtime.scheduler().taskCount();
    auto noOperation = [] { AsyncOperationHelper::Select(IntOp(), [](IntOp op) { return op; }); };
    auto noSelector = [] {
        // An empty std::function can be recognized as null, which a plain lambda cannot be.
        std::function<IntOp(IntOp)> empty;
        AsyncOperationHelper::Select(AsyncOperation<int>::Success(1), empty);
    };
    for (const auto& [call, name] : {std::pair{std::function<void()>(noOperation), "operation"},
                                     std::pair{std::function<void()>(noSelector), "selector"}}) {
        try {
            call();
            ADD_FAILURE() << "no error for a null " << name;
        } catch (const std::invalid_argument& e) {
            // The message has to name the argument that was null. The error is thrown by the call
            // itself, so there is no faulted operation to inspect.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(runtime.scheduler().taskCount(), before);
}

} // namespace
