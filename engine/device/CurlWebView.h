#pragma once
// Engine::Device::CurlWebView: the app's web view on a machine without an embedded browser. It
// fetches pages with libcurl on the thread pool and follows http(s) redirects itself (at most
// MaxRedirects hops), so that a redirect to the app's "vessa" scheme becomes a message just as
// on the phone; there is no page script, so no other messages. Pages are limited to
// MaxPageBytes and each load to LoadTimeoutSeconds. The page itself is not drawn.

#include "engine/device/IPlatformWebView.h"

#include <string>

namespace Engine::Device {

struct CurlWebViewSettings {
    // A CA bundle trusted for URLs under caInfoOrigin (the app's own server); empty for none.
    std::string caInfoPath;
    std::string caInfoOrigin;
};

class CurlWebView final : public PlatformWebViewBase {
public:
    static constexpr int MaxRedirects = 10;
    static constexpr long MaxPageBytes = 2L * 1024 * 1024;
    static constexpr double LoadTimeoutSeconds = 15.0;

    explicit CurlWebView(WebViewOptions options) : PlatformWebViewBase(std::move(options)) {}

    void LoadURL(const std::string& url) override;

    // The trust the root sets up for every web view made afterwards.
    static void Configure(CurlWebViewSettings settings);

    // What one load ended in; run on any thread (tests call it directly).
    struct Outcome {
        enum class Kind { Page, Message, Error } kind = Kind::Error;
        std::string text; // the page's final URL, the message, or the error
        std::string body;
    };
    static Outcome Fetch(const std::string& url, const CurlWebViewSettings& settings);
};

} // namespace Engine::Device
