#pragma once
// Common materials (shapes, frames, backgrounds, icons, user icons): one record per master row,
// keyed "key_{type}_{id}", with a thumbnail and a full image kept as delivered under
// "material/commonmaterial/bin" and decoded on demand.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ImageMaterialSaveData.h"
#include "content/MaterialRegistry.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Sprite.h"

namespace Quor::Model::Data {

enum class QuorCommonMaterialType : std::int32_t {
    SozaiShape = 4,
    SozaiFrame = 5,
    SozaiBg = 6,
    SozaiIcon = 7,
    UserIcon = 8
};

class QuorCommonMaterialSaveData : public ImageMaterialSaveData<QuorCommonMaterialSaveData, QuorCommonMaterialType> {
public:
    static constexpr std::string_view folder = "material/commonmaterial";
    static constexpr std::string_view binFolder = "material/commonmaterial/bin";
    static constexpr bool thumbnailDecodeSetsDirty = false;

    static std::string TypeName(MaterialType type);
    // std::invalid_argument "<kind>は判別不能なkindです" for a kind of another registry.
    static MaterialType GetMaterialTypeFromKind(const std::string& kind);
    static std::string GetKindFromMaterialType(MaterialType type);
    using ImageMaterialSaveData::GenerateKey;
    static std::string GenerateKey(MaterialType type, std::int32_t id);
    static void SetRegistryDirty();

    std::shared_ptr<Engine::Sprite> fullSprite();
    void GetFullSprite(std::function<void(std::shared_ptr<Engine::Sprite>)> response);
    void ClearMemory();

private:
    std::shared_ptr<Engine::Sprite> _fullSprite;
};

} // namespace Quor::Model::Data

namespace Quor {

class QuorCommonMaterial
    : public MaterialRegistry<QuorCommonMaterial, std::string, Model::Data::QuorCommonMaterialSaveData> {
public:
    Engine::Routine SetUp();
    std::shared_ptr<Record> GetCommonMaterialByKey(const std::string& key) const;
    std::shared_ptr<Record> GetUserIconMaterialByIconId(std::int32_t userIconId) const;
    // Taken at set-up; it stays over DeleteAllData until the next set-up (the picker's lookups of
    // it then find none).
    const std::vector<std::string>& materialKeyList() const { return *_materialKeyList; }

private:
    std::shared_ptr<std::vector<std::string>> _materialKeyList = std::make_shared<std::vector<std::string>>();
};

} // namespace Quor
