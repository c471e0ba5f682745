#pragma once
// Writes the "Json-Content" record as the JSON body, and checks that a body answered to a request
// with "Response-Type" parses into that type (wrapping it as HttpJsonContent, which keeps the
// parsed record for the caller's read).

#include "api/net/ChainedHttpFilter.h"

namespace Quor::Net::Http::Filters {

class HttpJsonFilter : public ChainedHttpFilter {
public:
    using ChainedHttpFilter::ChainedHttpFilter;
    std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                        CancellationToken cancellationToken) override;
};

} // namespace Quor::Net::Http::Filters
