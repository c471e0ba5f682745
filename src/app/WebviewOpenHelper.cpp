#include "app/WebviewOpenHelper.h"

#include "app/WebviewPopup.h"
#include "app/WebviewScene.h"
#include "core/ApplicationConfig.h"
#include "core/Settings.h"
#include "core/TextDefines.h"
#include "engine/device/UrlOpener.h"

namespace Quor {

namespace {
std::string WithoutTrailingSlash(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}
std::string MakerPage(const char* key, const std::string& path) {
    return WithoutTrailingSlash(Core::Settings::Find(key).value_or("")) + path;
}
} // namespace

std::string WebviewOpenHelper::ServerPage(const std::string& path) {
    return WithoutTrailingSlash(ApplicationConfig::serverUri()) + path;
}

void WebviewOpenHelper::OpenNotice(bool isPopup, std::function<void()> onBackScene) {
    if (isPopup) {
        WebviewPopup::Open(ServerPage("/webview/news"), nullptr, nullptr, "", true);
        return;
    }
    WebviewScene::Open(TextDefines::OptionMenu::noticeText(), ServerPage("/webview/news"), std::move(onBackScene));
}

void WebviewOpenHelper::OpenHelp() {
    WebviewScene::Open(TextDefines::OptionMenu::helpText(), ServerPage("/webview/qa"), nullptr);
}

void WebviewOpenHelper::OpenTerms() {
    WebviewPopup::Open(ServerPage("/webview/terms"), nullptr, nullptr, TextDefines::OptionMenu::termsText(), true);
}

void WebviewOpenHelper::OpenPrivilege() {
    WebviewPopup::Open(ServerPage("/webview/license"), nullptr, nullptr, TextDefines::OptionMenu::privilegeText(),
                       true);
}

void WebviewOpenHelper::OpenPrivacyPolicy() {
    WebviewPopup::Open(MakerPage(MakerSiteKey, "/privacy/jp"), nullptr, nullptr, TextDefines::Home::privacyPolicy(),
                       true);
}

void WebviewOpenHelper::OpenFaqAndContactPageWithOuterBrowser() {
    Engine::Device::UrlOpener::Open(MakerPage(MakerFaqSiteKey, "/title/2034"));
}

void WebviewOpenHelper::OpenContactPageWithOuterBrowser() {
    Engine::Device::UrlOpener::Open(MakerPage(MakerFaqSiteKey, "/ne"));
}

void WebviewOpenHelper::OpenTwitterAuthPage(std::string url, std::function<void(const std::string&)> onAuthorized) {
    WebviewPopup::Open(std::move(url), nullptr, std::move(onAuthorized), "", true);
}

} // namespace Quor
