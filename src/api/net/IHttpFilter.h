#pragma once
// One link of the HTTP client's filter chain.

#include <memory>

#include "api/net/HttpRequestMessage.h"
#include "api/net/HttpResponseMessage.h"
#include "core/AsyncOperation.h"
#include "core/CancellationToken.h"
#include "core/QuorDateTime.h"

namespace Quor::Net::Http {

using ResponseOperation = AsyncOperation<std::shared_ptr<HttpResponseMessage>>;

class IHttpFilter {
public:
    virtual ~IHttpFilter() = default;
    virtual TimeSpan timeout() const = 0;
    virtual void timeout(TimeSpan value) = 0;
    virtual std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                CancellationToken cancellationToken) = 0;
    virtual std::shared_ptr<ResponseOperation> SendHeaderRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                      CancellationToken cancellationToken) = 0;
    virtual void Dispose() = 0;
};

} // namespace Quor::Net::Http
