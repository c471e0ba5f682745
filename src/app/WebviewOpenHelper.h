#pragma once
// WebviewOpenHelper: where each kind of web page opens: the app server's pages under
// "/webview/", the maker's privacy-policy, FAQ and contact pages (hosts from the settings) and the
// Twitter authorisation page.

#include <functional>
#include <string>

namespace Quor {

class WebviewOpenHelper {
public:
    WebviewOpenHelper() = delete;

    // Settings keys of the maker's sites.
    static constexpr const char* MakerSiteKey = "maker_site_url";
    static constexpr const char* MakerFaqSiteKey = "maker_faq_url";

    static void OpenNotice(bool isPopup, std::function<void()> onBackScene);
    static void OpenHelp();
    static void OpenTerms();
    static void OpenPrivilege();
    static void OpenPrivacyPolicy();
    static void OpenFaqAndContactPageWithOuterBrowser();
    static void OpenContactPageWithOuterBrowser();
    // The first message of the page goes to onAuthorized; the popup then closes.
    static void OpenTwitterAuthPage(std::string url, std::function<void(const std::string&)> onAuthorized);

    // The app server's page at path.
    static std::string ServerPage(const std::string& path);
};

} // namespace Quor
