/*
 * Translates between a profile's idol ids and idol names by searching the master rows, which are
 * fetched anew through RecordHooks on each call. GetDefault uses the same path to turn the default
 * idol's name into an id.
 */
#include "api/records/ProfileIdolNames.h"

#include <algorithm>

#include "api/records/RecordHooks.h"
#include "core/TextDefines.h"

namespace Quor::Model::Data {

namespace {

ProfileIdolNames::IdolRows Rows() { return RecordHooks::hooks().idolRows(); }

} // namespace

std::vector<std::string> ProfileIdolNames::GetIdolNames(const ProfileInfoData& profile) {
    std::vector<std::string> names;
    auto rows = Rows();
    if (!profile.idolIds || !rows) return names;
    for (std::int32_t id : *profile.idolIds) {
        auto it = std::find_if(rows->begin(), rows->end(), [id](const auto& row) { return row && row->id == id; });
        // A row without a full name still yields "", so only ids that have no row shorten the
        // result.
        if (it != rows->end()) names.push_back((*it)->idolNameFull.value_or(""));
    }
    return names;
}

void ProfileIdolNames::SetIdolNames(ProfileInfoData& profile, const std::vector<std::optional<std::string>>& names) {
    // Starts from a new list, so the old ids are replaced even when no rows are loaded; idolIds is
    // then empty, not null.
    auto ids = IntList::Empty();
    auto rows = Rows();
    for (const auto& name : names) {
        if (!name || name->empty() || !rows) continue;
        auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) {
            return row && row->idolNameFull && *row->idolNameFull == *name;
        });
        if (it != rows->end()) ids->push_back((*it)->id);
    }
    profile.idolIds = std::move(ids);
}

std::shared_ptr<ProfileInfoData> ProfileIdolNames::GetDefault() {
    auto profile = std::make_shared<ProfileInfoData>();
    profile->producerName = TextDefines::Common::defaultProfileProducerName();
    profile->officeName = TextDefines::Common::defaultProfilePosition();
    auto idol = RecordHooks::hooks().defaultIdol();
    std::string first = idol && idol->idolNameFull ? *idol->idolNameFull : "";
    // Without a default idol the first name is "" too. Empty names are skipped, so at most one id
    // results from the three.
    SetIdolNames(*profile, {first, std::string(), std::string()});
    profile->comment = "";
    profile->sns = RecordList<SnsAccountData>::Empty();
    return profile;
}

} // namespace Quor::Model::Data
