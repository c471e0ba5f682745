/*
 * Implements what message bodies share: headers created on demand, a text body kept both as string
 * and as bytes, and a wrapper that owns an inner body until it is disposed.
 */
#include "api/net/HttpContent.h"

#include "api/net/HttpExceptions.h"

namespace Quor::Net::Http {

HeaderMap& HttpContentBase::headers() {
    if (!_headers) _headers = std::make_unique<HeaderMap>();
    return *_headers;
}

void HttpContentBase::SetContentType(std::string_view mediaType, std::string_view charSet) {
    if (mediaType.empty()) return;
    std::string value(mediaType);
    if (!charSet.empty()) value += "; charset=" + std::string(charSet);
    headers().Set(ContentTypeKey, std::move(value));
}

namespace {
std::string RequireText(const char* content) {
    // Building a std::string from a null pointer is undefined, so this must run before the other
    // constructor is called.
    if (!content) throw ArgumentNullException("content");
    return content;
}
} // namespace

HttpStringContent::HttpStringContent(const char* content, std::string_view mediaType)
    : HttpStringContent(RequireText(content), mediaType) {}

HttpStringContent::HttpStringContent(std::string content, std::string_view mediaType) : _text(std::move(content)) {
    if (mediaType.empty()) throw ArgumentNullException("mediaType");
    // The bytes are copied without conversion, so the text must already be UTF-8 to match the
    // declared character set.
    _bytes.assign(_text.begin(), _text.end());
    SetContentType(mediaType, "utf-8");
}

ChainedHttpContentBase::ChainedHttpContentBase(std::shared_ptr<IHttpContent> innerContent)
    : _innerContent(std::move(innerContent)) {
    if (!_innerContent) throw ArgumentNullException("innerContent");
}

void ChainedHttpContentBase::Dispose() {
    if (_innerContent) {
        _innerContent->Dispose();
        // From here on Inner throws, and a second Dispose does nothing.
        _innerContent.reset();
    }
}

IHttpContent& ChainedHttpContentBase::Inner() const {
    if (!_innerContent) throw ObjectDisposedException("ChainedHttpContent");
    return *_innerContent;
}

} // namespace Quor::Net::Http
