/*
 * Runs a filter's own step on a response operation that has ended, then lets a second operation
 * end with the same result or exception.
 */
#include "api/net/ChainedHttpFilter.h"

#include "api/net/HttpExceptions.h"
#include "core/AsyncOperationRunner.h"

namespace Quor::Net::Http::Filters {

namespace {

Engine::Routine CoAfterCompletion(std::shared_ptr<ResponseOperation> operation,
                                  std::function<void(ResponseOperation&)> step) {
    co_yield operation;
    // The step also runs after a failure or cancellation, so it has to check success before
    // relying on a result.
    step(*operation);
    // A failure without an exception is passed on as a cancellation, because rethrowing a null
    // pointer is undefined.
    if (!operation->success())
        std::rethrow_exception(operation->exception() ? operation->exception()
                                                      : std::make_exception_ptr(OperationCanceledException()));
    co_yield operation->result();
}

} // namespace

ChainedHttpFilter::ChainedHttpFilter(std::shared_ptr<IHttpFilter> innerFilter) : _innerFilter(std::move(innerFilter)) {
    if (!_innerFilter) throw ArgumentNullException("innerFilter");
}

std::shared_ptr<ResponseOperation> ChainedHttpFilter::AfterCompletion(std::shared_ptr<ResponseOperation> operation,
                                                                      std::function<void(ResponseOperation&)> step) {
    return AsyncOperationRunner::Run<std::shared_ptr<HttpResponseMessage>>(
        CoAfterCompletion(std::move(operation), std::move(step)));
}

} // namespace Quor::Net::Http::Filters
