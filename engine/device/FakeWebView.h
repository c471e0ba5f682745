#pragma once
// Engine::Device::FakeWebView: the scripted web view for tests. Pages are set by URL before or
// after the view exists: a page may redirect (a "vessa:" target becomes a message, as on the
// phone), post messages from its script once loaded, or fail with an error text. A URL with no
// page set loads as an empty page. Loads finish on the main thread at the next pump, like a
// real view's; a test drives the rest by hand (PostMessageFromPage, NavigateFromPage).

#include "engine/device/IPlatformWebView.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::Device {

struct FakeWebPage {
    std::string redirectTo;            // a Location to follow; empty for none
    std::vector<std::string> messages; // posted by the page's script once loaded
    std::string error;                 // the load fails with this text
    std::string body;                  // the page's HTML
    bool neverLoads = false;           // the load stays pending
};

class FakeWebView final : public PlatformWebViewBase {
public:
    static constexpr int MaxRedirects = 10;

    explicit FakeWebView(WebViewOptions options) : PlatformWebViewBase(std::move(options)) {}

    void LoadURL(const std::string& url) override { Start(url); }

    // The page's script calls the message function.
    void PostMessageFromPage(const std::string& message);
    // The page navigates by itself (a link, a form, a script).
    void NavigateFromPage(const std::string& url) { Start(url); }

    // Every URL asked for, LoadURL's and the page's own, in order (redirects not included).
    const std::vector<std::string>& requests() const { return _requests; }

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

    std::vector<std::string> _requests;
};

} // namespace Engine::Device
