#pragma once
// What the card records ask of the material registries, which sit above them: the composition
// root installs the lookup (NameCardRecordLinker). Unset, every material is unknown.

#include <memory>
#include <optional>
#include <string>

#include "api/records/IdolMasterRecords.h"
#include "card/records/QuorIdolMaterialType.h"
#include "core/Hook.h"

namespace Quor::Model::Data {

// One idol material of the registry, as the records need it.
struct IdolMaterialInfo {
    QuorIdolMaterialType materialType = QuorIdolMaterialType::IdolBgOff;
    bool isAutoDesignUsage = false;
    std::shared_ptr<IdolsData> idol; // the material's idol row; null when none
};

struct NameCardRecordHooks {
    // The idol material registered under a material key; nullopt when the registry has none.
    Core::Hook<std::optional<IdolMaterialInfo>(const std::string& materialKey)> findIdolMaterial{
        "NameCardRecordHooks.findIdolMaterial"};

    static NameCardRecordHooks& hooks();
    // The lookup through the installed hook; nullopt when no hook is installed.
    static std::optional<IdolMaterialInfo> FindIdolMaterial(const std::string& materialKey);
};

} // namespace Quor::Model::Data
