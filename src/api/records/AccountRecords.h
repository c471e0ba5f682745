#pragma once
// Start-up and account traffic: environment, fingerprints, versions, device registration, the
// user and its partial update, account linking, consent, home badges, and the error body.

#include "api/records/Record.h"

namespace Quor::Model::Data {

// Response of GET "connection".
struct AccessTokenData : Record<AccessTokenData> {
    QUOR_RECORD(AccessTokenData);
    Text accessToken;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(accessToken, "access_token")}; }
};

// Body of POST "users/me/rukan-linkage".
struct RukanLinkageData : Record<RukanLinkageData> {
    QUOR_RECORD(RukanLinkageData);
    Text authCode;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(authCode, "auth_code")}; }
};

// The registered device.
struct DeviceInfoData : Record<DeviceInfoData> {
    QUOR_RECORD(DeviceInfoData);
    Text id;
    Text deviceToken;
    Text model;
    Text os;
    std::optional<std::int64_t> userId;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(deviceToken, "device_token"), QUOR_FIELD(model, "model"),
                          QUOR_FIELD(os, "os"), QUOR_FIELD(userId, "user_id")};
    }
};

// Body of POST "device".
struct DeviceRegisterInfoData : Record<DeviceRegisterInfoData> {
    QUOR_RECORD(DeviceRegisterInfoData);
    Text deviceToken;
    Text secretKey;
    Text model;
    Text os;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(deviceToken, "device_token"), QUOR_FIELD(secretKey, "secret_key"),
                          QUOR_FIELD(model, "model"), QUOR_FIELD(os, "os")};
    }
};

// Response of POST "device".
struct DeviceRegisterResponseData : Record<DeviceRegisterResponseData> {
    QUOR_RECORD(DeviceRegisterResponseData);
    Nested<DeviceInfoData> device;
    Text accessToken;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(device, "device"), QUOR_FIELD(accessToken, "access_token")};
    }
};

// The body of every non-2xx answer.
struct ErrorData : Record<ErrorData> {
    QUOR_RECORD(ErrorData);
    static constexpr std::int32_t UnauthorizedCode = 4010001;
    static constexpr std::int32_t ConflictCode = 4090001;

    std::int32_t code = 0;
    Text message;
    JsonValue data;
    Text type;

    bool IsUnauthorized() const { return code == UnauthorizedCode; }
    bool IsConflict() const { return code == ConflictCode; }

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(code, "code"), QUOR_FIELD(message, "message"), QUOR_FIELD(data, "data"),
                          QUOR_FIELD(type, "type")};
    }
};

// Response of GET "design-gallery/users/{user_id}/exists".
struct ExistsData : Record<ExistsData> {
    QUOR_RECORD(ExistsData);
    bool _exists = false;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(_exists, "exists")}; }
};

// One consent choice of the consent service.
struct PellumConsentInfoData : Record<PellumConsentInfoData> {
    QUOR_RECORD(PellumConsentInfoData);
    enum class Type : std::int32_t { Analysis = 1, Advertisement = 2 };

    std::int32_t consentType = 0;
    std::int32_t consentFlg = 0;

    Type consentTypeEnum() const { return static_cast<Type>(consentType); }

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(consentType, "consent_type"), QUOR_FIELD(consentFlg, "consent_flg"),
                          Readable("consentTypeEnum", &Self::consentTypeEnum)};
    }
};

// Response of GET and body of POST "pellum/consent-infos".
struct PellumConsentInfosData : Record<PellumConsentInfosData> {
    QUOR_RECORD(PellumConsentInfosData);
    RecordList<PellumConsentInfoData> details;
    std::optional<std::int32_t> button;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(details, "details"), QUOR_FIELD(button, "button")}; }
};

// One terms document of the consent service.
struct PellumTermData : Record<PellumTermData> {
    QUOR_RECORD(PellumTermData);
    // Numbers the subjects differently from PellumConsentInfoData::Type.
    enum class Type : std::int32_t { Overview = 0, Advertisement = 1, Analysis = 2 };

    std::int32_t consentType = 0;
    Text url;

    Type consentTypeEnum() const { return static_cast<Type>(consentType); }

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(consentType, "consent_type"), QUOR_FIELD(url, "url"),
                          Readable("consentTypeEnum", &Self::consentTypeEnum)};
    }
};

// Response of GET "pellum/terms".
struct PellumTermsData : Record<PellumTermsData> {
    QUOR_RECORD(PellumTermsData);
    std::int32_t count = 0;
    RecordList<PellumTermData> list;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list")}; }
};

struct HomeInformationOnlineExchangeData : Record<HomeInformationOnlineExchangeData> {
    QUOR_RECORD(HomeInformationOnlineExchangeData);
    bool accepted = false;
    bool applied = false;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(accepted, "accepted"), QUOR_FIELD(applied, "applied")};
    }
};

struct HomeInformationMissionData : Record<HomeInformationMissionData> {
    QUOR_RECORD(HomeInformationMissionData);
    bool reward = false;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(reward, "reward")}; }
};

// Response of GET "home/information".
struct HomeInformationData : Record<HomeInformationData> {
    QUOR_RECORD(HomeInformationData);
    Nested<HomeInformationOnlineExchangeData> onlineExchange;
    Nested<HomeInformationMissionData> mission;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(onlineExchange, "online_exchange"), QUOR_FIELD(mission, "mission")};
    }
};

// Response of GET and POST "system/data": the accepted certificate fingerprints, enciphered.
struct SystemDataData : Record<SystemDataData> {
    QUOR_RECORD(SystemDataData);
    TextList data;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(data, "data")}; }
};

// Response of GET "system/env/{app_version}".
struct SystemEnvData : Record<SystemEnvData> {
    QUOR_RECORD(SystemEnvData);
    enum class EnvEnum : std::int32_t { Staging = 1, Production = 2 };
    EnvEnum env{};
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(env, "env")}; }
};

template <>
struct EnumTraits<SystemEnvData::EnvEnum> {
    using E = SystemEnvData::EnvEnum;
    static constexpr std::array members{EnumMember<E>{E::Staging, "Staging", "staging"},
                                        EnumMember<E>{E::Production, "Production", "production"}};
};

// The signed-in user: response of GET and POST "users/me".
struct UserInfoData : Record<UserInfoData> {
    QUOR_RECORD(UserInfoData);
    std::int64_t id = 0;
    Text rukan;
    std::int32_t iconId = 0;
    std::int32_t groupId = 0;
    Text exchangeCardId;
    TextList twitterIds;
    bool tutorialFinished = false;
    bool onlineTutorialFinished = false;
    bool twitterTutorialFinished = false;
    bool publicOnlineExchange = false;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"),
                          QUOR_FIELD(rukan, "rukan"),
                          QUOR_FIELD(iconId, "icon_id"),
                          QUOR_FIELD(groupId, "group_id"),
                          QUOR_FIELD(exchangeCardId, "exchange_card_id"),
                          QUOR_FIELD(twitterIds, "twitter_ids"),
                          QUOR_FIELD(tutorialFinished, "tutorial_finished"),
                          QUOR_FIELD(onlineTutorialFinished, "online_tutorial_finished"),
                          QUOR_FIELD(twitterTutorialFinished, "twitter_tutorial_finished"),
                          QUOR_FIELD(publicOnlineExchange, "public_online_exchange")};
    }
};

// Body of POST "users/me": a partial update; members left unset travel as null.
struct UserRegisterInfoData : Record<UserRegisterInfoData> {
    QUOR_RECORD(UserRegisterInfoData);
    std::optional<std::int32_t> iconId;
    Text exchangeCardId;
    TextList twitterIds;
    std::optional<bool> tutorialFinished;
    std::optional<bool> onlineTutorialFinished;
    std::optional<bool> twitterTutorialFinished;
    std::optional<bool> publicOnlineExchange;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(iconId, "icon_id"),
                          QUOR_FIELD(exchangeCardId, "exchange_card_id"),
                          QUOR_FIELD(twitterIds, "twitter_ids"),
                          QUOR_FIELD(tutorialFinished, "tutorial_finished"),
                          QUOR_FIELD(onlineTutorialFinished, "online_tutorial_finished"),
                          QUOR_FIELD(twitterTutorialFinished, "twitter_tutorial_finished"),
                          QUOR_FIELD(publicOnlineExchange, "public_online_exchange")};
    }
};

struct VersionInfoData : Record<VersionInfoData> {
    QUOR_RECORD(VersionInfoData);
    std::int32_t requiredVersion = 0;
    std::int32_t latestVersion = 0;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(requiredVersion, "required_version"), QUOR_FIELD(latestVersion, "latest_version")};
    }
};

// Response of GET "system/versions".
struct VersionsData : Record<VersionsData> {
    QUOR_RECORD(VersionsData);
    Nested<VersionInfoData> masterData;
    Nested<VersionInfoData> contents;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(masterData, "master_data"), QUOR_FIELD(contents, "contents")};
    }
};

} // namespace Quor::Model::Data
