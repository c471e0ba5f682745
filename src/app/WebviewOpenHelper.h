#pragma once
// WebviewOpenHelper: where each kind of web page opens: the app server's pages under
// "/webview/", the maker's privacy-policy, FAQ and contact pages (hosts from the settings) and the
// Twitter authorisation page, and the consent page.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quor {

class WebviewOpenHelper {
public:
    WebviewOpenHelper() = delete;

    // Settings keys of the maker's sites.
    static constexpr const char* MakerSiteKey = "maker_site_url";
    static constexpr const char* MakerFaqSiteKey = "maker_faq_url";
    // Settings keys of the account service: its base URL (empty: the app server) and the app's
    // OAuth client id there.
    static constexpr const char* AccountServiceKey = "account_service_url";
    static constexpr const char* AccountClientIdKey = "account_client_id";
    static constexpr std::string_view RedirectUri = "vessa://quor-vessa/accepted";
    // Longest authorisation code taken from a redirect.
    static constexpr std::size_t MaxAuthorizationCodeLength = 512;

    static void OpenNotice(bool isPopup, std::function<void()> onBackScene);
    static void OpenHelp();
    static void OpenTerms();
    static void OpenPrivilege();
    static void OpenPrivacyPolicy();
    static void OpenFaqAndContactPageWithOuterBrowser();
    static void OpenContactPageWithOuterBrowser();
    // The account service's sign-up / login page in a web popup the user cannot close; a redirect
    // carrying an authorisation code calls onAuthorized with it. Any message closes the popup.
    static void OpenRukanSignUp(std::function<void()> onClosed, std::function<void(const std::string&)> onAuthorized);
    static void OpenRukanLogin(std::function<void()> onClosed, std::function<void(const std::string&)> onAuthorized);
    // The code of a redirect message "//quor-vessa/accepted?code=<code>" (possibly empty); none for
    // any other message, a code longer than MaxAuthorizationCodeLength or one with control characters.
    static std::optional<std::string> ParseMessageFromJs(const std::string& messageFromJs);
    // The page URL with its client_id and redirect_uri query.
    static std::string AccountPage(const std::string& page);

    // The first "vessa:" navigation of the page goes to onAuthorized (a message of the page's
    // script reaches nobody); the popup then closes. onClosed runs whenever it has closed, also
    // after a message.
    static void OpenTwitterAuthPage(std::string url, std::function<void(const std::string&)> onAuthorized,
                                    std::function<void()> onClosed = nullptr);

    // The consent page, in first-launch mode (the start-up) or update mode (the settings).
    static void OpenConfirmationOfUseOfPersonalInformation(bool isUpdateMode, std::function<void()> onComplete);

    // The app server's page at path.
    static std::string ServerPage(const std::string& path);
};

} // namespace Quor
