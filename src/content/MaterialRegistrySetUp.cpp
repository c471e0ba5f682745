/*
 * Supplies CoSetUpRegistry with its master rows and its failure exit. Rows stay grouped in the
 * order the kinds are given, which becomes the key order of the registry.
 */
#include "content/MaterialRegistrySetUp.h"

#include "core/TextDefines.h"
#include "ui/MessagePopup.h"

namespace Quor {

std::vector<Model::Data::MasterDataManager::GeneralizedMasterData> MasterRowsOfKinds(
    std::initializer_list<const char*> kinds) {
    std::vector<Model::Data::MasterDataManager::GeneralizedMasterData> rows;
    for (const char* kind : kinds)
        for (auto& row : Model::Data::MasterDataManager::Instance().GeneralizedMasterDatasByKind(kind))
            rows.push_back(row);
    return rows;
}

void QuitOnUnreadableRecord() { MessagePopup::OpenApplicationQuit(TextDefines::Error::StorageError(), false); }

} // namespace Quor
