#pragma once
// Master-data tables of error-code texts, tweet templates and mission rewards.

#include "api/records/Record.h"

namespace Quor::Model::Data {

// The user-facing text of one server error code.
struct ErrorMessagesData : Record<ErrorMessagesData> {
    QUOR_RECORD(ErrorMessagesData);
    std::int32_t id = 0;
    std::int32_t code = 0;
    Text type;
    Text title;
    Text message;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(code, "code"), QUOR_FIELD(type, "type"),
                          QUOR_FIELD(title, "title"), QUOR_FIELD(message, "message")};
    }
};

// One tweet template.
struct TweetData : Record<TweetData> {
    QUOR_RECORD(TweetData);
    std::int32_t id = 0;
    Text tabTitle;
    Text message;
    DateTime startDatetime;
    DateTime endDatetime;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(tabTitle, "tab_title"), QUOR_FIELD(message, "message"),
                          QUOR_FIELD(startDatetime, "start_datetime"), QUOR_FIELD(endDatetime, "end_datetime")};
    }
};

// One mission reward: the material or framework it unlocks.
struct MissionRewardData : Record<MissionRewardData> {
    QUOR_RECORD(MissionRewardData);
    // Each value names the master table whose rows it unlocks.
    enum class RewardType : std::int32_t {
        Framework = 1,
        Background = 2,
        Frame = 3,
        Shape = 4,
        Icon = 5,
        IdolBgOff = 6,
        IdolBgOn = 7,
        IdolLogo = 8,
        IdolSign = 9,
    };

    std::int32_t id = 0;
    std::int32_t rewardType = 0;
    std::int32_t itemId = 0;

    // No range check: any number passes through.
    RewardType wrapRewardType() const { return static_cast<RewardType>(rewardType); }

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(rewardType, "reward_type"), QUOR_FIELD(itemId, "item_id"),
                          Readable("wrapRewardType", &Self::wrapRewardType)};
    }
};

QUOR_CONTENT_RECORD(ErrorMessagesContentData, ErrorMessagesData);
QUOR_CONTENT_RECORD(TweetContentData, TweetData);
QUOR_CONTENT_RECORD(MissionRewardContentData, MissionRewardData);

} // namespace Quor::Model::Data
