/*
 * Loads a page with libcurl on a pool thread and reports the result to the view on the main
 * thread. LoadURL takes a load number and a copy of the shared settings, Fetch follows redirects
 * one request at a time, and the outcome is posted back, where it becomes a message, an error or a
 * shown page if no later load has begun. The curl callbacks run inside curl_easy_perform and write
 * to a Transfer that lives for one hop.
 */
#include "engine/device/CurlWebView.h"

#include "engine/io/Crypto.h"
#include "engine/runtime/ThreadPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>

namespace Engine::Device {

namespace {

// Guards the settings, which Configure writes and LoadURL copies.
std::mutex g_settingsMutex;
CurlWebViewSettings& Settings() {
    static CurlWebViewSettings settings;
    return settings;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct Transfer {
    std::string body;
    std::string location;
    bool tooLarge = false;
};

// Returning a count other than the one received makes curl fail the transfer. The flag lets Fetch
// tell this abort from other write errors. A body of exactly MaxPageBytes is still accepted.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > static_cast<std::size_t>(CurlWebView::MaxPageBytes)) {
        transfer.tooLarge = true;
        return 0; // aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// curl passes one whole header line per call, line ending included. "Location: /next" with its
// CRLF leaves "/next".
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    // Each response of a hop starts with its status line; only the last one's Location counts.
    if (line.starts_with("HTTP/")) transfer.location.clear();
    constexpr std::string_view name = "location:";
    if (line.size() > name.size() && std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        std::string_view value = line.substr(name.size());
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        transfer.location = std::string(value);
    }
    return bytes;
}

// The Location resolved against the URL it came from; empty when it cannot be.
std::string Resolve(const std::string& base, const std::string& location) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return {};
    // Setting a relative reference on a handle that already holds a URL resolves it: "c" against
    // the path /a/b gives /a/c. The flag lets unknown schemes parse, so that the next hop refuses
    // them with the scheme error rather than as a bad redirect.
    if (curl_url_set(url.get(), CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return {};
    std::string resolved(text);
    // The text belongs to curl and must go back through curl_free, after the copy is made.
    curl_free(text);
    return resolved;
}

// Compares without regard to case. After the origin the URL must end or go on with '/' or '?', so
// a host named "shop" does not match "shopping", nor the same host with a port added.
bool UnderOrigin(const std::string& url, const std::string& origin) {
    if (origin.empty() || url.size() < origin.size()) return false;
    const bool same = std::equal(origin.begin(), origin.end(), url.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return same && (url.size() == origin.size() || url[origin.size()] == '/' || url[origin.size()] == '?');
}

} // namespace

void CurlWebView::Configure(CurlWebViewSettings settings) {
    std::lock_guard lock(g_settingsMutex);
    Settings() = std::move(settings);
}

CurlWebView::Outcome CurlWebView::Fetch(const std::string& start, const CurlWebViewSettings& settings) {
    using Kind = Outcome::Kind;
    // One deadline for the whole chain: if the first hop takes 4 seconds, 11 are left for the
    // rest.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(LoadTimeoutSeconds);
    std::string url = start;
    for (int hop = 0;; ++hop) {
        // Checked before the scheme and the hop limit, so even the redirect after the last allowed
        // one can still deliver a message.
        if (auto message = AppSchemeMessage(url)) return {Kind::Message, std::move(*message), {}};
        if (!IsLoadable(url)) return {Kind::Error, "unsupported URL scheme", {}};
        // Hop 0 is the start itself, so at most 11 requests are made.
        if (hop > MaxRedirects) return {Kind::Error, "too many redirects", {}};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {Kind::Error, "timed out", {}};

        std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
        if (!easy) return {Kind::Error, "could not start a load", {}};
        Transfer transfer;
        char error[CURL_ERROR_SIZE] = {};
        CURL* e = easy.get();
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects come back here, where the app's scheme, the deadline and the CA choice are
        // looked at again for every hop.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        // Keeps curl's timeouts from using signals, which do not suit a process with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        if (!settings.caInfoPath.empty() && UnderOrigin(url, settings.caInfoOrigin))
            curl_easy_setopt(e, CURLOPT_CAINFO, settings.caInfoPath.c_str());
        const CURLcode code = curl_easy_perform(e);
        // Tested before the curl code, which for this abort would give only a general write error.
        if (transfer.tooLarge) return {Kind::Error, "page too large", {}};
        // The error text names the failure and at most the host: never the query of the URL.
        if (code != CURLE_OK) return {Kind::Error, error[0] ? error : curl_easy_strerror(code), {}};
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        // A 3xx answer without a Location falls through and is shown as a page.
        if (status >= 300 && status < 400 && !transfer.location.empty()) {
            if (AppSchemeMessage(transfer.location)) {
                // Kept as received, since it goes to the message parser and not to curl.
                url = transfer.location;
            } else {
                url = Resolve(url, transfer.location);
                if (url.empty()) return {Kind::Error, "bad redirect", {}};
            }
            continue;
        }
        // An HTTP error status is still a page: it is shown, not reported.
        return {Kind::Page, url, std::move(transfer.body)};
    }
}

void CurlWebView::LoadURL(const std::string& url) {
    const unsigned load = BeginLoad();
    CurlWebViewSettings settings;
    {
        // Copied at each load, so a later Configure reaches existing views from their next load on
        // and leaves a running one alone.
        std::lock_guard lock(g_settingsMutex);
        settings = Settings();
    }
    auto token = _liveness.token();
    // On the pool thread only the static Fetch runs; the view's members are used in the posted
    // task.
    ThreadPool::Shared().Post([this, token, url, load, settings = std::move(settings)] {
        Outcome outcome = Fetch(url, settings);
        Io::Crypto::ReleaseThreadState(); // pool threads outlive the load
        MainThread::Post(token, [this, load, outcome = std::move(outcome)] {
            if (!IsCurrentLoad(load)) return; // a later load took over
            switch (outcome.kind) {
            case Outcome::Kind::Message: RaiseMessage(outcome.text, true); break;
            case Outcome::Kind::Error: Failed(outcome.text); break;
            case Outcome::Kind::Page: Shown(outcome.text, outcome.body); break;
            }
        });
    });
}

} // namespace Engine::Device
