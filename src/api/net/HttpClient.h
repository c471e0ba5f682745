#pragma once
// Sends requests through the fixed filter chain, outermost first:
//   date filter -> JSON filter -> error-handling filter -> retry filter -> base protocol filter.

#include <map>
#include <memory>
#include <string>

#include "api/net/IHttpFilter.h"

namespace Quor::Net::Http {

class HttpClient {
public:
    HttpClient();

    TimeSpan timeout() const { return _filter->timeout(); }
    void timeout(TimeSpan value) { _filter->timeout(value); }

    // A relative URI is resolved against the configured server URI; default headers are copied.
    std::shared_ptr<HttpRequestMessage> CreateRequest(const Uri& uri, const std::string& method) const;

    std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                        CancellationToken cancellationToken = {});
    std::shared_ptr<ResponseOperation> SendHeaderRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                              CancellationToken cancellationToken = {});
    // Disposes the chain: requests in flight end, new ones fail.
    void Dispose() { _filter->Dispose(); }

    std::map<std::string, std::string>& DefaultRequestHeaders() { return _defaultRequestHeaders; }
    const std::shared_ptr<IHttpFilter>& filter() const { return _filter; }

private:
    std::map<std::string, std::string> _defaultRequestHeaders;
    std::shared_ptr<IHttpFilter> _filter;
};

} // namespace Quor::Net::Http
