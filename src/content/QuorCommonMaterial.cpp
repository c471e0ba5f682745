/*
 * Maps common material types to their kind names and keys, keeps a sprite of each record's full
 * image, and fills and searches the registry of these records. Set-up and GenerateKey build keys
 * from the same kind names, so a record stored under its master row's kind is found again by its
 * type and id.
 */
#include "content/QuorCommonMaterial.h"

#include <stdexcept>

#include "content/MaterialRegistrySetUp.h"
#include "core/SpriteExtensions.h"

namespace Quor::Model::Data {

std::string QuorCommonMaterialSaveData::TypeName(MaterialType type) {
    switch (type) {
    case MaterialType::SozaiShape: return "SozaiShape";
    case MaterialType::SozaiFrame: return "SozaiFrame";
    case MaterialType::SozaiBg: return "SozaiBg";
    case MaterialType::SozaiIcon: return "SozaiIcon";
    case MaterialType::UserIcon: return "UserIcon";
    }
    // A value outside the enum becomes its number as text, so distinct values keep distinct names.
    return std::to_string(static_cast<std::int32_t>(type));
}

QuorCommonMaterialSaveData::MaterialType QuorCommonMaterialSaveData::GetMaterialTypeFromKind(const std::string& kind) {
    if (kind == "user_icon") return MaterialType::UserIcon;
    if (kind == "sozai_shape") return MaterialType::SozaiShape;
    if (kind == "sozai_bg") return MaterialType::SozaiBg;
    if (kind == "sozai_frame") return MaterialType::SozaiFrame;
    if (kind == "sozai_icon") return MaterialType::SozaiIcon;
    // An unknown kind throws, whereas GetKindFromMaterialType answers an unknown type with an
    // empty string.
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

std::string QuorCommonMaterialSaveData::GenerateKey(MaterialType type, std::int32_t id) {
    return GenerateKey(GetKindFromMaterialType(type), id);
}

void QuorCommonMaterialSaveData::SetRegistryDirty() { Quor::QuorCommonMaterial::isDirty = true; }

// Built on first use and then kept. A null result is not remembered, so the next call tries again.
std::shared_ptr<Engine::Sprite> QuorCommonMaterialSaveData::fullSprite() {
    if (!_fullSprite) _fullSprite = SpriteExtensions::GetSprite(fullImage());
    return _fullSprite;
}

void QuorCommonMaterialSaveData::GetFullSprite(std::function<void(std::shared_ptr<Engine::Sprite>)> response) {
    GetFullImage([this, response](Texture texture) {
        if (response) response(texture ? fullSprite() : nullptr);
    });
}

// The sprite was made from the full image, so it is dropped along with the images; the next
// fullSprite call builds a new one.
void QuorCommonMaterialSaveData::ClearMemory() {
    _fullSprite.reset();
    ImageMaterialSaveData::ClearMemory();
}

} // namespace Quor::Model::Data

namespace Quor {

// The order of the kinds fixes the order of the key list, with user icons first.
Engine::Routine QuorCommonMaterial::SetUp() {
    return CoSetUpRegistry<std::string, Record>(
        _materialDict, MasterRowsOfKinds({"user_icon", "sozai_shape", "sozai_bg", "sozai_frame", "sozai_icon"}),
        [](const auto& row) { return Record::GenerateKey(row.kind, row.id); }, _materialKeyList);
}

std::shared_ptr<QuorCommonMaterial::Record> QuorCommonMaterial::GetCommonMaterialByKey(const std::string& key) const {
    return _materialDict->Find(key);
}

std::shared_ptr<QuorCommonMaterial::Record> QuorCommonMaterial::GetUserIconMaterialByIconId(
    std::int32_t userIconId) const {
    std::shared_ptr<Record> found;
    _materialDict->ForEach([&](const auto&, const auto& record) {
        // ForEach cannot stop early, so the check on found keeps the first match in key order. A
        // record without a master row is passed over, even when its type and id fit.
        if (!found && record->materialType() == Record::MaterialType::UserIcon && record->materialId() == userIconId &&
            record->GetGeneralizedMasterData())
            found = record;
    });
    return found;
}

} // namespace Quor
