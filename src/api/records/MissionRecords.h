#pragma once
// Missions and their rewards, and the download addresses of design files, master data and content.

#include "api/records/Record.h"

namespace Quor::Model::Data {

// Body of POST "/api/v1/missions/fulfill".
struct MissionFulfillRequestData : Record<MissionFulfillRequestData> {
    QUOR_RECORD(MissionFulfillRequestData);
    Text missionType;
    JsonValue additionalInfo;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(missionType, "mission_type"), QUOR_FIELD(additionalInfo, "additional_info")};
    }
};

// One mission.
struct MissionInfoData : Record<MissionInfoData> {
    QUOR_RECORD(MissionInfoData);
    std::int32_t id = 0;
    Text conditionText;
    Text rewardText;
    IntList rewardIds;
    // ISO 8601, kept as sent: an end that does not read as a date and time must not cost the whole
    // list; the screens treat it as no end.
    Text endAt;
    bool cleared = false;
    bool received = false;
    Text thumbnailUrl;
    Text detailText;
    Text bannerUrl;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"),
                          QUOR_FIELD(conditionText, "condition_text"),
                          QUOR_FIELD(rewardText, "reward_text"),
                          QUOR_FIELD(rewardIds, "reward_ids"),
                          QUOR_FIELD(endAt, "end_at"),
                          QUOR_FIELD(cleared, "cleared"),
                          QUOR_FIELD(received, "received"),
                          QUOR_FIELD(thumbnailUrl, "thumbnail_url"),
                          QUOR_FIELD(detailText, "detail_text"),
                          QUOR_FIELD(bannerUrl, "banner_url")};
    }
};

// Answer of GET "/api/v1/missions".
struct MissionListData : Record<MissionListData> {
    QUOR_RECORD(MissionListData);
    std::int32_t count = 0;
    RecordList<MissionInfoData> list;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list")}; }
};

// The rewards the user owns, and the answer of the receipts.
struct MissionRewardIdsData : Record<MissionRewardIdsData> {
    QUOR_RECORD(MissionRewardIdsData);
    std::int32_t count = 0;
    IntList list;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list")}; }
};

// Answer of GET "/api/v1/download-urls/design/{design_id}/{data_type}".
struct DownloadUrlData : Record<DownloadUrlData> {
    QUOR_RECORD(DownloadUrlData);
    Text url;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(url, "url")}; }
};

// One downloadable file.
struct ResourceUrlData : Record<ResourceUrlData> {
    QUOR_RECORD(ResourceUrlData);
    Text kind;
    std::int32_t version = 0;
    Text url;
    Text hash;
    std::int32_t size = 0;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(kind, "kind"), QUOR_FIELD(version, "version"), QUOR_FIELD(url, "url"),
                          QUOR_FIELD(hash, "hash"), QUOR_FIELD(size, "size")};
    }
};

// Answer of the master-data and content download-address requests.
struct ResourceUrlsData : Record<ResourceUrlsData> {
    QUOR_RECORD(ResourceUrlsData);
    std::int32_t latestVersion = 0;
    std::int32_t count = 0;
    RecordList<ResourceUrlData> list;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(latestVersion, "latest_version"), QUOR_FIELD(count, "count"),
                          QUOR_FIELD(list, "list")};
    }
};

} // namespace Quor::Model::Data
