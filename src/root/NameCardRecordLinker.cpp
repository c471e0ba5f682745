/*
 * Answers the card records' questions about materials by looking a key or id up in the registries
 * and master tables and copying the result into plain info values. Describe gathers what a record
 * needs about an idol material, and RowById serves the id lookups.
 */
#include "root/NameCardRecordLinker.h"

#include "card/records/NameCardRecordHooks.h"
#include "content/MasterDataManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"

namespace Quor {

namespace {

using Model::Data::MasterDataManager;
using Model::Data::QuorIdolMaterialType;

// Scans from the start and returns the first match; null means that the table is absent or holds
// no such id. Rows are read without a test, so the table must not contain null entries.
template <class Row>
std::shared_ptr<Row> RowById(const MasterDataManager::Rows<Row>& rows, std::int32_t id) {
    if (rows)
        for (const auto& row : *rows)
            if (row->id == id) return row;
    return nullptr;
}

Model::Data::IdolMaterialInfo Describe(const std::shared_ptr<QuorIdolMaterial::Record>& material) {
    Model::Data::IdolMaterialInfo info;
    info.materialType = material->materialType();
    info.isAutoDesignUsage = material->IsAutoDesignUsage();
    info.idol = material->GetIdolData();
    info.materialKey = material->materialKey();
    info.idolId = material->GetIdolId();
    // The type is tested before the lookup because each type searches a table of its own with the
    // same materialId. Other types keep the default.
    if (info.materialType == QuorIdolMaterialType::IdolBgOff)
        if (auto row = RowById(MasterDataManager::sozaiIdolBgOffs(), material->materialId()))
            info.noBackgroundType = row->materialType();
    Engine::Vector3 face;
    // faceCenter is set only when a position was found, so "unknown" stays distinct from a
    // position at zero.
    if (MasterDataManager::TryGetFaceCenterPosition(info.materialKey, face)) info.faceCenter = face;
    if (info.materialType == QuorIdolMaterialType::IdolBgOn)
        if (auto row = RowById(MasterDataManager::sozaiIdolBgOns(), material->materialId()))
            info.frameworkScale = row->frameworkScale;
    if (auto general = material->GetGeneralizedMasterData())
        info.general = Model::Data::IdolMaterialGeneralRow{general->scale, general->centerX, general->centerY};
    // Capturing the shared pointer keeps the material alive as long as this info or a copy of it
    // exists. The image is requested only when the function is called.
    info.getFullImage = [material](std::function<void(std::shared_ptr<Engine::Texture2D>)> answer) {
        material->GetFullImage(std::move(answer));
    };
    return info;
}

} // namespace

void NameCardRecordLinker::Link() {
    using Model::Data::CommonMaterialInfo;
    using Model::Data::QuorCommonMaterialType;
    auto& hooks = Model::Data::NameCardRecordHooks::hooks();
    hooks.findIdolMaterial = [](const std::string& key) -> std::optional<Model::Data::IdolMaterialInfo> {
        auto material = QuorIdolMaterial::Instance().GetIdolMaterialByKey(key);
        // Describe reads the material without a null test, so an unknown key has to end here.
        if (!material) return std::nullopt;
        return Describe(material);
    };
    hooks.findCommonMaterial = [](const std::string& key) -> std::optional<CommonMaterialInfo> {
        auto material = QuorCommonMaterial::Instance().GetCommonMaterialByKey(key);
        if (!material) return std::nullopt;
        // The flag tells whether the id is a sozai icon id: an icon with id 12 gives {true, 12},
        // another material with id 12 gives {false, 12}.
        return CommonMaterialInfo{material->materialType() == QuorCommonMaterialType::SozaiIcon,
                                  material->materialId()};
    };
    hooks.findSozaiIcon = [](std::int32_t id) -> std::shared_ptr<const Model::Data::SozaiIconData> {
        return RowById(MasterDataManager::sozaiIcons(), id);
    };
    hooks.getSozaiIconId = &MasterDataManager::GetSozaiIconId;
    hooks.sozaiIconMaterialKey = [](std::int32_t id) {
        return QuorCommonMaterial::Record::GenerateKey(QuorCommonMaterialType::SozaiIcon, id);
    };
}

} // namespace Quor
