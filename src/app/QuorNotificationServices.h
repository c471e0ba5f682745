#pragma once
// Quor::Notification::QuorNotificationServices: the app's notification facade, a component that
// the root manager creates on its child "QuorNotificationServices". At creation it starts the
// push SDK and makes the platform back-end, which sends notification payloads to this object's
// "OnReceived". It registers the device for push notifications when the settings allow it, tags
// the installation with the user id and schedules or cancels local notifications.

#include "app/INotification.h"
#include "core/BaseScript.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Quor::Notification {

class QuorNotificationServices : public BaseScript {
public:
    static constexpr const char* ObjectName = "QuorNotificationServices";
    // Settings keys of the push SDK's ids.
    static constexpr const char* ApplicationIdKey = "push_application_id";
    static constexpr const char* CredentialIdKey = "push_credential_id";

    // Raised for each received payload, then with its message text.
    Engine::Event<std::string> onReceivedNotificationJson;
    Engine::Event<std::string> onReceivedNotification;

    bool isRegistered() const { return _isRegistered; }

    ApplicationOpenType applicationOpenType() const;
    std::string deviceToken() const;
    std::optional<std::string> applicationOpenJson() const;
    // With push notifications switched off in the settings: succeeds at once with "" and asks nothing.
    std::shared_ptr<AsyncOperation<std::string>> Register();
    std::shared_ptr<AsyncOperation<>> Unregister();
    int ScheduleLocalNotification(const LocalNotificationParam& param);
    std::shared_ptr<AsyncOperation<std::vector<int>>> ScheduleLocalNotifications(
        std::vector<LocalNotificationParam> params);
    void CancelAllLocalNotifications();
    void CancelLocalNotification(int notificationId);
    void ClearApplicationOpenInfo();
    std::string GetMessageFromJson(const std::string& json) const;
    void Dispose();

    void SetUserId(const std::string& userId);
    // A payload from the platform (arrived or opened).
    void OnReceived(const std::string& notificationJson);

    // The back-end in use (tests).
    INotification* impl() const { return _impl.get(); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void ReportOpenedNotification();
    Engine::Routine CoRegister(std::shared_ptr<AsyncOperation<std::string>> registration);
    Engine::Routine CoUnregister(std::shared_ptr<AsyncOperation<>> unregistration);

    std::unique_ptr<INotification> _impl;
    bool _isRegistered = false;
    Engine::Subscription _received;
    Engine::Subscription _focus;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Quor::Notification
