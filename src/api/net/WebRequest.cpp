#include "api/net/WebRequest.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "api/net/CurlMulti.h"
#include "api/net/NetConfig.h"
#include "api/net/PinnedConnectionPool.h"

namespace Quor::Net::Http {

namespace Detail {
struct PinContext {
    std::shared_ptr<CertificateHandler> handler;
    // The pool the connection goes into, and the fingerprint set it stands for.
    std::weak_ptr<PinnedConnectionPool::Pool> pool;
    // The depth-0 check can run more than once per handshake; it must answer the same each time.
    std::optional<bool> verdict;
    std::vector<std::uint8_t> checkedDer;
    std::string handlerError;
    bool rejected = false;
};
} // namespace Detail

namespace {

using Detail::PinContext;
using PinHolder = std::shared_ptr<PinContext>;

// The context lives as long as the connection's SSL_CTX (which may outlive the request when the
// connection is pooled): the SSL_CTX owns a reference, dropped when OpenSSL frees it.
void FreePinHolder(void*, void* pointer, CRYPTO_EX_DATA*, int, long, void*) { delete static_cast<PinHolder*>(pointer); }

int PinIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &FreePinHolder);
    return index;
}

int VerifyPinned(int preverifyOk, X509_STORE_CTX* store) {
    // The chain check failed: stay failed (peer verification is always on).
    if (!preverifyOk) return 0;
    if (X509_STORE_CTX_get_error_depth(store) != 0) return 1;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* holder = ssl ? static_cast<PinHolder*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), PinIndex())) : nullptr;
    PinContext* pin = holder ? holder->get() : nullptr;
    X509* cert = X509_STORE_CTX_get_current_cert(store);
    if (!pin || !cert) return 0;
    int length = i2d_X509(cert, nullptr);
    if (length <= 0) return 0;
    std::vector<std::uint8_t> der(static_cast<std::size_t>(length));
    unsigned char* out = der.data();
    i2d_X509(cert, &out);
    if (!pin->verdict || pin->checkedDer != der) {
        pin->checkedDer = der;
        try {
            pin->verdict = pin->handler->ValidateCertificate(der);
            pin->rejected = !*pin->verdict;
            // Checked against a list other than the pool's: keep the pool from handing it out.
            if (auto pool = pin->pool.lock(); pool && *pin->verdict && pin->handler->connectionPoolKey() != pool->key())
                pool->Spoil();
        } catch (const std::exception& e) {
            pin->verdict = false;
            pin->handlerError = e.what();
        } catch (...) {
            pin->verdict = false;
            pin->handlerError = "certificate handler failed";
        }
    }
    if (!*pin->verdict) X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return *pin->verdict ? 1 : 0;
}

std::string Trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
    return std::string(text.substr(b, e - b));
}

std::string UrlEncodeFormPart(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            out += ch;
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

WebRequest::WebRequest(std::string url, std::string method) : _url(std::move(url)), _method(std::move(method)) {}

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    for (auto& h : _headers)
        if (EqualsIgnoreCase(h.first, name)) {
            h.second = value;
            return;
        }
    _headers.emplace_back(name, value);
}

void WebRequest::AddFormText(const std::string& name, const std::string& value) {
    _form.push_back({name, false, value, {}});
}

void WebRequest::AddFormBinary(const std::string& name, std::vector<std::uint8_t> bytes) {
    _form.push_back({name, true, {}, std::move(bytes)});
}

void WebRequest::Send() {
    if (_sent) return;
    _sent = true;
    if (!Configure()) {
        // No handle (out of memory, or curl not initialised): the transfer fails at once.
        OnFinished(CURLE_FAILED_INIT);
        return;
    }
    CurlMulti::Instance().Add(*this);
}

bool WebRequest::Configure() {
    _easy.reset(curl_easy_init());
    if (!_easy) return false;
    SetTransportOptions();
    if (_certificateHandler) SetCertificateCheck();
    HeaderList headers = RequestHeaders();
    SetBody(headers);
    curl_easy_setopt(_easy.get(), CURLOPT_HTTPHEADER, headers.get());
    _headerList = std::move(headers);
    return true;
}

void WebRequest::SetTransportOptions() {
    CURL* e = _easy.get();
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, _errorBuffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Percent-encoded segments built from ids must reach the server as they are.
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    _caInfo = NetConfig::CaInfoFor(_url);
    if (!_caInfo.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, _caInfo.c_str());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
}

void WebRequest::SetCertificateCheck() {
    CURL* e = _easy.get();
    // The check runs on the transfer thread: the handler takes what it reads of the app here.
    _certificateHandler->Prepare();
    _pin = std::make_shared<PinContext>();
    _pin->handler = _certificateHandler;
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &WebRequest::OnSslContext);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);
    // A resumed TLS session shows no certificate, so nothing would be checked.
    curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    const std::string poolKey = _certificateHandler->connectionPoolKey();
    if (!poolKey.empty()) {
        // Only connections that passed the check against the same list, never an unpinned one.
        _pool = PinnedConnectionPool::Instance().Acquire(poolKey);
        _pin->pool = _pool;
        curl_easy_setopt(e, CURLOPT_SHARE, _pool->share());
    } else {
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
}

bool WebRequest::HasHeader(std::string_view name) const {
    return std::any_of(_headers.begin(), _headers.end(),
                       [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

HeaderList WebRequest::RequestHeaders() const {
    HeaderList list;
    for (const auto& [name, value] : _headers) {
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        Append(list, line.c_str());
    }
    // curl adds Accept and Expect on its own; a request carries only the headers its caller set.
    if (!HasHeader("Accept")) Append(list, "Accept:");
    if (!HasHeader("Expect")) Append(list, "Expect:");
    return list;
}

void WebRequest::SetBody(HeaderList& headers) {
    CURL* e = _easy.get();
    if (_method == "POST" && !_form.empty()) {
        SetFormBody(headers);
    } else if (_headOnly || _method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (_method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        // POST and PUT always carry a length (0 without content) so the server need not guess.
        if (_upload || _method == "POST" || _method == "PUT") {
            static const std::vector<std::uint8_t> none;
            const auto& bytes = _upload ? _upload->ReadAsBytes() : none;
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data()));
            // Like Accept, curl would add one of its own.
            if (!HasHeader("Content-Type")) Append(headers, "Content-Type:");
        }
        if (_method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, _method.c_str());
    }
}

void WebRequest::SetFormBody(HeaderList& headers) {
    CURL* e = _easy.get();
    const bool anyBinary = std::any_of(_form.begin(), _form.end(), [](const FormField& f) { return f.binary; });
    if (!anyBinary) {
        for (const auto& f : _form) {
            if (!_urlEncodedForm.empty()) _urlEncodedForm += '&';
            _urlEncodedForm += UrlEncodeFormPart(f.name) + "=" + UrlEncodeFormPart(f.text);
        }
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_urlEncodedForm.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, _urlEncodedForm.c_str());
        if (!HasHeader("Content-Type")) Append(headers, "Content-Type: application/x-www-form-urlencoded");
        return;
    }
    _mime.reset(curl_mime_init(e));
    for (const auto& f : _form) {
        curl_mimepart* part = curl_mime_addpart(_mime.get());
        curl_mime_name(part, f.name.c_str());
        if (f.binary) {
            curl_mime_data(part, reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size());
            curl_mime_filename(part, "file.dat");
            curl_mime_type(part, "application/octet-stream");
        } else
            curl_mime_data(part, f.text.data(), f.text.size());
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, _mime.get());
}

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a 100 Continue, say): start over.
        request->_statusLineSeen = true;
        request->_statusLine = Trim(line);
        request->_responseHeaders.Clear();
        long code = 0;
        auto space = line.find(' ');
        if (space != std::string_view::npos)
            code = std::strtol(std::string(line.substr(space + 1, 3)).c_str(), nullptr, 10);
        request->_responseCode = code;
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        request->_responseHeaders.Set(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    if (request->_downloadBuffer) request->_body.insert(request->_body.end(), data, data + size * count);
    return size * count;
}

int WebRequest::OnSslContext(CURL*, void* sslContext, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    delete static_cast<PinHolder*>(SSL_CTX_get_ex_data(ctx, PinIndex()));
    SSL_CTX_set_ex_data(ctx, PinIndex(), new PinHolder(request->_pin));
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, &VerifyPinned);
    // A renegotiation on a pooled connection would be a handshake after its request is gone.
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION);
    return CURLE_OK;
}

bool WebRequest::RetryOnFreshConnection(int curlCode) {
    // libcurl 7.88 may try one cached connection after another that the server has closed and
    // give up with a send error, never having opened a new one. Nothing of an answer came back:
    // the request goes out once more on a connection of its own, as libcurl meant to.
    if (curlCode != CURLE_SEND_ERROR || _retriedFresh || _statusLineSeen) return false;
    long connects = 0;
    if (curl_easy_getinfo(_easy.get(), CURLINFO_NUM_CONNECTS, &connects) != CURLE_OK || connects != 0) return false;
    _retriedFresh = true;
    _errorBuffer[0] = '\0';
    curl_easy_setopt(_easy.get(), CURLOPT_FRESH_CONNECT, 1L);
    return true;
}

void WebRequest::OnFinished(int curlCode) {
    _done = true;
    _curlCode = curlCode;
    if (curlCode != CURLE_OK) {
        if (_pin && !_pin->handlerError.empty())
            _error = "certificate handler failed: " + _pin->handlerError;
        else
            _error = _errorBuffer[0] ? std::string(_errorBuffer)
                                     : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        _pinRejected = _pin && _pin->rejected;
    } else if (_responseCode >= 400)
        _error = _statusLine;
    if (_easy) {
        long code = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &code);
        if (code) _responseCode = code;
    }
}

void WebRequest::Dispose() {
    if (_inMulti) CurlMulti::Instance().Remove(*this);
    _easy.reset();
    _pool.reset(); // after the easy handle: a share is freed only once no handle uses it
    _mime.reset();
    _headerList.reset();
}

} // namespace Quor::Net::Http
