#include "api/net/HttpJsonFilter.h"

#include "api/net/HttpJsonContent.h"
#include "api/net/JsonCodec.h"

namespace Quor::Net::Http::Filters {

std::shared_ptr<ResponseOperation> HttpJsonFilter::SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                    CancellationToken cancellationToken) {
    std::any value;
    if (request && request->TryGetCustomProperty(HttpRequestMessage::JsonContentKey, value)) {
        try {
            const auto& body = std::any_cast<const std::shared_ptr<JsonBody>&>(value);
            request->content = std::make_shared<HttpStringContent>(body->write(), "application/json");
        } catch (...) {
            return ResponseOperation::Fault(std::current_exception());
        }
    }
    std::any responseType;
    bool typed = request && request->TryGetCustomProperty(HttpRequestMessage::ResponseTypeKey, responseType);
    auto operation = _innerFilter->SendRequestAsync(request, cancellationToken);
    if (!typed) return operation;
    return AfterCompletion(std::move(operation),
                           [type = std::any_cast<ResponseType>(responseType)](ResponseOperation& op) {
                               if (!op.success() || !op.result() || !op.result()->content) return;
                               auto& response = *op.result();
                               auto* json = dynamic_cast<HttpJsonContent*>(response.content.get());
                               if (!json) {
                                   auto wrapped = std::make_shared<HttpJsonContent>(response.content);
                                   json = wrapped.get();
                                   response.content = std::move(wrapped);
                               }
                               // The check's result stays on the content: the typed read takes it from there.
                               try {
                                   json->ReadAsObject(type);
                               } catch (...) {
                                   // Nobody reads a rejected answer: its transfer is let go here.
                                   response.Dispose();
                                   throw;
                               }
                           });
}

} // namespace Quor::Net::Http::Filters
