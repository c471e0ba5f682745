#include "content/QuorIdolMaterial.h"

#include <stdexcept>

#include "content/ContentManager.h"
#include "content/MaterialFullImageRequest.h"
#include "content/MaterialRegistrySetUp.h"
#include "core/TextDefines.h"
#include "ui/MessagePopup.h"

namespace Quor::Model::Data {

using Core::tools::DataHandler;

std::string QuorIdolMaterialSaveData::TypeName(MaterialType type) {
    switch (type) {
    case MaterialType::IdolBgOn: return "IdolBgOn";
    case MaterialType::IdolBgOff: return "IdolBgOff";
    case MaterialType::IdolSign: return "IdolSign";
    case MaterialType::SozaiLogo: return "SozaiLogo";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string QuorIdolMaterialSaveData::GetFileName(MaterialType type, std::int32_t id) {
    return Format("material_", TypeName(type), id, ".mat");
}
std::string QuorIdolMaterialSaveData::GetKey(MaterialType type, std::int32_t id) {
    return Format("key_", TypeName(type), id, "");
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
    return "";
}

std::string QuorIdolMaterialSaveData::GenerateKey(const std::string& kind, std::int32_t id) {
    return GetKey(GetMaterialTypeFromKind(kind), id);
}

void QuorIdolMaterialSaveData::Init(MaterialType type, std::int32_t id, std::int32_t fileVersion) {
    _materialType = type;
    _materialId = id;
    _fileVersion = fileVersion;
    _thumbnail.fileName = thumbnailFileName();
    _fullImage.fileName = fullImageFileName();
}

std::shared_ptr<QuorIdolMaterialSaveData> QuorIdolMaterialSaveData::Load(const std::string& kind, std::int32_t id,
                                                                         std::int32_t fileVersion) {
    auto type = GetMaterialTypeFromKind(kind);
    auto record = std::make_shared<QuorIdolMaterialSaveData>();
    record->Init(type, id, fileVersion);
    if (!record->ReadStored(record->fileName(), std::string(folder), fileVersion) || record->_materialType != type ||
        record->_materialId != id) {
        record->Init(type, id, fileVersion);
        record->SaveCurrentState();
    }
    record->Init(type, id, fileVersion);
    record->_thumbnail.has = DataHandler::HasFile(record->_thumbnail.fileName, binFolder, false);
    record->_fullImage.has = DataHandler::HasFile(record->_fullImage.fileName, binFolder, false);
    return record;
}

std::string QuorIdolMaterialSaveData::thumbnailFileName() const {
    return Format("thumbnail_", TypeName(_materialType), _materialId, ".bin");
}
std::string QuorIdolMaterialSaveData::fullImageFileName() const {
    return Format("fullimage_", TypeName(_materialType), _materialId, ".bin");
}

std::optional<MasterDataManager::GeneralizedMasterData> QuorIdolMaterialSaveData::GetGeneralizedMasterData() const {
    try {
        return MasterDataManager::Instance().GeneralizedMasterDataByKindAndId(GetKindFromMaterialType(_materialType),
                                                                              _materialId);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

QuorIdolMaterialSaveData::Texture QuorIdolMaterialSaveData::thumbnail() {
    bool decoded = false;
    auto texture = _thumbnail.Get(std::string(binFolder), decoded);
    if (decoded) Quor::QuorIdolMaterial::isDirty = true;
    return texture;
}

QuorIdolMaterialSaveData::Texture QuorIdolMaterialSaveData::fullImage() {
    bool decoded = false;
    auto texture = _fullImage.Get(std::string(binFolder), decoded);
    if (decoded) Quor::QuorIdolMaterial::isDirty = true;
    return texture;
}

void QuorIdolMaterialSaveData::GetThumbnail(std::function<void(Texture)> response) {
    auto texture = thumbnail();
    if (response) response(texture);
}

void QuorIdolMaterialSaveData::GetFullImage(std::function<void(Texture)> response) {
    RequestMaterialFullImage(shared_from_this(), 1, std::move(response));
}

void QuorIdolMaterialSaveData::ClearMemory() {
    _thumbnail.texture.reset();
    _fullImage.texture.reset();
}

void QuorIdolMaterialSaveData::SaveThumbnail(const std::vector<std::uint8_t>* data, bool showPopupOnError) {
    _thumbnail.Save(data, std::string(binFolder), showPopupOnError);
}

void QuorIdolMaterialSaveData::SaveFullImage(const std::vector<std::uint8_t>* data, bool showPopupOnError) {
    _fullImage.Save(data, std::string(binFolder), showPopupOnError);
}

bool QuorIdolMaterialSaveData::Delete() {
    bool existed = DataHandler::DeleteData(fileName(), folder, false);
    if (_thumbnail.has) DataHandler::DeleteData(_thumbnail.fileName, binFolder, false);
    if (_fullImage.has) DataHandler::DeleteData(_fullImage.fileName, binFolder, false);
    return existed || _thumbnail.has || _fullImage.has;
}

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

bool QuorIdolMaterialSaveData::IsCheckIdolSameTitle(const IdolsData& idol, const GameTitlesData& title) {
    return (idol.tarvo && title.tarvo) || (idol.kelvan && title.kelvan) || (idol.orrin && title.orrin) ||
           (idol.brasko && title.brasko) || (idol.vintra && title.vintra) || (idol.haldor && title.haldor) ||
           (idol.gimlo && title.gimlo) || (idol.nuvik && title.nuvik);
}

bool QuorIdolMaterialSaveData::BelongTo(std::int32_t idolId) const {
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
    if (!logo || !idol) return false;
    if (auto rows = MasterDataManager::gameTitlesDatas())
        for (const auto& title : *rows)
            if (title->id == logo->titleId) return IsCheckIdolSameTitle(*idol, *title);
    return false;
}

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

std::shared_ptr<IdolsData> QuorIdolMaterialSaveData::GetIdolData() const {
    std::int32_t idolId = GetIdolId();
    if (auto rows = MasterDataManager::idols())
        for (const auto& row : *rows)
            if (row->id == idolId) return row;
    return nullptr;
}

} // namespace Quor::Model::Data

namespace Quor {

using Model::Data::MasterDataManager;

Engine::Routine QuorIdolMaterial::SetUp() {
    std::vector<MasterDataManager::GeneralizedMasterData> rows;
    for (const char* kind : {"sozai_idol_bg_on", "sozai_idol_bg_off", "sozai_sign", "sozai_logo"})
        for (auto& row : MasterDataManager::Instance().GeneralizedMasterDatasByKind(kind)) rows.push_back(row);
    return CoSetUpRegistry<std::string, Record>(
        _materialDict, std::move(rows), [](const auto& row) { return Record::GenerateKey(row.kind, row.id); },
        [](const auto& row) { return Record::Load(row.kind, row.id, row.version); },
        [] { MessagePopup::OpenApplicationQuit(TextDefines::Error::StorageError(), false); }, _materialKeyList);
}

void QuorIdolMaterial::ClearMemory() {
    if (!isDirty) return;
    isDirty = false;
    _materialDict->ForEach([](const auto&, const auto& record) { record->ClearMemory(); });
}

bool QuorIdolMaterial::DeleteAllData() {
    Core::tools::DataHandler::DeleteFolder(Record::folder, false);
    _materialDict->ForEach([](const auto&, const auto& record) { record->Delete(); });
    _materialDict->Clear();
    _materialKeyList->clear();
    return true;
}

} // namespace Quor
