/*
 * Keeps one icon image per "idol_icon" master row, read from the device or downloaded when first
 * needed. GetSprite goes through GetImage, which tries the stored file and otherwise asks the
 * content manager, saves the bytes and decodes them. _image.has chooses between the two paths, and
 * the sprite stays cached until ClearMemory. The callback getters call shared_from_this, so a
 * record must be owned by a shared_ptr, as those made by Load are.
 */
#include "content/QuorIdolIconMaterial.h"

#include <stdexcept>

#include "content/ContentManager.h"
#include "content/MaterialRegistrySetUp.h"
#include "core/SpriteExtensions.h"

namespace Quor::Model::Data {

using Core::tools::DataHandler;

namespace {
// A value other than IdolIcon becomes its number, so a cast 7 gives "7" in names and messages
// instead of failing.
std::string TypeName(QuorIdolIconMaterialType type) {
    return type == QuorIdolIconMaterialType::IdolIcon ? "IdolIcon" : std::to_string(static_cast<std::int32_t>(type));
}
} // namespace

std::string QuorIdolIconMaterialSaveData::GetFileName(MaterialType type, std::int32_t id) {
    return Format("material_", TypeName(type), id, ".mat");
}
std::string QuorIdolIconMaterialSaveData::GetKey(MaterialType type, std::int32_t id) {
    return Format("key_", TypeName(type), id, "");
}
std::string QuorIdolIconMaterialSaveData::binFileName() const {
    return Format("image_", TypeName(_materialType), _materialId, ".bin");
}

QuorIdolIconMaterialSaveData::MaterialType QuorIdolIconMaterialSaveData::GetMaterialTypeFromKind(
    const std::string& kind) {
    if (kind == "idol_icon") return MaterialType::IdolIcon;
    throw std::invalid_argument(kind + "は判別不能なkindです");
}

std::string QuorIdolIconMaterialSaveData::GetKindFromMaterialType(MaterialType type) {
    if (type == MaterialType::IdolIcon) return "idol_icon";
    throw std::invalid_argument(TypeName(type) + "は判別不能なMaterialTypeです");
}

// The type and id must be set before binFileName() is called, since the image name is built from
// them.
void QuorIdolIconMaterialSaveData::Init(std::int32_t id, std::int32_t fileVersion) {
    _materialType = MaterialType::IdolIcon;
    _materialId = id;
    _fileVersion = fileVersion;
    _image.fileName = binFileName();
}

std::shared_ptr<QuorIdolIconMaterialSaveData> QuorIdolIconMaterialSaveData::Load(const std::string& kind,
                                                                                 std::int32_t id,
                                                                                 std::int32_t fileVersion) {
    // Called only for its throw: a kind other than "idol_icon" is refused before a file is read or
    // written.
    GetMaterialTypeFromKind(kind);
    auto record = std::make_shared<QuorIdolIconMaterialSaveData>();
    record->Init(id, fileVersion);
    // What was read must also match the request. If the file for id 12 holds id 13, the record is
    // reset to 12 and written anew.
    if (!record->ReadStored(record->fileName(), std::string(folder), fileVersion) ||
        record->_materialType != MaterialType::IdolIcon || record->_materialId != id) {
        record->Init(id, fileVersion);
        record->SaveCurrentState();
    }
    // Runs after a successful read as well, so the record carries the caller's fileVersion and the
    // matching image name, which the file check below needs.
    record->Init(id, fileVersion);
    record->_image.has = DataHandler::HasFile(record->_image.fileName, binFolder, false);
    return record;
}

// Turns the lookup's std::invalid_argument into no value, so GetImage can answer null instead of
// letting the exception reach its caller.
std::optional<MasterDataManager::GeneralizedMasterData> QuorIdolIconMaterialSaveData::GetGeneralizedMasterData() const {
    try {
        return MasterDataManager::Instance().GeneralizedMasterDataByKindAndId("idol_icon", _materialId);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

QuorIdolIconMaterialSaveData::Texture QuorIdolIconMaterialSaveData::image() {
    bool decoded = false;
    auto texture = _image.Get(std::string(binFolder), decoded);
    // Set only when this call decoded the image, not when a cached texture was handed back.
    if (decoded) Quor::QuorIdolIconMaterial::isDirty = true;
    return texture;
}

std::shared_ptr<Engine::Sprite> QuorIdolIconMaterialSaveData::sprite() {
    if (!_sprite) _sprite = SpriteExtensions::GetSprite(image());
    return _sprite;
}

// A stored image that gives no texture falls through to the download, so an unreadable file leads
// to a new copy rather than a null answer.
void QuorIdolIconMaterialSaveData::GetImage(std::function<void(Texture)> response) {
    if (_image.has) {
        if (auto texture = image()) {
            if (response) response(texture);
            return;
        }
    }
    auto row = GetGeneralizedMasterData();
    if (!row) {
        if (response) response(nullptr);
        return;
    }
    auto self = shared_from_this();
    Quor::ContentManager::Instance().GetContent(row->kind, row->fileName,
                                                [self, response](std::optional<std::vector<std::uint8_t>> bytes) {
                                                    // Stays null when no bytes came or when saving or
                                                    // decoding throws, so the single response below
                                                    // serves success and failure alike.
                                                    Texture texture;
                                                    if (bytes) {
                                                        try {
                                                            self->SaveImage(&*bytes, true);
                                                            texture = self->image();
                                                        } catch (const std::exception&) {}
                                                    }
                                                    if (response) response(texture);
                                                });
}

// The sprite is asked for only once a texture is there; a failed image is passed on as null.
void QuorIdolIconMaterialSaveData::GetSprite(std::function<void(std::shared_ptr<Engine::Sprite>)> response) {
    auto self = shared_from_this();
    GetImage([self, response](Texture texture) {
        if (response) response(texture ? self->sprite() : nullptr);
    });
}

// Both go together because the sprite is made from the texture. _image.has is kept, so the stored
// file can be decoded again.
void QuorIdolIconMaterialSaveData::ClearMemory() {
    _image.texture.reset();
    _sprite.reset();
}

void QuorIdolIconMaterialSaveData::SaveImage(const std::vector<std::uint8_t>* data, bool showPopupOnError) {
    _image.Save(data, std::string(binFolder), showPopupOnError);
}

// True when the record file existed or an image was marked as present, so an image alone also
// counts.
bool QuorIdolIconMaterialSaveData::Delete() {
    bool existed = DataHandler::DeleteData(fileName(), folder, false);
    if (_image.has) DataHandler::DeleteData(_image.fileName, binFolder, false);
    return existed || _image.has;
}

} // namespace Quor::Model::Data

namespace Quor {

using Model::Data::MasterDataManager;

// The row id alone is enough as a key because a single kind is registered here.
Engine::Routine QuorIdolIconMaterial::SetUp() {
    return CoSetUpRegistry<std::int32_t, Record>(
        _materialDict, MasterRowsOfKinds({"idol_icon"}), [](const auto& row) { return row.id; }, _materialKeyList);
}

std::shared_ptr<QuorIdolIconMaterial::Record> QuorIdolIconMaterial::GetIdolIconMaterialByIdolId(
    std::int32_t idolId) const {
    // The first row naming the idol decides. If rows 3 and 8 both name it, only key 3 is looked
    // up, whether or not the registry holds it.
    if (auto rows = MasterDataManager::idolIcon())
        for (const auto& row : *rows)
            if (row->idolId == idolId) return _materialDict->Find(row->id);
    return nullptr;
}

} // namespace Quor
