#pragma once
// NameCardObjectSlots: the static canvas helpers of the live card (NameCardObject derives from
// this class, so callers spell them NameCardObject::X): the nine local canvas slots, which always
// exist on disk, and the canvas files and card images they are made of.
//
// Slot i is "localSave0000i.canvas" in "canvas/local/" of the persistent root, titled "キャンバスA"
// to "キャンバスI"; an empty slot holds an empty canvas record. A saved slot also has full-size
// preview images ("{slot}_sideA.card", "{slot}_sideB.card" in "canvas/local/binary/"); deleting a
// slot or copying into it deletes them, so that nothing ever shows or publishes the images of
// the design that was there before (they are rendered again from the canvas when asked for).
//
// Main thread only. Canvas files are written at once; a failed write shows the storage-full
// message of the file layer.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "card/model/CanvasManager.h"
#include "card/model/NameCardCache.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardSaveData.h"

namespace Quor::Model::Data {
class NameCardData;
class ProfileInfoData;
} // namespace Quor::Model::Data

namespace Quor {

class NameCardObjectSlots {
public:
    using Bytes = std::vector<std::uint8_t>;
    using NameCardSaveData = Model::Data::NameCard::NameCardSaveData;
    using EditingData = std::shared_ptr<Model::Data::NameCardData>;

    static constexpr const char* LocalFolder = "canvas/local/";

    // The persistent root joined with a relative folder.
    static std::filesystem::path GetAbsolutePath(const std::string& folder);
    // The names, without extension, of the "*.canvas" files in a folder of the persistent root,
    // in no particular order; none for a missing folder.
    static std::vector<std::string> GetSavedFiles(const std::string& folder);
    // GetSavedFiles("canvas/local/").
    static std::vector<std::string> localSaveFileNames();

    // Writes a canvas record with this title, thumbnails (none: empty) and profile, and no full
    // images, as fileName + ".canvas" into folder. False when the write failed.
    static bool SaveNameCardCanvas(const std::string& fileName, const std::string& folder, const std::string& title,
                                   const Bytes& thumbnailSideA, const Bytes& thumbnailSideB,
                                   const Model::Data::ProfileInfoData* profile);
    // The same with the layout and pictures of a live card (none: an empty record).
    static bool SaveNameCardCanvas(NameCardSaveData::LiveCard* liveCard, const std::string& fileName,
                                   const std::string& folder, const std::string& title, const Bytes& thumbnailSideA,
                                   const Bytes& thumbnailSideB, const Model::Data::ProfileInfoData* profile);
    // Writes an empty record into every local slot whose file is missing; the others are left
    // alone.
    static void AddEmptyLocalSaveData();

    // Deletes name + ".canvas" from folder (nothing when missing) and drops it from the card cache.
    static void DeleteCanvas(const std::string& name, const std::string& folder);
    // Deletes a slot's canvas and preview images; the slot then holds an empty record again.
    static void DeleteLocalCanvas(const std::string& fileName);

    // The slot's canvas through the card cache, bound to boundObject (may be none), as an editing
    // record in "canvas/local/"; null when it cannot be read.
    static EditingData Load(const std::string& fileName, NameCardCache::RefObject boundObject);
    // An editing record over a canvas record: its title, layout and pictures (shared, not
    // copied) and its profile, under fileName and folder.
    static EditingData CreateNameCardData(const NameCardSaveData& record, const std::string& fileName,
                                          const std::string& folder);

    // DuplicateCanvas between two local slots.
    static void DuplicateLocalCanvas(const std::string& title, const std::string& sourceFileName,
                                     const std::string& destFileName, std::function<void()> onComplete = {});
    // Copies the canvas sourceFileName of sourceFolder to the slot destFileName of destFolder
    // (persistent root) under title and the date now, then drops both from the card cache; a
    // local slot copied into loses its preview images. The cached source is left as it was.
    // Nothing is written for an unreadable source or a destination that is no slot name.
    // onComplete once, in every case.
    static void DuplicateCanvas(const std::string& title, const std::string& sourceFileName,
                                const std::string& destFileName, const std::string& sourceFolder,
                                const std::string& destFolder, std::function<void()> onComplete = {});

    // Deletes every ".card" file of a card-image kind (image and thumbnail folder, under the
    // cache root for the temporary kinds), each also from the card cache.
    static void DeleteAllCard(NameCardManager::SavePathType savePathType);
};

} // namespace Quor
