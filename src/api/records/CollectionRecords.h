#pragma once
// Cards received from other players (the "collections" resource) and cards of other players
// looked up by id or searched for online exchange (the "cards" resource).

#include "api/records/FrontSide.h"
#include "api/records/ProfileRecords.h"
#include "api/records/Record.h"
#include "core/Filter.h"
#include "core/Sorter.h"

namespace Quor::Model::Data {

// One received card.
struct CollectionInfoData : Record<CollectionInfoData>,
                            Core::IFilterable<CollectionInfoData, NameCardFilterType>,
                            Core::ISortable<CollectionInfoData, NameCardSortType> {
    QUOR_RECORD(CollectionInfoData);
    using FrontSideEnum = FrontSide;

    Text id;
    Text name;
    bool isFavorite = false;
    Nested<ProfileInfoData> profile;
    DateTime exchangeAt;
    std::int64_t exchangeUserId = 0;
    Text memo;
    FrontSideEnum frontSide{};
    bool hasBothSides = false;
    bool isPortrait = false;
    Text hash;
    bool isSystemUser = false;
    std::optional<DateTime> sentAt;

    // The profile's producer name; absent without a profile.
    Text ProducerName() const { return profile ? profile->producerName : Text(); }
    Text Comment() const { return memo; }

    // Table lookups; a kind outside the tables throws std::out_of_range.
    std::shared_ptr<const Core::FilterBehavior<CollectionInfoData>> GetFilterBehavior(
        NameCardFilterType kind, const std::any& param) const override;
    std::shared_ptr<const Core::SortKeyBehavior<CollectionInfoData>> GetSortKeyBehavior(
        NameCardSortType kind) const override;

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"),
                          QUOR_FIELD(name, "name"),
                          QUOR_FIELD(isFavorite, "is_favorite"),
                          QUOR_FIELD(profile, "profile"),
                          QUOR_FIELD(exchangeAt, "exchange_at"),
                          QUOR_FIELD(exchangeUserId, "exchange_user_id"),
                          QUOR_FIELD(memo, "memo"),
                          QUOR_FIELD(frontSide, "front_side"),
                          QUOR_FIELD(hasBothSides, "has_both_sides"),
                          QUOR_FIELD(isPortrait, "is_portrait"),
                          QUOR_FIELD(hash, "hash"),
                          QUOR_FIELD(isSystemUser, "is_system_user"),
                          QUOR_FIELD(sentAt, "sent_at"),
                          Readable("ProducerName", &Self::ProducerName),
                          Readable("Comment", &Self::Comment)};
    }
};

// One page of GET "/api/v1/collections"; also the cards received by an online-exchange completion.
struct CollectionListData : Record<CollectionListData> {
    QUOR_RECORD(CollectionListData);
    std::int32_t count = 0;
    RecordList<CollectionInfoData> list;
    Text next;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list"), QUOR_FIELD(next, "next")};
    }
};

struct CollectionCompactInfoData : Record<CollectionCompactInfoData> {
    QUOR_RECORD(CollectionCompactInfoData);
    Text id;
    Text hash;
    DateTime exchangeAt;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(hash, "hash"), QUOR_FIELD(exchangeAt, "exchange_at")};
    }
};

// Response of POST "/api/v1/collections/favorites".
struct CollectionCompactListData : Record<CollectionCompactListData> {
    QUOR_RECORD(CollectionCompactListData);
    std::int32_t count = 0;
    RecordList<CollectionCompactInfoData> list;
    Text next;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list"), QUOR_FIELD(next, "next")};
    }
};

// Body of POST and PUT "/api/v1/collections/{card_id}": a partial update.
struct CollectionUpdateInfoData : Record<CollectionUpdateInfoData> {
    QUOR_RECORD(CollectionUpdateInfoData);
    using FrontSideEnum = FrontSide;
    Text memo;
    std::optional<bool> isFavorite;
    std::optional<FrontSideEnum> frontSide;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(memo, "memo"), QUOR_FIELD(isFavorite, "is_favorite"),
                          QUOR_FIELD(frontSide, "front_side")};
    }
};

// A card of another player.
struct CardInfoData : Record<CardInfoData> {
    QUOR_RECORD(CardInfoData);
    using FrontSideEnum = FrontSide;
    Text id;
    std::int64_t userId = 0;
    Text name;
    Nested<ProfileInfoData> profile;
    FrontSideEnum frontSide{};
    bool hasBothSides = false;
    bool isPortrait = false;
    DateTime requestedAt;
    Text hash;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"),
                          QUOR_FIELD(userId, "user_id"),
                          QUOR_FIELD(name, "name"),
                          QUOR_FIELD(profile, "profile"),
                          QUOR_FIELD(frontSide, "front_side"),
                          QUOR_FIELD(hasBothSides, "has_both_sides"),
                          QUOR_FIELD(isPortrait, "is_portrait"),
                          QUOR_FIELD(requestedAt, "requested_at"),
                          QUOR_FIELD(hash, "hash")};
    }
};

// One page of GET "/api/v1/cards/online-exchanges".
struct CardListData : Record<CardListData> {
    QUOR_RECORD(CardListData);
    std::int32_t count = 0;
    RecordList<CardInfoData> list;
    Text next;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list"), QUOR_FIELD(next, "next")};
    }
};

} // namespace Quor::Model::Data
