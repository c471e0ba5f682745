#pragma once
// Reports mission progress without waiting for the answer.

#include <memory>
#include <string>

#include "api/records/MissionRecords.h"

namespace Quor::Services {

class MissionFulfillService {
public:
    // The additional info of a Twitter post: {"card_id": ...}.
    struct TwitterPostData {
        std::string card_id;
    };

    // After a card was posted to Twitter.
    static void RequestMissionFulfill_TwitterPost(const std::string& cardid);
    // After the user opened another player's Twitter account.
    static void RequestMissionFulfill_OtherTwitterAccess();

    // The bodies the two requests send.
    static std::shared_ptr<Model::Data::MissionFulfillRequestData> TwitterPostRequest(const std::string& cardid);
    static std::shared_ptr<Model::Data::MissionFulfillRequestData> OtherTwitterAccessRequest();

private:
    static void innerApiCall(std::shared_ptr<Model::Data::MissionFulfillRequestData> requestData);
};

} // namespace Quor::Services
