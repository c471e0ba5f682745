#pragma once
// Quor::WebView: places the platform web view over the component's rectangle (the screen minus
// margins) and hands the page's messages to the app. The platform web view is made on the first
// OpenWithURL and reused; hiding it keeps it. Only http and https URLs are loaded. The platform
// view draws nothing of its own here, so the component shows the page's text in its rectangle,
// or a line saying that the page loads or could not be shown.

#include "core/BaseScript.h"
#include "engine/device/IPlatformWebView.h"
#include "engine/scene/Event.h"
#include "engine/scene/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace Quor {

class WebView : public BaseScript {
public:
    // Shows the web view and loads url (spaces as "%20"); an empty URL loads nothing.
    void OpenWithURL(const std::string& url, std::function<void(const std::string&)> onCallFromJs);
    // Hides the platform web view; it stays made.
    void Close() { SetVisibility(false); }
    void SetVisibility(bool visible);
    // Goes back in the page history when there is one.
    bool Back();

    // The last message or error; never holds what a message carries after "code=" or "token=".
    const std::string& status() const { return _status; }
    const std::string& url() const { return _url; }
    // The message being delivered came from a "vessa:" navigation (not from the page's script).
    bool messageFromAppScheme() const { return _platformWebView && _platformWebView->lastMessageFromAppScheme(); }

    // Raised after a load error (the text is in status).
    Engine::Event<> onLoadError;

    static constexpr float PageFontSize = 34;
    static constexpr const char* LoadingText = "読み込み中…";
    static constexpr const char* ErrorText = "ページを表示できませんでした。";
    // What the rectangle shows: the page's text, LoadingText or ErrorText; null before the first
    // OpenWithURL.
    Engine::RichText* pageLabel() const { return _pageLabel.get(); }

    // The platform web view, null before the first OpenWithURL (tests).
    Engine::Device::IPlatformWebView* platformWebView() const { return _platformWebView.get(); }

    // The screen margins of a rectangle: left, top, right, bottom from its world corners.
    static Engine::Device::WebViewMargins CalculateMargins(const Engine::RectTransform& rect);

protected:
    void OnDestroyed() override;

private:
    void InitializeWebObject();
    void OnMessage(const std::string& message);
    void ShowText(const std::string& text);

    std::string _status;
    std::shared_ptr<Engine::Device::IPlatformWebView> _platformWebView;
    std::string _url;
    bool _initializedWebObject = false;
    std::function<void(const std::string&)> _onCallFromJs;
    Engine::Subscription _message;
    Engine::Subscription _error;
    Engine::Subscription _shown;
    Engine::Handle<Engine::RichText> _pageLabel;
};

} // namespace Quor
