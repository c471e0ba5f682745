#pragma once
// Engine::Device::INotificationPlatform: the platform's notification classes the app calls into:
// a controller that schedules local notifications and discards them by id, the "open helper"
// that tells whether the app was started from a notification (and with which payload), and the
// registrar that sends every notification payload to a named receiver through the message
// dispatcher. Either of the first two may be missing on a device (has* answers false; the
// calls then do nothing and Schedule answers -1). Main thread only.

#include <memory>
#include <optional>
#include <string>

namespace Engine::Device {

struct LocalNotificationRequest {
    int delaySeconds = 0;
    std::string title;
    std::string message;
    std::string expandedMessage; // the text of the expanded notification
    std::string tickerText;
    int notifyId = 0;
    std::optional<std::string> soundName; // a sound file name without its extension
    std::string iconName;
};

class INotificationPlatform {
public:
    virtual ~INotificationPlatform() = default;

    virtual bool hasController() const = 0;
    // The id of the scheduled notification, or -1.
    virtual int ScheduleNotification(const LocalNotificationRequest& request) = 0;
    virtual void DiscardScheduledNotification(int notificationId) = 0;

    virtual bool hasOpenHelper() const = 0;
    virtual bool ApplicationIsStartedFromRemoteNotification() const = 0;
    virtual bool ApplicationIsStartedFromLocalNotification() const = 0;
    virtual std::optional<std::string> GetNotificationData() const = 0;
    virtual void ClearOpenInfo() = 0;

    // Payloads of arriving or opened notifications go to objectName.methodName.
    virtual void RegisterCallbackForNotification(const std::string& objectName, const std::string& methodName) = 0;

    static std::shared_ptr<INotificationPlatform> Current();
    // Null goes back to a fresh FakeNotificationPlatform.
    static void Install(std::shared_ptr<INotificationPlatform> platform);
};

} // namespace Engine::Device
