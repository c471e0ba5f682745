/*
 * Builds the requests for the user's account, the numbered profiles and the account link. Reads
 * and the account POST return a typed record, while changes to profiles and the link report only
 * success or failure. The HTTP method tells apart operations that share a path.
 */
#include "api/services/UserService.h"

namespace Quor::Services {

using namespace Model::Data;

namespace {
// Shared by the GET, PUT and DELETE of one profile. The name in braces must match the "number"
// argument given to FormatPath, otherwise the placeholder would stay in the path.
constexpr std::string_view ProfilePath = "/api/v1/users/me/profiles/{number}";
}

RecordOperation<UserInfoData> UserService::GetUserMe() {
    return EndpointCall::Typed<UserInfoData>(*this,
                                             [&] { return EndpointCall::Standard(*this, "/api/v1/users/me", "GET"); });
}

RecordOperation<UserInfoData> UserService::PostUserMe(std::shared_ptr<UserRegisterInfoData> userRegisterInfoData) {
    return EndpointCall::Typed<UserInfoData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/users/me", "POST");
        // A null record sets no JSON body; the request is still built and returned.
        SetJsonContent(*request, userRegisterInfoData);
        return request;
    });
}

RecordOperation<ProfileListData> UserService::GetUsersMeProfiles() {
    return EndpointCall::Typed<ProfileListData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/users/me/profiles", "GET"); });
}

RecordOperation<ProfileInfoData> UserService::GetUsersMeProfilesNumber(std::int32_t number) {
    return EndpointCall::Typed<ProfileInfoData>(*this, [&] {
        // The number is not range-checked here. FormatPath skips only empty strings, so 0 fills
        // the placeholder like any other value.
        return EndpointCall::Standard(*this, FormatPath(ProfilePath, {{"number", std::int64_t{number}}}), "GET");
    });
}

PlainOperation UserService::PutUsersMeProfilesNumber(std::int32_t number,
                                                     std::shared_ptr<ProfileInfoData> profileInfoData) {
    return EndpointCall::Plain(*this, [&] {
        auto request =
            EndpointCall::Standard(*this, FormatPath(ProfilePath, {{"number", std::int64_t{number}}}), "PUT");
        // The profile number travels in the path alone; it is not compared with anything in the
        // record.
        SetJsonContent(*request, profileInfoData);
        return request;
    });
}

PlainOperation UserService::DeleteUsersMeProfilesNumber(std::int32_t number) {
    return EndpointCall::Plain(*this, [&] {
        return EndpointCall::Standard(*this, FormatPath(ProfilePath, {{"number", std::int64_t{number}}}), "DELETE");
    });
}

PlainOperation UserService::PostUsersMeRukanLinkage(std::shared_ptr<RukanLinkageData> rukanLinkageData) {
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/users/me/rukan-linkage", "POST");
        SetJsonContent(*request, rukanLinkageData);
        return request;
    });
}

PlainOperation UserService::DeleteUsersMeRukanLinkage() {
    // No body is attached: unlike linking, unlinking passes no data besides the path and method.
    return EndpointCall::Plain(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/users/me/rukan-linkage", "DELETE"); });
}

} // namespace Quor::Services
