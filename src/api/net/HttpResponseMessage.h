#pragma once

#include <memory>
#include <string>

#include "api/net/CaseInsensitiveMap.h"
#include "api/net/HttpContent.h"

namespace Quor::Net::Http {

class HttpRequestMessage;

class HttpResponseMessage {
public:
    HttpResponseMessage() = default;
    ~HttpResponseMessage() { Dispose(); }
    HttpResponseMessage(const HttpResponseMessage&) = delete;
    HttpResponseMessage& operator=(const HttpResponseMessage&) = delete;

    HeaderMap& Headers();
    bool hasHeaders() const { return _headers != nullptr; }
    std::shared_ptr<HttpRequestMessage> requestMessage;
    std::shared_ptr<IHttpContent> content;
    int statusCode = 0;
    std::string reasonPhrase;

    bool isSuccessStatusCode() const { return statusCode >= 200 && statusCode <= 299; }
    // WebException "Status Code: NotFound(404)" outside 2xx.
    void EnsureSuccessStatusCode() const;
    // Disposes and drops the content, drops the request (which is not disposed here).
    void Dispose();

private:
    std::unique_ptr<HeaderMap> _headers;
};

} // namespace Quor::Net::Http
