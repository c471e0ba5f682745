#pragma once

#include <functional>
#include <memory>

#include "api/net/IHttpFilter.h"

namespace Quor::Net::Http::Filters {

// Decorates one inner filter; everything it does not override is forwarded.
class ChainedHttpFilter : public IHttpFilter {
public:
    // Null inner filter: ArgumentNullException "innerFilter".
    explicit ChainedHttpFilter(std::shared_ptr<IHttpFilter> innerFilter);

    TimeSpan timeout() const override { return _innerFilter->timeout(); }
    void timeout(TimeSpan value) override { _innerFilter->timeout(value); }
    void Dispose() override { _innerFilter->Dispose(); }
    std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                        CancellationToken cancellationToken) override {
        return _innerFilter->SendRequestAsync(std::move(request), std::move(cancellationToken));
    }
    std::shared_ptr<ResponseOperation> SendHeaderRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                              CancellationToken cancellationToken) override {
        return _innerFilter->SendHeaderRequestAsync(std::move(request), std::move(cancellationToken));
    }

    const std::shared_ptr<IHttpFilter>& innerFilter() const { return _innerFilter; }

protected:
    // An operation that ends like `operation` once `step` has run on it; an exception from the
    // step faults it instead.
    static std::shared_ptr<ResponseOperation> AfterCompletion(std::shared_ptr<ResponseOperation> operation,
                                                              std::function<void(ResponseOperation&)> step);

    std::shared_ptr<IHttpFilter> _innerFilter;
};

} // namespace Quor::Net::Http::Filters
