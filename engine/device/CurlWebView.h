#pragma once
// Engine::Device::CurlWebView: the app's web view on a machine without an embedded browser. It
// fetches pages with libcurl on the thread pool and follows http(s) redirects itself (at most
// MaxRedirects hops), so that a redirect to the app's "vessa" scheme becomes a message just as
// on the phone; there is no page script, so no other messages. Pages are limited to
// MaxPageBytes and each load to LoadTimeoutSeconds. The page itself is not drawn.

#include "engine/device/IPlatformWebView.h"
#include "engine/runtime/MainThreadQueue.h"

#include <string>
#include <vector>

namespace Engine::Device {

struct CurlWebViewSettings {
    // A CA bundle trusted for URLs under caInfoOrigin (the app's own server); empty for none.
    std::string caInfoPath;
    std::string caInfoOrigin;
};

class CurlWebView final : public IPlatformWebView {
public:
    static constexpr int MaxRedirects = 10;
    static constexpr long MaxPageBytes = 2L * 1024 * 1024;
    static constexpr double LoadTimeoutSeconds = 15.0;

    explicit CurlWebView(WebViewOptions options) : _options(std::move(options)) {}

    void SetMargins(const WebViewMargins& margins) override { _margins = margins; }
    void SetVisibility(bool visible) override { _visible = visible; }
    bool visible() const override { return _visible; }
    void LoadURL(const std::string& url) override;
    bool CanGoBack() const override { return _history.size() > 1; }
    void GoBack() override;
    std::string url() const override { return _url; }

    // The trust the root sets up for every web view made afterwards.
    static void Configure(CurlWebViewSettings settings);

    // What one load ended in; run on any thread (tests call it directly).
    struct Outcome {
        enum class Kind { Page, Message, Error } kind = Kind::Error;
        std::string text; // the page's final URL, the message, or the error
        std::string body;
    };
    static Outcome Fetch(const std::string& url, const CurlWebViewSettings& settings);

private:
    WebViewOptions _options;
    WebViewMargins _margins;
    bool _visible = false;
    std::string _url;
    std::vector<std::string> _history;
    unsigned _loadCount = 0;
    Liveness _liveness;
};

} // namespace Engine::Device
