/*
 * Checks how an operation's status is derived from the exception it is given, and how that status
 * drives the enumerator calls. The parameterised suite builds plain and typed operations from one
 * exception through constructors and Fault, then views them through pointers to the untyped base,
 * so one set of checks covers four ways of building. The single tests cover default, shared,
 * canceled and typed results. No routine is started here: the unfinished states are reached by
 * setting the status directly through a small subclass.
 */
#include "core/AsyncOperation.h"
#include "core/AggregateException.h"
#include "core/OperationCanceledException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Quor::AsyncOperation;
using Quor::AsyncOperationStatus;

// Adds nothing to its base, so the case using it shows that classification goes by inheritance and
// not by the exact exception type.
struct DerivedCancellation : Quor::OperationCanceledException {};

// The error is a factory and not a stored pointer, so the exception is created inside the test
// that uses it and not while the cases are being registered.
struct ConstructionCase {
    const char* name;
    std::function<std::exception_ptr()> error;
    AsyncOperationStatus status;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConstructionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ConstructionCase& c, std::ostream* os) { *os << c.name; }

class ConstructionCases : public ::testing::TestWithParam<ConstructionCase> {};

// Construction, Fault and the typed forms all classify an exception the same way.
TEST_P(ConstructionCases, StatusFollowsTheException) {
    const auto& c = GetParam();
    // The factory is called once and its result shared. A second call would make a different
    // exception object, and the identity check on exception() below would fail for the error
    // cases.
    const auto error = c.error();
    AsyncOperation<> plain(error);
    AsyncOperation<int> typed(7, error);
    const auto faulted = AsyncOperation<>::Fault(error);
    const auto typedFaulted = AsyncOperation<std::string>::Fault(error);
    // Typed operations convert to pointers to the untyped base, which lets one loop check them
    // all. The raw pointers stay valid because the owners above live until the end of the test.
    const std::vector<const AsyncOperation<>*> operations = {&plain, &typed, faulted.get(), typedFaulted.get()};
    for (const AsyncOperation<>* op : operations) {
        EXPECT_EQ(op->status(), c.status);
        EXPECT_EQ(op->exception(), error); // the same exception object, never unwrapped here
        EXPECT_EQ(op->success(), c.status == AsyncOperationStatus::Success);
        EXPECT_EQ(op->isCanceled(), c.status == AsyncOperationStatus::Canceled);
        EXPECT_EQ(op->isFaulted(), c.status == AsyncOperationStatus::Faulted);
        // Each case here ends in a final status, so the first step already reports that there is
        // nothing left to wait for.
        EXPECT_FALSE(op->MoveNext());
    }
    // The result passed to the constructor is kept whatever the status, so 7 is readable even in
    // the canceled and faulted cases.
    EXPECT_EQ(typed.result(), 7);
    EXPECT_EQ(typedFaulted->result(), "");
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AsyncOperation, ConstructionCases,
    ::testing::Values(
        ConstructionCase{"NoException", [] { return std::exception_ptr(); }, AsyncOperationStatus::Success},
        ConstructionCase{"Cancellation", [] { return std::make_exception_ptr(Quor::OperationCanceledException()); },
                         AsyncOperationStatus::Canceled},
        ConstructionCase{"DerivedCancellation", [] { return std::make_exception_ptr(DerivedCancellation()); },
                         AsyncOperationStatus::Canceled},
        ConstructionCase{"OtherError", [] { return std::make_exception_ptr(std::runtime_error("x")); },
                         AsyncOperationStatus::Faulted},
        ConstructionCase{"NonStandardError", [] { return std::make_exception_ptr(42); }, AsyncOperationStatus::Faulted},
        ConstructionCase{"AggregateOfCancellation",
                         [] {
                             // The wrapped exception is a cancellation, yet Faulted is expected:
                             // only the outer exception is looked at, and an aggregate is not
                             // itself a cancellation.
                             return std::make_exception_ptr(
                                 Quor::AggregateException(std::make_exception_ptr(Quor::OperationCanceledException())));
                         },
                         AsyncOperationStatus::Faulted}),
    [](const auto& test) { return std::string(test.param.name); });

// Pins the numbers themselves, so inserting or reordering an enumerator fails here even when the
// code still compiles.
TEST(AsyncOperation, StatusValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(AsyncOperationStatus::None), 0);
    EXPECT_EQ(static_cast<int>(AsyncOperationStatus::Running), 1);
    EXPECT_EQ(static_cast<int>(AsyncOperationStatus::Success), 2);
    EXPECT_EQ(static_cast<int>(AsyncOperationStatus::Canceled), 3);
    EXPECT_EQ(static_cast<int>(AsyncOperationStatus::Faulted), 4);
}

TEST(AsyncOperation, DefaultConstructedIsSuccessWithoutRunning) {
    AsyncOperation<> plain;
    // A pointer result shows that the default result is value-initialised, here to null.
    AsyncOperation<std::shared_ptr<int>> typed;
    EXPECT_TRUE(plain.success());
    EXPECT_FALSE(plain.exception());
    EXPECT_TRUE(typed.success());
    EXPECT_EQ(typed.result(), nullptr);
}

TEST(AsyncOperation, SharedSuccessIsOneFinishedOperation) {
    // Compares the returned pointers and not the state behind them, so both calls must hand out
    // the same object.
    EXPECT_EQ(AsyncOperation<>::Success(), AsyncOperation<>::Success());
    EXPECT_TRUE(AsyncOperation<>::Success()->success());
}

TEST(AsyncOperation, CanceledGivesAFreshCancellationEachTime) {
    const auto a = AsyncOperation<>::Canceled();
    const auto b = AsyncOperation<int>::Canceled();
    EXPECT_TRUE(a->isCanceled());
    EXPECT_TRUE(b->isCanceled());
    EXPECT_EQ(b->result(), 0);
    // Exception pointers compare by identity, so this fails if the two operations share one stored
    // cancellation.
    EXPECT_NE(a->exception(), b->exception());
    EXPECT_TRUE(Quor::IsCancellation(a->exception()));
    EXPECT_THROW(std::rethrow_exception(b->exception()), Quor::OperationCanceledException);
}

TEST(AsyncOperation, TypedSuccessAndSetResult) {
    auto op = AsyncOperation<std::string>::Success("card");
    EXPECT_TRUE(op->success());
    EXPECT_EQ(op->result(), "card");
    auto canceled = AsyncOperation<std::string>::Canceled();
    canceled->SetResult("late");
    EXPECT_EQ(canceled->result(), "late");
    EXPECT_TRUE(canceled->isCanceled()); // SetResult leaves the status alone
}

// Exposes the status setter that only runners use, to reach None and Running.
class ProbeOperation : public AsyncOperation<> {
public:
    using AsyncOperation<>::SetStatus;
};

TEST(AsyncOperation, EnumeratorStepGoesOnOnlyWhileNotFinal) {
    const std::pair<AsyncOperationStatus, bool> cases[] = {{AsyncOperationStatus::None, true},
                                                           {AsyncOperationStatus::Running, true},
                                                           {AsyncOperationStatus::Success, false},
                                                           {AsyncOperationStatus::Canceled, false},
                                                           {AsyncOperationStatus::Faulted, false}};
    for (const auto& [status, goesOn] : cases) {
        // A new operation for each row keeps the status of one row from leaking into the next.
        ProbeOperation op;
        op.SetStatus(status);
        EXPECT_EQ(op.MoveNext(), goesOn) << static_cast<int>(status);
        EXPECT_EQ(op.keepWaiting(), goesOn);
        op.Reset();
        EXPECT_EQ(op.status(), status); // stepping and resetting change nothing
    }
}

} // namespace
