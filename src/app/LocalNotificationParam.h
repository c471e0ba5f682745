#pragma once
// Quor::Notification::LocalNotificationParam: one local notification to schedule. The user-info
// text given at construction is kept under the key "UserInfo".

#include <chrono>
#include <map>
#include <string>

namespace Quor::Notification {

struct LocalNotificationParam {
    using LocalDateTime = std::chrono::system_clock::time_point;

    LocalNotificationParam() = default;
    LocalNotificationParam(std::string title, std::string message, LocalDateTime fireDate, int notifyId,
                           int applicationIconBadgeNumber, std::string soundName, const std::string& userInfo);

    // The map as a JSON object, "{}" when it has no entries.
    std::string GetUserInfoJson() const;

    std::string title;
    std::string message;
    LocalDateTime fireDate{};
    int notifyId = 0;
    std::string soundName;
    int applicationIconBadgeNumber = 0;
    std::map<std::string, std::string> userInfo;
};

} // namespace Quor::Notification
