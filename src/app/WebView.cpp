/*
 * Drives a platform web view and mirrors its state in a text label over the same rectangle.
 * OpenWithURL creates both on first use, places them, then loads the page; the platform view
 * answers through three subscriptions that update the label, the status and the caller's receiver.
 * These callbacks capture this, so OnDestroyed drops them before it lets the platform view go.
 */
#include "app/WebView.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Screen.h"
#include "engine/scene/UiBuilder.h"

#include <cctype>
#include <string_view>

namespace Quor {

namespace {

std::string EscapeSpaces(const std::string& url) {
    std::string escaped;
    for (char c : url) {
        if (c == ' ')
            escaped += "%20";
        else
            escaped += c;
    }
    return escaped;
}

// The status is only a diagnostic: what a login hands over stays out of it.
std::string Redacted(std::string text) {
    // Each value is cut at the next '&', '#' or space: "code=abc&state=1" becomes
    // "code=***&state=1". Longer names that end in one of these are masked as well.
    for (const std::string_view name : {"code=", "token=", "secret="}) {
        std::size_t at = 0;
        while ((at = text.find(name, at)) != std::string::npos) {
            const std::size_t start = at + name.size();
            std::size_t end = start;
            while (end < text.size() && text[end] != '&' && text[end] != '#' && text[end] != ' ') ++end;
            text.replace(start, end - start, "***");
            // Continues after the three asterisks, so the same match is not found again.
            at = start + 3;
        }
    }
    return text;
}

} // namespace

void WebView::OpenWithURL(const std::string& url, std::function<void(const std::string&)> onCallFromJs) {
    node().SetActive(true);
    _url = url;
    _onCallFromJs = std::move(onCallFromJs);
    if (!_initializedWebObject) InitializeWebObject();
    // Measured on every open, because the rectangle may have changed since the view was made.
    _platformWebView->SetMargins(CalculateMargins(rectTransform()));
    SetVisibility(true);
    if (_url.empty()) {
        ShowText("");
        return;
    }
    const std::string escaped = EscapeSpaces(_url);
    // Checked on the escaped form, the same string that is loaded. A refusal shows the error text
    // without raising onLoadError.
    if (!Engine::Device::IPlatformWebView::IsLoadable(escaped)) {
        _status = "refused a URL that is not http or https";
        ShowText(ErrorText);
        return;
    }
    ShowText(LoadingText);
    _platformWebView->LoadURL(escaped);
}

void WebView::ShowText(const std::string& text) {
    if (auto* label = _pageLabel.get()) label->text(text);
}

void WebView::InitializeWebObject() {
    // Transparent, zoomable, the platform's own user agent.
    _platformWebView = Engine::Device::IPlatformWebView::Create({.transparent = true, .zoomEnabled = true});
    _message = _platformWebView->onMessage.Subscribe([this](std::string message) { OnMessage(message); });
    _error = _platformWebView->onError.Subscribe([this](std::string error) {
        _status = Redacted(std::move(error));
        ShowText(ErrorText);
        onLoadError.Invoke();
    });
    _shown = _platformWebView->onShown.Subscribe([this] {
        const std::string text = _platformWebView->pageText();
        ShowText(text);
    });
    // The page's text, inset from the rectangle's edges, top-left like a page.
    Engine::UiBuilder page = Engine::UiBuilder(node()).Child("PageText");
    page.Stretch(24, 16, 24, 16);
    auto& label = page.Add<Engine::RichText>();
    label.fontSize(PageFontSize);
    label.color({0.16f, 0.16f, 0.2f, 1});
    label.alignment(Engine::TextAlignment::TopLeft);
    label.richText(false); // a page's text is shown as it stands, never as markup
    label.raycastTarget(false);
    _pageLabel.Reset(&label);
    _initializedWebObject = true;
}

void WebView::OnMessage(const std::string& message) {
    // Only the status is masked; the receiver gets the message whole, since it may need the code
    // in it.
    _status = Redacted(message);
    if (_onCallFromJs) {
        auto receiver = _onCallFromJs; // the receiver may close the screen that holds this view
        receiver(message);
    }
}

void WebView::SetVisibility(bool visible) {
    // Both parts are switched together, and before the first OpenWithURL neither exists, so the
    // call does nothing.
    if (_platformWebView) _platformWebView->SetVisibility(visible);
    if (auto* label = _pageLabel.get()) label->node().SetActive(visible);
}

bool WebView::Back() {
    // False tells the caller that there was no page to go back to.
    if (!_platformWebView || !_platformWebView->CanGoBack()) return false;
    _platformWebView->GoBack();
    return true;
}

Engine::Device::WebViewMargins WebView::CalculateMargins(const Engine::RectTransform& rect) {
    const Engine::Camera* camera = nullptr;
    // The camera stays null when no canvas is found above the rectangle.
    if (auto* canvas = rect.GetComponentInParent<Engine::Canvas>(true)) camera = canvas->rootCanvas().eventCamera();
    const auto corners = rect.GetWorldCorners();
    const Engine::Vector2 topLeft = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
    const Engine::Vector2 bottomRight = Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[3]);
    // Screen y grows upwards while the top margin counts down from the upper edge. On a 1080 by
    // 1920 screen, corners (40, 1800) and (1040, 200) give left 40, top 120, right 40 and bottom
    // 200.
    return {static_cast<int>(topLeft.x), static_cast<int>(static_cast<float>(Engine::Screen::height()) - topLeft.y),
            static_cast<int>(static_cast<float>(Engine::Screen::width()) - bottomRight.x),
            static_cast<int>(bottomRight.y)};
}

void WebView::OnDestroyed() {
    // Unsubscribed first, so that hiding and releasing the view cannot call back into a component
    // being destroyed.
    _message.Reset();
    _error.Reset();
    _shown.Reset();
    if (_platformWebView) _platformWebView->SetVisibility(false);
    _platformWebView.reset();
    BaseScript::OnDestroyed();
}

} // namespace Quor
