#pragma once
// The server's check of profile texts.

#include "api/records/ProfileRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class WordCheckService : public ServiceBase<WordCheckService> {
public:
    // POST "/api/v1/word-check/profile"; succeeds only when the texts pass.
    PlainOperation PostWordCheckProfile(std::shared_ptr<Model::Data::ProfileInfoData> profileInfoData);
};

} // namespace Quor::Services
