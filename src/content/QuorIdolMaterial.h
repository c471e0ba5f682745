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
#include "content/MasterDataManager.h"
#include "content/MaterialRecord.h"
#include "content/OrderedRegistry.h"
#include "core/NonMonoSingleton.h"
#include "engine/runtime/Routine.h"

namespace Quor::Model::Data {

class QuorIdolMaterialSaveData : public MaterialRecord<QuorIdolMaterialType>,
                                 public std::enable_shared_from_this<QuorIdolMaterialSaveData> {
public:
    using MaterialType = QuorIdolMaterialType;
    using Texture = std::shared_ptr<Engine::Texture2D>;
    static constexpr std::string_view folder = "material/idolmaterial";
    static constexpr std::string_view binFolder = "material/idolmaterial/bin";
    static constexpr int MaxFullImageRequests = 3;

    static std::string TypeName(MaterialType type);
    static std::string GetFileName(MaterialType type, std::int32_t id);
    static std::string GetKey(MaterialType type, std::int32_t id);
    static MaterialType GetMaterialTypeFromKind(const std::string& kind);
    static std::string GetKindFromMaterialType(MaterialType type);
    static std::string GenerateKey(const std::string& kind, std::int32_t id);
    static std::shared_ptr<QuorIdolMaterialSaveData> Load(const std::string& kind, std::int32_t id,
                                                          std::int32_t fileVersion);
    // At least one of the eight sub-brand flags is set in both rows.
    static bool IsCheckIdolSameTitle(const IdolsData& idol, const GameTitlesData& title);

    std::string materialKey() const { return GetKey(_materialType, _materialId); }
    std::string fileName() const { return GetFileName(_materialType, _materialId); }
    std::string thumbnailFileName() const;
    std::string fullImageFileName() const;
    bool hasThumbnail() const { return _thumbnail.has; }
    bool hasFullImage() const { return _fullImage.has; }
    std::optional<MasterDataManager::GeneralizedMasterData> GetGeneralizedMasterData() const;

    Texture thumbnail();
    Texture fullImage();
    void GetThumbnail(std::function<void(Texture)> response);
    void GetFullImage(std::function<void(Texture)> response);
    void ClearMemory();
    void SaveCurrentState() const { Write(fileName(), std::string(folder)); }
    void SaveThumbnail(const std::vector<std::uint8_t>* data, bool showPopupOnError);
    void SaveFullImage(const std::vector<std::uint8_t>* data, bool showPopupOnError);
    bool Delete();

    std::int32_t GetIdolId() const;
    bool BelongTo(std::int32_t idolId) const;
    bool IsAutoDesignUsage() const;
    std::shared_ptr<IdolsData> GetIdolData() const;

private:
    void Init(MaterialType type, std::int32_t id, std::int32_t fileVersion);

    MaterialImageSlot _thumbnail;
    MaterialImageSlot _fullImage;
};

} // namespace Quor::Model::Data

namespace Quor {

class QuorIdolMaterial : public Core::NonMonoSingleton<QuorIdolMaterial> {
public:
    using Record = Model::Data::QuorIdolMaterialSaveData;
    static inline bool isDirty = false;

    Engine::Routine SetUp();
    void ClearMemory();
    std::shared_ptr<Record> GetIdolMaterialByKey(const std::string& key) const { return _materialDict->Find(key); }
    bool DeleteAllData();
    const std::vector<std::string>& materialKeyList() const { return *_materialKeyList; }

private:
    std::shared_ptr<OrderedRegistry<std::string, Record>> _materialDict =
        std::make_shared<OrderedRegistry<std::string, Record>>();
    std::shared_ptr<std::vector<std::string>> _materialKeyList = std::make_shared<std::vector<std::string>>();
};

} // namespace Quor
