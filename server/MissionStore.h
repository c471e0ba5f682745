#pragma once
// Missions: the table every user starts with (posting a card, visiting another producer's
// Twitter, exchanging a card), or one a test gives a single user; progress and received rewards
// per user; the reward and banner images as signed addresses under "resources/missions/".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/records/MissionRecords.h"
#include "server/CardStore.h"
#include "server/Database.h"
#include "server/StorageUrls.h"

namespace Quor::Server {

class MissionStore {
public:
    static constexpr std::size_t MaxUserMissions = 500;
    static constexpr const char* ImageFolder = "resources/missions/";

    MissionStore(Database& db, CardStore& cards, const StorageUrls& urls) : _db(db), _cards(cards), _urls(urls) {}

    // Open missions (list type 1) or the receipt history (2), in table order.
    std::shared_ptr<Model::Data::MissionListData> Missions(std::int64_t userId, std::int64_t listType);
    std::shared_ptr<Model::Data::MissionRewardIdsData> Rewards(std::int64_t userId);
    // Clears the user's mission of that type; a 400 for a type no mission of the user has.
    void Fulfill(std::int64_t userId, const Model::Data::MissionFulfillRequestData& body, std::int64_t nowMs);
    // Receives one mission's rewards (or every cleared one's when `missionId` is empty).
    std::shared_ptr<Model::Data::MissionRewardIdsData> ReceiveRewards(std::int64_t userId,
                                                                      std::optional<std::int64_t> missionId,
                                                                      std::int64_t nowMs);
    bool HasRewardToReceive(std::int64_t userId);

    // POST "/admin/missions" {"user_id", "missions": [...]}: the user's own table (null gives back
    // the common one). Each mission: "id", "mission_type", "condition_text", "reward_text",
    // "reward_ids", "end_at" (ISO 8601), "detail_text", "thumbnail" and "banner" (a file name
    // under resources/missions/, or true for a picture of the mission's own), "cleared",
    // "received".
    void SetUserMissions(const nlohmann::json& body, std::int64_t nowMs);

private:
    struct Mission {
        std::int32_t id = 0;
        std::string type; // the fulfil type that clears it; "" when the server decides
        std::string condition;
        std::string reward;
        std::vector<std::int32_t> rewardIds;
        std::optional<std::int64_t> endAtMs;
        std::string detail;
        std::string thumbnailKey; // storage keys; "" when none
        std::string bannerKey;
        nlohmann::json ToJson() const;
        static Mission FromJson(const nlohmann::json& json);
    };

    // The user's table, and whether it is the common one.
    std::vector<Mission> Table(std::int64_t userId, bool* common = nullptr);
    void RefreshComputedMissions(std::int64_t userId, std::int64_t nowMs);
    Model::Data::Text ImageUrl(const std::string& key) const;

    Database& _db;
    CardStore& _cards;
    const StorageUrls& _urls;
};

} // namespace Quor::Server
