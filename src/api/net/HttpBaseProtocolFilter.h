#pragma once
// The innermost filter: drives the transport and polls each request once per frame until it is
// answered, cancelled or out of time.

#include <memory>

#include "api/net/HttpContent.h"
#include "api/net/IHttpFilter.h"
#include "api/net/WebRequest.h"

namespace Quor::Net::Http::Filters {

class HttpBaseProtocolFilter : public IHttpFilter {
public:
    static constexpr TimeSpan DefaultTimeout = std::chrono::seconds(100);

    // The body of a finished transfer; owns the transfer.
    class WebRequestContent : public HttpContentBase {
    public:
        explicit WebRequestContent(std::shared_ptr<WebRequest> webRequest) : _webRequest(std::move(webRequest)) {}
        const std::vector<std::uint8_t>& ReadAsBytes() override;
        std::string ReadAsString() override;
        // The "Content-Length" response header; 0 when missing or not a number.
        std::int64_t GetFileSize() override;
        void Dispose() override;

    private:
        std::shared_ptr<WebRequest> _webRequest;
    };

    HttpBaseProtocolFilter();

    TimeSpan timeout() const override { return _timeout; }
    void timeout(TimeSpan value) override { _timeout = value; }
    std::shared_ptr<ResponseOperation> SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                        CancellationToken cancellationToken) override;
    // GET only, sent as HEAD.
    std::shared_ptr<ResponseOperation> SendHeaderRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                              CancellationToken cancellationToken) override;
    // Cancels the filter's own source once: requests in flight end cancelled, new ones fail.
    void Dispose() override;

    // The URL that reaches the wire: the query appended, then characters that may not stand in a
    // URI escaped (an escape already made is never escaped again).
    static std::string BuildRequestUrl(const HttpRequestMessage& request);
    // The reason text of an error text such as "HTTP/1.1 404 Not Found"; empty when none.
    static std::string ReasonFromError(const std::string& errorText);

private:
    void CheckSendable(const std::shared_ptr<HttpRequestMessage>& request) const;
    std::shared_ptr<ResponseOperation> Poll(std::shared_ptr<WebRequest> webRequest,
                                            std::shared_ptr<HttpRequestMessage> request,
                                            CancellationToken cancellationToken);

    TimeSpan _timeout = DefaultTimeout;
    CancellationTokenSource _ctSource;
};

} // namespace Quor::Net::Http::Filters
