#include "card/records/NameCardRecordHooks.h"

namespace Quor::Model::Data {

NameCardRecordHooks& NameCardRecordHooks::hooks() {
    static NameCardRecordHooks instance;
    return instance;
}

void NameCardRecordHooks::Reset() { hooks() = NameCardRecordHooks(); }

std::optional<IdolMaterialInfo> NameCardRecordHooks::FindIdolMaterial(const std::string& materialKey) {
    const auto& find = hooks().findIdolMaterial;
    if (!find || materialKey.empty()) return std::nullopt;
    return find(materialKey);
}

std::optional<CommonMaterialInfo> NameCardRecordHooks::FindCommonMaterial(const std::string& materialKey) {
    const auto& find = hooks().findCommonMaterial;
    if (!find || materialKey.empty()) return std::nullopt;
    return find(materialKey);
}

std::shared_ptr<const SozaiIconData> NameCardRecordHooks::FindSozaiIcon(std::int32_t id) {
    const auto& find = hooks().findSozaiIcon;
    return find ? find(id) : nullptr;
}

std::int32_t NameCardRecordHooks::GetSozaiIconId(DetailProfileType accountType, std::int32_t frameworkType) {
    const auto& get = hooks().getSozaiIconId;
    return get ? get(accountType, frameworkType) : -1;
}

std::string NameCardRecordHooks::SozaiIconMaterialKey(std::int32_t id) {
    const auto& key = hooks().sozaiIconMaterialKey;
    return key ? key(id) : std::string();
}

} // namespace Quor::Model::Data
