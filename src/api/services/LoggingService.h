#pragma once
// Event and tutorial logging. These requests carry no "Accept" header.

#include <cstdint>
#include <functional>
#include <string>

#include "api/services/EndpointCall.h"
#include "core/Hook.h"

namespace Quor::Services {

class LoggingService : public ServiceBase<LoggingService> {
public:
    // The {point_id} of the tutorial log.
    enum class TutorialPoint : std::int32_t {
        TapCreateCard = 1,
        TapNewDesign = 2,
        TapFramework = 3,
        TapSelectFramework = 4,
        TapSelectIdol = 5,
        TapEditProfile = 6,
        TapGotoExportCard = 7,
        TapRegisterProfile = 8,
        TapExchangeCard = 9,
        TapGPSExchangeMode = 10,
        TapExchangeFinish = 11,
    };

    // POST "/api/v1/logging/card-output/{format}" ("normal", "print").
    PlainOperation PostLoggingCardOutputFormat(const std::string& format);
    // POST "/api/v1/logging/{logname}" ("agree-to-terms", "start-creating-card").
    PlainOperation PostLoggingLogname(const std::string& logname);
    // POST "/api/v1/logging/tutorial/{point_id}".
    PlainOperation PostLoggingTutorialPointId(TutorialPoint pointId);

    // While the first-run tutorial runs: the loading shield over the tutorial log, then onSuccess
    // or onFailed. Otherwise nothing is sent and onSuccess runs at once.
    static void LoggingTutorialPointIfNeed(TutorialPoint point, std::function<void()> onSuccess = {},
                                           std::function<void()> onFailed = {});

    // The tutorial state sits above this layer; the composition root links it.
    struct Hooks {
        Core::Hook<bool()> isTutorial{"LoggingService.isTutorial"};
    };
    static Hooks& hooks();
};

} // namespace Quor::Services
