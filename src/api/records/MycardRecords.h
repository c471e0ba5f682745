#pragma once
// The user's own registered cards: the card and its pages, registration, partial updates,
// favourites, deletion, the counter, image download addresses and the recent-operation ids.

#include <functional>

#include "api/records/FrontSide.h"
#include "api/records/ProfileRecords.h"
#include "api/records/Record.h"
#include "core/Filter.h"
#include "core/Sorter.h"

namespace Quor::Model::Data {

// One registered own card.
struct MycardInfoData : Record<MycardInfoData>,
                        Core::IFilterable<MycardInfoData, NameCardFilterType>,
                        Core::ISortable<MycardInfoData, NameCardSortType> {
    QUOR_RECORD(MycardInfoData);
    using FrontSideEnum = FrontSide;

    Text id;
    Text name;
    bool isFavorite = false;
    Nested<ProfileInfoData> profile;
    std::int32_t exchangeCount = 0;
    DateTime createdAt;
    bool uploaded = false;
    FrontSideEnum frontSide{};
    bool hasBothSides = false;
    bool isPortrait = false;
    Text hash;

    Text Id() const { return id; }
    // Whether this is the user's exchange card. The user data store sits above this layer and
    // installs the answer; without it no card is.
    bool usageExchange() const;

    // Table lookups; a kind outside the tables throws std::out_of_range.
    std::shared_ptr<const Core::FilterBehavior<MycardInfoData>> GetFilterBehavior(NameCardFilterType kind,
                                                                                  const std::any& param) const override;
    std::shared_ptr<const Core::SortKeyBehavior<MycardInfoData>> GetSortKeyBehavior(
        NameCardSortType kind) const override;

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"),
                          QUOR_FIELD(name, "name"),
                          QUOR_FIELD(isFavorite, "is_favorite"),
                          QUOR_FIELD(profile, "profile"),
                          QUOR_FIELD(exchangeCount, "exchange_count"),
                          QUOR_FIELD(createdAt, "created_at"),
                          QUOR_FIELD(uploaded, "uploaded"),
                          QUOR_FIELD(frontSide, "front_side"),
                          QUOR_FIELD(hasBothSides, "has_both_sides"),
                          QUOR_FIELD(isPortrait, "is_portrait"),
                          QUOR_FIELD(hash, "hash"),
                          Readable("Id", &Self::Id),
                          Readable("usageExchange", &Self::usageExchange)};
    }
};

// One page of GET "/api/v1/mycards".
struct MycardListData : Record<MycardListData> {
    QUOR_RECORD(MycardListData);
    std::int32_t count = 0;
    RecordList<MycardInfoData> list;
    Text next;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list"), QUOR_FIELD(next, "next")};
    }
};

struct MycardCompactInfoData : Record<MycardCompactInfoData> {
    QUOR_RECORD(MycardCompactInfoData);
    Text id;
    Text hash;
    bool uploaded = false;
    DateTime createdAt;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(hash, "hash"), QUOR_FIELD(uploaded, "uploaded"),
                          QUOR_FIELD(createdAt, "created_at")};
    }
};

// Response of POST "/api/v1/mycards/favorites".
struct MycardCompactListData : Record<MycardCompactListData> {
    QUOR_RECORD(MycardCompactListData);
    std::int32_t count = 0;
    RecordList<MycardCompactInfoData> list;
    Text next;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list"), QUOR_FIELD(next, "next")};
    }
};

// One idol material used on a registered card.
struct MycardCorvContentDataData : Record<MycardCorvContentDataData> {
    QUOR_RECORD(MycardCorvContentDataData);
    Text kind;
    std::int32_t id = 0;
    std::int32_t gameTitleId = 0;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(kind, "kind"), QUOR_FIELD(id, "id"), QUOR_FIELD(gameTitleId, "game_title_id")};
    }
};

// One common material used on a registered card.
struct MycardGeneralContentDataData : Record<MycardGeneralContentDataData> {
    QUOR_RECORD(MycardGeneralContentDataData);
    Text kind;
    std::int32_t id = 0;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(kind, "kind"), QUOR_FIELD(id, "id")}; }
};

// How a registered card was made.
struct MycardCreationInfoData : Record<MycardCreationInfoData> {
    QUOR_RECORD(MycardCreationInfoData);
    bool newDesign = false;
    std::int32_t useProfile = 0;
    bool useLocalImage = false;
    bool useQrcode = false;
    RecordList<MycardCorvContentDataData> useCorvContents;
    RecordList<MycardGeneralContentDataData> useGeneralContents;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(newDesign, "new_design"),
                          QUOR_FIELD(useProfile, "use_profile"),
                          QUOR_FIELD(useLocalImage, "use_local_image"),
                          QUOR_FIELD(useQrcode, "use_qrcode"),
                          QUOR_FIELD(useCorvContents, "use_corv_contents"),
                          QUOR_FIELD(useGeneralContents, "use_general_contents")};
    }
};

// Body of PUT "/api/v1/mycards/{card_id}".
struct MycardRegisterInfoData : Record<MycardRegisterInfoData> {
    QUOR_RECORD(MycardRegisterInfoData);
    Text name;
    bool isFavorite = false;
    Nested<ProfileInfoData> profile;
    bool hasBothSides = false;
    bool isPortrait = false;
    TextList cardTexts;
    Nested<MycardCreationInfoData> creationInfo;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(name, "name"),
                          QUOR_FIELD(isFavorite, "is_favorite"),
                          QUOR_FIELD(profile, "profile"),
                          QUOR_FIELD(hasBothSides, "has_both_sides"),
                          QUOR_FIELD(isPortrait, "is_portrait"),
                          QUOR_FIELD(cardTexts, "card_texts"),
                          QUOR_FIELD(creationInfo, "creation_info")};
    }
};

// Response of PUT "/api/v1/mycards/{card_id}": the card and its upload addresses.
struct MycardRegisterResponseData : Record<MycardRegisterResponseData> {
    QUOR_RECORD(MycardRegisterResponseData);
    Nested<MycardInfoData> myCardInfo;
    Text sideACardUploadUrl;
    Text sideAThumbnailUploadUrl;
    Text sideBCardUploadUrl;
    Text sideBThumbnailUploadUrl;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(myCardInfo, "my_card_info"),
                          QUOR_FIELD(sideACardUploadUrl, "side_a_card_upload_url"),
                          QUOR_FIELD(sideAThumbnailUploadUrl, "side_a_thumbnail_upload_url"),
                          QUOR_FIELD(sideBCardUploadUrl, "side_b_card_upload_url"),
                          QUOR_FIELD(sideBThumbnailUploadUrl, "side_b_thumbnail_upload_url")};
    }
};

// Body of POST "/api/v1/mycards/{card_id}": a partial update, one member set per request.
struct MycardUpdateInfoData : Record<MycardUpdateInfoData> {
    QUOR_RECORD(MycardUpdateInfoData);
    using FrontSideEnum = FrontSide;
    Text name;
    std::optional<bool> isFavorite;
    std::optional<FrontSideEnum> frontSide;
    Nested<ProfileUpdateInfoData> profile;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(name, "name"), QUOR_FIELD(isFavorite, "is_favorite"),
                          QUOR_FIELD(frontSide, "front_side"), QUOR_FIELD(profile, "profile")};
    }
};

// Response of GET ".../mycards/count" and ".../collections/count".
struct CardCountData : Record<CardCountData> {
    QUOR_RECORD(CardCountData);
    std::int32_t count = 0;
    bool reachLimit = false;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(reachLimit, "reach_limit")};
    }
};

// Body of the trash-box requests.
struct CardIdsData : Record<CardIdsData> {
    QUOR_RECORD(CardIdsData);
    TextList cardIds;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(cardIds, "card_ids")}; }
};

// Body of the favourites requests.
struct CardFavoritesRequestData : Record<CardFavoritesRequestData> {
    QUOR_RECORD(CardFavoritesRequestData);
    TextList addCardIds;
    TextList removeCardIds;
    TextList cardIds;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(addCardIds, "add_card_ids"), QUOR_FIELD(removeCardIds, "remove_card_ids"),
                          QUOR_FIELD(cardIds, "card_ids")};
    }
};

// Response of GET "/api/v1/download-urls/cards/{card_id}/{side}".
struct CardDownloadUrlData : Record<CardDownloadUrlData> {
    QUOR_RECORD(CardDownloadUrlData);
    Text cardUrl;
    Text thumbnailUrl;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(cardUrl, "card_url"), QUOR_FIELD(thumbnailUrl, "thumbnail_url")};
    }
};

// Response of the recent-operation-ids requests; the card caches reload when it stops being
// equal to the one they stored.
struct OperationIdsData : Record<OperationIdsData> {
    QUOR_RECORD(OperationIdsData);
    TextList operationIds;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(operationIds, "operation_ids")}; }
};

} // namespace Quor::Model::Data
