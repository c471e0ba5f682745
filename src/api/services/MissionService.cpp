#include "api/services/MissionService.h"

namespace Quor::Services {

using namespace Model::Data;

RecordOperation<MissionListData> MissionService::GetMissions(std::int32_t listtype) {
    return EndpointCall::Typed<MissionListData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/missions", "GET");
        AddQuery(*request, "listtype", std::int64_t{listtype});
        return request;
    });
}

RecordOperation<MissionListData> MissionService::GetMissions(ListType listtype) {
    return GetMissions(static_cast<std::int32_t>(listtype));
}

RecordOperation<MissionRewardIdsData> MissionService::GetMissionsRewards() {
    return EndpointCall::Typed<MissionRewardIdsData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/missions/rewards", "GET"); });
}

PlainOperation MissionService::PostMissionsFulfill(
    std::shared_ptr<MissionFulfillRequestData> missionFulfillRequestData) {
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/missions/fulfill", "POST");
        SetJsonContent(*request, missionFulfillRequestData);
        return request;
    });
}

RecordOperation<MissionRewardIdsData> MissionService::PostMissionsMissionIdReceiveRewards(std::int32_t missionId) {
    return EndpointCall::Typed<MissionRewardIdsData>(*this, [&] {
        return EndpointCall::Standard(
            *this,
            FormatPath("/api/v1/missions/{mission_id}/receive-rewards", {{"mission_id", std::int64_t{missionId}}}),
            "POST");
    });
}

RecordOperation<MissionRewardIdsData> MissionService::PostMissionsReceiveRewards() {
    return EndpointCall::Typed<MissionRewardIdsData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/missions/receive-rewards", "POST"); });
}

} // namespace Quor::Services
