#include "content/QuorCommonMaterial.h"

#include <stdexcept>

#include "content/ContentManager.h"
#include "content/MaterialFullImageRequest.h"
#include "content/MaterialRegistrySetUp.h"
#include "core/SpriteExtensions.h"
#include "core/TextDefines.h"
#include "ui/MessagePopup.h"

namespace Quor::Model::Data {

using Core::tools::DataHandler;

std::string QuorCommonMaterialSaveData::TypeName(MaterialType type) {
    switch (type) {
    case MaterialType::SozaiShape: return "SozaiShape";
    case MaterialType::SozaiFrame: return "SozaiFrame";
    case MaterialType::SozaiBg: return "SozaiBg";
    case MaterialType::SozaiIcon: return "SozaiIcon";
    case MaterialType::UserIcon: return "UserIcon";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string QuorCommonMaterialSaveData::GetFileName(MaterialType type, std::int32_t id) {
    return Format("material_", TypeName(type), id, ".mat");
}
std::string QuorCommonMaterialSaveData::GetKey(MaterialType type, std::int32_t id) {
    return Format("key_", TypeName(type), id, "");
}

QuorCommonMaterialSaveData::MaterialType QuorCommonMaterialSaveData::GetMaterialTypeFromKind(const std::string& kind) {
    if (kind == "user_icon") return MaterialType::UserIcon;
    if (kind == "sozai_shape") return MaterialType::SozaiShape;
    if (kind == "sozai_bg") return MaterialType::SozaiBg;
    if (kind == "sozai_frame") return MaterialType::SozaiFrame;
    if (kind == "sozai_icon") return MaterialType::SozaiIcon;
    throw std::invalid_argument(kind + "は判別不能なkindです");
}

std::string QuorCommonMaterialSaveData::GetKindFromMaterialType(MaterialType type) {
    switch (type) {
    case MaterialType::SozaiShape: return "sozai_shape";
    case MaterialType::SozaiFrame: return "sozai_frame";
    case MaterialType::SozaiBg: return "sozai_bg";
    case MaterialType::SozaiIcon: return "sozai_icon";
    case MaterialType::UserIcon: return "user_icon";
    }
    return "";
}

std::string QuorCommonMaterialSaveData::GenerateKey(const std::string& kind, std::int32_t id) {
    return GetKey(GetMaterialTypeFromKind(kind), id);
}
std::string QuorCommonMaterialSaveData::GenerateKey(MaterialType type, std::int32_t id) {
    return GenerateKey(GetKindFromMaterialType(type), id);
}

void QuorCommonMaterialSaveData::Init(MaterialType type, std::int32_t id, std::int32_t fileVersion) {
    _materialType = type;
    _materialId = id;
    _fileVersion = fileVersion;
    _thumbnail.fileName = thumbnailFileName();
    _fullImage.fileName = fullImageFileName();
}

std::shared_ptr<QuorCommonMaterialSaveData> QuorCommonMaterialSaveData::Load(const std::string& kind, std::int32_t id,
                                                                             std::int32_t fileVersion) {
    auto type = GetMaterialTypeFromKind(kind);
    auto record = std::make_shared<QuorCommonMaterialSaveData>();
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

std::string QuorCommonMaterialSaveData::thumbnailFileName() const {
    return Format("thumbnail_", TypeName(_materialType), _materialId, ".bin");
}
std::string QuorCommonMaterialSaveData::fullImageFileName() const {
    return Format("fullimage_", TypeName(_materialType), _materialId, ".bin");
}

std::optional<MasterDataManager::GeneralizedMasterData> QuorCommonMaterialSaveData::GetGeneralizedMasterData() const {
    try {
        return MasterDataManager::Instance().GeneralizedMasterDataByKindAndId(GetKindFromMaterialType(_materialType),
                                                                              _materialId);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

QuorCommonMaterialSaveData::Texture QuorCommonMaterialSaveData::thumbnail() {
    bool decoded = false;
    return _thumbnail.Get(std::string(binFolder), decoded);
}

QuorCommonMaterialSaveData::Texture QuorCommonMaterialSaveData::fullImage() {
    bool decoded = false;
    auto texture = _fullImage.Get(std::string(binFolder), decoded);
    if (decoded) Quor::QuorCommonMaterial::isDirty = true;
    return texture;
}

std::shared_ptr<Engine::Sprite> QuorCommonMaterialSaveData::fullSprite() {
    if (!_fullSprite) _fullSprite = SpriteExtensions::GetSprite(fullImage());
    return _fullSprite;
}

void QuorCommonMaterialSaveData::GetThumbnail(std::function<void(Texture)> response) {
    auto texture = thumbnail();
    if (response) response(texture);
}

void QuorCommonMaterialSaveData::GetFullImage(std::function<void(Texture)> response) {
    RequestMaterialFullImage(shared_from_this(), 1, std::move(response));
}

void QuorCommonMaterialSaveData::GetFullSprite(std::function<void(std::shared_ptr<Engine::Sprite>)> response) {
    GetFullImage([this, response](Texture texture) {
        if (response) response(texture ? fullSprite() : nullptr);
    });
}

void QuorCommonMaterialSaveData::ClearMemory() {
    _fullSprite.reset();
    _thumbnail.texture.reset();
    _fullImage.texture.reset();
}

void QuorCommonMaterialSaveData::SaveThumbnail(const std::vector<std::uint8_t>* data, bool showPopupOnError) {
    _thumbnail.Save(data, std::string(binFolder), showPopupOnError);
}

void QuorCommonMaterialSaveData::SaveFullImage(const std::vector<std::uint8_t>* data, bool showPopupOnError) {
    _fullImage.Save(data, std::string(binFolder), showPopupOnError);
}

bool QuorCommonMaterialSaveData::Delete() {
    bool existed = DataHandler::DeleteData(fileName(), folder, false);
    if (_thumbnail.has) DataHandler::DeleteData(_thumbnail.fileName, binFolder, false);
    if (_fullImage.has) DataHandler::DeleteData(_fullImage.fileName, binFolder, false);
    return existed || _thumbnail.has || _fullImage.has;
}

} // namespace Quor::Model::Data

namespace Quor {

using Model::Data::MasterDataManager;

Engine::Routine QuorCommonMaterial::SetUp() {
    std::vector<MasterDataManager::GeneralizedMasterData> rows;
    for (const char* kind : {"user_icon", "sozai_shape", "sozai_bg", "sozai_frame", "sozai_icon"})
        for (auto& row : MasterDataManager::Instance().GeneralizedMasterDatasByKind(kind)) rows.push_back(row);
    return CoSetUpRegistry<std::string, Record>(
        _materialDict, std::move(rows), [](const auto& row) { return Record::GenerateKey(row.kind, row.id); },
        [](const auto& row) { return Record::Load(row.kind, row.id, row.version); },
        [] { MessagePopup::OpenApplicationQuit(TextDefines::Error::StorageError(), false); }, _materialKeyList);
}

void QuorCommonMaterial::ClearMemory() {
    if (!isDirty) return;
    isDirty = false;
    _materialDict->ForEach([](const auto&, const auto& record) { record->ClearMemory(); });
}

std::shared_ptr<QuorCommonMaterial::Record> QuorCommonMaterial::GetCommonMaterialByKey(const std::string& key) const {
    return _materialDict->Find(key);
}

std::shared_ptr<QuorCommonMaterial::Record> QuorCommonMaterial::GetUserIconMaterialByIconId(
    std::int32_t userIconId) const {
    std::shared_ptr<Record> found;
    _materialDict->ForEach([&](const auto&, const auto& record) {
        if (!found && record->materialType() == Record::MaterialType::UserIcon && record->materialId() == userIconId &&
            record->GetGeneralizedMasterData())
            found = record;
    });
    return found;
}

bool QuorCommonMaterial::DeleteAllData() {
    Core::tools::DataHandler::DeleteFolder(Record::folder, false);
    _materialDict->ForEach([](const auto&, const auto& record) { record->Delete(); });
    _materialDict->Clear();
    // The key list goes with the map: a picker must not list keys that no longer resolve.
    _materialKeyList->clear();
    return true;
}

} // namespace Quor
