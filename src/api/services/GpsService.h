#pragma once
// The own position for nearby exchange.

#include <cstdint>
#include <optional>

#include "api/records/ExchangeRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class GpsService : public ServiceBase<GpsService> {
public:
    // "/api/v1/gps/me": register, withdraw, read the own position.
    PlainOperation PutGpsMe(std::shared_ptr<Model::Data::GpsInfoData> gpsInfoData);
    PlainOperation DeleteGpsMe();
    RecordOperation<Model::Data::GpsInfoData> GetGpsMe();
    // GET "/api/v1/gps/neighbors"; "group" then "count", both always sent, empty when missing.
    RecordOperation<Model::Data::GpsListData> GetGpsNeighbors(std::optional<std::int32_t> group,
                                                              std::optional<std::int32_t> count);
};

} // namespace Quor::Services
