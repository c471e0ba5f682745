#include "api/services/HomeService.h"

namespace Quor::Services {

RecordOperation<Model::Data::HomeInformationData> HomeService::GetHomeInformation() {
    return EndpointCall::Typed<Model::Data::HomeInformationData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/home/information", "GET"); });
}

} // namespace Quor::Services
