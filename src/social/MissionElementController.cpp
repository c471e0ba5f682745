/*
 * Decides whether a mission has ended by reading its end text, bringing it to Japan time and
 * testing the result.
 */
#include "social/MissionElementController.h"

#include "core/QuorDateTime.h"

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
    // ConvertJst is handed UTC in both cases, so a local time is turned into UTC first; 15:00 UTC
    // becomes 00:00 of the next day.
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
