/*
 * Declares the records that carry an online exchange through its steps: select, send, list, check,
 * accept, arrive, complete or delete. Each record lists its members with their keys in a static
 * Fields() table, which Record works from. Exchange ids and arrival numbers link the steps, as
 * they appear in the answers and again in the later requests under the same keys. Only the card
 * record adds behaviour, since it can also be filtered and sorted.
 */
#pragma once
// Online exchange: applications for other users' cards, their acceptance, the arrived exchanges
// and their completion.

#include "api/records/FrontSide.h"
#include "api/records/ProfileRecords.h"
#include "api/records/Record.h"
#include "core/Filter.h"
#include "core/Sorter.h"

namespace Quor::Model::Data {

// Body of POST "/api/v1/online-exchange/select".
struct OnlineExchangeSelectRequestData : Record<OnlineExchangeSelectRequestData> {
    QUOR_RECORD(OnlineExchangeSelectRequestData);
    // A plain integer cannot say "not set": an untouched record holds 0 here, while the Text below
    // can be null.
    std::int64_t selectUserId = 0;
    Text selectCardId;
    // Static and constexpr, so the table can be read without an instance. Declaring a member does
    // not add it to the table: a new member needs its own entry here, and so it is in the records
    // below.
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(selectUserId, "select_user_id"), QUOR_FIELD(selectCardId, "select_card_id")};
    }
};

struct OnlineExchangeSelectResponseData : Record<OnlineExchangeSelectResponseData> {
    QUOR_RECORD(OnlineExchangeSelectResponseData);
    // Uses the key "select_user_id", as the select and send requests do.
    std::int64_t selectUserId = 0;
    std::int32_t selectIconId = 0;
    Text selectProducerName;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(selectUserId, "select_user_id"), QUOR_FIELD(selectIconId, "select_icon_id"),
                          QUOR_FIELD(selectProducerName, "select_producer_name")};
    }
};

// Body of POST "/api/v1/online-exchange/send": the application.
struct OnlineExchangeSendRequestData : Record<OnlineExchangeSendRequestData> {
    QUOR_RECORD(OnlineExchangeSendRequestData);
    using FrontSideEnum = FrontSide;
    std::int64_t selectUserId = 0;
    Text selectCardId;
    // Both card ids of this body are Text, so swapping them still compiles; only the member names
    // and keys keep them apart.
    Text exchangeCardId;
    // Value-initialised, so a sender that does not choose a side still has a definite value here
    // and not a null.
    FrontSideEnum frontSide{};
    Text message;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(selectUserId, "select_user_id"), QUOR_FIELD(selectCardId, "select_card_id"),
                          QUOR_FIELD(exchangeCardId, "exchange_card_id"), QUOR_FIELD(frontSide, "front_side"),
                          QUOR_FIELD(message, "message")};
    }
};

// One application that concerns the user.
struct OnlineExchangeCardInfoData : Record<OnlineExchangeCardInfoData>,
                                    Core::IFilterable<OnlineExchangeCardInfoData, NameCardFilterType>,
                                    Core::ISortable<OnlineExchangeCardInfoData, NameCardSortType> {
    QUOR_RECORD(OnlineExchangeCardInfoData);
    using FrontSideEnum = FrontSide;
    // The filter table in the .cpp file compares exchangeStatus with the literals 1 and 2, not
    // with these enumerators, so a changed number must be changed in both places.
    enum class ExchangeStatusType : std::int32_t { ApprovalPending = 1, UnderExchange = 2 };

    Text id;
    std::int64_t userId = 0;
    Text name;
    Nested<ProfileInfoData> profile;
    FrontSideEnum frontSide{};
    // A stored flag, not computed from other members, so code that builds a card by hand must set
    // it.
    bool hasBothSides = false;
    bool isPortrait = false;
    Text hash;
    // Kept as the raw number, so a value without an enumerator survives. The default 0 is such a
    // value: exchangeStatusType() then returns an ExchangeStatusType that equals neither
    // enumerator, and code that switches on it needs a default branch.
    std::int32_t exchangeStatus = 0;
    // The accept, complete and delete records use the same key, "exchange_id", and also hold it as
    // Text, so the value can be handed on without conversion.
    Text exchangeId;
    // The one value that cards can be sorted by; see SortTable in the .cpp file.
    DateTime sentAt;

    // No range check: any number passes through.
    ExchangeStatusType exchangeStatusType() const { return static_cast<ExchangeStatusType>(exchangeStatus); }

    // Table lookups; a kind outside the tables throws std::out_of_range.
    std::shared_ptr<const Core::FilterBehavior<OnlineExchangeCardInfoData>> GetFilterBehavior(
        NameCardFilterType kind, const std::any& param) const override;
    // Takes no extra parameter, unlike the filter lookup, and knows a single kind, RequestData.
    std::shared_ptr<const Core::SortKeyBehavior<OnlineExchangeCardInfoData>> GetSortKeyBehavior(
        NameCardSortType kind) const override;

    // The last entry names a getter and not a member. Its value is worked out from exchangeStatus
    // on each read, so it has no storage of its own and changes only when exchangeStatus does.
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"),
                          QUOR_FIELD(userId, "user_id"),
                          QUOR_FIELD(name, "name"),
                          QUOR_FIELD(profile, "profile"),
                          QUOR_FIELD(frontSide, "front_side"),
                          QUOR_FIELD(hasBothSides, "has_both_sides"),
                          QUOR_FIELD(isPortrait, "is_portrait"),
                          QUOR_FIELD(hash, "hash"),
                          QUOR_FIELD(exchangeStatus, "exchange_status"),
                          QUOR_FIELD(exchangeId, "exchange_id"),
                          QUOR_FIELD(sentAt, "sent_at"),
                          Readable("exchangeStatusType", &Self::exchangeStatusType)};
    }
};

// One page of GET "/api/v1/online-exchange/mylist".
struct OnlineExchangeCardListData : Record<OnlineExchangeCardListData> {
    QUOR_RECORD(OnlineExchangeCardListData);
    // Stored beside the list and not derived from it: adding or removing entries leaves this
    // number as it was.
    std::int32_t count = 0;
    // The entries are shared pointers, so a copied pointer refers to the same card. Code that
    // walks such a list tests both the list and each entry for null, as the profile operations do.
    RecordList<OnlineExchangeCardInfoData> list;
    // Text and not a number, so null and "" are distinct states.
    Text next;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list"), QUOR_FIELD(next, "next")};
    }
};

// Body of POST "/api/v1/online-exchange/accept-check".
struct OnlineExchangeAcceptCheckRequestData : Record<OnlineExchangeAcceptCheckRequestData> {
    QUOR_RECORD(OnlineExchangeAcceptCheckRequestData);
    std::int64_t userId = 0;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(userId, "user_id")}; }
};

// Body of POST "/api/v1/online-exchange/accept".
struct OnlineExchangeAcceptRequestData : Record<OnlineExchangeAcceptRequestData> {
    QUOR_RECORD(OnlineExchangeAcceptRequestData);
    std::int64_t userId = 0;
    // Same type and key as exchangeId of OnlineExchangeCardInfoData.
    Text exchangeId;
    Text message;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(userId, "user_id"), QUOR_FIELD(exchangeId, "exchange_id"),
                          QUOR_FIELD(message, "message")};
    }
};

// The other party of an exchange with that party's card.
struct OnlineExchangeInfoData : Record<OnlineExchangeInfoData> {
    QUOR_RECORD(OnlineExchangeInfoData);
    using FrontSideEnum = FrontSide;
    std::int64_t userId = 0;
    std::int32_t iconId = 0;
    Text producerName;
    Text cardId;
    Text sideACardUrl;
    Text sideAThumbnailUrl;
    Text sideBCardUrl;
    Text sideBThumbnailUrl;
    Text message;
    FrontSideEnum frontSide{};
    // Nothing here ties this flag to the side B texts above, which can be null on their own; code
    // that fills the record must keep them in step.
    bool hasBothSides = false;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(userId, "user_id"),
                          QUOR_FIELD(iconId, "icon_id"),
                          QUOR_FIELD(producerName, "producer_name"),
                          QUOR_FIELD(cardId, "card_id"),
                          QUOR_FIELD(sideACardUrl, "side_a_card_url"),
                          QUOR_FIELD(sideAThumbnailUrl, "side_a_thumbnail_url"),
                          QUOR_FIELD(sideBCardUrl, "side_b_card_url"),
                          QUOR_FIELD(sideBThumbnailUrl, "side_b_thumbnail_url"),
                          QUOR_FIELD(message, "message"),
                          QUOR_FIELD(frontSide, "front_side"),
                          QUOR_FIELD(hasBothSides, "has_both_sides")};
    }
};

// Answer of GET "/api/v1/online-exchange/arrivals".
struct OnlineExchangeArrivalsData : Record<OnlineExchangeArrivalsData> {
    QUOR_RECORD(OnlineExchangeArrivalsData);
    // Has 64 bits, unlike count below, and must not be narrowed on its way to
    // OnlineExchangeCompleteRequestData, which holds a 64-bit number under the same key.
    std::int64_t arrivalsNumber = 0;
    std::int32_t count = 0;
    RecordList<OnlineExchangeInfoData> list;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(arrivalsNumber, "arrivals_number"), QUOR_FIELD(count, "count"),
                          QUOR_FIELD(list, "list")};
    }
};

// Body of POST "/api/v1/online-exchange/complete", in one of two forms; the rest is null.
struct OnlineExchangeCompleteRequestData : Record<OnlineExchangeCompleteRequestData> {
    QUOR_RECORD(OnlineExchangeCompleteRequestData);
    using FrontSideEnum = FrontSide;
    // Optional, so a missing number stays distinct from 0, which the plain integer of
    // OnlineExchangeArrivalsData cannot express.
    std::optional<std::int64_t> arrivalsNumber;
    Text exchangeId;
    Text memo;
    // Optional, unlike the plain side of the send request: a default-constructed record has no
    // side at all, while one set to FrontSideEnum{} does have one.
    std::optional<FrontSideEnum> frontSide;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(arrivalsNumber, "arrivals_number"), QUOR_FIELD(exchangeId, "exchange_id"),
                          QUOR_FIELD(memo, "memo"), QUOR_FIELD(frontSide, "front_side")};
    }
};

// One application to delete.
struct OnlineExchangeDeleteInfoData : Record<OnlineExchangeDeleteInfoData> {
    QUOR_RECORD(OnlineExchangeDeleteInfoData);
    Text exchangeId;
    // Defaults to 0 and cannot be null, so it has to be set for each entry along with exchangeId.
    std::int64_t cardUserId = 0;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(exchangeId, "exchange_id"), QUOR_FIELD(cardUserId, "card_user_id")};
    }
};

// Body of POST "/api/v1/online-exchange/trashbox".
struct OnlineExchangeDeleteListData : Record<OnlineExchangeDeleteListData> {
    QUOR_RECORD(OnlineExchangeDeleteListData);
    RecordList<OnlineExchangeDeleteInfoData> list;
    // The single entry places the applications under the key "list", so even one application to
    // delete travels as a list of one.
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(list, "list")}; }
};

} // namespace Quor::Model::Data
