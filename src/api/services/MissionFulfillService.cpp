#include "api/services/MissionFulfillService.h"

#include <nlohmann/json.hpp>

#include "api/services/MissionService.h"

namespace Quor::Services {

using Model::Data::MissionFulfillRequestData;

std::shared_ptr<MissionFulfillRequestData> MissionFulfillService::TwitterPostRequest(const std::string& cardid) {
    auto request = std::make_shared<MissionFulfillRequestData>();
    request->missionType = "twitter_post";
    request->additionalInfo = std::make_shared<const nlohmann::json>(nlohmann::json{{"card_id", cardid}});
    return request;
}

std::shared_ptr<MissionFulfillRequestData> MissionFulfillService::OtherTwitterAccessRequest() {
    auto request = std::make_shared<MissionFulfillRequestData>();
    request->missionType = "others_twitter_access";
    return request;
}

void MissionFulfillService::RequestMissionFulfill_TwitterPost(const std::string& cardid) {
    innerApiCall(TwitterPostRequest(cardid));
}

void MissionFulfillService::RequestMissionFulfill_OtherTwitterAccess() { innerApiCall(OtherTwitterAccessRequest()); }

void MissionFulfillService::innerApiCall(std::shared_ptr<MissionFulfillRequestData> requestData) {
    // Nobody waits: the operation finishes on its own (a failure still reaches the error mapping).
    Services::Get<MissionService>()->PostMissionsFulfill(std::move(requestData));
}

} // namespace Quor::Services
