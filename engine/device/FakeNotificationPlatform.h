#pragma once
// Engine::Device::FakeNotificationPlatform: the notification classes of a machine without them,
// scriptable by tests. Scheduling records the request and answers ids from 1 up; a test sets how
// the app was "opened" and delivers payloads as the platform would, through the message
// dispatcher to the registered receiver.

#include "engine/device/INotificationPlatform.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::Device {

class FakeNotificationPlatform final : public INotificationPlatform {
public:
    enum class OpenedBy { None, RemoteNotification, LocalNotification };

    bool hasController() const override { return _hasController; }
    int ScheduleNotification(const LocalNotificationRequest& request) override;
    void DiscardScheduledNotification(int notificationId) override;

    bool hasOpenHelper() const override { return _hasOpenHelper; }
    bool ApplicationIsStartedFromRemoteNotification() const override;
    bool ApplicationIsStartedFromLocalNotification() const override;
    std::optional<std::string> GetNotificationData() const override;
    void ClearOpenInfo() override;

    void RegisterCallbackForNotification(const std::string& objectName, const std::string& methodName) override;

    // Scripting.
    void SetAvailable(bool controller, bool openHelper) {
        _hasController = controller;
        _hasOpenHelper = openHelper;
    }
    void SetOpenedBy(OpenedBy openedBy, std::optional<std::string> payload);
    // A notification arrives: false when no receiver takes it.
    bool DeliverNotification(const std::string& payloadJson);

    // Scheduled and not discarded, by id.
    const std::map<int, LocalNotificationRequest>& scheduled() const { return _scheduled; }
    const std::vector<int>& discarded() const { return _discarded; }
    int clearCount() const { return _clearCount; }

private:
    bool _hasController = true;
    bool _hasOpenHelper = true;
    OpenedBy _openedBy = OpenedBy::None;
    std::optional<std::string> _payload;
    std::string _receiverObject;
    std::string _receiverMethod;
    std::map<int, LocalNotificationRequest> _scheduled;
    std::vector<int> _discarded;
    int _nextId = 1;
    int _clearCount = 0;
};

} // namespace Engine::Device
