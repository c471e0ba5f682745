#pragma once
// Sends a GET again, at once, when it ended without any answer; other verbs and pin rejections are
// never repeated.

#include "api/net/ChainedHttpFilter.h"

namespace Quor::Net::Http::Filters {

class HttpRetryFilter : public ChainedHttpFilter {
public:
    static constexpr int MAX_RETRY_COUNT = 3; // attempts in all

    using ChainedHttpFilter::ChainedHttpFilter;
    std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                        CancellationToken cancellationToken) override;
};

} // namespace Quor::Net::Http::Filters
