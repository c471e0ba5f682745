#include "api/net/ErrorHandler.h"

#include "api/net/HttpExceptions.h"
#include "api/net/HttpRequestMessage.h"
#include "api/records/AccountRecords.h"
#include "core/OperationCanceledException.h"
#include "core/TextDefines.h"

namespace Quor::Net::Http {

namespace {

std::string UriText(const HttpRequestMessage& request) {
    return request.uri() ? request.uri()->ToString() : std::string();
}

template <class F, class... A>
void Call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

template <class F>
bool Ask(const F& hook, bool fallback) {
    return hook ? hook() : fallback;
}

} // namespace

ErrorHandler::Hooks& ErrorHandler::hooks() {
    static Hooks current;
    return current;
}

std::set<std::string>& ErrorHandler::GeneralErrorMsgs() {
    static std::set<std::string> messages;
    return messages;
}

const std::set<std::string>& ErrorHandler::generalErrorMsgs() { return GeneralErrorMsgs(); }

const std::vector<std::string>& ErrorHandler::ErrorSkipUrl() {
    static const std::vector<std::string> urls{"logging/card-output"};
    return urls;
}

void ErrorHandler::ResetForTests() {
    hooks() = Hooks{};
    GeneralErrorMsgs().clear();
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
    std::string uri = UriText(request);
    for (const auto& skip : ErrorSkipUrl())
        if (uri.find(skip) != std::string::npos) return;
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const ServiceFailedException& failed) {
        HandleServiceError(request, failed);
    } catch (const OperationCanceledException&) {
        // the caller cancelled: nothing to show
    } catch (...) {
        bool reachable = Ask(hooks().isInternetReachable, true);
        DialogAlertErrorHandler("",
                                reachable ? TextDefines::Error::UnknownError() : TextDefines::Error::NetworkError());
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
    if (UriText(request).find("/connection") != std::string::npos)
        Call(hooks().openBan);
    else
        HandleGeneralError(exception);
}

void ErrorHandler::HandleServiceUnavailableError(const ServiceFailedException& exception) {
    const auto& error = exception.error();
    if (error && error->type && *error->type == "Maintenance") {
        Call(hooks().openMaintenance, error->message.value_or(""));
        return;
    }
    if (error && error->code == MaintenanceSkipCode) return;
    HandleGeneralError(exception);
}

void ErrorHandler::HandleConflictError(const ServiceFailedException&) {}

void ErrorHandler::HandleGeneralError(const ServiceFailedException& exception) {
    std::string message =
        exception.statusCode() == 500 ? TextDefines::Error::InternalServerError() : TextDefines::Error::UnknownError();
    std::string title;
    if (const auto& error = exception.error()) {
        if (error->message && !error->message->empty()) {
            message = *error->message;
        } else if (hooks().findErrorMessage) {
            if (auto row = hooks().findErrorMessage(error->code)) {
                if (row->code == ExchangeApplyLimitErrorCode) {
                    Call(hooks().openOnlineApplyLimitPopup, row->title, row->message);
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
    if (title.empty()) title = TextDefines::Error::DefaultTitle();
    auto step = [title, message] {
        auto& shown = GeneralErrorMsgs();
        if (shown.contains(message)) return;
        shown.insert(message);
        bool onTitle = Ask(hooks().isTitleScene, false);
        auto onClose = [message] {
            if (Ask(hooks().hasWaitingMsgPopup, false))
                GeneralErrorMsgs().erase(message);
            else
                GeneralErrorMsgs().clear();
        };
        if (onTitle)
            Call(
                hooks().openGeneralAlertErrorPopup, title, message, true, false, [] { Call(hooks().retryTitle); },
                onClose);
        else
            Call(hooks().openGeneralAlertErrorPopup, title, message, false, true, std::function<void()>(), onClose);
    };
    if (hooks().cancelLoading)
        hooks().cancelLoading(step);
    else
        step();
}

void ErrorHandler::HandleLoggedInWithOtherDevice() {
    if (Ask(hooks().targetSceneIsDesignEditor, false)) {
        Call(hooks().openOK, FeatureRestrictionTitle(), FeatureRestrictionMessage());
        return;
    }
    auto step = [] {
        if (Ask(hooks().isChangingScene, false) && Ask(hooks().currentSceneIsDesignEditor, false))
            Call(hooks().openConfirmApplicationQuit);
        else
            Call(hooks().openApplicationQuit, ForcedQuitMessage(), false);
    };
    if (hooks().cancelLoading)
        hooks().cancelLoading(step);
    else
        step();
}

void ErrorHandler::HandleUserBan() { Call(hooks().openBan); }

} // namespace Quor::Net::Http
