#pragma once
// The signed-in user's account, numbered profiles and the link to the maker's account.

#include <cstdint>

#include "api/records/AccountRecords.h"
#include "api/records/ProfileRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class UserService : public ServiceBase<UserService> {
public:
    // GET / POST "/api/v1/users/me".
    RecordOperation<Model::Data::UserInfoData> GetUserMe();
    RecordOperation<Model::Data::UserInfoData> PostUserMe(
        std::shared_ptr<Model::Data::UserRegisterInfoData> userRegisterInfoData);

    // "/api/v1/users/me/profiles" and "/api/v1/users/me/profiles/{number}".
    RecordOperation<Model::Data::ProfileListData> GetUsersMeProfiles();
    RecordOperation<Model::Data::ProfileInfoData> GetUsersMeProfilesNumber(std::int32_t number);
    PlainOperation PutUsersMeProfilesNumber(std::int32_t number,
                                            std::shared_ptr<Model::Data::ProfileInfoData> profileInfoData);
    PlainOperation DeleteUsersMeProfilesNumber(std::int32_t number);

    // "/api/v1/users/me/rukan-linkage": links the maker's account after login.
    PlainOperation PostUsersMeRukanLinkage(std::shared_ptr<Model::Data::RukanLinkageData> rukanLinkageData);
    PlainOperation DeleteUsersMeRukanLinkage();
};

} // namespace Quor::Services
