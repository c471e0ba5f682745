/*
 * Builds the requests for system data, environment and versions. Only the versions request goes
 * through EndpointCall::Standard; the others are put together from CreateRequest and SetAccept, so
 * that no bearer token or certificate handler is set on them here.
 */
#include "api/services/SystemService.h"

namespace Quor::Services {

using namespace Model::Data;

RecordOperation<SystemDataData> SystemService::GetSystemData() {
    return EndpointCall::Typed<SystemDataData>(*this, [&] {
        auto request = CreateRequest("/api/v1/system/data", "GET");
        SetAccept(*request);
        return request;
    });
}

RecordOperation<SystemEnvData> SystemService::GetSystemEnvAppVersion(const std::string& appVersion) {
    return EndpointCall::Typed<SystemEnvData>(*this, [&] {
        auto request =
            CreateRequest(FormatPath("/api/v1/system/env/{app_version}", {{"app_version", appVersion}}), "GET");
        SetAccept(*request);
        return request;
    });
}

RecordOperation<VersionsData> SystemService::GetSystemVersions() {
    return EndpointCall::Typed<VersionsData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/system/versions", "GET"); });
}

RecordOperation<SystemDataData> SystemService::PostSystemData(std::vector<std::uint8_t> body) {
    return EndpointCall::Typed<SystemDataData>(*this, [&] {
        auto request = CreateRequest("/api/v1/system/data", "POST");
        SetAccept(*request);
        // The bytes are moved out of the captured parameter, which avoids a copy but means the
        // lambda can build a complete request only once.
        request->content = std::make_shared<Net::Http::HttpBinaryContent>(std::move(body));
        return request;
    });
}

} // namespace Quor::Services
