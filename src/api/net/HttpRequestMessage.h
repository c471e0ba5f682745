#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "api/net/CaseInsensitiveMap.h"
#include "api/net/CertificateHandler.h"
#include "api/net/HttpContent.h"
#include "api/net/Uri.h"

namespace Quor::Net::Http {

// A form field: text, bytes, or anything else (which the transport skips).
using FormValue = std::any;

class HttpRequestMessage {
public:
    static constexpr const char* JsonContentKey = "Json-Content";
    static constexpr const char* ResponseTypeKey = "Response-Type";

    HttpRequestMessage() = default;
    // The URI goes through the setter and its check.
    HttpRequestMessage(std::string method, const Uri& uri);
    ~HttpRequestMessage() { Dispose(); }
    HttpRequestMessage(const HttpRequestMessage&) = delete;
    HttpRequestMessage& operator=(const HttpRequestMessage&) = delete;

    std::shared_ptr<IHttpContent> content;
    std::string method;
    std::shared_ptr<CertificateHandler> certificateHandler;

    const std::optional<Uri>& uri() const { return _uri; }
    // A relative URI: ArgumentException "uri must not be a relative URI.".
    void uri(const Uri& value);

    // Created empty on first access.
    CaseInsensitiveMap<std::any>& properties();
    CaseInsensitiveMap<std::string>& queryParams();
    CaseInsensitiveMap<FormValue>& form();
    HeaderMap& headers();
    bool hasProperties() const { return _properties != nullptr; }
    bool hasQueryParams() const { return _queryParams != nullptr; }
    const CaseInsensitiveMap<std::string>* queryParamsIfCreated() const { return _queryParams.get(); }
    bool hasForm() const { return _form != nullptr; }
    bool hasHeaders() const { return _headers != nullptr; }

    // Neither creates the property map.
    bool ContainsCustomProperty(std::string_view name) const;
    bool TryGetCustomProperty(std::string_view name, std::any& value) const;

    // Disposes and drops content and certificate handler, drops properties and headers; query
    // and form stay.
    void Dispose();

private:
    std::optional<Uri> _uri;
    std::unique_ptr<CaseInsensitiveMap<std::any>> _properties;
    std::unique_ptr<CaseInsensitiveMap<std::string>> _queryParams;
    std::unique_ptr<CaseInsensitiveMap<FormValue>> _form;
    std::unique_ptr<HeaderMap> _headers;
};

} // namespace Quor::Net::Http
