#pragma once
// Engine::Device::IPlatformWebView: an embedded web view laid over the screen minus margins. It
// reports two kinds of message to the app as text: a call of the page script's message function,
// and a navigation to the app's custom scheme "vessa" (the text after "vessa:"; that navigation
// ends the load). Load errors are reported as text too. Only http and https pages are loaded; any
// other URL is refused with an error. Events are raised on the main thread; a web view is made
// and used on the main thread.
//
// `Create` makes the app's default web view, or the one a test installed a factory for.

#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Device {

struct WebViewOptions {
    bool transparent = false;
    bool zoomEnabled = true;
    // Empty: the platform's own user agent.
    std::string userAgent;
};

// Screen pixels kept free on each side.
struct WebViewMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WebViewMargins&, const WebViewMargins&) = default;
};

class IPlatformWebView {
public:
    using Factory = std::function<std::shared_ptr<IPlatformWebView>(const WebViewOptions&)>;

    virtual ~IPlatformWebView() = default;

    virtual void SetMargins(const WebViewMargins& margins) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual bool visible() const = 0;
    // Starts loading; a load still running is abandoned.
    virtual void LoadURL(const std::string& url) = 0;
    virtual bool CanGoBack() const = 0;
    virtual void GoBack() = 0;
    // The page shown (or being loaded); empty before the first load.
    virtual std::string url() const = 0;

    Event<std::string> onMessage;
    Event<std::string> onError;
    // A page is shown (a load ended, or the history went back); its text is pageText().
    Event<> onShown;

    // The readable text of the page shown: what a reader sees of its HTML, without markup.
    virtual std::string pageText() const = 0;
    // A load has started and neither shown a page nor failed yet.
    virtual bool loading() const = 0;

    // Whether the message being (or last) delivered came from a "vessa:" navigation rather than
    // from the page's script: only the former can be trusted to be the service's redirect.
    virtual bool lastMessageFromAppScheme() const = 0;

    // The text after "vessa:" when url uses the app's scheme (case-insensitive), else nullopt.
    static std::optional<std::string> AppSchemeMessage(std::string_view url);
    // An absolute http or https URL with a host (the same rule as the system browser's).
    static bool IsLoadable(std::string_view url);
    // The text a reader sees of an HTML document: tags dropped (and the head, scripts and styles
    // with their content), block ends as line breaks, entities decoded, runs of blanks as one.
    static std::string TextOfHtml(std::string_view html);

    static std::shared_ptr<IPlatformWebView> Create(const WebViewOptions& options);
    // Null goes back to the default web view.
    static void InstallFactory(Factory factory);
};

// What every web view keeps alike: margins, visibility, the page shown and its history, and the
// number of the current load (a load whose number is no longer current was abandoned).
class PlatformWebViewBase : public IPlatformWebView {
public:
    void SetMargins(const WebViewMargins& margins) override { _margins = margins; }
    void SetVisibility(bool visible) override { _visible = visible; }
    bool visible() const override { return _visible; }
    bool CanGoBack() const override { return _history.size() > 1; }
    // Shows the previous page again and abandons a load still running.
    void GoBack() override;
    std::string url() const override { return _url; }
    std::string pageText() const override { return _pageText; }
    bool loading() const override { return _loadPending; }
    bool lastMessageFromAppScheme() const override { return _lastMessageFromAppScheme; }

    const WebViewOptions& options() const { return _options; }
    const WebViewMargins& margins() const { return _margins; }
    const std::vector<std::string>& history() const { return _history; }

protected:
    explicit PlatformWebViewBase(WebViewOptions options) : _options(std::move(options)) {}
    unsigned BeginLoad() {
        _loadPending = true;
        return ++_loadCount;
    }
    bool IsCurrentLoad(unsigned load) const { return load == _loadCount; }
    // A load ended with the page at url shown (html is its document).
    void Shown(const std::string& url, std::string_view html = {});
    // A load ended without a page.
    void Failed(const std::string& error) {
        _loadPending = false;
        onError.Invoke(error);
    }
    void RaiseMessage(const std::string& message, bool fromAppScheme) {
        // A navigation to the app's scheme ends the load.
        if (fromAppScheme) _loadPending = false;
        _lastMessageFromAppScheme = fromAppScheme;
        onMessage.Invoke(message);
    }

    // Callbacks posted to the main thread are dropped once the view is gone.
    Liveness _liveness;

private:
    WebViewOptions _options;
    WebViewMargins _margins;
    bool _visible = false;
    std::string _url;
    std::vector<std::string> _history;
    std::vector<std::string> _historyTexts;
    std::string _pageText;
    bool _loadPending = false;
    unsigned _loadCount = 0;
    bool _lastMessageFromAppScheme = false;
};

} // namespace Engine::Device
