/*
 * Translates between master kinds and material types, and works out from the master tables which
 * idol a material belongs to. Signs and both background types carry an idol id in their rows,
 * while a logo is tied to idols through the flags of its game title. BelongTo therefore splits on
 * the type, and GetIdolId serves all but logos. Lookups scan the tables at call time and store
 * nothing in the record, and a table that is not there counts as no match.
 */
#include "content/QuorIdolMaterial.h"

#include <stdexcept>

#include "content/MaterialRegistrySetUp.h"

namespace Quor::Model::Data {

std::string QuorIdolMaterialSaveData::TypeName(MaterialType type) {
    switch (type) {
    case MaterialType::IdolBgOn: return "IdolBgOn";
    case MaterialType::IdolBgOff: return "IdolBgOff";
    case MaterialType::IdolSign: return "IdolSign";
    case MaterialType::SozaiLogo: return "SozaiLogo";
    }
    // Reached only by a value outside the enum, which a cast can produce; its number then serves
    // as the name.
    return std::to_string(static_cast<std::int32_t>(type));
}

QuorIdolMaterialSaveData::MaterialType QuorIdolMaterialSaveData::GetMaterialTypeFromKind(const std::string& kind) {
    if (kind == "sozai_idol_bg_on") return MaterialType::IdolBgOn;
    if (kind == "sozai_idol_bg_off") return MaterialType::IdolBgOff;
    if (kind == "sozai_sign") return MaterialType::IdolSign;
    if (kind == "sozai_logo") return MaterialType::SozaiLogo;
    throw std::invalid_argument(kind + "は判別不能なkindです");
}

std::string QuorIdolMaterialSaveData::GetKindFromMaterialType(MaterialType type) {
    switch (type) {
    case MaterialType::IdolBgOn: return "sozai_idol_bg_on";
    case MaterialType::IdolBgOff: return "sozai_idol_bg_off";
    case MaterialType::IdolSign: return "sozai_sign";
    case MaterialType::SozaiLogo: return "sozai_logo";
    }
    // Unlike the reverse mapping, which throws, an unknown type gives an empty string, so a caller
    // has to test for it.
    return "";
}

void QuorIdolMaterialSaveData::SetRegistryDirty() { Quor::QuorIdolMaterial::isDirty = true; }

// The type picks the table before ids are compared. The answer is -1 for a logo, a missing table
// or a missing row.
std::int32_t QuorIdolMaterialSaveData::GetIdolId() const {
    auto find = [this](const auto& rows) -> std::int32_t {
        if (rows)
            for (const auto& row : *rows)
                if (row->id == _materialId) return row->idolId;
        return -1;
    };
    switch (_materialType) {
    case MaterialType::IdolSign: return find(MasterDataManager::sozaiSigns());
    case MaterialType::IdolBgOff: return find(MasterDataManager::sozaiIdolBgOffs());
    case MaterialType::IdolBgOn: return find(MasterDataManager::sozaiIdolBgOns());
    case MaterialType::SozaiLogo: break;
    }
    return -1;
}

// Flags are compared pair by pair. An idol with tarvo and orrin matches a title with only orrin,
// but an idol with only tarvo does not match a title with only kelvan.
bool QuorIdolMaterialSaveData::IsCheckIdolSameTitle(const IdolsData& idol, const GameTitlesData& title) {
    return (idol.tarvo && title.tarvo) || (idol.kelvan && title.kelvan) || (idol.orrin && title.orrin) ||
           (idol.brasko && title.brasko) || (idol.vintra && title.vintra) || (idol.haldor && title.haldor) ||
           (idol.gimlo && title.gimlo) || (idol.nuvik && title.nuvik);
}

bool QuorIdolMaterialSaveData::BelongTo(std::int32_t idolId) const {
    // idolId should be a real idol's id, since -1 is what GetIdolId returns for a material without
    // a row.
    if (_materialType != MaterialType::SozaiLogo) return GetIdolId() == idolId;
    // A logo whose master row is gone belongs to no idol.
    auto row = GetGeneralizedMasterData();
    if (!row) return false;
    std::shared_ptr<SozaiLogoData> logo;
    if (auto rows = MasterDataManager::sozaiLogos())
        for (const auto& r : *rows)
            if (r->id == row->id) {
                logo = r;
                break;
            }
    std::shared_ptr<IdolsData> idol;
    if (auto rows = MasterDataManager::idols())
        for (const auto& r : *rows)
            if (r->id == idolId) {
                idol = r;
                break;
            }
    // Both rows are needed: the logo leads to the title through titleId, and the idol supplies the
    // flags to compare with it.
    if (!logo || !idol) return false;
    if (auto rows = MasterDataManager::gameTitlesDatas())
        for (const auto& title : *rows)
            if (title->id == logo->titleId) return IsCheckIdolSameTitle(*idol, *title);
    return false;
}

// Backgrounds of type IdolBgOn qualify without a lookup, signs and logos do not. An IdolBgOff
// material qualifies if its row is found and is not of type SDChara; without a row the answer is
// false.
bool QuorIdolMaterialSaveData::IsAutoDesignUsage() const {
    switch (_materialType) {
    case MaterialType::IdolSign:
    case MaterialType::SozaiLogo: return false;
    case MaterialType::IdolBgOn: return true;
    case MaterialType::IdolBgOff:
        if (auto rows = MasterDataManager::sozaiIdolBgOffs())
            for (const auto& row : *rows)
                if (row->id == _materialId)
                    return row->type != static_cast<std::int32_t>(SozaiIdolBgOffData::Type::SDChara);
        return false;
    }
    return false;
}

// Null for logos as well, because GetIdolId gives them -1 and the search then looks for an idol
// with that id.
std::shared_ptr<IdolsData> QuorIdolMaterialSaveData::GetIdolData() const {
    std::int32_t idolId = GetIdolId();
    if (auto rows = MasterDataManager::idols())
        for (const auto& row : *rows)
            if (row->id == idolId) return row;
    return nullptr;
}

} // namespace Quor::Model::Data

namespace Quor {

// Four kinds share this registry, so the key joins kind and id; rows with the same id under
// different kinds stay apart.
Engine::Routine QuorIdolMaterial::SetUp() {
    return CoSetUpRegistry<std::string, Record>(
        _materialDict, MasterRowsOfKinds({"sozai_idol_bg_on", "sozai_idol_bg_off", "sozai_sign", "sozai_logo"}),
        [](const auto& row) { return Record::GenerateKey(row.kind, row.id); }, _materialKeyList);
}

} // namespace Quor
