/*
 * Drives a routine step by step on behalf of an operation and records how it ended. HookRoutine is
 * itself a routine: each pass checks for cancellation, advances the inner routine once, then
 * finishes the operation or yields on what the step produced. Errors go through HandleError, which
 * chooses between Canceled and Faulted.
 */
#include "core/AsyncOperation.h"

#include "core/AggregateException.h"
#include "core/AsyncOperationRunner.h"

namespace Quor {

const std::shared_ptr<AsyncOperation<>>& AsyncOperation<void>::Success() {
    // Everyone gets this same object, so nothing may change its status afterwards.
    static const std::shared_ptr<AsyncOperation<>> success = std::make_shared<AsyncOperation<>>();
    return success;
}

std::shared_ptr<AsyncOperation<>> AsyncOperation<void>::Canceled() {
    return std::make_shared<AsyncOperation<>>(std::make_exception_ptr(OperationCanceledException()));
}

std::shared_ptr<AsyncOperation<>> AsyncOperation<void>::Fault(std::exception_ptr exception) {
    return std::make_shared<AsyncOperation<>>(std::move(exception));
}

void AsyncOperation<void>::HandleError(std::exception_ptr exception) {
    if (!exception) return;
    _exception = exception;
    if (IsCancellation(exception)) {
        _status = AsyncOperationStatus::Canceled;
        return;
    }
    _status = AsyncOperationStatus::Faulted;
    try {
        // An exception_ptr can't be inspected directly; rethrowing it is how its type is found.
        // Only one level is unwrapped, and a cancellation inside an aggregate still ends as
        // Faulted.
        std::rethrow_exception(exception);
    } catch (const AggregateException& aggregate) {
        _exception = aggregate.innerException();
    } catch (...) {}
}

Engine::Routine AsyncOperation<void>::HookRoutine(std::shared_ptr<AsyncOperation<>> op, Engine::Routine routine,
                                                  std::shared_ptr<IReturnHandler> returnHandler,
                                                  CancellationToken cancellationToken) {
    for (;;) {
        // Checked only between steps: a step already running, or a wait already yielded, is not
        // interrupted.
        if (cancellationToken.isCancellationRequested()) {
            op->_status = AsyncOperationStatus::Canceled;
            op->_exception = std::make_exception_ptr(OperationCanceledException());
            co_return;
        }
        op->_status = AsyncOperationStatus::Running;

        bool more = false;
        std::exception_ptr error;
        try {
            more = routine.MoveNext();
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            op->HandleError(error);
            co_return;
        }
        if (!more) {
            // Reaching the end counts as success even if the return handler never accepted a
            // value.
            op->_status = AsyncOperationStatus::Success;
            co_return;
        }

        Engine::Yielded& current = routine.current();
        if (!current.isNull() && returnHandler && returnHandler->Accept(current)) {
            op->_status = AsyncOperationStatus::Success;
            returnHandler.reset();
            co_return; // the routine is abandoned: nothing after the delivered result runs
        }

        if (current.kind() == Engine::Yielded::Kind::Routine) {
            // A nested plain routine runs as a child operation whose failure ends this one.
            auto child = AsyncOperationRunner::Run(current.TakeRoutine());
            // The wait itself doesn't throw, so the child's exception is tested afterwards; a
            // canceled child makes this operation Canceled too.
            co_yield child;
            if (child->exception()) {
                op->HandleError(child->exception());
                co_return;
            }
            continue;
        }

        co_yield std::move(current);
    }
}

} // namespace Quor
