/*
 * Passes the user id, device token, tracking consent request and tutorial event on to the
 * platform's attribution service. One flag, set by Init, gates every forwarding call, so an id or
 * token given too early has to be given again after Init. The service is looked up at each call,
 * not stored.
 */
#include "app/AttributionManager.h"

#include "core/Settings.h"
#include "engine/device/IAttributionService.h"

namespace Quor {

using Engine::Device::IAttributionService;

void AttributionManager::Init() {
    if (_isInitialized) return;
    Engine::Device::AttributionConfig config;
    // Without the setting the token is empty, and the service is still started with it.
    config.appToken = Core::Settings::Find(AppTokenKey).value_or("");
    config.production = true;
    config.suppressLogging = true;
    IAttributionService::Current()->Start(config);
    _isInitialized = true;
}

void AttributionManager::SetUserId(const std::string& userId) {
    if (!_isInitialized) return;
    IAttributionService::Current()->AddSessionCallbackParameter("app_user_id", userId);
}

void AttributionManager::SetDeviceToken(const std::string& token) {
    if (!_isInitialized) return;
    IAttributionService::Current()->SetDeviceToken(token);
}

void AttributionManager::RequestTrackingAuthorization() {
    if (!_isInitialized) return;
    IAttributionService::Current()->RequestTrackingAuthorization();
}

void AttributionManager::TrackTutorialCompleted() {
    if (!_isInitialized) return;
    IAttributionService::Current()->TrackEvent(Core::Settings::Find(TutorialCompletedEventKey).value_or(""));
}

} // namespace Quor
