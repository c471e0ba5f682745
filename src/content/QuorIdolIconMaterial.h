#pragma once
// Idol icons: one record per icon master row, keyed by the row id, with one image under
// "material/idoliconmaterial/bin". A download that yields nothing is not repeated.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/MasterDataManager.h"
#include "content/MaterialRecord.h"
#include "content/MaterialRegistry.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Sprite.h"

namespace Quor::Model::Data {

enum class QuorIdolIconMaterialType : std::int32_t { IdolIcon = 9 };

class QuorIdolIconMaterialSaveData : public MaterialRecord<QuorIdolIconMaterialType>,
                                     public std::enable_shared_from_this<QuorIdolIconMaterialSaveData> {
public:
    using MaterialType = QuorIdolIconMaterialType;
    using Texture = std::shared_ptr<Engine::Texture2D>;
    static constexpr std::string_view folder = "material/idoliconmaterial";
    static constexpr std::string_view binFolder = "material/idoliconmaterial/bin";

    static std::string GetFileName(MaterialType type, std::int32_t id);
    static std::string GetKey(MaterialType type, std::int32_t id);
    static MaterialType GetMaterialTypeFromKind(const std::string& kind);
    // std::invalid_argument "<type>は判別不能なMaterialTypeです" for any type but IdolIcon.
    static std::string GetKindFromMaterialType(MaterialType type);
    static std::shared_ptr<QuorIdolIconMaterialSaveData> Load(const std::string& kind, std::int32_t id,
                                                              std::int32_t fileVersion);

    std::string materialKey() const { return GetKey(_materialType, _materialId); }
    std::string fileName() const { return GetFileName(_materialType, _materialId); }
    std::string binFileName() const;
    bool hasImage() const { return _image.has; }
    std::optional<MasterDataManager::GeneralizedMasterData> GetGeneralizedMasterData() const;

    Texture image();
    std::shared_ptr<Engine::Sprite> sprite();
    // Answered once; none when the image could not be had.
    void GetImage(std::function<void(Texture)> response);
    void GetSprite(std::function<void(std::shared_ptr<Engine::Sprite>)> response);
    void ClearMemory();
    void SaveCurrentState() const { Write(fileName(), std::string(folder)); }
    void SaveImage(const std::vector<std::uint8_t>* data, bool showPopupOnError);
    bool Delete();

private:
    void Init(std::int32_t id, std::int32_t fileVersion);

    MaterialImageSlot _image;
    std::shared_ptr<Engine::Sprite> _sprite;
};

} // namespace Quor::Model::Data

namespace Quor {

class QuorIdolIconMaterial
    : public MaterialRegistry<QuorIdolIconMaterial, std::int32_t, Model::Data::QuorIdolIconMaterialSaveData> {
public:
    Engine::Routine SetUp();
    std::shared_ptr<Record> GetIdolIconMaterialByKey(std::int32_t key) const { return _materialDict->Find(key); }
    std::shared_ptr<Record> GetIdolIconMaterialByIdolId(std::int32_t idolId) const;
    // As the common registry's: it stays over DeleteAllData until the next set-up.
    const std::vector<std::int32_t>& materialKeyList() const { return *_materialKeyList; }

private:
    std::shared_ptr<std::vector<std::int32_t>> _materialKeyList = std::make_shared<std::vector<std::int32_t>>();
};

} // namespace Quor
