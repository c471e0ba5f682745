#include "api/net/HttpRequestMessage.h"

#include "api/net/HttpExceptions.h"

namespace Quor::Net::Http {

namespace {
template <typename M>
M& Lazy(std::unique_ptr<M>& map) {
    if (!map) map = std::make_unique<M>();
    return *map;
}
} // namespace

HttpRequestMessage::HttpRequestMessage(std::string method_, const Uri& uri_) : method(std::move(method_)) { uri(uri_); }

void HttpRequestMessage::uri(const Uri& value) {
    if (!value.isAbsolute()) throw ArgumentException("uri must not be a relative URI.");
    _uri = value;
}

CaseInsensitiveMap<std::any>& HttpRequestMessage::properties() { return Lazy(_properties); }
CaseInsensitiveMap<std::string>& HttpRequestMessage::queryParams() { return Lazy(_queryParams); }
CaseInsensitiveMap<FormValue>& HttpRequestMessage::form() { return Lazy(_form); }
HeaderMap& HttpRequestMessage::headers() { return Lazy(_headers); }

bool HttpRequestMessage::ContainsCustomProperty(std::string_view name) const {
    return _properties && _properties->Contains(name);
}

bool HttpRequestMessage::TryGetCustomProperty(std::string_view name, std::any& value) const {
    const std::any* found = _properties ? _properties->Find(name) : nullptr;
    value = found ? *found : std::any();
    return found != nullptr;
}

void HttpRequestMessage::Dispose() {
    if (content) {
        content->Dispose();
        content.reset();
    }
    if (certificateHandler) {
        certificateHandler->Dispose();
        certificateHandler.reset();
    }
    _properties.reset();
    _headers.reset();
}

} // namespace Quor::Net::Http
