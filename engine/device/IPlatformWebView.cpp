#include "engine/device/IPlatformWebView.h"

#include "engine/device/CurlWebView.h"
#include "engine/device/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace Engine::Device {

namespace {
std::mutex g_mutex;
IPlatformWebView::Factory& InstalledFactory() {
    static IPlatformWebView::Factory factory;
    return factory;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
} // namespace

std::optional<std::string> IPlatformWebView::AppSchemeMessage(std::string_view url) {
    constexpr std::string_view scheme = "vessa:";
    if (!StartsWithNoCase(url, scheme)) return std::nullopt;
    return std::string(url.substr(scheme.size()));
}

bool IPlatformWebView::IsLoadable(std::string_view url) { return UrlOpener::IsOpenable(url); }

std::shared_ptr<IPlatformWebView> IPlatformWebView::Create(const WebViewOptions& options) {
    Factory factory;
    {
        std::lock_guard lock(g_mutex);
        factory = InstalledFactory();
    }
    if (factory) return factory(options);
    return std::make_shared<CurlWebView>(options);
}

void PlatformWebViewBase::GoBack() {
    if (!CanGoBack()) return;
    _history.pop_back();
    _url = _history.back();
    BeginLoad();
}

void PlatformWebViewBase::Shown(const std::string& url) {
    _url = url;
    if (_history.empty() || _history.back() != url) _history.push_back(url);
}

void IPlatformWebView::InstallFactory(Factory factory) {
    std::lock_guard lock(g_mutex);
    InstalledFactory() = std::move(factory);
}

} // namespace Engine::Device
