/*
 * Checks a screen name, asks the user, then tries the Twitter app before it falls back to the
 * store page. TwitterProfilePopup uses the same ValidScreenName and AppLink pair without the
 * question.
 */
#include "social/TwitterUtility.h"

#include "app/AndroidAppInstalled.h"
#include "core/Settings.h"
#include "core/TextDefines.h"
#include "engine/device/InstalledPackages.h"
#include "engine/device/UrlOpener.h"
#include "engine/io/OAuth1.h"
#include "ui/MessagePopup.h"

namespace Quor {

std::optional<std::string> TwitterUtility::ValidScreenName(std::string_view screenName) {
    if (screenName.starts_with('@')) screenName.remove_prefix(1);
    // Measured after the @ is gone: @ with 15 letters passes, a lone @ is empty and fails.
    if (screenName.empty() || screenName.size() > 15) return std::nullopt;
    // Explicit ASCII ranges do not depend on the locale, and each byte of a multibyte UTF-8
    // character fails them.
    for (char c : screenName)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return std::nullopt;
    return std::string(screenName);
}

std::string TwitterUtility::AppLink(const std::string& screenName) {
    return "twitter://user?screen_name=" + Engine::Io::OAuth1::UrlEncode(screenName);
}

std::string TwitterUtility::StorePage() { return Core::Settings::Get("store_app_details_url") + TwitterPackageName; }

void TwitterUtility::OpenTwitter(const std::string& screenName) {
    const auto name = ValidScreenName(screenName);
    if (!name) return;
    MessagePopup::Open(TextDefines::Twitter::openTwitterPopTitle(), TextDefines::Twitter::openTwitterPopMessage(),
                       [name = *name] {
                           // The store page also opens when the app is installed but OpenAppLink
                           // returns false.
                           if (AndroidAppInstalled::CheckApp(TwitterPackageName) &&
                               Engine::Device::InstalledPackages::OpenAppLink(AppLink(name)))
                               return;
                           Engine::Device::UrlOpener::Open(StorePage());
                       });
}

} // namespace Quor
