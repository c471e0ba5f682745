#pragma once
// The producer profile printed on cards, its saved slots and account entries, and the profile
// operations of the profile screens, the card editor and the card-creation flow.

#include <functional>
#include <span>

#include "api/records/Record.h"

namespace Quor::Model::Data {

// Kind of an account entry; also a search kind of the online-exchange card search.
enum class DetailProfileType : std::int32_t {
    None = 0,
    Twitter = 1,
    Tarvo = 2,
    Kelvan = 3,
    Orrin = 4,
    Brasko = 5,
    Vintra = 6,
    Haldor = 7,
    Gimlo = 8,
    Nuvik = 9,
    UserId = 1000,
    HandleIdol = 1010,
};

// One account entry: a Twitter account or a player ID in one of the franchise's games.
struct SnsAccountData : Record<SnsAccountData> {
    QUOR_RECORD(SnsAccountData);
    // Display order of entry kinds (Vintra is not shown).
    static constexpr std::array<std::int32_t, 8> ProfileViewTypes{1, 2, 4, 5, 3, 7, 8, 9};

    std::int32_t typeId = 0;
    Text account;

    DetailProfileType detailProfileType() const { return static_cast<DetailProfileType>(typeId); }

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(typeId, "type_id"), QUOR_FIELD(account, "account"),
                          Readable("detailProfileType", &Self::detailProfileType)};
    }
};

// The profile member of the own-card update request: the profile's content without helpers.
struct ProfileUpdateInfoData : Record<ProfileUpdateInfoData> {
    QUOR_RECORD(ProfileUpdateInfoData);
    Text officeName;
    Text producerName;
    IntList idolIds;
    RecordList<SnsAccountData> sns;
    Text comment;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(officeName, "office_name"), QUOR_FIELD(producerName, "producer_name"),
                          QUOR_FIELD(idolIds, "idol_ids"), QUOR_FIELD(sns, "sns"), QUOR_FIELD(comment, "comment")};
    }
};

// The producer profile.
struct ProfileInfoData : Record<ProfileInfoData> {
    QUOR_RECORD(ProfileInfoData);
    Text producerName;
    Text officeName;
    IntList idolIds;
    RecordList<SnsAccountData> sns;
    Text comment;

    Text OfficeName() const { return officeName; }
    Text ProducerName() const { return producerName; }
    // The idols' full names (ProfileIdolNames); empty while no master data is loaded.
    std::vector<std::string> IdolNames() const;

    // "" texts and new empty lists.
    static std::shared_ptr<ProfileInfoData> GetEmptyData();
    // A copy with exactly one entry per displayed kind, in display order.
    std::shared_ptr<ProfileInfoData> GetFullSNSData() const;
    std::shared_ptr<ProfileUpdateInfoData> GetProfileUpdateInfoData() const;
    // A copy keeping only the entries of the given kinds, in order.
    std::shared_ptr<ProfileInfoData> CreateProfileWithOptions(
        std::span<const DetailProfileType> usageProfileTypes) const;
    // A copy of this (the user's) profile whose entries are the downloaded design's entries that
    // have an account, filled with the user's accounts or placeholders. The design's entry objects
    // are changed and shared with the result. Throws std::invalid_argument for a null profile.
    std::shared_ptr<ProfileInfoData> CreateProfleAndReplaceDefaultOptionProfileIfNeed(
        const std::shared_ptr<ProfileInfoData>& downloadedProfile) const;

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(producerName, "producer_name"),
                          QUOR_FIELD(officeName, "office_name"),
                          QUOR_FIELD(idolIds, "idol_ids"),
                          QUOR_FIELD(sns, "sns"),
                          QUOR_FIELD(comment, "comment"),
                          Readable("OfficeName", &Self::OfficeName),
                          Readable("ProducerName", &Self::ProducerName),
                          Readable("IdolNames", &Self::IdolNames)};
    }
};

// One saved profile slot (0 to 4).
struct NumberedProfileInfoData : Record<NumberedProfileInfoData> {
    QUOR_RECORD(NumberedProfileInfoData);
    std::int32_t number = 0;
    Nested<ProfileInfoData> profile;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(number, "number"), QUOR_FIELD(profile, "profile")}; }
};

// Response of GET "users/me/profiles".
struct ProfileListData : Record<ProfileListData> {
    QUOR_RECORD(ProfileListData);
    std::int32_t count = 0;
    RecordList<NumberedProfileInfoData> list;
    static constexpr auto Fields() { return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list")}; }
};

struct SnsAccountDataHelper {
    // Display label of an account kind: "Twitter", the game's name for 2 to 9, else "".
    static std::string GetName(std::int32_t typeId);
    static std::string GetName(DetailProfileType type) { return GetName(static_cast<std::int32_t>(type)); }
};

} // namespace Quor::Model::Data
