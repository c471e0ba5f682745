#pragma once
// Quor::Notification::AndroidNotification: the notification back-end over the platform's
// notification classes and the push SDK (engine/device stand-ins on this machine). Scheduled
// local notification ids are kept in the preference "notifications_scheduled_ids".

#include "app/INotification.h"
#include "engine/device/INotificationPlatform.h"
#include "engine/device/IPushService.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quor::Notification {

// The payload of a notification.
struct AndroidNotificationData {
    std::string message;
};

class AndroidNotification final : public INotification {
public:
    static constexpr const char* IconName = "notification_icon";
    static constexpr const char* CallbackMethod = "OnReceived";

    // listenerObjectName: the object whose "OnReceived" gets the notification payloads. now: real
    // seconds (by default the runtime's real time).
    explicit AndroidNotification(const std::string& listenerObjectName, std::function<double()> now = {});
    ~AndroidNotification() override;

    ApplicationOpenType applicationOpenType() const override;
    std::string deviceToken() const override { return _deviceToken; }
    std::optional<std::string> applicationOpenJson() const override;
    std::shared_ptr<AsyncOperation<std::string>> Register() override;
    std::shared_ptr<AsyncOperation<>> Unregister() override;
    int ScheduleLocalNotification(const LocalNotificationParam& param) override;
    std::shared_ptr<AsyncOperation<std::vector<int>>> ScheduleLocalNotifications(
        std::vector<LocalNotificationParam> params) override;
    void CancelAllLocalNotifications() override;
    void CancelLocalNotification(int notificationId) override;
    void ClearApplicationOpenInfo() override;
    std::string GetMessageFromJson(const std::string& json) const override;
    void Dispose() override;

    const std::vector<std::int32_t>& scheduledLocalNotificationIds() const { return _scheduledLocalNotificationIds; }

private:
    int Schedule(const LocalNotificationParam& param);
    void SaveIds();
    double Now() const;
    Engine::Routine CoRegister();
    Engine::Routine CoScheduleLocalNotifications(std::vector<LocalNotificationParam> params);

    std::shared_ptr<Engine::Device::INotificationPlatform> _platform;
    std::vector<std::int32_t> _scheduledLocalNotificationIds;
    std::shared_ptr<Engine::Device::IPushService> _pushService;
    std::string _deviceToken;
    std::function<double()> _now;
    // Routines hold it so that they stop touching a disposed back-end.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Quor::Notification
