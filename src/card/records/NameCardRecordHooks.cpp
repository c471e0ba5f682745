#include "card/records/NameCardRecordHooks.h"

namespace Quor::Model::Data {

NameCardRecordHooks& NameCardRecordHooks::hooks() {
    static NameCardRecordHooks instance;
    return instance;
}

std::optional<IdolMaterialInfo> NameCardRecordHooks::FindIdolMaterial(const std::string& materialKey) {
    if (materialKey.empty()) return std::nullopt;
    return hooks().findIdolMaterial(materialKey);
}

} // namespace Quor::Model::Data
