#pragma once
// One transfer of the platform HTTP client: a libcurl easy handle driven by the process-wide
// multi handle (CurlMulti) on its transfer thread; the frame loop's pump hands the outcome back.
// Nothing here blocks. The callbacks below run on the transfer thread; the fields they fill are
// read only once the request is done, and a request is set up and disposed of on the main thread.
//
// TLS: the chain and the host name are always verified; a certificate handler is an extra check
// of the leaf certificate run inside the handshake, before any request byte is sent. A request
// with a handler never resumes a TLS session and reuses only connections kept by
// PinnedConnectionPool for the same handler key; without a key, none at all.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/net/CaseInsensitiveMap.h"
#include "api/net/CertificateHandler.h"
#include "api/net/CurlHandles.h"
#include "api/net/HttpContent.h"
#include "api/net/PinnedConnectionPool.h"

namespace Quor::Net::Http {

namespace Detail {
struct PinContext;
}

class WebRequest {
public:
    WebRequest(std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return _url; }
    const std::string& method() const { return _method; }

    // Before Send().
    void SetRequestHeader(const std::string& name, const std::string& value);
    // A raw body: the content's bytes are read in place while the transfer runs.
    void SetUploadContent(std::shared_ptr<IHttpContent> content) { _upload = std::move(content); }
    void AddFormText(const std::string& name, const std::string& value);
    void AddFormBinary(const std::string& name, std::vector<std::uint8_t> bytes);
    void SetDownloadBuffer(bool on) { _downloadBuffer = on; }
    void SetHeadOnly(bool on) { _headOnly = on; }
    void SetCertificateHandler(std::shared_ptr<CertificateHandler> handler) {
        _certificateHandler = std::move(handler);
    }

    // Starts the transfer on the shared multi handle; it runs as the frames pump it.
    void Send();
    bool isDone() const { return _done; }
    bool isSent() const { return _sent; }

    // After done.
    bool hasResponseHeaders() const { return _statusLineSeen; }
    long responseCode() const { return _responseCode; }
    // Empty on success; the status line ("HTTP/1.1 404 Not Found") for a status of 400 or more;
    // the transport's message for a failed transfer.
    const std::string& error() const { return _error; }
    bool transferFailed() const { return _curlCode != 0; }
    // The pin check rejected the server certificate (as opposed to any other TLS failure).
    bool certificateRejected() const { return _pinRejected; }
    const HeaderMap& responseHeaders() const { return _responseHeaders; }
    bool hasDownloadBuffer() const { return _downloadBuffer; }
    const std::vector<std::uint8_t>& downloadedBytes() const { return _body; }

    // Stops the transfer (when running) and frees the handle; safe to call more than once.
    void Dispose();

private:
    friend class CurlMulti;
    struct FormField {
        std::string name;
        bool binary = false;
        std::string text;
        std::vector<std::uint8_t> bytes;
    };

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static int OnSslContext(CURL* curl, void* sslContext, void* self);
    void OnFinished(int curlCode);
    // On the transfer thread, the handle out of the multi: true when the transfer is to go out
    // once more, on a new connection (set up here), instead of finishing with `curlCode`.
    bool RetryOnFreshConnection(int curlCode);
    // False when no easy handle could be made.
    bool Configure();
    void SetTransportOptions();
    void SetCertificateCheck();
    bool HasHeader(std::string_view name) const;
    // The caller's headers, and blanks for those libcurl would add on its own.
    HeaderList RequestHeaders() const;
    void SetBody(HeaderList& headers);
    void SetFormBody(HeaderList& headers);

    std::string _url;
    std::string _caInfo; // the trust store this request checks the server against
    std::string _method;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::shared_ptr<IHttpContent> _upload;
    std::vector<FormField> _form;
    std::string _urlEncodedForm;
    bool _downloadBuffer = false;
    bool _headOnly = false;
    std::shared_ptr<CertificateHandler> _certificateHandler;
    std::shared_ptr<Detail::PinContext> _pin;

    // libcurl reads these while the easy handle lives: they are declared before it so that it
    // goes first. A share is freed only once no handle uses it.
    std::shared_ptr<PinnedConnectionPool::Pool> _pool; // of a request pinned to a fingerprint list
    HeaderList _headerList;
    Mime _mime;
    EasyHandle _easy;

    char _errorBuffer[256]{};
    bool _sent = false;
    bool _done = false;
    bool _inMulti = false;
    bool _retriedFresh = false;
    int _curlCode = 0;
    bool _statusLineSeen = false;
    long _responseCode = 0;
    std::string _statusLine;
    std::string _error;
    bool _pinRejected = false;
    HeaderMap _responseHeaders;
    std::vector<std::uint8_t> _body;
};

} // namespace Quor::Net::Http
