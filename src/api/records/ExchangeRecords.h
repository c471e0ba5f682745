#pragma once
// Face-to-face exchange by QR code or GPS proximity, and the user's position for the search.

#include "api/records/CollectionRecords.h"
#include "api/records/FrontSide.h"
#include "api/records/Record.h"

namespace Quor::Model::Data {

// Body of POST "/api/v1/exchange/select".
struct ExchangeSelectRequestData : Record<ExchangeSelectRequestData> {
    QUOR_RECORD(ExchangeSelectRequestData);
    enum class ExchangeTypeEnum : std::int32_t { GPS = 1, QRCode = 2 };
    std::int64_t selectUserId = 0;
    ExchangeTypeEnum exchangeType{};
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(selectUserId, "select_user_id"), QUOR_FIELD(exchangeType, "exchange_type")};
    }
};

template <>
struct EnumTraits<ExchangeSelectRequestData::ExchangeTypeEnum> {
    using E = ExchangeSelectRequestData::ExchangeTypeEnum;
    static constexpr std::array members{EnumMember<E>{E::GPS, "GPS", "GPS"},
                                        EnumMember<E>{E::QRCode, "QRCode", "QRCode"}};
};

// Body of POST "/api/v1/exchange/auto-select".
struct ExchangeAutoSelectRequestData : Record<ExchangeAutoSelectRequestData> {
    QUOR_RECORD(ExchangeAutoSelectRequestData);
    // QRCode is 1 here and 2 in the select request; the wire text is the same.
    enum class ExchangeTypeEnum : std::int32_t { QRCode = 1 };
    ExchangeTypeEnum exchangeType{};
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(exchangeType, "exchange_type")}; }
};

template <>
struct EnumTraits<ExchangeAutoSelectRequestData::ExchangeTypeEnum> {
    using E = ExchangeAutoSelectRequestData::ExchangeTypeEnum;
    static constexpr std::array members{EnumMember<E>{E::QRCode, "QRCode", "QRCode"}};
};

// Answer of the selection and the automatic selection: the partner and the partner's card.
struct ExchangeSelectResponseData : Record<ExchangeSelectResponseData> {
    QUOR_RECORD(ExchangeSelectResponseData);
    using FrontSideEnum = FrontSide;
    std::int64_t selectUserId = 0;
    std::int32_t selectIconId = 0;
    Text selectProducerName;
    Text exchangeCardId;
    Text sideACardUrl;
    Text sideAThumbnailUrl;
    Text sideBCardUrl;
    Text sideBThumbnailUrl;
    FrontSideEnum frontSide{};
    bool hasBothSides = false;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(selectUserId, "select_user_id"),
                          QUOR_FIELD(selectIconId, "select_icon_id"),
                          QUOR_FIELD(selectProducerName, "select_producer_name"),
                          QUOR_FIELD(exchangeCardId, "exchange_card_id"),
                          QUOR_FIELD(sideACardUrl, "side_a_card_url"),
                          QUOR_FIELD(sideAThumbnailUrl, "side_a_thumbnail_url"),
                          QUOR_FIELD(sideBCardUrl, "side_b_card_url"),
                          QUOR_FIELD(sideBThumbnailUrl, "side_b_thumbnail_url"),
                          QUOR_FIELD(frontSide, "front_side"),
                          QUOR_FIELD(hasBothSides, "has_both_sides")};
    }
};

// Body of POST "/api/v1/exchange/send".
struct ExchangeSendRequestData : Record<ExchangeSendRequestData> {
    QUOR_RECORD(ExchangeSendRequestData);
    using FrontSideEnum = FrontSide;
    std::int64_t selectUserId = 0;
    Text exchangeCardId;
    FrontSideEnum frontSide{};
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(selectUserId, "select_user_id"), QUOR_FIELD(exchangeCardId, "exchange_card_id"),
                          QUOR_FIELD(frontSide, "front_side")};
    }
};

// Answer of GET "/api/v1/exchange/receive".
struct ExchangeReceiveResponseData : Record<ExchangeReceiveResponseData> {
    QUOR_RECORD(ExchangeReceiveResponseData);
    std::int64_t selectUserId = 0;
    std::int32_t exchangeCount = 0;
    Nested<CollectionInfoData> cardInfo;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(selectUserId, "select_user_id"), QUOR_FIELD(exchangeCount, "exchange_count"),
                          QUOR_FIELD(cardInfo, "card_info")};
    }
};

// Body of POST "/api/v1/exchange/complete".
struct ExchangeCompoleteRequestData : Record<ExchangeCompoleteRequestData> {
    QUOR_RECORD(ExchangeCompoleteRequestData);
    using FrontSideEnum = FrontSide;
    Text cardId;
    Text memo;
    FrontSideEnum frontSide{};
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(cardId, "card_id"), QUOR_FIELD(memo, "memo"), QUOR_FIELD(frontSide, "front_side")};
    }
};

// The user's own position: body of PUT "/api/v1/gps/me".
struct GpsInfoData : Record<GpsInfoData> {
    QUOR_RECORD(GpsInfoData);
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(latitude, "latitude"), QUOR_FIELD(longitude, "longitude"),
                          QUOR_FIELD(accuracy, "accuracy")};
    }
};

// One nearby user.
struct GpsDetailData : Record<GpsDetailData> {
    QUOR_RECORD(GpsDetailData);
    std::int64_t userId = 0;
    std::int32_t iconId = 0;
    Text producerName;
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0;
    Text exchangeCardId;
    std::int32_t groupId = 0;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(userId, "user_id"),
                          QUOR_FIELD(iconId, "icon_id"),
                          QUOR_FIELD(producerName, "producer_name"),
                          QUOR_FIELD(latitude, "latitude"),
                          QUOR_FIELD(longitude, "longitude"),
                          QUOR_FIELD(accuracy, "accuracy"),
                          QUOR_FIELD(exchangeCardId, "exchange_card_id"),
                          QUOR_FIELD(groupId, "group_id")};
    }
};

// Answer of GET "/api/v1/gps/neighbors".
struct GpsListData : Record<GpsListData> {
    QUOR_RECORD(GpsListData);
    RecordList<GpsDetailData> list;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(list, "list")}; }
};

} // namespace Quor::Model::Data
