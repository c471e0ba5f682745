/*
 * Forwards notification calls to the platform back-end held in _impl and passes payloads on to two
 * events. Payloads reach OnReceived either from the message dispatcher or from
 * ReportOpenedNotification, which runs at creation and when the app gains focus. Register and
 * Unregister wrap the back-end's operations in coroutines that keep _isRegistered current. After
 * Dispose the forwarding calls find no back-end and give neutral results.
 */
#include "app/QuorNotificationServices.h"

#include "app/AndroidNotification.h"
#include "core/AsyncOperationRunner.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "engine/device/ApplicationEvents.h"
#include "engine/device/IMessageDispatcher.h"
#include "engine/device/IPushService.h"
#include "engine/scene/Node.h"
#include "ui/SettingParam.h"

namespace Quor::Notification {

void QuorNotificationServices::OnCreate() {
    BaseScript::OnCreate();
    _isRegistered = false;
    // An id missing from the settings is passed on as an empty string.
    Engine::Device::IPushService::Current()->Initialize({Core::Settings::Find(ApplicationIdKey).value_or(""),
                                                         Core::Settings::Find(CredentialIdKey).value_or(""), true});
    const std::string& listener = node().name();
    // The receiver is registered before the back-end is made, so a payload sent during its
    // construction already has a listener. The lambda holds a bare this, which is why Dispose has
    // to reset the subscription.
    _received = Engine::Device::IMessageDispatcher::Current()->Register(
        listener, AndroidNotification::CallbackMethod, [this](const std::string& json) { OnReceived(json); });
    _impl = std::make_unique<AndroidNotification>(listener);
    // Covers an app started from a notification, without waiting for a focus change. It needs
    // _impl, so it comes after the back-end is made.
    ReportOpenedNotification();
    _focus = Engine::Device::ApplicationEvents::onFocusChanged().Subscribe([this](bool focused) {
        if (focused) ReportOpenedNotification();
    });
}

void QuorNotificationServices::OnDestroyed() {
    Dispose();
    BaseScript::OnDestroyed();
}

void QuorNotificationServices::ReportOpenedNotification() {
    // The type is None when no notification opened the app.
    if (!_impl || _impl->applicationOpenType() == ApplicationOpenType::None) return;
    OnReceived(_impl->applicationOpenJson().value_or(std::string()));
}

void QuorNotificationServices::OnReceived(const std::string& notificationJson) {
    onReceivedNotificationJson.Invoke(notificationJson);
    onReceivedNotification.Invoke(GetMessageFromJson(notificationJson));
    // Cleared only after both events, so listeners can still read the open type and JSON while
    // they handle the payload. Clearing also keeps the next focus change from reporting the same
    // notification again.
    ClearApplicationOpenInfo();
}

void QuorNotificationServices::SetUserId(const std::string& userId) {
    Engine::Device::IPushService::Current()->SetTag("user_id", userId);
}

ApplicationOpenType QuorNotificationServices::applicationOpenType() const {
    return _impl ? _impl->applicationOpenType() : ApplicationOpenType::None;
}

std::string QuorNotificationServices::deviceToken() const { return _impl ? _impl->deviceToken() : std::string(); }

std::optional<std::string> QuorNotificationServices::applicationOpenJson() const {
    return _impl ? _impl->applicationOpenJson() : std::nullopt;
}

std::shared_ptr<AsyncOperation<std::string>> QuorNotificationServices::Register() {
    const bool wanted = QuorPreferences::mySetting<SettingParam>().GetValue().RemoteNotifiEnable();
    // Both cases return an operation that has already finished, so callers handle one kind of
    // result.
    if (!wanted || !_impl) {
        _isRegistered = false;
        return AsyncOperation<std::string>::Success(std::string());
    }
    return AsyncOperationRunner::Run<std::string>(CoRegister(_impl->Register()));
}

Engine::Routine QuorNotificationServices::CoRegister(std::shared_ptr<AsyncOperation<std::string>> registration) {
    // This copy lives in the coroutine, so after the wait the flag can be read even if the facade
    // is gone. Members may be touched only while it is true.
    auto alive = _alive;
    co_yield registration;
    if (*alive) _isRegistered = registration->success();
    // Rethrown so that a failure leaves the routine as an exception and is not mistaken for a
    // token.
    if (!registration->success()) std::rethrow_exception(registration->exception());
    std::string token = registration->result();
    co_yield std::move(token);
}

std::shared_ptr<AsyncOperation<>> QuorNotificationServices::Unregister() {
    if (!_impl) return AsyncOperation<>::Success();
    return AsyncOperationRunner::Run(CoUnregister(_impl->Unregister()));
}

Engine::Routine QuorNotificationServices::CoUnregister(std::shared_ptr<AsyncOperation<>> unregistration) {
    auto alive = _alive;
    co_yield unregistration;
    // Cleared whatever the outcome, so isRegistered() is false even when the back-end reports a
    // failure, which is still passed on below.
    if (*alive) _isRegistered = false;
    if (!unregistration->success()) std::rethrow_exception(unregistration->exception());
}

int QuorNotificationServices::ScheduleLocalNotification(const LocalNotificationParam& param) {
    // Without a back-end nothing is scheduled and the id is -1.
    return _impl ? _impl->ScheduleLocalNotification(param) : -1;
}

std::shared_ptr<AsyncOperation<std::vector<int>>> QuorNotificationServices::ScheduleLocalNotifications(
    std::vector<LocalNotificationParam> params) {
    if (!_impl) return AsyncOperation<std::vector<int>>::Success({});
    return _impl->ScheduleLocalNotifications(std::move(params));
}

void QuorNotificationServices::CancelAllLocalNotifications() {
    if (_impl) _impl->CancelAllLocalNotifications();
}

void QuorNotificationServices::CancelLocalNotification(int notificationId) {
    if (_impl) _impl->CancelLocalNotification(notificationId);
}

void QuorNotificationServices::ClearApplicationOpenInfo() {
    if (_impl) _impl->ClearApplicationOpenInfo();
}

std::string QuorNotificationServices::GetMessageFromJson(const std::string& json) const {
    return _impl ? _impl->GetMessageFromJson(json) : std::string();
}

// Runs at destruction but can also be called earlier. The alive flag never becomes true again, so
// a registration that finishes later leaves _isRegistered alone. A second call finds _impl empty
// and only repeats the resets.
void QuorNotificationServices::Dispose() {
    *_alive = false;
    if (_impl) {
        _impl->Dispose();
        _impl.reset();
    }
    onReceivedNotificationJson.RemoveAllListeners();
    onReceivedNotification.RemoveAllListeners();
    _received.Reset();
    _focus.Reset();
}

} // namespace Quor::Notification
