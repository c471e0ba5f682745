#pragma once
// AttributionManager: the app's wrapper of the install-attribution SDK. The launch page
// initialises it once; every call before that is dropped, not queued.

#include "core/SceneSingleton.h"

#include <string>
#include <string_view>

namespace Quor {

class AttributionManager : public Core::SceneSingleton<AttributionManager> {
public:
    static constexpr std::string_view FullName = "Quor.AttributionManager";

    // Settings keys of the SDK's app token and of the tutorial-completed event token.
    static constexpr const char* AppTokenKey = "attribution_app_token";
    static constexpr const char* TutorialCompletedEventKey = "attribution_tutorial_completed_event";

    void Init();
    void SetUserId(const std::string& userId);
    void SetDeviceToken(const std::string& token);
    void RequestTrackingAuthorization();
    void TrackTutorialCompleted();

    bool isInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

} // namespace Quor
