#pragma once
// What the four material registries share: the process-wide instance, the map of records, the
// flag that something was decoded, and dropping or deleting what the records hold.
//   class QuorIdolMaterial : public MaterialRegistry<QuorIdolMaterial, std::string, QuorIdolMaterialSaveData>

#include <memory>

#include "content/OrderedRegistry.h"
#include "core/DataHandler.h"
#include "core/NonMonoSingleton.h"

namespace Quor {

template <class Self, class Key, class RecordType>
class MaterialRegistry : public Core::NonMonoSingleton<Self> {
public:
    using Record = RecordType;
    // Set when a record decoded something; ClearMemory has something to drop.
    static inline bool isDirty = false;

    void ClearMemory() {
        if (!isDirty) return;
        isDirty = false;
        _materialDict->ForEach([](const auto&, const auto& record) { record->ClearMemory(); });
    }
    // The record folder and every record's files go, and the map is emptied.
    bool DeleteAllData() {
        Core::tools::DataHandler::DeleteFolder(Record::folder, false);
        _materialDict->ForEach([](const auto&, const auto& record) { record->Delete(); });
        _materialDict->Clear();
        return true;
    }

protected:
    std::shared_ptr<OrderedRegistry<Key, Record>> _materialDict = std::make_shared<OrderedRegistry<Key, Record>>();
};

} // namespace Quor
