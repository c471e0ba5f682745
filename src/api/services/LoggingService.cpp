#include "api/services/LoggingService.h"

#include "core/AsyncOperationHelper.h"
#include "ui/ShieldManager.h"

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
    if (!hooks().isTutorial()) {
        if (onSuccess) onSuccess();
        return;
    }
    ShieldManager::ShowLoading({}, 0.2f);
    auto operation = Services::Get<LoggingService>()->PostLoggingTutorialPointId(point);
    AsyncOperationHelper::Select(operation, [onSuccess = std::move(onSuccess), onFailed = std::move(onFailed)](
                                                const std::shared_ptr<AsyncOperation<>>& sent) {
        ShieldManager::HideLoading(0.2f, 0);
        if (sent->success()) {
            if (onSuccess) onSuccess();
        } else if (onFailed) {
            onFailed();
        }
        return AsyncOperation<>::Success();
    });
}

LoggingService::Hooks& LoggingService::hooks() {
    static Hooks table;
    return table;
}

} // namespace Quor::Services
