#pragma once
// AsyncOperation<> and AsyncOperation<T>: the waitable result of every asynchronous operation.
// Operations are shared (std::shared_ptr) and live on the main thread only. A routine waits
// for one by yielding it (co_yield op); the wait never propagates the operation's outcome: the
// routine tests success() afterwards.
//
// Exceptions are std::exception_ptr; an OperationCanceledException (or derived) means Canceled.
// A freshly constructed operation is final at once (Success without an exception); only an
// operation runner marks operations Running and ends them (AsyncOperationRunner.h).

#include "core/CancellationToken.h"
#include "core/OperationCanceledException.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace Quor {

enum class AsyncOperationStatus : std::int32_t { None = 0, Running = 1, Success = 2, Canceled = 3, Faulted = 4 };

class IReturnHandler;

template <class T = void>
class AsyncOperation;

// The plain operation (no result), spelled AsyncOperation<>.
template <>
class AsyncOperation<void> : public Engine::YieldInstruction {
public:
    AsyncOperation() = default;
    // Success without an exception; Canceled for a cancellation exception; else Faulted.
    explicit AsyncOperation(std::exception_ptr exception) { SetFinalFrom(std::move(exception)); }
    ~AsyncOperation() override = default;

    // One shared operation, already Success, for code that has nothing to do.
    static const std::shared_ptr<AsyncOperation<>>& Success();
    // A new Canceled operation with a new cancellation exception.
    static std::shared_ptr<AsyncOperation<>> Canceled();
    // A new operation ended with exception (Faulted, or Canceled for a cancellation exception).
    static std::shared_ptr<AsyncOperation<>> Fault(std::exception_ptr exception);

    AsyncOperationStatus status() const { return _status; }
    const std::exception_ptr& exception() const { return _exception; }
    bool success() const { return _status == AsyncOperationStatus::Success; }
    bool isCanceled() const { return _status == AsyncOperationStatus::Canceled; }
    bool isFaulted() const { return _status == AsyncOperationStatus::Faulted; }
    // Success, Canceled or Faulted.
    bool isDone() const {
        return _status == AsyncOperationStatus::Success || _status == AsyncOperationStatus::Canceled ||
               _status == AsyncOperationStatus::Faulted;
    }

    // Enumerator face: a step goes on while the status is None or Running; it changes nothing.
    bool MoveNext() const { return !isDone(); }
    void Reset() {}
    bool keepWaiting() override { return MoveNext(); }

    // The cooperative task that drives routine for op (see AsyncOperationRunner.h). A null
    // return handler accepts nothing.
    static Engine::Routine HookRoutine(std::shared_ptr<AsyncOperation<>> op, Engine::Routine routine,
                                       std::shared_ptr<IReturnHandler> returnHandler,
                                       CancellationToken cancellationToken);

protected:
    void SetStatus(AsyncOperationStatus status) { _status = status; }
    // Ends with exception: stored; Canceled for a cancellation exception; else Faulted, with an
    // AggregateException replaced by its inner exception. A null exception changes nothing.
    void HandleError(std::exception_ptr exception);

private:
    void SetFinalFrom(std::exception_ptr exception) {
        _exception = std::move(exception);
        _status = !_exception                  ? AsyncOperationStatus::Success
                  : IsCancellation(_exception) ? AsyncOperationStatus::Canceled
                                               : AsyncOperationStatus::Faulted;
    }

    AsyncOperationStatus _status = AsyncOperationStatus::Success;
    std::exception_ptr _exception;
};

// An operation with a result: default-constructed T until set.
template <class T>
class AsyncOperation : public AsyncOperation<void> {
    static_assert(std::is_default_constructible_v<T>, "an operation's result starts as T's default value");

public:
    AsyncOperation() = default;
    AsyncOperation(T result, std::exception_ptr exception)
        : AsyncOperation<void>(std::move(exception)), _result(std::move(result)) {}

    static std::shared_ptr<AsyncOperation<T>> Success(T result) {
        return std::make_shared<AsyncOperation<T>>(std::move(result), nullptr);
    }
    static std::shared_ptr<AsyncOperation<T>> Canceled() {
        return std::make_shared<AsyncOperation<T>>(T{}, std::make_exception_ptr(OperationCanceledException()));
    }
    static std::shared_ptr<AsyncOperation<T>> Fault(std::exception_ptr exception) {
        return std::make_shared<AsyncOperation<T>>(T{}, std::move(exception));
    }

    const T& result() const { return _result; }
    // Stores the result; the status stays as it is.
    void SetResult(T result) { _result = std::move(result); }

private:
    T _result{};
};

} // namespace Quor
