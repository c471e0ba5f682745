#pragma once
// Missions and their rewards.

#include <cstdint>

#include "api/records/MissionRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class MissionService : public ServiceBase<MissionService> {
public:
    // The "listtype" query of GET "/api/v1/missions".
    enum class ListType : std::int32_t { Missions = 1, History = 2 };

    RecordOperation<Model::Data::MissionListData> GetMissions(std::int32_t listtype);
    RecordOperation<Model::Data::MissionListData> GetMissions(ListType listtype);
    // GET "/api/v1/missions/rewards".
    RecordOperation<Model::Data::MissionRewardIdsData> GetMissionsRewards();
    // POST "/api/v1/missions/fulfill".
    PlainOperation PostMissionsFulfill(
        std::shared_ptr<Model::Data::MissionFulfillRequestData> missionFulfillRequestData);
    // POST "/api/v1/missions/{mission_id}/receive-rewards".
    RecordOperation<Model::Data::MissionRewardIdsData> PostMissionsMissionIdReceiveRewards(std::int32_t missionId);
    // POST "/api/v1/missions/receive-rewards": every reward at once.
    RecordOperation<Model::Data::MissionRewardIdsData> PostMissionsReceiveRewards();
};

} // namespace Quor::Services
