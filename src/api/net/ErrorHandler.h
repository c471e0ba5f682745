#pragma once
// The central error mapping: every failed server request is turned into what the user sees (a
// general error dialog, the maintenance or ban notice, a special dialog, or nothing). The
// error-handling filter calls HandleError exactly once per failure, before the caller sees it.
//
// The dialogs, the scene manager and the error-message master table sit above this layer; they
// plug in through Hooks. Unset hooks do nothing (no dialog), a missing table leaves the default
// texts. Main thread only.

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
        // MessagePopup.OpenGeneralAlertErrorPopup(title, message, canRetry, closeable, onClickButton, onClose)
        std::function<void(const std::string& title, const std::string& message, bool canRetry, bool closeable,
                           std::function<void()> onClickButton, std::function<void()> onClose)>
            openGeneralAlertErrorPopup;
        std::function<void(const std::string& title, const std::string& message)> openOnlineApplyLimitPopup;
        std::function<void()> openBan;
        std::function<void(const std::string& message)> openMaintenance;
        // QuorSceneManager.CancelLoading: runs the step at once when no screen change is under way.
        std::function<void(std::function<void()> onFinish)> cancelLoading;
        std::function<bool()> isTitleScene;
        // TitleScene.Open(Retry).
        std::function<void()> retryTitle;
        std::function<bool()> hasWaitingMsgPopup;
        // Only "not reachable" matters; unset counts as reachable.
        std::function<bool()> isInternetReachable;
        // The first row of the error-messages master table with the code, when loaded.
        std::function<std::optional<ErrorMessage>(std::int32_t code)> findErrorMessage;
        // For a 409 when logging in again.
        std::function<bool()> isChangingScene;
        std::function<bool()> targetSceneIsDesignEditor;  // the screen being opened, else the current page
        std::function<bool()> currentSceneIsDesignEditor; // the current page
        std::function<void(const std::string& title, const std::string& message)> openOK;
        std::function<void()> openConfirmApplicationQuit;
        std::function<void(const std::string& message, bool closeable)> openApplicationQuit;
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
    // Clears the hooks and the set of shown messages (tests).
    static void ResetForTests();
    // The messages of general dialogs now shown or queued.
    static const std::set<std::string>& generalErrorMsgs();

private:
    static std::set<std::string>& GeneralErrorMsgs();
    static const std::vector<std::string>& ErrorSkipUrl();
};

} // namespace Quor::Net::Http
