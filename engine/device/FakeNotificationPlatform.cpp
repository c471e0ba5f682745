/*
 * Keeps scheduled requests, the way the app was opened and one message receiver in memory. Two
 * flags set by SetAvailable gate the calls: without the controller, scheduling and discarding do
 * nothing, and without the open helper the app counts as not opened by a notification.
 */
#include "engine/device/FakeNotificationPlatform.h"

#include "engine/device/IMessageDispatcher.h"

namespace Engine::Device {

// A delay of 0 is accepted. A refused request gets -1 and uses up no id, so accepted ones are
// numbered without gaps.
int FakeNotificationPlatform::ScheduleNotification(const LocalNotificationRequest& request) {
    if (!_hasController || request.delaySeconds < 0) return -1;
    const int id = _nextId++;
    _scheduled[id] = request;
    return id;
}

// The id is recorded even if nothing was scheduled under it.
void FakeNotificationPlatform::DiscardScheduledNotification(int notificationId) {
    if (!_hasController) return;
    _scheduled.erase(notificationId);
    _discarded.push_back(notificationId);
}

bool FakeNotificationPlatform::ApplicationIsStartedFromRemoteNotification() const {
    return _hasOpenHelper && _openedBy == OpenedBy::RemoteNotification;
}

bool FakeNotificationPlatform::ApplicationIsStartedFromLocalNotification() const {
    return _hasOpenHelper && _openedBy == OpenedBy::LocalNotification;
}

// Can be empty for an opened app too, when SetOpenedBy was given no payload.
std::optional<std::string> FakeNotificationPlatform::GetNotificationData() const {
    if (!_hasOpenHelper || _openedBy == OpenedBy::None) return std::nullopt;
    return _payload;
}

void FakeNotificationPlatform::ClearOpenInfo() {
    if (!_hasOpenHelper) return;
    _openedBy = OpenedBy::None;
    _payload.reset();
    ++_clearCount;
}

void FakeNotificationPlatform::RegisterCallbackForNotification(const std::string& objectName,
                                                               const std::string& methodName) {
    _receiverObject = objectName;
    _receiverMethod = methodName;
}

// Not gated by the open helper flag: values set while it is off show once it is on.
void FakeNotificationPlatform::SetOpenedBy(OpenedBy openedBy, std::optional<std::string> payload) {
    _openedBy = openedBy;
    _payload = std::move(payload);
}

bool FakeNotificationPlatform::DeliverNotification(const std::string& payloadJson) {
    if (_receiverObject.empty()) return false;
    return IMessageDispatcher::Current()->Send(_receiverObject, _receiverMethod, payloadJson);
}

} // namespace Engine::Device
