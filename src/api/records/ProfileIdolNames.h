#pragma once
// The idol names of a producer profile and the default profile. Both read the idol master
// table, which sits above the records, through RecordHooks (no master data: no idols).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/records/IdolMasterRecords.h"
#include "api/records/ProfileRecords.h"

namespace Quor::Model::Data {

class ProfileIdolNames {
public:
    using IdolRows = std::shared_ptr<const std::vector<std::shared_ptr<IdolsData>>>;

    // The full names of the profile's idol ids, in order; ids without a row are skipped.
    static std::vector<std::string> GetIdolNames(const ProfileInfoData& profile);
    // Replaces idolIds with the ids of the first rows bearing the names; empty names and names
    // without a row are skipped.
    static void SetIdolNames(ProfileInfoData& profile, const std::vector<std::optional<std::string>>& names);
    // Producer "名刺　太郎", office "新米プロデューサー", the default idol, no comment, no accounts.
    static std::shared_ptr<ProfileInfoData> GetDefault();
};

} // namespace Quor::Model::Data
