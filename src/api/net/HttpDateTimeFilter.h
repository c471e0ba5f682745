#pragma once
// Sets the app's clock from the server's "x-application-date" header of every answered request.

#include "api/net/ChainedHttpFilter.h"

namespace Quor::Net::Http::Filters {

class HttpDateTimeFilter : public ChainedHttpFilter {
public:
    static constexpr const char* DateHeader = "x-application-date";

    using ChainedHttpFilter::ChainedHttpFilter;
    std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                        CancellationToken cancellationToken) override;
};

} // namespace Quor::Net::Http::Filters
