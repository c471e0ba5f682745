#pragma once
// Request and response bodies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/net/CaseInsensitiveMap.h"

namespace Quor::Net::Http {

class IHttpContent {
public:
    virtual ~IHttpContent() = default;
    virtual HeaderMap& headers() = 0;
    virtual const std::vector<std::uint8_t>& ReadAsBytes() = 0;
    virtual std::string ReadAsString() = 0;
    virtual std::int64_t GetFileSize() = 0;
    virtual void Dispose() = 0;
};

class HttpContentBase : public IHttpContent {
public:
    static constexpr const char* ContentTypeKey = "Content-Type";

    HeaderMap& headers() override;
    bool hasHeaders() const { return _headers != nullptr; }
    void Dispose() override {}

    // Nothing for an empty media type; "type; charset=x" when a character set is given.
    void SetContentType(std::string_view mediaType, std::string_view charSet);

private:
    std::unique_ptr<HeaderMap> _headers; // made on first access
};

class HttpStringContent : public HttpContentBase {
public:
    static constexpr const char* DefaultMediaType = "text/plain";

    // `content` null: ArgumentNullException "content"; empty media type: "mediaType".
    HttpStringContent(const char* content, std::string_view mediaType);
    HttpStringContent(std::string content, std::string_view mediaType);

    const std::vector<std::uint8_t>& ReadAsBytes() override { return _bytes; }
    std::string ReadAsString() override { return _text; }
    std::int64_t GetFileSize() override { return 0; }

private:
    std::string _text;
    std::vector<std::uint8_t> _bytes;
};

// A raw body with no Content-Type of its own.
class HttpBinaryContent : public HttpContentBase {
public:
    explicit HttpBinaryContent(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

    const std::vector<std::uint8_t>& ReadAsBytes() override { return _bytes; }
    std::string ReadAsString() override { return {}; }
    std::int64_t GetFileSize() override { return static_cast<std::int64_t>(_bytes.size()); }
    void Dispose() override {
        _bytes.clear();
        _bytes.shrink_to_fit();
    }

private:
    std::vector<std::uint8_t> _bytes;
};

// A content that wraps and owns another one.
class ChainedHttpContentBase : public HttpContentBase {
public:
    // Null inner content: ArgumentNullException "innerContent".
    explicit ChainedHttpContentBase(std::shared_ptr<IHttpContent> innerContent);
    void Dispose() override;
    const std::shared_ptr<IHttpContent>& innerContent() const { return _innerContent; }

protected:
    // Throws ObjectDisposedException "ChainedHttpContent" once disposed.
    IHttpContent& Inner() const;

private:
    std::shared_ptr<IHttpContent> _innerContent;
};

} // namespace Quor::Net::Http
