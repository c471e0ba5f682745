#pragma once
// The home page's information.

#include "api/records/AccountRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class HomeService : public ServiceBase<HomeService> {
public:
    // GET "/api/v1/home/information".
    RecordOperation<Model::Data::HomeInformationData> GetHomeInformation();
};

} // namespace Quor::Services
