/*
 * Derives new profiles from an existing one for display, for the update request and for a
 * downloaded design. The operations start from a clone or a new record and then rebuild the
 * account list, matching entries by typeId. Idol names are left to ProfileIdolNames, and the
 * placeholder texts come from TextDefines. Merging with a design is the exception to working on
 * copies, since it writes into the design's own entries.
 */
#include "api/records/ProfileRecords.h"

#include <algorithm>
#include <stdexcept>

#include "api/records/ProfileIdolNames.h"
#include "api/records/RecordEngine.h"
#include "core/TextDefines.h"

namespace Quor::Model::Data {

template class Record<SnsAccountData>;
template class Record<ProfileUpdateInfoData>;
template class Record<ProfileInfoData>;
template class Record<NumberedProfileInfoData>;
template class Record<ProfileListData>;

namespace {

bool IsNullOrEmpty(const Text& text) { return !text || text->empty(); }

// Kind 1 gets the Twitter text and any other number the game ID text. The merge below also uses
// the result as a marker: an account equal to it counts as a slot still to be filled.
const std::string& PlaceholderOf(std::int32_t typeId) {
    return typeId == static_cast<std::int32_t>(DetailProfileType::Twitter)
               ? TextDefines::DesignGallery::DefaultTwitterText()
               : TextDefines::DesignGallery::DefaultGameIdText();
}

} // namespace

std::vector<std::string> ProfileInfoData::IdolNames() const { return ProfileIdolNames::GetIdolNames(*this); }

std::shared_ptr<ProfileInfoData> ProfileInfoData::GetEmptyData() {
    auto profile = std::make_shared<ProfileInfoData>();
    profile->producerName = "";
    profile->officeName = "";
    profile->comment = "";
    profile->idolIds = IntList::Empty();
    profile->sns = RecordList<SnsAccountData>::Empty();
    return profile;
}

// Builds new entries by walking ProfileViewTypes, so kinds outside it, such as 6, are dropped, and
// of duplicates the first wins. Accounts 5:"b" and 1:"a" become 1:"a", 2:"", 4:"", 5:"b", then 3,
// 7, 8 and 9 with "".
std::shared_ptr<ProfileInfoData> ProfileInfoData::GetFullSNSData() const {
    auto copy = Clone();
    std::vector<std::shared_ptr<SnsAccountData>> full;
    for (std::int32_t kind : SnsAccountData::ProfileViewTypes) {
        auto entry = std::make_shared<SnsAccountData>();
        entry->typeId = kind;
        entry->account = "";
        if (copy->sns) {
            auto it = std::find_if(copy->sns->begin(), copy->sns->end(),
                                   [&](const auto& own) { return own && own->typeId == kind; });
            if (it != copy->sns->end()) entry->account = (*it)->account;
        }
        full.push_back(std::move(entry));
    }
    copy->sns = RecordList<SnsAccountData>(std::move(full));
    return copy;
}

// As the entries are shared, changing an account in the update also changes it in this profile.
std::shared_ptr<ProfileUpdateInfoData> ProfileInfoData::GetProfileUpdateInfoData() const {
    auto update = std::make_shared<ProfileUpdateInfoData>();
    update->officeName = officeName;
    update->producerName = producerName;
    update->comment = comment;
    update->idolIds = idolIds; // new lists, same entries
    update->sns = sns;
    return update;
}

std::shared_ptr<ProfileInfoData> ProfileInfoData::CreateProfileWithOptions(
    std::span<const DetailProfileType> usageProfileTypes) const {
    auto copy = Clone();
    std::vector<std::shared_ptr<SnsAccountData>> kept;
    if (copy->sns) {
        for (const auto& entry : *copy->sns) {
            // Null entries are dropped here. With no matching kind, or no list at all, the result
            // has an empty list, not null.
            if (!entry) continue;
            auto kind = static_cast<DetailProfileType>(entry->typeId);
            if (std::find(usageProfileTypes.begin(), usageProfileTypes.end(), kind) != usageProfileTypes.end())
                kept.push_back(entry);
        }
    }
    copy->sns = RecordList<SnsAccountData>(std::move(kept));
    return copy;
}

// Example: the design has kinds 1 and 2, the user has 1:"a" and 5:"b". Both design entries first
// get placeholders; kind 1 then takes "a" and leaves the user's list; the spare 5:"b" takes over
// the slot of kind 2. The result is 1:"a", 5:"b".
std::shared_ptr<ProfileInfoData> ProfileInfoData::CreateProfleAndReplaceDefaultOptionProfileIfNeed(
    const std::shared_ptr<ProfileInfoData>& downloadedProfile) const {
    if (!downloadedProfile)
        throw std::invalid_argument("CreateProfleAndReplaceDefaultOptionProfileIfNeed: null profile");
    auto copy = Clone();
    // A comment of the user's own is kept. Otherwise the design decides: the default text if it
    // has a comment, else "".
    if (IsNullOrEmpty(copy->comment))
        copy->comment = IsNullOrEmpty(downloadedProfile->comment) ? std::string()
                                                                  : TextDefines::DesignGallery::DefaultCommentText();

    std::vector<std::shared_ptr<SnsAccountData>> design;
    if (downloadedProfile->sns)
        for (const auto& entry : *downloadedProfile->sns)
            if (entry && !IsNullOrEmpty(entry->account)) design.push_back(entry);
    // Must come before the matching: it wipes the design's own accounts, and the last pass finds
    // free slots by these texts.
    for (const auto& entry : design) entry->account = PlaceholderOf(entry->typeId);

    if (copy->sns && !copy->sns->empty()) {
        auto& own = *copy->sns;
        for (const auto& mine : own) {
            if (!mine) continue;
            auto it =
                std::find_if(design.begin(), design.end(), [&](const auto& d) { return d->typeId == mine->typeId; });
            if (it != design.end()) (*it)->account = mine->account;
        }
        // Removes the kinds just placed, leaving only spares. This needs its own loop, because
        // erasing while walking own above would invalidate that loop's iterators.
        for (const auto& entry : design) {
            auto it = std::find_if(own.begin(), own.end(),
                                   [&](const auto& mine) { return mine && mine->typeId == entry->typeId; });
            if (it != own.end()) own.erase(it);
        }
        // Hands out the spares in the user's order. Spares beyond the free slots are left out, and
        // slots beyond the spares keep their placeholder.
        size_t counter = 0;
        for (const auto& entry : design) {
            if (counter >= own.size()) break;
            if (entry->account != PlaceholderOf(entry->typeId)) continue;
            const auto& spare = own[counter++];
            if (!spare) continue;
            entry->typeId = spare->typeId;
            entry->account = spare->account;
        }
    }
    // The design sets the number of entries: one without accounts gives an empty list, whatever
    // the user has.
    copy->sns = RecordList<SnsAccountData>(std::move(design));
    return copy;
}

std::string SnsAccountDataHelper::GetName(std::int32_t typeId) {
    using Labels = TextDefines::NameCard;
    // The cast accepts any number, since the enum has a fixed underlying type; 0, 1000 and unknown
    // kinds end in the default branch.
    switch (static_cast<DetailProfileType>(typeId)) {
    case DetailProfileType::Twitter: return Labels::detailProfileTypeTwitter();
    case DetailProfileType::Tarvo: return Labels::detailProfileTypeTarvo();
    case DetailProfileType::Kelvan: return Labels::detailProfileTypeKelvan();
    case DetailProfileType::Orrin: return Labels::detailProfiletTypeOrrin();
    case DetailProfileType::Brasko: return Labels::detailProfileTypeBrasko();
    case DetailProfileType::Vintra: return Labels::detailProfileTypeVintra();
    case DetailProfileType::Haldor: return Labels::detailProfileTypeHaldor();
    case DetailProfileType::Gimlo: return Labels::detailProfileTypeGimlo();
    case DetailProfileType::Nuvik: return Labels::detailProfileTypeNuvik();
    default: return "";
    }
}

} // namespace Quor::Model::Data
