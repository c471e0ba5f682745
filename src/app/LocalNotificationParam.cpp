#include "app/LocalNotificationParam.h"

#include <nlohmann/json.hpp>

namespace Quor::Notification {

LocalNotificationParam::LocalNotificationParam(std::string title, std::string message, LocalDateTime fireDate,
                                               int notifyId, int applicationIconBadgeNumber, std::string soundName,
                                               const std::string& userInfo)
    : title(std::move(title)), message(std::move(message)), fireDate(fireDate), notifyId(notifyId),
      soundName(std::move(soundName)), applicationIconBadgeNumber(applicationIconBadgeNumber) {
    if (!userInfo.empty()) this->userInfo["UserInfo"] = userInfo;
}

std::string LocalNotificationParam::GetUserInfoJson() const {
    if (userInfo.empty()) return "{}";
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : userInfo) object[key] = value;
    return object.dump();
}

} // namespace Quor::Notification
