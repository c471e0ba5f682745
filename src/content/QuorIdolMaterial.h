#pragma once
// Idol materials (illustrations with and without background, signs, logos): the common
// registry's pattern under "material/idolmaterial", plus which idol a material belongs to.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card/records/QuorIdolMaterialType.h"
#include "content/ImageMaterialSaveData.h"
#include "content/MaterialRegistry.h"
#include "engine/runtime/Routine.h"

namespace Quor::Model::Data {

class QuorIdolMaterialSaveData : public ImageMaterialSaveData<QuorIdolMaterialSaveData, QuorIdolMaterialType> {
public:
    static constexpr std::string_view folder = "material/idolmaterial";
    static constexpr std::string_view binFolder = "material/idolmaterial/bin";
    static constexpr bool thumbnailDecodeSetsDirty = true;

    static std::string TypeName(MaterialType type);
    static MaterialType GetMaterialTypeFromKind(const std::string& kind);
    static std::string GetKindFromMaterialType(MaterialType type);
    static void SetRegistryDirty();
    // At least one of the eight sub-brand flags is set in both rows.
    static bool IsCheckIdolSameTitle(const IdolsData& idol, const GameTitlesData& title);

    std::int32_t GetIdolId() const;
    bool BelongTo(std::int32_t idolId) const;
    bool IsAutoDesignUsage() const;
    std::shared_ptr<IdolsData> GetIdolData() const;
};

} // namespace Quor::Model::Data

namespace Quor {

class QuorIdolMaterial : public MaterialRegistry<QuorIdolMaterial, std::string, Model::Data::QuorIdolMaterialSaveData> {
public:
    Engine::Routine SetUp();
    std::shared_ptr<Record> GetIdolMaterialByKey(const std::string& key) const { return _materialDict->Find(key); }
    // As the common registry's: it stays over DeleteAllData until the next set-up.
    const std::vector<std::string>& materialKeyList() const { return *_materialKeyList; }

private:
    std::shared_ptr<std::vector<std::string>> _materialKeyList = std::make_shared<std::vector<std::string>>();
};

} // namespace Quor
