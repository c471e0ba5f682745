/*
 * Reads or registers the device through EndpointCall, with the same path for both and the verb
 * telling them apart.
 */
#include "api/services/DeviceService.h"

namespace Quor::Services {

using namespace Model::Data;

RecordOperation<DeviceInfoData> DeviceService::GetDevice() {
    return EndpointCall::Typed<DeviceInfoData>(*this,
                                               [&] { return EndpointCall::Standard(*this, "/api/v1/device", "GET"); });
}

RecordOperation<DeviceRegisterResponseData> DeviceService::PostDevice(
    std::shared_ptr<DeviceRegisterInfoData> deviceRegisterInfoData) {
    // The body is serialised while the lambda runs, so a failure there faults the operation and
    // nothing is sent.
    return EndpointCall::Typed<DeviceRegisterResponseData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/device", "POST");
        SetJsonContent(*request, deviceRegisterInfoData);
        return request;
    });
}

} // namespace Quor::Services
