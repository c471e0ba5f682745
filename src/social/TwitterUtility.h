#pragma once
// TwitterUtility::OpenTwitter: after a confirmation, opens another producer's account in the
// Twitter app, or the app's store page when it is not installed. Screen names come from other
// players' cards, so only a real one opens: one leading "@" is dropped, then 1 to 15 of A-Z,
// a-z, 0-9 and "_"; anything else opens nothing.

#include <optional>
#include <string>
#include <string_view>

namespace Quor {

class TwitterUtility {
public:
    TwitterUtility() = delete;

    static constexpr const char* TwitterPackageName = "com.twitter.android";

    static void OpenTwitter(const std::string& screenName);
    static std::optional<std::string> ValidScreenName(std::string_view screenName);
    // "twitter://user?screen_name=" + the name.
    static std::string AppLink(const std::string& screenName);
    // The store's app-details page of the Twitter app (the "store_app_details_url" setting).
    static std::string StorePage();
};

} // namespace Quor
