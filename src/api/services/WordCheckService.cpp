/*
 * Posts a profile record for checking; the plain operation carries no record back, so its outcome
 * is the whole answer.
 */
#include "api/services/WordCheckService.h"

namespace Quor::Services {

PlainOperation WordCheckService::PostWordCheckProfile(std::shared_ptr<Model::Data::ProfileInfoData> profileInfoData) {
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/word-check/profile", "POST");
        SetJsonContent(*request, profileInfoData);
        return request;
    });
}

} // namespace Quor::Services
