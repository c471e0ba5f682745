/*
 * Answers the card records' questions about materials and master rows by passing them to lookups
 * held in one process-wide set of hooks. The lookups are installed into that set before records
 * use them.
 */
#include "card/records/NameCardRecordHooks.h"

namespace Quor::Model::Data {

NameCardRecordHooks& NameCardRecordHooks::hooks() {
    static NameCardRecordHooks instance;
    return instance;
}

std::optional<IdolMaterialInfo> NameCardRecordHooks::FindIdolMaterial(const std::string& materialKey) {
    // An empty key means no material, so the registry isn't asked.
    if (materialKey.empty()) return std::nullopt;
    return hooks().findIdolMaterial(materialKey);
}

std::optional<CommonMaterialInfo> NameCardRecordHooks::FindCommonMaterial(const std::string& materialKey) {
    if (materialKey.empty()) return std::nullopt;
    return hooks().findCommonMaterial(materialKey);
}

std::shared_ptr<const SozaiIconData> NameCardRecordHooks::FindSozaiIcon(std::int32_t id) {
    return hooks().findSozaiIcon(id);
}

std::int32_t NameCardRecordHooks::GetSozaiIconId(DetailProfileType accountType, std::int32_t frameworkType) {
    const auto& get = hooks().getSozaiIconId;
    // Tested here so that an unset hook answers -1, the value for no row, and is still reported.
    if (!get) {
        get.ReportUnset();
        return -1;
    }
    return get(accountType, frameworkType);
}

std::string NameCardRecordHooks::SozaiIconMaterialKey(std::int32_t id) { return hooks().sozaiIconMaterialKey(id); }

} // namespace Quor::Model::Data
