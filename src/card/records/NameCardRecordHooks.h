#pragma once
// What the card records ask of the material registries and the master data, which sit above
// them: the composition root installs the lookups (NameCardRecordLinker). Unset, every material
// and every master row is unknown.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/records/CommonMaterialRecords.h"
#include "api/records/IdolMasterRecords.h"
#include "api/records/IdolMaterialRecords.h"
#include "api/records/ProfileRecords.h"
#include "card/records/QuorIdolMaterialType.h"
#include "core/Hook.h"
#include "engine/scene/Math.h"
#include "engine/scene/Texture.h"

namespace Quor::Model::Data {

// The material's general master row: its default size and place on a card.
struct IdolMaterialGeneralRow {
    float scale = 100.0f; // percent; 100 = the image's own pixel size
    float centerX = 0.0f;
    float centerY = 0.0f;
};

// One idol material of the registry, as the records need it.
struct IdolMaterialInfo {
    using FullImageRequest = std::function<void(std::function<void(std::shared_ptr<Engine::Texture2D>)>)>;

    QuorIdolMaterialType materialType = QuorIdolMaterialType::IdolBgOff;
    bool isAutoDesignUsage = false;
    std::shared_ptr<IdolsData> idol; // the material's idol row; null when none
    std::string materialKey;
    std::int32_t idolId = -1; // -1 for logos and materials without a row
    // The no-background row's type, for IdolBgOff materials that have one.
    std::optional<SozaiIdolBgOffData::Type> noBackgroundType;
    // Standing characters only: the face centre in image pixels.
    std::optional<Engine::Vector3> faceCenter;
    // IdolBgOn materials that have a with-background row: its framework scale, percent.
    std::optional<std::int32_t> frameworkScale;
    std::optional<IdolMaterialGeneralRow> general;
    // Asks for the full image; answers once, at once when it is on the device, otherwise when
    // it has been fetched; null when it could not be had.
    FullImageRequest getFullImage;
};

// One common material of the registry.
struct CommonMaterialInfo {
    bool isSozaiIcon = false;
    std::int32_t materialId = 0;
};

struct NameCardRecordHooks {
    // The idol material registered under a material key; nullopt when the registry has none.
    Core::Hook<std::optional<IdolMaterialInfo>(const std::string& materialKey)> findIdolMaterial{
        "NameCardRecordHooks.findIdolMaterial"};
    // The common material registered under a material key; nullopt when the registry has none.
    Core::Hook<std::optional<CommonMaterialInfo>(const std::string& materialKey)> findCommonMaterial{
        "NameCardRecordHooks.findCommonMaterial"};
    // The sozai icon master row with that id; null when there is none.
    Core::Hook<std::shared_ptr<const SozaiIconData>(std::int32_t id)> findSozaiIcon{
        "NameCardRecordHooks.findSozaiIcon"};
    // The id of the first sozai icon row of that account kind and design style; -1 when none.
    Core::Hook<std::int32_t(DetailProfileType accountType, std::int32_t frameworkType)> getSozaiIconId{
        "NameCardRecordHooks.getSozaiIconId"};
    // The common-material key of the sozai icon with that id.
    Core::Hook<std::string(std::int32_t id)> sozaiIconMaterialKey{"NameCardRecordHooks.sozaiIconMaterialKey"};

    static NameCardRecordHooks& hooks();
    // The lookups through the installed hooks; nothing found when a hook is not installed.
    static std::optional<IdolMaterialInfo> FindIdolMaterial(const std::string& materialKey);
    static std::optional<CommonMaterialInfo> FindCommonMaterial(const std::string& materialKey);
    static std::shared_ptr<const SozaiIconData> FindSozaiIcon(std::int32_t id);
    static std::int32_t GetSozaiIconId(DetailProfileType accountType, std::int32_t frameworkType);
    static std::string SozaiIconMaterialKey(std::int32_t id);
};

} // namespace Quor::Model::Data
