/*
 * Manages canvas files by slot name and folder: listing, writing, filling, loading, copying and
 * deleting them. Callers pass names without the extension, which is added just before a file is
 * touched, while the cache is addressed by the bare name. The local slots are kept complete:
 * deleting one also deletes its card images and then writes an empty canvas in its place. Loading
 * and copying are handed on to CanvasManager.
 */
#include "card/canvas/NameCardObjectSlots.h"

#include "card/records/NameCardData.h"
#include "card/records/NameCardSaveData.h"
#include "core/DataHandler.h"
#include "core/QuorDefines.h"
#include "core/StringFormat.h"
#include "engine/io/Files.h"

namespace Quor {

using Core::tools::DataHandler;

namespace {

constexpr std::string_view CanvasExtension = ".canvas";

// Turns "a/b//" into "a/b", and a folder made of slashes alone into an empty one. The result
// points into the argument's text, so it must not outlive it.
std::string_view WithoutTrailingSlash(std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return folder;
}

} // namespace

std::filesystem::path NameCardObjectSlots::GetAbsolutePath(const std::string& folder) {
    const std::string_view relative = WithoutTrailingSlash(folder);
    const auto root = DataHandler::PERSISTENT_DATA_PATH();
    // An empty folder means the data root itself, so there is nothing to join.
    return relative.empty() ? root : Engine::Io::SafeJoin(root, {relative});
}

std::vector<std::string> NameCardObjectSlots::GetSavedFiles(const std::string& folder) {
    std::vector<std::string> names = DataHandler::GetFileNameList(folder, "*.canvas", false);
    // The search pattern lets through only names that end in the extension, so the cut can't go
    // below zero: "x.canvas" has 8 characters, loses 7 and leaves "x".
    for (std::string& name : names) name.resize(name.size() - CanvasExtension.size());
    return names;
}

std::vector<std::string> NameCardObjectSlots::localSaveFileNames() { return GetSavedFiles(LocalFolder); }

bool NameCardObjectSlots::SaveNameCardCanvas(const std::string& fileName, const std::string& folder,
                                             const std::string& title, const Bytes& thumbnailSideA,
                                             const Bytes& thumbnailSideB, const Model::Data::ProfileInfoData* profile) {
    // Saves without a live card, as is done for an empty slot.
    return SaveNameCardCanvas(nullptr, fileName, folder, title, thumbnailSideA, thumbnailSideB, profile);
}

bool NameCardObjectSlots::SaveNameCardCanvas(NameCardSaveData::LiveCard* liveCard, const std::string& fileName,
                                             const std::string& folder, const std::string& title,
                                             const Bytes& thumbnailSideA, const Bytes& thumbnailSideB,
                                             const Model::Data::ProfileInfoData* profile) {
    // The record takes the live card as a pointer, which may be null. It is built and saved within
    // this call, so the card and the profile need to last only until the call returns.
    const NameCardSaveData record(title, liveCard, {}, {}, thumbnailSideA, thumbnailSideB, profile);
    return DataHandler::saveData(record, fileName + std::string(CanvasExtension), folder);
}

// Writes an empty canvas for every slot number from 0 up to the maximum that has no file yet.
// Slots with a file are left alone, so it can be called repeatedly.
void NameCardObjectSlots::AddEmptyLocalSaveData() {
    for (int slot = 0; slot < QuorDefines::maxLocalSaveCount; ++slot) {
        const std::string name = Core::StringFormat::Format(QuorDefines::localSaveFileName, slot);
        if (DataHandler::HasFile(name + std::string(CanvasExtension), LocalFolder, false)) continue;
        // The lookup throws for a name missing from the title table, so each slot name formed here
        // must have a default title. The empty thumbnails and the null profile make it a canvas
        // without content.
        SaveNameCardCanvas(name, LocalFolder, QuorDefines::canvasDefaultTitle().at(name), {}, {}, nullptr);
    }
}

void NameCardObjectSlots::DeleteCanvas(const std::string& name, const std::string& folder) {
    DataHandler::DeleteData(name + std::string(CanvasExtension), folder, false);
    // Removed together with the file, or the cache could still offer a canvas that has been
    // deleted.
    NameCardCache::Remove(name, folder);
}

void NameCardObjectSlots::DeleteLocalCanvas(const std::string& fileName) {
    DeleteCanvas(fileName, LocalFolder);
    // The card images are stored apart from the canvas file and would otherwise be left behind.
    NameCardManager::Delete(fileName, NameCardManager::SavePathType::MyCanvasPreivew);
    // Has to come last: the slot counts as missing only after its file is gone, and is then
    // written again with its default title.
    AddEmptyLocalSaveData();
}

NameCardObjectSlots::EditingData NameCardObjectSlots::Load(const std::string& fileName,
                                                           NameCardCache::RefObject boundObject) {
    const auto record = CanvasManager::LoadLocalCanvas(fileName, std::move(boundObject));
    // A canvas that can't be loaded gives null, which the caller has to test for.
    return record ? CreateNameCardData(*record, fileName, LocalFolder) : nullptr;
}

NameCardObjectSlots::EditingData NameCardObjectSlots::CreateNameCardData(const NameCardSaveData& record,
                                                                         const std::string& fileName,
                                                                         const std::string& folder) {
    return CanvasManager::CreateNameCardData(record, fileName, folder);
}

void NameCardObjectSlots::DuplicateLocalCanvas(const std::string& title, const std::string& sourceFileName,
                                               const std::string& destFileName, std::function<void()> onComplete) {
    // Source and destination are both in the local folder here; DuplicateCanvas takes the two
    // folders separately.
    DuplicateCanvas(title, sourceFileName, destFileName, LocalFolder, LocalFolder, std::move(onComplete));
}

void NameCardObjectSlots::DuplicateCanvas(const std::string& title, const std::string& sourceFileName,
                                          const std::string& destFileName, const std::string& sourceFolder,
                                          const std::string& destFolder, std::function<void()> onComplete) {
    CanvasManager::DuplicateCanvas(title, sourceFileName, destFileName, sourceFolder, destFolder, false,
                                   std::move(onComplete));
}

void NameCardObjectSlots::DeleteAllCard(NameCardManager::SavePathType savePathType) {
    const bool isCachePath = NameCardManager::IsCachePath(savePathType);
    // Full images and thumbnails have separate folders, and both are emptied.
    for (const bool isThumbnail : {false, true}) {
        const std::string folder = NameCardManager::GetFolderPath(savePathType, isThumbnail);
        // A save type can lack one of the two folders; that pass is then skipped.
        if (folder.empty()) continue;
        // The complete list of names is fetched before the first deletion, so removing files
        // doesn't disturb the loop. The names keep their extension here and are passed on as they
        // are.
        for (const std::string& name : DataHandler::GetFileNameList(folder, "*.card", isCachePath)) {
            DataHandler::DeleteData(name, folder, isCachePath);
            NameCardCache::Remove(name, folder);
        }
    }
}

} // namespace Quor
