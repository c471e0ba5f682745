#include "api/net/HttpJsonContent.h"

namespace Quor::Net::Http {

HttpJsonContent::HttpJsonContent(std::shared_ptr<IHttpContent> innerContent)
    : ChainedHttpContentBase(std::move(innerContent)) {
    SetContentType("application/json", "utf-8");
}

std::string HttpJsonContent::ReadAsString() {
    const auto& bytes = ReadAsBytes();
    return std::string(bytes.begin(), bytes.end());
}

void HttpJsonContent::Dispose() {
    _resultCache.reset();
    ChainedHttpContentBase::Dispose();
}

const std::any& HttpJsonContent::ReadAsObject(const ResponseType& type) {
    const auto& bytes = ReadAsBytes(); // throws once disposed, cached or not
    if (!_resultCache.has_value())
        _resultCache = type.read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return _resultCache;
}

} // namespace Quor::Net::Http
