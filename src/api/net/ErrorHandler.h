#pragma once
// The central error mapping: every failed server request is turned into what the user sees (a
// general error dialog, the maintenance or ban notice, a special dialog, or nothing). The
// error-handling filter calls HandleError exactly once per failure, before the caller sees it.
//
// The dialogs and the scene manager sit below this layer and are called directly. The ban and
// maintenance notices, the title page and its restart, the card editor's pages and the
// error-message master table sit above it; the composition root links them through Hooks. A
// missing table leaves the default texts. Main thread only.

#include "core/Hook.h"
#include "ui/SceneBase.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quor::Net::Http {

class HttpRequestMessage;
class ServiceFailedException;

class ErrorHandler {
public:
    static constexpr std::int32_t ExchangeApplyLimitErrorCode = 4001305;
    static constexpr std::int32_t MaintenanceSkipCode = 5030002;

    struct ErrorMessage {
        std::int32_t code = 0;
        std::string title;
        std::string message;
    };

    struct Hooks {
        // BanPopup.Open() and MaintenancePopup.Open(message) of the start-up subsystem.
        Core::Hook<void()> openBan{"ErrorHandler.openBan"};
        Core::Hook<void(const std::string& message)> openMaintenance{"ErrorHandler.openMaintenance"};
        // TitleScene.Open with the start mode Retry: restarts the start-up sequence.
        Core::Hook<void()> retryTitle{"ErrorHandler.retryTitle"};
        // The first row of the error-messages master table with the code, when loaded.
        Core::Hook<std::optional<ErrorMessage>(std::int32_t code)> findErrorMessage{"ErrorHandler.findErrorMessage"};
        // Only "not reachable" matters.
        Core::Hook<bool()> isInternetNotReachable{"ErrorHandler.isInternetNotReachable"};
        // The title page, where a general error restarts the start-up sequence.
        Core::Hook<std::optional<ScreenType>()> titleScene{"ErrorHandler.titleScene"};
        // Whether a page is the card editor or the card export (exactly those classes): there a
        // 409 on logging in again only restricts features.
        Core::Hook<bool(const ScreenType& page)> isDesignEditorScene{"ErrorHandler.isDesignEditorScene"};
    };

    static void HandleError(const HttpRequestMessage& request, std::exception_ptr exception);
    static void HandleServiceError(const HttpRequestMessage& request, const ServiceFailedException& exception);
    static void HandleForbiddenError(const HttpRequestMessage& request, const ServiceFailedException& exception);
    static void HandleServiceUnavailableError(const ServiceFailedException& exception);
    static void HandleConflictError(const ServiceFailedException& exception);
    static void HandleGeneralError(const ServiceFailedException& exception);
    static void DialogAlertErrorHandler(std::string title, std::string message);
    static void HandleLoggedInWithOtherDevice();
    static void HandleUserBan();

    static const std::string& FeatureRestrictionTitle();
    static const std::string& FeatureRestrictionMessage();
    static const std::string& ForcedQuitMessage();

    static Hooks& hooks();
    // The messages of general dialogs now shown or queued.
    static const std::set<std::string>& generalErrorMsgs();

private:
    static std::set<std::string>& GeneralErrorMsgs();
    static const std::vector<std::string>& ErrorSkipUrl();
};

} // namespace Quor::Net::Http
