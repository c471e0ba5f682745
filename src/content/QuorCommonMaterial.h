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

#include "content/MasterDataManager.h"
#include "content/MaterialRecord.h"
#include "content/OrderedRegistry.h"
#include "core/NonMonoSingleton.h"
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

class QuorCommonMaterialSaveData : public MaterialRecord<QuorCommonMaterialType>,
                                   public std::enable_shared_from_this<QuorCommonMaterialSaveData> {
public:
    using MaterialType = QuorCommonMaterialType;
    using Texture = std::shared_ptr<Engine::Texture2D>;
    static constexpr std::string_view folder = "material/commonmaterial";
    static constexpr std::string_view binFolder = "material/commonmaterial/bin";
    // Repeats of a full-image request that yielded nothing (shared with the idol materials).
    static constexpr int MaxFullImageRequests = 3;

    static std::string TypeName(MaterialType type);
    static std::string GetFileName(MaterialType type, std::int32_t id);
    static std::string GetKey(MaterialType type, std::int32_t id);
    // std::invalid_argument "<kind>は判別不能なkindです" for a kind of another registry.
    static MaterialType GetMaterialTypeFromKind(const std::string& kind);
    static std::string GetKindFromMaterialType(MaterialType type);
    static std::string GenerateKey(const std::string& kind, std::int32_t id);
    static std::string GenerateKey(MaterialType type, std::int32_t id);
    static std::shared_ptr<QuorCommonMaterialSaveData> Load(const std::string& kind, std::int32_t id,
                                                            std::int32_t fileVersion);

    std::string materialKey() const { return GetKey(_materialType, _materialId); }
    std::string fileName() const { return GetFileName(_materialType, _materialId); }
    std::string thumbnailFileName() const;
    std::string fullImageFileName() const;
    bool hasThumbnail() const { return _thumbnail.has; }
    bool hasFullImage() const { return _fullImage.has; }
    // The master row, or none when it is gone.
    std::optional<MasterDataManager::GeneralizedMasterData> GetGeneralizedMasterData() const;

    Texture thumbnail();
    Texture fullImage();
    std::shared_ptr<Engine::Sprite> fullSprite();
    // Each request is answered once; none means the image could not be had.
    void GetThumbnail(std::function<void(Texture)> response);
    void GetFullImage(std::function<void(Texture)> response);
    void GetFullSprite(std::function<void(std::shared_ptr<Engine::Sprite>)> response);
    void ClearMemory();
    void SaveCurrentState() const { Write(fileName(), std::string(folder)); }
    void SaveThumbnail(const std::vector<std::uint8_t>* data, bool showPopupOnError);
    void SaveFullImage(const std::vector<std::uint8_t>* data, bool showPopupOnError);
    bool Delete();

private:
    void Init(MaterialType type, std::int32_t id, std::int32_t fileVersion);

    MaterialImageSlot _thumbnail;
    MaterialImageSlot _fullImage;
    std::shared_ptr<Engine::Sprite> _fullSprite;
};

} // namespace Quor::Model::Data

namespace Quor {

class QuorCommonMaterial : public Core::NonMonoSingleton<QuorCommonMaterial> {
public:
    using Record = Model::Data::QuorCommonMaterialSaveData;
    static inline bool isDirty = false;

    Engine::Routine SetUp();
    void ClearMemory();
    std::shared_ptr<Record> GetCommonMaterialByKey(const std::string& key) const;
    std::shared_ptr<Record> GetUserIconMaterialByIconId(std::int32_t userIconId) const;
    bool DeleteAllData();
    const std::vector<std::string>& materialKeyList() const { return *_materialKeyList; }

private:
    std::shared_ptr<OrderedRegistry<std::string, Record>> _materialDict =
        std::make_shared<OrderedRegistry<std::string, Record>>();
    std::shared_ptr<std::vector<std::string>> _materialKeyList = std::make_shared<std::vector<std::string>>();
};

} // namespace Quor
