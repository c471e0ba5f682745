/*
 * Turns requests into transfers and follows each one to its end. The two send methods check the
 * request, set up a WebRequest from its URL, headers and, for SendRequestAsync, its body, and hand
 * it to Poll, which runs the CoPoll coroutine. CoPoll ends with a response whose content holds the
 * transfer, or disposes the transfer and throws. It watches two cancellation tokens: the caller's,
 * and the filter's own, which Dispose cancels for good.
 */
#include "api/net/HttpBaseProtocolFilter.h"

#include <any>
#include <charconv>

#include "api/net/CurlMulti.h"
#include "api/net/FingerPrintCheckHandler.h"
#include "api/net/HttpExceptions.h"
#include "api/net/NetConfig.h"
#include "api/net/ParameterUtility.h"
#include "core/AsyncOperationRunner.h"

namespace Quor::Net::Http::Filters {

namespace {

// ReadAsBytes returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<std::uint8_t>& NoBytes() {
    static const std::vector<std::uint8_t> none;
    return none;
}

double Seconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }

// The parameters are taken by value so that they live in the coroutine frame between polls. Each
// round looks at completion first, then cancellation, then time, so a finished transfer is still
// delivered when it was cancelled or ran out of time since the last poll.
Engine::Routine CoPoll(std::shared_ptr<WebRequest> web, std::shared_ptr<HttpRequestMessage> request,
                       double timeoutSeconds, CancellationToken own, CancellationToken caller) {
    double start = NetConfig::RealtimeSinceStartup();
    web->Send();
    for (;;) {
        if (web->isDone()) {
            // A transfer that broke off after the headers is a failure too, never a short body.
            if (!web->hasResponseHeaders() || web->transferFailed()) {
                // A pin rejection takes precedence over the plain transport error:
                // HttpErrorHandlingFilter recognises it by its type and fetches new fingerprints.
                // Both it and the error text are taken before the transfer is disposed.
                std::shared_ptr<CertificateCheckFailedException> rejection;
                if (auto* pin = dynamic_cast<ICertificateHandler*>(request->certificateHandler.get()))
                    rejection = pin->exception();
                std::string error = web->error();
                web->Dispose();
                if (rejection) throw *rejection;
                throw WebException(error);
            }
            // A complete answer of any status ends up here, a 404 too; HttpErrorHandlingFilter is
            // what makes a fault of it.
            auto response = std::make_shared<HttpResponseMessage>();
            for (const auto& [name, value] : web->responseHeaders()) response->Headers().Set(name, value);
            response->requestMessage = request;
            response->statusCode = static_cast<int>(web->responseCode());
            response->reasonPhrase =
                web->error().empty() ? std::string("OK") : HttpBaseProtocolFilter::ReasonFromError(web->error());
            // The content now shares the transfer, so it is not disposed here; disposing the
            // content does that.
            response->content = std::make_shared<HttpBaseProtocolFilter::WebRequestContent>(web);
            co_yield response;
            co_return;
        }
        if (own.isCancellationRequested() || caller.isCancellationRequested()) {
            web->Dispose();
            throw OperationCanceledException();
        }
        // The clock starts just before Send and is not reset by progress, so the limit covers the
        // whole transfer including its body.
        if (NetConfig::RealtimeSinceStartup() - start > timeoutSeconds) {
            std::string url = web->url();
            web->Dispose();
            throw RequestTimeoutException(url);
        }
        // Null means "no answer yet"; the loop looks again when the coroutine is resumed.
        co_yield nullptr;
    }
}

} // namespace

const std::vector<std::uint8_t>& HttpBaseProtocolFilter::WebRequestContent::ReadAsBytes() {
    // A disposed content, or a transfer without a buffer, reads as empty and does not throw.
    if (!_webRequest || !_webRequest->hasDownloadBuffer()) return NoBytes();
    return _webRequest->downloadedBytes();
}

std::string HttpBaseProtocolFilter::WebRequestContent::ReadAsString() {
    const auto& bytes = ReadAsBytes();
    return std::string(bytes.begin(), bytes.end());
}

std::int64_t HttpBaseProtocolFilter::WebRequestContent::GetFileSize() {
    if (!_webRequest) return 0;
    const std::string* length = _webRequest->responseHeaders().Find("Content-Length");
    if (!length) return 0;
    std::int64_t value = 0;
    // The number must fill the whole header value: "1234" gives 1234, while "12ab", " 12" or a
    // value too large for 64 bits gives 0.
    auto [end, ec] = std::from_chars(length->data(), length->data() + length->size(), value);
    return ec == std::errc() && end == length->data() + length->size() ? value : 0;
}

void HttpBaseProtocolFilter::WebRequestContent::Dispose() {
    if (_webRequest) {
        _webRequest->Dispose();
        // Dropping the pointer makes a second Dispose do nothing and later reads return empty.
        _webRequest.reset();
    }
}

HttpBaseProtocolFilter::HttpBaseProtocolFilter() = default;

void HttpBaseProtocolFilter::Dispose() {
    if (!_ctSource.isCancellationRequested()) _ctSource.Cancel();
}

std::string HttpBaseProtocolFilter::BuildRequestUrl(const HttpRequestMessage& request) {
    // Dereferences the URI, so CheckSendable has to run first.
    std::string url = Utility::ParameterUtility::BuildUrl(request.uri()->ToString(), request.queryParamsIfCreated());
    return EscapeUriString(url);
}

std::string HttpBaseProtocolFilter::ReasonFromError(const std::string& errorText) {
    // The status code (three digits standing alone), white space, then the reason text.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto space = [](char c) { return c == ' ' || c == '\t'; };
    const std::string& t = errorText;
    // In "HTTP/1.1 404 Not Found" the digits of "1.1" fail, and at i = 9 "404" has a space on both
    // sides, so the text from index 13, "Not Found", is returned. The bound i + 3 keeps the look
    // at the fourth character inside the text.
    for (std::size_t i = 0; i + 3 < t.size(); ++i) {
        if ((i > 0 && !space(t[i - 1])) || !digit(t[i]) || !digit(t[i + 1]) || !digit(t[i + 2]) || !space(t[i + 3]))
            continue;
        std::size_t reason = i + 3;
        while (reason < t.size() && space(t[reason])) ++reason;
        if (reason < t.size()) return t.substr(reason);
    }
    return {};
}

// These exceptions leave the send methods directly, not through the returned operation. The null
// test must stay first because the later ones dereference the request.
void HttpBaseProtocolFilter::CheckSendable(const std::shared_ptr<HttpRequestMessage>& request) const {
    if (!request) throw ArgumentNullException("request");
    if (_ctSource.isCancellationRequested()) throw ObjectDisposedException("HttpBaseProtocolFilter");
    if (!request->uri() || !request->uri()->isAbsolute())
        throw ArgumentException("リクエストのURIは絶対URIにしなければなりません");
}

std::shared_ptr<ResponseOperation> HttpBaseProtocolFilter::SendRequestAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                            CancellationToken cancellationToken) {
    CheckSendable(request);
    if (cancellationToken.isCancellationRequested()) return ResponseOperation::Canceled();

    auto web = std::make_shared<WebRequest>(BuildRequestUrl(*request), request->method);
    const std::string& verb = request->method;
    // Verbs are compared by exact case, and one not listed here gets neither a body nor a download
    // buffer from this code.
    if (verb == "GET") {
        web->SetDownloadBuffer(true);
    } else if (verb == "POST" && request->hasForm() && !request->form().empty()) {
        // A form with fields goes ahead of the request's content as the body. A value is sent only
        // if it holds exactly a std::string or a byte vector, since any_cast does not convert; a
        // const char* is left out.
        for (const auto& [name, value] : request->form()) {
            if (const auto* text = std::any_cast<std::string>(&value))
                web->AddFormText(name, *text);
            else if (const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&value))
                web->AddFormBinary(name, *bytes);
        }
        web->SetDownloadBuffer(true);
    } else if (verb == "POST" || verb == "PUT" || verb == "DELETE") {
        if (request->content) web->SetUploadContent(request->content);
        web->SetDownloadBuffer(true);
    }
    if (request->hasHeaders())
        for (const auto& [name, value] : request->headers()) web->SetRequestHeader(name, value);
    // Asking hasHeaders first avoids creating an empty header map. A content that is not an
    // HttpContentBase has no such test, so its headers are read directly.
    if (request->content)
        if (auto* base = dynamic_cast<HttpContentBase*>(request->content.get()); !base || base->hasHeaders())
            for (const auto& [name, value] : request->content->headers()) web->SetRequestHeader(name, value);
    if (request->certificateHandler) web->SetCertificateHandler(request->certificateHandler);
    return Poll(std::move(web), std::move(request), std::move(cancellationToken));
}

std::shared_ptr<ResponseOperation> HttpBaseProtocolFilter::SendHeaderRequestAsync(
    std::shared_ptr<HttpRequestMessage> request, CancellationToken cancellationToken) {
    CheckSendable(request);
    if (cancellationToken.isCancellationRequested()) return ResponseOperation::Canceled();
    if (request->method != "GET") throw NotSupportedException("GET  メソッドしか対応していません");
    // Only the transfer becomes a HEAD; the request object, which the response refers to, keeps
    // "GET".
    auto web = std::make_shared<WebRequest>(BuildRequestUrl(*request), "HEAD");
    web->SetHeadOnly(true);
    web->SetDownloadBuffer(true);
    if (request->hasHeaders())
        for (const auto& [name, value] : request->headers()) web->SetRequestHeader(name, value);
    if (request->certificateHandler) web->SetCertificateHandler(request->certificateHandler);
    return Poll(std::move(web), std::move(request), std::move(cancellationToken));
}

std::shared_ptr<ResponseOperation> HttpBaseProtocolFilter::Poll(std::shared_ptr<WebRequest> webRequest,
                                                                std::shared_ptr<HttpRequestMessage> request,
                                                                CancellationToken cancellationToken) {
    CurlMulti::Instance().AttachToRuntime();
    // The timeout is read here, so a later change affects only requests sent after it.
    return AsyncOperationRunner::Run<std::shared_ptr<HttpResponseMessage>>(
        CoPoll(std::move(webRequest), std::move(request), Seconds(_timeout), _ctSource.token(), cancellationToken),
        cancellationToken);
}

} // namespace Quor::Net::Http::Filters
