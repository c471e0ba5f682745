#pragma once
// Server environment, certificate fingerprints and data versions.

#include <cstdint>
#include <string>
#include <vector>

#include "api/records/AccountRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class SystemService : public ServiceBase<SystemService> {
public:
    // GET "/api/v1/system/data": no authorisation, not pinned (the fingerprints come from here).
    RecordOperation<Model::Data::SystemDataData> GetSystemData();
    // GET "/api/v1/system/env/{app_version}": no authorisation, not pinned.
    RecordOperation<Model::Data::SystemEnvData> GetSystemEnvAppVersion(const std::string& appVersion);
    // GET "/api/v1/system/versions".
    RecordOperation<Model::Data::VersionsData> GetSystemVersions();
    // POST "/api/v1/system/data" with the rejected server certificate as a raw body (no
    // Content-Type of its own); no authorisation, not pinned.
    RecordOperation<Model::Data::SystemDataData> PostSystemData(std::vector<std::uint8_t> body);
};

} // namespace Quor::Services
