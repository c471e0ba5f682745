/*
 * Sends the request down the chain and, once it has completed, reads the server's time from the
 * response header into NetConfig; the response itself is not changed.
 */
#include "api/net/HttpDateTimeFilter.h"

#include "api/net/NetConfig.h"

namespace Quor::Net::Http::Filters {

std::shared_ptr<ResponseOperation> HttpDateTimeFilter::SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                        CancellationToken cancellationToken) {
    return AfterCompletion(_innerFilter->SendRequestAsync(std::move(request), std::move(cancellationToken)),
                           [](ResponseOperation& op) {
                               // Faults and cancellations leave the clock alone. That includes
                               // answers outside 2xx in HttpClient's chain, where the
                               // error-handling filter has already made them faults.
                               if (!op.success() || !op.result() || !op.result()->hasHeaders()) return;
                               const std::string* value = op.result()->Headers().Find(DateHeader);
                               if (!value) return;
                               // A value that does not parse leaves the clock as it is.
                               if (auto utc = QuorDateTime::ParseRfc1123(*value)) NetConfig::SetStandardTime(*utc);
                           });
}

} // namespace Quor::Net::Http::Filters
