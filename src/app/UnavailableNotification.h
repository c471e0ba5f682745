/*
 * Answers each notification call immediately with an empty, zero or successful result and keeps no
 * state, so callers can go through INotification without a special case for the platform.
 */
#pragma once
// Quor::Notification::UnavailableNotification: the back-end of a platform without
// notifications: nothing is asked of anything and every operation succeeds empty.

#include "app/INotification.h"

namespace Quor::Notification {

class UnavailableNotification final : public INotification {
public:
    ApplicationOpenType applicationOpenType() const override { return ApplicationOpenType::None; }
    std::string deviceToken() const override { return {}; }
    // Holds an empty string rather than nullopt, so has_value is true and a caller has to look at
    // the text to see that there is nothing.
    std::optional<std::string> applicationOpenJson() const override { return std::string(); }
    std::shared_ptr<AsyncOperation<std::string>> Register() override {
        return AsyncOperation<std::string>::Success(std::string());
    }
    std::shared_ptr<AsyncOperation<>> Unregister() override { return AsyncOperation<>::Success(); }
    // The result is 0 for every request, so it cannot tell two notifications apart.
    int ScheduleLocalNotification(const LocalNotificationParam&) override { return 0; }
    std::shared_ptr<AsyncOperation<std::vector<int>>> ScheduleLocalNotifications(
        std::vector<LocalNotificationParam>) override {
        // The list is empty however many notifications were passed in; do not expect one entry per
        // request.
        return AsyncOperation<std::vector<int>>::Success({});
    }
    void CancelAllLocalNotifications() override {}
    void CancelLocalNotification(int) override {}
    void ClearApplicationOpenInfo() override {}
    std::string GetMessageFromJson(const std::string&) const override { return {}; }
    void ClearNotifications() {}
    void Dispose() override {}
};

} // namespace Quor::Notification
