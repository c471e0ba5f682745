/*
 * Installs in the card records' shared hooks a lookup that resolves an idol material key through
 * QuorIdolMaterial and answers nullopt for an unknown key.
 */
#include "card/model/NameCardRecordLinker.h"

#include "card/records/NameCardRecordHooks.h"
#include "content/QuorIdolMaterial.h"

namespace Quor {

void NameCardRecordLinker::Link() {
    Model::Data::NameCardRecordHooks::hooks().findIdolMaterial =
        [](const std::string& key) -> std::optional<Model::Data::IdolMaterialInfo> {
        // The registry is first touched by a lookup, not while linking.
        auto material = QuorIdolMaterial::Instance().GetIdolMaterialByKey(key);
        if (!material) return std::nullopt;
        return Model::Data::IdolMaterialInfo{material->materialType(), material->IsAutoDesignUsage(),
                                             material->GetIdolData()};
    };
}

} // namespace Quor
