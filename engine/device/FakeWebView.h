#pragma once
// Engine::Device::FakeWebView: the scripted web view for tests. Pages are set by URL before or
// after the view exists: a page may redirect (a "vessa:" target becomes a message, as on the
// phone), post messages from its script once loaded, or fail with an error text. A URL with no
// page set loads as an empty page. Loads finish on the main thread at the next pump, like a
// real view's; a test drives the rest by hand (PostMessageFromPage, NavigateFromPage).

#include "engine/device/IPlatformWebView.h"
#include "engine/runtime/MainThreadQueue.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::Device {

struct FakeWebPage {
    std::string redirectTo;            // a Location to follow; empty for none
    std::vector<std::string> messages; // posted by the page's script once loaded
    std::string error;                 // the load fails with this text
    bool neverLoads = false;           // the load stays pending
};

class FakeWebView final : public IPlatformWebView {
public:
    static constexpr int MaxRedirects = 10;

    explicit FakeWebView(WebViewOptions options) : _options(std::move(options)) {}

    void SetMargins(const WebViewMargins& margins) override { _margins = margins; }
    void SetVisibility(bool visible) override { _visible = visible; }
    bool visible() const override { return _visible; }
    void LoadURL(const std::string& url) override;
    bool CanGoBack() const override { return _history.size() > 1; }
    void GoBack() override;
    std::string url() const override { return _url; }

    // The page's script calls the message function.
    void PostMessageFromPage(const std::string& message);
    // The page navigates by itself (a link, a form, a script).
    void NavigateFromPage(const std::string& url) { Start(url); }

    const WebViewOptions& options() const { return _options; }
    const WebViewMargins& margins() const { return _margins; }
    // Every URL asked for, LoadURL's and the page's own, in order (redirects not included).
    const std::vector<std::string>& requests() const { return _requests; }
    const std::vector<std::string>& history() const { return _history; }
    bool loading() const { return _loading; }

    static void SetPage(const std::string& url, FakeWebPage page);
    // Makes Create answer fake web views (until InstallFactory(nullptr)).
    static void Install();
    // The last fake made through Create, or null.
    static std::shared_ptr<FakeWebView> Last();
    static int createdCount();
    // Forgets pages and views and puts the default web view back.
    static void ResetForTests();

private:
    void Start(const std::string& url);
    void Finish(std::string url, unsigned load);

    WebViewOptions _options;
    WebViewMargins _margins;
    bool _visible = false;
    bool _loading = false;
    std::string _url;
    std::vector<std::string> _requests;
    std::vector<std::string> _history;
    unsigned _loadCount = 0;
    Liveness _liveness;
};

} // namespace Engine::Device
