#pragma once
// Quor::Notification::INotification: the platform back-end of the notification facade
// (QuorNotificationServices). Operations in the facade's order; Dispose releases the platform
// handles. Main thread only.

#include "app/LocalNotificationParam.h"
#include "core/AsyncOperation.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quor::Notification {

enum class ApplicationOpenType { None = 0, RemoteNotification = 1, LocalNotification = 2 };

struct Configuration {
    static constexpr double REGISTRATION_TIMEOUT = 3.0;
    static constexpr double MAXIMUM_EXECUTIONN_TIME = 0.05;
};

// A registration that got no push token in time.
class TimeoutException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class INotification {
public:
    virtual ~INotification() = default;

    virtual ApplicationOpenType applicationOpenType() const = 0;
    virtual std::string deviceToken() const = 0;
    virtual std::optional<std::string> applicationOpenJson() const = 0;
    virtual std::shared_ptr<AsyncOperation<std::string>> Register() = 0;
    virtual std::shared_ptr<AsyncOperation<>> Unregister() = 0;
    // The notification id, -1 when not scheduled.
    virtual int ScheduleLocalNotification(const LocalNotificationParam& param) = 0;
    virtual std::shared_ptr<AsyncOperation<std::vector<int>>> ScheduleLocalNotifications(
        std::vector<LocalNotificationParam> params) = 0;
    virtual void CancelAllLocalNotifications() = 0;
    virtual void CancelLocalNotification(int notificationId) = 0;
    virtual void ClearApplicationOpenInfo() = 0;
    virtual std::string GetMessageFromJson(const std::string& json) const = 0;
    virtual void Dispose() = 0;
};

} // namespace Quor::Notification
