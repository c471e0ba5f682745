#include "api/net/HttpRetryFilter.h"

#include "api/net/HttpExceptions.h"
#include "core/AsyncOperationRunner.h"

namespace Quor::Net::Http::Filters {

namespace {

bool IsCertificateRejection(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CertificateCheckFailedException&) {
        return true;
    } catch (...) {
        return false;
    }
}

Engine::Routine CoSendWithRetry(std::shared_ptr<IHttpFilter> inner, std::shared_ptr<HttpRequestMessage> request,
                                CancellationToken cancellationToken) {
    int chances = HttpRetryFilter::MAX_RETRY_COUNT;
    for (;;) {
        auto attempt = inner->SendRequestAsync(request, cancellationToken);
        co_yield attempt;
        cancellationToken.ThrowIfCancellationRequested();
        if (attempt->success()) {
            co_yield attempt->result();
            co_return;
        }
        // Cancelled from below without our token: the filter was disposed; the next send says so.
        if (attempt->isCanceled()) continue;
        --chances;
        std::exception_ptr error = attempt->exception();
        if (error && IsCertificateRejection(error)) std::rethrow_exception(error);
        if (!request || request->method != "GET" || chances <= 0) {
            if (error) std::rethrow_exception(error);
            throw std::runtime_error("HttpRetryFilter: SendRequestAsync failed.");
        }
    }
}

} // namespace

std::shared_ptr<ResponseOperation> HttpRetryFilter::SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                     CancellationToken cancellationToken) {
    return AsyncOperationRunner::Run<std::shared_ptr<HttpResponseMessage>>(
        CoSendWithRetry(_innerFilter, std::move(request), cancellationToken), cancellationToken);
}

} // namespace Quor::Net::Http::Filters
