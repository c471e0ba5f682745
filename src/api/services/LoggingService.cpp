#include "api/services/LoggingService.h"

#include "core/AsyncOperationHelper.h"

namespace Quor::Services {

namespace {

Net::Http::HttpRequestMessage& WithoutAccept(Net::Http::HttpRequestMessage& request) {
    ServiceBase<>::SetBearer(request);
    ServiceBase<>::SetPinned(request);
    return request;
}

} // namespace

PlainOperation LoggingService::PostLoggingCardOutputFormat(const std::string& format) {
    return EndpointCall::Plain(*this, [&] {
        auto request = CreateRequest(FormatPath("/api/v1/logging/card-output/{format}", {{"format", format}}), "POST");
        WithoutAccept(*request);
        return request;
    });
}

PlainOperation LoggingService::PostLoggingLogname(const std::string& logname) {
    return EndpointCall::Plain(*this, [&] {
        auto request = CreateRequest(FormatPath("/api/v1/logging/{logname}", {{"logname", logname}}), "POST");
        WithoutAccept(*request);
        return request;
    });
}

PlainOperation LoggingService::PostLoggingTutorialPointId(TutorialPoint pointId) {
    return EndpointCall::Plain(*this, [&] {
        auto request = CreateRequest(
            FormatPath("/api/v1/logging/tutorial/{point_id}", {{"point_id", static_cast<std::int64_t>(pointId)}}),
            "POST");
        WithoutAccept(*request);
        return request;
    });
}

void LoggingService::LoggingTutorialPointIfNeed(TutorialPoint point, std::function<void()> onSuccess,
                                                std::function<void()> onFailed) {
    auto& hooks = tutorialHooks();
    if (!hooks.isTutorial || !hooks.isTutorial()) {
        if (onSuccess) onSuccess();
        return;
    }
    if (hooks.showLoading) hooks.showLoading();
    auto operation = Services::Get<LoggingService>()->PostLoggingTutorialPointId(point);
    AsyncOperationHelper::Select(operation, [onSuccess = std::move(onSuccess), onFailed = std::move(onFailed)](
                                                const std::shared_ptr<AsyncOperation<>>& sent) {
        if (auto& hide = tutorialHooks().hideLoading) hide();
        if (sent->success()) {
            if (onSuccess) onSuccess();
        } else if (onFailed) {
            onFailed();
        }
        return AsyncOperation<>::Success();
    });
}

LoggingService::TutorialHooks& LoggingService::tutorialHooks() {
    static TutorialHooks hooks;
    return hooks;
}

void LoggingService::ResetTutorialHooks() { tutorialHooks() = {}; }

} // namespace Quor::Services
