/*
 * Builds the addresses of the app's web pages and opens each in a popup, a scene or the outer
 * browser. Bases come from the server setting or from Core::Settings and are joined to fixed
 * paths. The sign-up and login pages share OpenAccountPage, which filters the page's messages
 * through ParseMessageFromJs and passes on just an authorization code.
 */
#include "app/WebviewOpenHelper.h"

#include "app/PersonalInformationScene.h"
#include "app/WebviewPopup.h"
#include "app/WebviewScene.h"
#include "core/ApplicationConfig.h"
#include "core/Settings.h"
#include "core/TextDefines.h"
#include "engine/device/UrlOpener.h"

namespace Quor {

namespace {
// The paths added later begin with '/', so all slashes at the end are dropped to avoid a double
// one: "base//" becomes "base". An empty base stays empty.
std::string WithoutTrailingSlash(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}
std::string MakerPage(const char* key, const std::string& path) {
    // With the setting absent the result is the path alone.
    return WithoutTrailingSlash(Core::Settings::Find(key).value_or("")) + path;
}
} // namespace

std::string WebviewOpenHelper::ServerPage(const std::string& path) {
    return WithoutTrailingSlash(ApplicationConfig::serverUri()) + path;
}

void WebviewOpenHelper::OpenNotice(bool isPopup, std::function<void()> onBackScene) {
    // onBackScene belongs to the scene form; the popup form does not use it.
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

// Takes everything after the prefix as the code: "//quor-vessa/accepted?code=ab12" gives "ab12".
// Other messages, codes over the length limit and codes with control characters give nullopt. An
// empty code is returned as an empty string, so callers must check for it.
std::optional<std::string> WebviewOpenHelper::ParseMessageFromJs(const std::string& messageFromJs) {
    constexpr std::string_view prefix = "//quor-vessa/accepted?code=";
    if (!std::string_view(messageFromJs).starts_with(prefix)) return std::nullopt;
    std::string code = messageFromJs.substr(prefix.size());
    if (code.size() > MaxAuthorizationCodeLength) return std::nullopt;
    // Unsigned, so that bytes from 0x80 up are not negative and taken for control characters.
    for (unsigned char c : code)
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    return code;
}

std::string WebviewOpenHelper::AccountPage(const std::string& page) {
    std::string base = WithoutTrailingSlash(Core::Settings::Find(AccountServiceKey).value_or(""));
    // The app's own server stands in when the account setting is absent, empty or nothing but
    // slashes.
    if (base.empty()) base = WithoutTrailingSlash(ApplicationConfig::serverUri());
    return base + "/" + page + "?client_id=" + Core::Settings::Find(AccountClientIdKey).value_or("") +
           "&redirect_uri=" + std::string(RedirectUri);
}

namespace {
void OpenAccountPage(const std::string& url, std::function<void()> onClosed,
                     std::function<void(const std::string&)> onAuthorized) {
    WebviewPopup::Open(
        url, std::move(onClosed),
        [onAuthorized = std::move(onAuthorized)](const std::string& message) {
            const auto code = WebviewOpenHelper::ParseMessageFromJs(message);
            // Messages that carry no code, or one of only spaces and tabs, are ignored, and the
            // page stays usable for a later message. onAuthorized can run more than once if the
            // page sends several codes.
            if (!code || code->find_first_not_of(" \t") == std::string::npos) return;
            if (onAuthorized) onAuthorized(*code);
        },
        "", false, true);
}
} // namespace

void WebviewOpenHelper::OpenRukanSignUp(std::function<void()> onClosed,
                                        std::function<void(const std::string&)> onAuthorized) {
    OpenAccountPage(AccountPage("signup.html"), std::move(onClosed), std::move(onAuthorized));
}

void WebviewOpenHelper::OpenRukanLogin(std::function<void()> onClosed,
                                       std::function<void(const std::string&)> onAuthorized) {
    OpenAccountPage(AccountPage("login.html"), std::move(onClosed), std::move(onAuthorized));
}

// Unlike the account pages, messages reach onAuthorized unfiltered, so the caller has to parse
// them itself.
void WebviewOpenHelper::OpenTwitterAuthPage(std::string url, std::function<void(const std::string&)> onAuthorized,
                                            std::function<void()> onClosed) {
    WebviewPopup::Open(std::move(url), std::move(onClosed), std::move(onAuthorized), "", true, true);
}

void WebviewOpenHelper::OpenConfirmationOfUseOfPersonalInformation(bool isUpdateMode,
                                                                   std::function<void()> onComplete) {
    PersonalInformationScene::Open(isUpdateMode, std::move(onComplete));
}

} // namespace Quor
