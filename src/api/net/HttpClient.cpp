/*
 * Builds the filter chain once and passes requests to its outermost filter. CreateRequest prepares
 * a message with an absolute URI and the default headers; the send methods add nothing, so a
 * message built elsewhere must bring both itself.
 */
#include "api/net/HttpClient.h"

#include "api/net/HttpBaseProtocolFilter.h"
#include "api/net/HttpDateTimeFilter.h"
#include "api/net/HttpErrorHandlingFilter.h"
#include "api/net/HttpJsonFilter.h"
#include "api/net/HttpRetryFilter.h"
#include "api/net/NetConfig.h"

namespace Quor::Net::Http {

HttpClient::HttpClient() {
    // Built from the inside out: each filter takes over the one made before it, so the last one
    // made sees a request first and its answer last. The retry filter sits below error handling,
    // which therefore judges only the outcome that retrying leaves.
    std::shared_ptr<IHttpFilter> filter = std::make_shared<Filters::HttpBaseProtocolFilter>();
    filter = std::make_shared<Filters::HttpRetryFilter>(std::move(filter));
    // The error-handling filter (non-2xx answers to faults, reconnect, fingerprint refresh)
    // wraps the retry filter here.
    filter = std::make_shared<Filters::HttpErrorHandlingFilter>(std::move(filter));
    filter = std::make_shared<Filters::HttpJsonFilter>(std::move(filter));
    filter = std::make_shared<Filters::HttpDateTimeFilter>(std::move(filter));
    _filter = std::move(filter);
}

std::shared_ptr<HttpRequestMessage> HttpClient::CreateRequest(const Uri& uri, const std::string& method) const {
    Uri absolute = uri.isAbsolute() ? uri : NetConfig::ServerUri().Resolve(uri);
    auto request = std::make_shared<HttpRequestMessage>(method, absolute);
    // The defaults are copied now; changing them later does not touch requests already created.
    for (const auto& [name, value] : _defaultRequestHeaders) request->headers().Set(name, value);
    return request;
}

std::shared_ptr<ResponseOperation> HttpClient::SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                CancellationToken cancellationToken) {
    return _filter->SendRequestAsync(std::move(request), std::move(cancellationToken));
}

std::shared_ptr<ResponseOperation> HttpClient::SendHeaderRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                      CancellationToken cancellationToken) {
    return _filter->SendHeaderRequestAsync(std::move(request), std::move(cancellationToken));
}

} // namespace Quor::Net::Http
