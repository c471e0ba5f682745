#include "api/services/GpsService.h"

namespace Quor::Services {

using namespace Model::Data;

PlainOperation GpsService::PutGpsMe(std::shared_ptr<GpsInfoData> gpsInfoData) {
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/gps/me", "PUT");
        SetJsonContent(*request, gpsInfoData);
        return request;
    });
}

PlainOperation GpsService::DeleteGpsMe() {
    return EndpointCall::Plain(*this, [&] { return EndpointCall::Standard(*this, "/api/v1/gps/me", "DELETE"); });
}

RecordOperation<GpsInfoData> GpsService::GetGpsMe() {
    return EndpointCall::Typed<GpsInfoData>(*this,
                                            [&] { return EndpointCall::Standard(*this, "/api/v1/gps/me", "GET"); });
}

RecordOperation<GpsListData> GpsService::GetGpsNeighbors(std::optional<std::int32_t> group,
                                                         std::optional<std::int32_t> count) {
    return EndpointCall::Typed<GpsListData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/gps/neighbors", "GET");
        AddQuery(*request, "group", std::optional<std::int64_t>(group));
        AddQuery(*request, "count", std::optional<std::int64_t>(count));
        return request;
    });
}

} // namespace Quor::Services
