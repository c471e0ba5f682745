#pragma once
// Device registration.

#include "api/records/AccountRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class DeviceService : public ServiceBase<DeviceService> {
public:
    // GET "/api/v1/device".
    RecordOperation<Model::Data::DeviceInfoData> GetDevice();
    // POST "/api/v1/device": at first launch, and again when the OS string or push token changed.
    RecordOperation<Model::Data::DeviceRegisterResponseData> PostDevice(
        std::shared_ptr<Model::Data::DeviceRegisterInfoData> deviceRegisterInfoData);
};

} // namespace Quor::Services
