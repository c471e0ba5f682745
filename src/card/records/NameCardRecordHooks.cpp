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

} // namespace Quor::Model::Data
