#include "api/net/HttpResponseMessage.h"

#include "api/net/HttpExceptions.h"

namespace Quor::Net::Http {

HeaderMap& HttpResponseMessage::Headers() {
    if (!_headers) _headers = std::make_unique<HeaderMap>();
    return *_headers;
}

void HttpResponseMessage::EnsureSuccessStatusCode() const {
    if (!isSuccessStatusCode()) throw WebException(StatusCodeMessage(statusCode));
}

void HttpResponseMessage::Dispose() {
    if (content) {
        content->Dispose();
        content.reset();
    }
    requestMessage.reset();
}

} // namespace Quor::Net::Http
