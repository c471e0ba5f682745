/*
 * Fills one notification's fields and turns its user info into JSON text.
 */
#include "app/LocalNotificationParam.h"

#include <nlohmann/json.hpp>

namespace Quor::Notification {

LocalNotificationParam::LocalNotificationParam(std::string heading, std::string body, LocalDateTime fireAt, int id,
                                               int badgeNumber, std::string sound, const std::string& info)
    : title(std::move(heading)), message(std::move(body)), fireDate(fireAt), notifyId(id), soundName(std::move(sound)),
      applicationIconBadgeNumber(badgeNumber) {
    // Empty info adds no entry, so GetUserInfoJson then returns "{}".
    if (!info.empty()) userInfo["UserInfo"] = info;
}

std::string LocalNotificationParam::GetUserInfoJson() const {
    if (userInfo.empty()) return "{}";
    nlohmann::json object = nlohmann::json::object();
    // Values go in as JSON strings: info that is itself JSON ends up quoted and escaped, not
    // nested.
    for (const auto& [key, value] : userInfo) object[key] = value;
    return object.dump();
}

} // namespace Quor::Notification
