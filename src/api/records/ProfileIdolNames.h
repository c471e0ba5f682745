#pragma once
// The idol names of a producer profile and the default profile. Both read the idol master
// table, which sits above the records; its owner installs the Source (without one there are no
// idols).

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
    struct Source {
        // The idol rows as stored (not sorted); null when no master data is loaded.
        std::function<IdolRows()> idolRows;
        // The first idol by display order, or null.
        std::function<std::shared_ptr<IdolsData>()> defaultIdol;
    };
    static void SetSource(Source source);

    // The full names of the profile's idol ids, in order; ids without a row are skipped.
    static std::vector<std::string> GetIdolNames(const ProfileInfoData& profile);
    // Replaces idolIds with the ids of the first rows bearing the names; empty names and names
    // without a row are skipped.
    static void SetIdolNames(ProfileInfoData& profile, const std::vector<std::optional<std::string>>& names);
    // Producer "名刺　太郎", office "新米プロデューサー", the default idol, no comment, no accounts.
    static std::shared_ptr<ProfileInfoData> GetDefault();
};

} // namespace Quor::Model::Data
