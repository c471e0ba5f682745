/*
 * Turns a failed request into at most one popup. Exceptions are sorted first by type, then service
 * failures by status code, and what has no special notice ends in one general dialog. A shared set
 * of message texts keeps equal dialogs from piling up: a text enters when its dialog opens and
 * leaves when a dialog closes. Popups that must not collide with a loading screen are opened from
 * a step given to the scene manager's CancelLoading.
 */
#include "api/net/ErrorHandler.h"

#include "api/net/HttpExceptions.h"
#include "api/net/HttpRequestMessage.h"
#include "api/records/AccountRecords.h"
#include "core/OperationCanceledException.h"
#include "core/ProcessState.h"
#include "core/TextDefines.h"
#include "engine/scene/Scene.h"
#include "ui/MessagePopup.h"
#include "ui/PageScene.h"
#include "ui/QuorSceneManager.h"

#include <algorithm>

namespace Quor::Net::Http {

namespace {

// A request without a URI gives an empty text, which matches none of the searches made on it.
std::string UriText(const HttpRequestMessage& request) {
    return request.uri() ? request.uri()->ToString() : std::string();
}

using Quor::Core::Scene::QuorSceneManager;

bool IsDesignEditor(const std::optional<ScreenType>& type) {
    return type && ErrorHandler::hooks().isDesignEditorScene(*type);
}

std::optional<ScreenType> CurrentPageType() {
    if (auto* page = QuorSceneManager::Instance().currentScene()) return ScreenType::OfObject(*page);
    return std::nullopt;
}

bool OnTitlePage() {
    auto title = ErrorHandler::hooks().titleScene();
    return title && title->IsKindOf(QuorSceneManager::Instance().currentScene());
}

} // namespace

ErrorHandler::Hooks& ErrorHandler::hooks() {
    static Hooks current;
    return current;
}

std::set<std::string>& ErrorHandler::GeneralErrorMsgs() {
    static std::set<std::string> messages;
    // The initialiser of a local static runs once, so the reset is registered on the first call
    // only.
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { messages.clear(); });
    return messages;
}

const std::set<std::string>& ErrorHandler::generalErrorMsgs() { return GeneralErrorMsgs(); }

const std::vector<std::string>& ErrorHandler::ErrorSkipUrl() {
    static const std::vector<std::string> urls{"logging/card-output"};
    return urls;
}

const std::string& ErrorHandler::FeatureRestrictionTitle() {
    static const std::string text = "機能制限確認";
    return text;
}

const std::string& ErrorHandler::FeatureRestrictionMessage() {
    static const std::string text =
        "別端末で本アプリを起動したため、下記の機能は使用できません。\n\n\n・コーヴ素材のダウンロード\n・My名刺の作成";
    return text;
}

const std::string& ErrorHandler::ForcedQuitMessage() {
    static const std::string text = "別端末で本アプリを起動したため、\nこの端末で起動中のアプリは終了します。";
    return text;
}

void ErrorHandler::HandleError(const HttpRequestMessage& request, std::exception_ptr exception) {
    if (!Engine::Scene::TryCurrent()) return; // no screens to show anything on (tools, tests)
    std::string uri = UriText(request);
    // The entry may match anywhere in the URI, its query included.
    for (const auto& skip : ErrorSkipUrl())
        if (uri.find(skip) != std::string::npos) return;
    // Must come before the rethrow, which is undefined for a null pointer.
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const ServiceFailedException& failed) {
        HandleServiceError(request, failed);
    } catch (const OperationCanceledException&) {
        // the caller cancelled: nothing to show
    } catch (...) {
        // Only failures that are neither a service answer nor a cancellation get here, so
        // reachability just picks between two texts.
        const bool offline = hooks().isInternetNotReachable();
        DialogAlertErrorHandler("", offline ? TextDefines::Error::NetworkError() : TextDefines::Error::UnknownError());
    }
}

void ErrorHandler::HandleServiceError(const HttpRequestMessage& request, const ServiceFailedException& exception) {
    switch (exception.statusCode()) {
    case 403: HandleForbiddenError(request, exception); break;
    case 503: HandleServiceUnavailableError(exception); break;
    case 409: HandleConflictError(exception); break;
    default: HandleGeneralError(exception); break;
    }
}

void ErrorHandler::HandleForbiddenError(const HttpRequestMessage& request, const ServiceFailedException& exception) {
    // A substring test: a path with "/connections" would count as well. Any other 403 is an
    // ordinary error.
    if (UriText(request).find("/connection") != std::string::npos)
        hooks().openBan();
    else
        HandleGeneralError(exception);
}

void ErrorHandler::HandleServiceUnavailableError(const ServiceFailedException& exception) {
    const auto& error = exception.error();
    // The type is tested before the code, so a "Maintenance" error opens the notice even if it
    // carries MaintenanceSkipCode.
    if (error && error->type && *error->type == "Maintenance") {
        hooks().openMaintenance(error->message.value_or(""));
        return;
    }
    if (error && error->code == MaintenanceSkipCode) return;
    HandleGeneralError(exception);
}

void ErrorHandler::HandleConflictError(const ServiceFailedException&) {}

// The text comes from the first source that has one: the server's message, the table row for the
// error code, then the default for the status. A 500 with an empty message and no row keeps the
// InternalServerError text. Only a row supplies a title; otherwise it stays empty and the dialog
// fills in the default.
void ErrorHandler::HandleGeneralError(const ServiceFailedException& exception) {
    std::string message =
        exception.statusCode() == 500 ? TextDefines::Error::InternalServerError() : TextDefines::Error::UnknownError();
    std::string title;
    if (const auto& error = exception.error()) {
        if (error->message && !error->message->empty()) {
            message = *error->message;
        } else {
            // The table is asked only when the server sent no text, so code 4001305 with a message
            // of its own gets the general dialog, not the apply-limit popup.
            if (auto row = hooks().findErrorMessage(error->code)) {
                if (row->code == ExchangeApplyLimitErrorCode) {
                    MessagePopup::OpenOnlineApplyLimitPopup(row->title, row->message);
                    return;
                }
                message = row->message;
                title = row->title;
            }
        }
    }
    DialogAlertErrorHandler(std::move(title), std::move(message));
}

void ErrorHandler::DialogAlertErrorHandler(std::string title, std::string message) {
    if (!Engine::Scene::TryCurrent()) return;
    if (title.empty()) title = TextDefines::Error::DefaultTitle();
    // Title and message are captured by value, so the step does not depend on this call's locals
    // if it runs later.
    auto step = [title, message] {
        auto& shown = GeneralErrorMsgs();
        // Checked inside the step, not before it is handed over: of two equal failures whose steps
        // are both pending, the first inserts the text and the second stops here. The title is not
        // compared.
        if (shown.contains(message)) return;
        shown.insert(message);
        const bool onTitle = OnTitlePage();
        auto onClose = [message] {
            // While other popups wait, only this text is released, so theirs still block
            // duplicates. With none waiting, the whole set can be emptied.
            if (QuorSceneManager::Instance().hasWaitingMsgPopup())
                GeneralErrorMsgs().erase(message);
            else
                GeneralErrorMsgs().clear();
        };
        // Only the title page's popup gets a callback that restarts the start-up sequence.
        if (onTitle)
            MessagePopup::OpenGeneralAlertErrorPopup(
                title, message, true, false, [] { hooks().retryTitle(); }, onClose);
        else
            MessagePopup::OpenGeneralAlertErrorPopup(title, message, false, true, nullptr, onClose);
    };
    QuorSceneManager::Instance().CancelLoading(step);
}

void ErrorHandler::HandleLoggedInWithOtherDevice() {
    if (!Engine::Scene::TryCurrent()) return; // no screens to show it on
    auto& manager = QuorSceneManager::Instance();
    // During a scene change the destination decides, not the page being left.
    const auto target = manager.isChangingScene() ? manager.changingSceneType() : CurrentPageType();
    if (IsDesignEditor(target)) {
        MessagePopup::OpenOK(FeatureRestrictionTitle(), FeatureRestrictionMessage());
        return;
    }
    manager.CancelLoading([] {
        auto& scenes = QuorSceneManager::Instance();
        // The state is read again here because it may have changed before the step runs. A change
        // under way with the editor still current means the user is leaving it, and that case gets
        // the confirming popup.
        if (scenes.isChangingScene() && IsDesignEditor(CurrentPageType()))
            MessagePopup::OpenConfirmApplicationQuit();
        else
            MessagePopup::OpenApplicationQuit(ForcedQuitMessage(), false);
    });
}

void ErrorHandler::HandleUserBan() { hooks().openBan(); }

} // namespace Quor::Net::Http
