#pragma once
// The record of the common and idol image materials: a record file per material, a thumbnail and a
// full image kept as delivered under the record's bin folder and decoded on demand.
//   class QuorIdolMaterialSaveData : public ImageMaterialSaveData<QuorIdolMaterialSaveData, QuorIdolMaterialType>
// Self gives `folder`, `binFolder`, `TypeName`, `GetMaterialTypeFromKind`,
// `GetKindFromMaterialType`, `thumbnailDecodeSetsDirty` and `SetRegistryDirty()`.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/MasterDataManager.h"
#include "content/MaterialFullImageRequest.h"
#include "content/MaterialRecord.h"
#include "core/DataHandler.h"

namespace Quor::Model::Data {

template <class Self, class Type>
class ImageMaterialSaveData : public MaterialRecord<Type>, public std::enable_shared_from_this<Self> {
    using Base = MaterialRecord<Type>;
    using DataHandler = Core::tools::DataHandler;

public:
    using MaterialType = Type;
    using Texture = std::shared_ptr<Engine::Texture2D>;
    // Repeats of a full-image request that yielded nothing.
    static constexpr int MaxFullImageRequests = 3;

    static std::string GetFileName(MaterialType type, std::int32_t id) {
        return Base::Format("material_", Self::TypeName(type), id, ".mat");
    }
    static std::string GetKey(MaterialType type, std::int32_t id) {
        return Base::Format("key_", Self::TypeName(type), id, "");
    }
    static std::string GenerateKey(const std::string& kind, std::int32_t id) {
        return GetKey(Self::GetMaterialTypeFromKind(kind), id);
    }
    // The stored record, or a fresh one (written at once) when it is missing, of another version
    // or of another material.
    static std::shared_ptr<Self> Load(const std::string& kind, std::int32_t id, std::int32_t fileVersion) {
        auto type = Self::GetMaterialTypeFromKind(kind);
        auto record = std::make_shared<Self>();
        record->Init(type, id, fileVersion);
        if (!record->ReadStored(record->fileName(), std::string(Self::folder), fileVersion) ||
            record->_materialType != type || record->_materialId != id) {
            record->Init(type, id, fileVersion);
            record->SaveCurrentState();
        }
        record->Init(type, id, fileVersion);
        record->_thumbnail.has = DataHandler::HasFile(record->_thumbnail.fileName, Self::binFolder, false);
        record->_fullImage.has = DataHandler::HasFile(record->_fullImage.fileName, Self::binFolder, false);
        return record;
    }

    std::string materialKey() const { return GetKey(this->_materialType, this->_materialId); }
    std::string fileName() const { return GetFileName(this->_materialType, this->_materialId); }
    std::string thumbnailFileName() const {
        return Base::Format("thumbnail_", Self::TypeName(this->_materialType), this->_materialId, ".bin");
    }
    std::string fullImageFileName() const {
        return Base::Format("fullimage_", Self::TypeName(this->_materialType), this->_materialId, ".bin");
    }
    bool hasThumbnail() const { return _thumbnail.has; }
    bool hasFullImage() const { return _fullImage.has; }
    // The master row, or none when it is gone.
    std::optional<MasterDataManager::GeneralizedMasterData> GetGeneralizedMasterData() const {
        try {
            return MasterDataManager::Instance().GeneralizedMasterDataByKindAndId(
                Self::GetKindFromMaterialType(this->_materialType), this->_materialId);
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
    }

    Texture thumbnail() { return Read(_thumbnail, Self::thumbnailDecodeSetsDirty); }
    Texture fullImage() { return Read(_fullImage, true); }
    // Each request is answered once; none means the image could not be had.
    void GetThumbnail(std::function<void(Texture)> response) {
        auto texture = thumbnail();
        if (response) response(texture);
    }
    void GetFullImage(std::function<void(Texture)> response) {
        RequestMaterialFullImage(this->shared_from_this(), 1, std::move(response));
    }
    void ClearMemory() {
        _thumbnail.texture.reset();
        _fullImage.texture.reset();
    }
    void SaveCurrentState() const { this->Write(fileName(), std::string(Self::folder)); }
    void SaveThumbnail(const std::vector<std::uint8_t>* data, bool showPopupOnError) {
        _thumbnail.Save(data, std::string(Self::binFolder), showPopupOnError);
    }
    void SaveFullImage(const std::vector<std::uint8_t>* data, bool showPopupOnError) {
        _fullImage.Save(data, std::string(Self::binFolder), showPopupOnError);
    }
    // Removes the record file and the images; true when any of them was there.
    bool Delete() {
        bool existed = DataHandler::DeleteData(fileName(), Self::folder, false);
        if (_thumbnail.has) DataHandler::DeleteData(_thumbnail.fileName, Self::binFolder, false);
        if (_fullImage.has) DataHandler::DeleteData(_fullImage.fileName, Self::binFolder, false);
        return existed || _thumbnail.has || _fullImage.has;
    }

private:
    void Init(MaterialType type, std::int32_t id, std::int32_t fileVersion) {
        this->_materialType = type;
        this->_materialId = id;
        this->_fileVersion = fileVersion;
        _thumbnail.fileName = thumbnailFileName();
        _fullImage.fileName = fullImageFileName();
    }
    Texture Read(MaterialImageSlot& slot, bool decodeSetsDirty) {
        bool decoded = false;
        auto texture = slot.Get(std::string(Self::binFolder), decoded);
        if (decoded && decodeSetsDirty) Self::SetRegistryDirty();
        return texture;
    }

    MaterialImageSlot _thumbnail;
    MaterialImageSlot _fullImage;
};

} // namespace Quor::Model::Data
