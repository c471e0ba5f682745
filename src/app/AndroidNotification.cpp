/*
 * Schedules and cancels local notifications, fetches the push token and reports how the app was
 * opened, working through the platform and push objects taken in the constructor. The ids of
 * scheduled notifications are kept in a list that is mirrored to the preferences. Work spread over
 * several frames runs in coroutines, which watch a shared flag to learn that this object is gone.
 */
#include "app/AndroidNotification.h"

#include "core/AsyncOperationRunner.h"
#include "core/QuorPreferencesTable.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace Quor::Notification {

namespace {
// Drops folder and extension: "sounds/bell.ogg" becomes "bell". An empty name gives no value
// rather than an empty one.
std::optional<std::string> SoundFileStem(const std::string& soundName) {
    if (soundName.empty()) return std::nullopt;
    return std::filesystem::path(soundName).stem().string();
}
} // namespace

AndroidNotification::AndroidNotification(const std::string& listenerObjectName, std::function<double()> now)
    : _platform(Engine::Device::INotificationPlatform::Current()), _now(std::move(now)) {
    _platform->RegisterCallbackForNotification(listenerObjectName, CallbackMethod);
    // Ids saved by an earlier run are loaded so that CancelAllLocalNotifications reaches those
    // notifications too.
    _scheduledLocalNotificationIds = QuorPreferences::androidLocalNotifiIds().GetValue();
    _pushService = Engine::Device::IPushService::Current();
}

// Coroutines hold their own pointer to the flag, so they can still read it after this object is
// destroyed.
AndroidNotification::~AndroidNotification() { *_alive = false; }

double AndroidNotification::Now() const {
    if (_now) return _now();
    return Engine::Runtime::Current().time().realtimeSinceStartup();
}

// The remote check comes first and wins if the platform reports both kinds.
ApplicationOpenType AndroidNotification::applicationOpenType() const {
    if (!_platform || !_platform->hasOpenHelper()) return ApplicationOpenType::None;
    if (_platform->ApplicationIsStartedFromRemoteNotification()) return ApplicationOpenType::RemoteNotification;
    if (_platform->ApplicationIsStartedFromLocalNotification()) return ApplicationOpenType::LocalNotification;
    return ApplicationOpenType::None;
}

std::optional<std::string> AndroidNotification::applicationOpenJson() const {
    if (!_platform || !_platform->hasOpenHelper()) return std::nullopt;
    return _platform->GetNotificationData();
}

void AndroidNotification::ClearApplicationOpenInfo() {
    if (_platform && _platform->hasOpenHelper()) _platform->ClearOpenInfo();
}

std::shared_ptr<AsyncOperation<std::string>> AndroidNotification::Register() {
    return AsyncOperationRunner::Run<std::string>(CoRegister());
}

Engine::Routine AndroidNotification::CoRegister() {
    // Copied before the first suspension, because the members may no longer exist when the
    // coroutine resumes.
    auto alive = _alive;
    // Real time: a paused or scaled game clock must not stretch the wait.
    const double deadline = Now() + Configuration::REGISTRATION_TIMEOUT;
    if (_pushService) _deviceToken = _pushService->deviceToken();
    while (true) {
        // Tested before the deadline, so a token found by the last poll is returned even if time
        // has just run out. A token already present completes without waiting.
        if (!_deviceToken.empty()) {
            // The copy is moved into the result; the member keeps its token.
            std::string token = _deviceToken;
            co_yield std::move(token);
            co_return;
        }
        if (Now() > deadline) throw TimeoutException("Remote Notification Registration timeout.");
        co_yield nullptr;
        // Must stay ahead of any member access after a resume.
        if (!*alive) throw std::runtime_error("the notification back-end was disposed");
        _deviceToken = _pushService ? _pushService->deviceToken() : std::string();
    }
}

std::shared_ptr<AsyncOperation<>> AndroidNotification::Unregister() {
    // A missing push client is reported through a faulted operation instead of an exception thrown
    // at the caller.
    if (!_pushService)
        return AsyncOperation<>::Fault(std::make_exception_ptr(std::runtime_error("the push client is missing")));
    _pushService->RegisterClientToken("");
    _deviceToken.clear();
    return AsyncOperation<>::Success();
}

// Returns the platform's id, or -1 when there is no controller or the date has passed. The delay
// is cut to whole seconds towards zero: 90.7 seconds ahead gives 90, half a second ago gives 0 and
// is still scheduled, two seconds ago gives -2 and is refused.
int AndroidNotification::Schedule(const LocalNotificationParam& param) {
    if (!_platform || !_platform->hasController()) return -1;
    const auto delay =
        std::chrono::duration_cast<std::chrono::seconds>(param.fireDate - std::chrono::system_clock::now()).count();
    if (delay < 0) return -1;
    Engine::Device::LocalNotificationRequest request;
    // Limits the delay before narrowing; a date more than about 68 years ahead would not fit in an
    // int.
    request.delaySeconds = static_cast<int>(std::min<long long>(delay, INT32_MAX));
    request.title = param.title;
    request.message = param.message;
    request.expandedMessage = param.message;
    request.tickerText = param.message;
    request.notifyId = param.notifyId;
    request.soundName = SoundFileStem(param.soundName);
    request.iconName = IconName;
    return _platform->ScheduleNotification(request);
}

void AndroidNotification::SaveIds() {
    QuorPreferences::androidLocalNotifiIds().SetValue(_scheduledLocalNotificationIds).Save();
}

int AndroidNotification::ScheduleLocalNotification(const LocalNotificationParam& param) {
    const int id = Schedule(param);
    // Only real ids enter the list, so -1 is never saved or cancelled later.
    if (id != -1) {
        _scheduledLocalNotificationIds.push_back(id);
        SaveIds();
    }
    return id;
}

std::shared_ptr<AsyncOperation<std::vector<int>>> AndroidNotification::ScheduleLocalNotifications(
    std::vector<LocalNotificationParam> params) {
    return AsyncOperationRunner::Run<std::vector<int>>(CoScheduleLocalNotifications(std::move(params)));
}

// Spreads a long batch over several frames. Refused notifications are left out of the result, so
// it can be shorter than params and its positions need not match. The parameters are taken by
// value because the coroutine outlives the call that started it.
Engine::Routine AndroidNotification::CoScheduleLocalNotifications(std::vector<LocalNotificationParam> params) {
    auto alive = _alive;
    std::vector<int> ids;
    double resumedAt = Now();
    for (const LocalNotificationParam& param : params) {
        const int id = Schedule(param);
        if (id != -1) {
            ids.push_back(id);
            _scheduledLocalNotificationIds.push_back(id);
        }
        // The time budget is checked after each notification, so at least one is handled per
        // resume, and the clock restarts after the pause.
        if (Now() - resumedAt > Configuration::MAXIMUM_EXECUTIONN_TIME) {
            co_yield nullptr;
            if (!*alive) throw std::runtime_error("the notification back-end was disposed");
            resumedAt = Now();
        }
    }
    // One save covers the whole batch instead of one write per notification.
    SaveIds();
    co_yield std::move(ids);
}

void AndroidNotification::CancelAllLocalNotifications() {
    if (_platform && _platform->hasController())
        for (int id : _scheduledLocalNotificationIds) _platform->DiscardScheduledNotification(id);
    _scheduledLocalNotificationIds.clear();
    SaveIds();
}

void AndroidNotification::CancelLocalNotification(int notificationId) {
    // Removes every equal entry; an id that is not in the list is still passed to the platform
    // below.
    std::erase(_scheduledLocalNotificationIds, notificationId);
    SaveIds();
    if (_platform && _platform->hasController()) _platform->DiscardScheduledNotification(notificationId);
}

std::string AndroidNotification::GetMessageFromJson(const std::string& json) const {
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so it ends in an empty string just like a missing or non-string "message".
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) return {};
    const auto message = parsed.find("message");
    if (message == parsed.end() || !message->is_string()) return {};
    return AndroidNotificationData{message->get<std::string>()}.message;
}

// Clearing the flag makes a waiting coroutine stop at its next resume; the released pointers then
// make the null checks above take effect.
void AndroidNotification::Dispose() {
    *_alive = false;
    _platform.reset();
    _pushService.reset();
}

} // namespace Quor::Notification
