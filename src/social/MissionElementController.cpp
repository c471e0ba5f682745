#include "social/MissionElementController.h"

#include "api/services/Services.h"
#include "core/AsyncOperationHelper.h"
#include "core/QuorDateTime.h"
#include "ui/ShieldManager.h"

using Quor::DateTime;
using Quor::DateTimeKind;
using Quor::QuorDateTime;

std::optional<DateTime> MissionElementController::EndAtInJapan(const MissionInfoData& mission) {
    if (!mission.endAt) return std::nullopt;
    auto parsed = DateTime::ParseIso8601(*mission.endAt);
    if (!parsed) return std::nullopt;
    // A time with a zone is an instant; one without is already Japan time.
    switch (parsed->kind()) {
    case DateTimeKind::Utc: return QuorDateTime::ConvertJst(*parsed);
    case DateTimeKind::Local: return QuorDateTime::ConvertJst(parsed->ToUniversalTime());
    case DateTimeKind::Unspecified: break;
    }
    return parsed;
}

bool MissionElementController::IsExpired() const {
    if (!data) return false;
    auto end = EndAtInJapan(*data);
    return end && Quor::DateTimeUtility::IsExpiration(*end);
}

void MissionElementController::RequestMissions(Quor::Services::MissionService::ListType listType,
                                               std::function<void(std::optional<Missions>)> onAnswer) {
    constexpr float Fade = 0.2f;
    Quor::ShieldManager::ShowLoading({}, Fade);
    Quor::AsyncOperationHelper::Select(
        Quor::Services::Services::Get<Quor::Services::MissionService>()->GetMissions(listType),
        [onAnswer = std::move(onAnswer)](const auto& answer) {
            Quor::ShieldManager::HideLoading(Fade);
            std::optional<Missions> missions;
            if (answer->success() && answer->result()) {
                missions.emplace();
                if (const auto& list = answer->result()->list)
                    for (const auto& mission : *list)
                        if (mission) missions->push_back(mission);
            }
            if (onAnswer) onAnswer(std::move(missions));
            return Quor::AsyncOperation<>::Success();
        });
}
