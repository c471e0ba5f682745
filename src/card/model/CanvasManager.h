#pragma once
// CanvasManager: the canvas store. Card designs are ".canvas" files (one NameCardSaveData each) by
// storage kind: the nine local slots, a copy of each design the user published, the nine download
// slots and gallery designs fetched for viewing. The store names, lists, deletes and copies them,
// fills the download slots at start-up, downloads gallery designs and publishes a local slot.
//
// Server ids become file names, so the downloads take only upper-case ULIDs, and a design id or a
// design to remove that the server names is checked the same way before any name is built. The
// writers that take a destination name without the sanitiser (DuplicateCanvas, DownloadDesign)
// take slot names only.
//
// Canvases are read through NameCardCache, which hands one record to every screen: whatever the
// store changes on a design it read (stamps, the QR reset before an upload) it changes on a copy.
//
// Everything runs on the main thread; answers come exactly once ("" for a failure where a string
// is answered).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "card/model/NameCardCache.h"
#include "core/AsyncOperation.h"
#include "core/Hook.h"
#include "core/NonMonoSingleton.h"

namespace Quor::Model::Data {
class NameCardData;
}

namespace Quor {

class CanvasManager : public Core::NonMonoSingleton<CanvasManager> {
public:
    enum class SavePathType { LocalCanvas = 0, UploadedCanvas = 1, DownloadCanvas = 2, TempCanvas = 3 };

    using Bytes = std::vector<std::uint8_t>;
    using CanvasData = NameCardCache::CanvasData;
    using EditingData = std::shared_ptr<Model::Data::NameCardData>;
    // The id, or "" on failure.
    using OnComplete = std::function<void(std::string)>;
    // The full-size PNGs of side A and side B; empty where there is none.
    using OnPreview = std::function<void(Bytes sideA, Bytes sideB)>;
    using FullSizeCapture = std::shared_ptr<AsyncOperation<std::pair<Bytes, Bytes>>>;

    struct Hooks {
        // The off-screen capture of an editing record: the full-size PNGs of side A and, when
        // hasBack, of side B. Unset, null or faulted: no images.
        Core::Hook<FullSizeCapture(EditingData record, bool hasBack)> captureFullSize{"CanvasManager.captureFullSize"};
    };
    static Hooks& hooks();

    // ---- names and folders
    // "{id}.canvas", the id cleaned of characters a file name cannot hold; without extension the
    // cleaned id alone.
    static std::string GetFileName(std::string_view id);
    static std::string GetFileNameWithoutExtension(std::string_view id);
    // "canvas/local/", "canvas/uploaded/", "canvas/download/", "canvas/temp/"; "" otherwise.
    static std::string GetFolderPath(SavePathType type);
    static bool IsCachePath(SavePathType type) { return type == SavePathType::TempCanvas; }
    // A canvas folder: non-empty and containing "canvas/" (preview image folders included).
    static bool IsCanvasPath(std::string_view path) { return path.find("canvas/") != std::string_view::npos; }
    // The "*.canvas" names (with extension) in the kind's folder, in no particular order.
    static std::vector<std::string> GetFileNames(SavePathType type);
    // The id's canvas file is missing from the kind's folder.
    static bool NeedDownLoadData(const std::string& id, SavePathType type);

    // ---- reading, deleting, copying
    // The local slot's canvas (name without extension) through the card cache, at once; null when
    // it cannot be read.
    static CanvasData LoadLocalCanvas(const std::string& fileName, NameCardCache::RefObject refObject);
    // Deletes the id's canvas file; only when a file went is it dropped from the card cache.
    static void DeleteById(const std::string& id, SavePathType type);
    // The same for a file name with its extension.
    static void Delete(const std::string& fileName, SavePathType type);
    // Copies the canvas sourceFileName (without extension) of sourceFolder (cache root when
    // isCachePath) to the slot destFileName of destFolder (persistent root) under destTitle and a
    // new date, then drops both from the card cache; a local slot copied into loses its preview
    // images. onComplete once, also when nothing was written (an unreadable source, a
    // destination that is not a slot name).
    static void DuplicateCanvas(const std::string& destTitle, const std::string& sourceFileName,
                                const std::string& destFileName, const std::string& sourceFolder,
                                const std::string& destFolder, bool isCachePath, std::function<void()> onComplete);
    // Records that the download slot dlCanvasFileName (extension dropped) holds the design id.
    static void UpdateDownloadedFileNameAndIdPrefs(const std::string& id, const std::string& dlCanvasFileName,
                                                   bool saveImmediate);
    // Writes an empty canvas, titled "テンプレートA" to "テンプレートI", into each download slot
    // whose file is missing; existing slots are left alone. onComplete once, after the last write.
    static void AddEmptyDownloadCanvasIfNeed(std::function<void()> onComplete);
    // The editing record of a canvas: its title, layout and pictures (shared, not copied) and its
    // profile, under fileName and folder.
    static EditingData CreateNameCardData(const Model::Data::NameCard::NameCardSaveData& record,
                                          const std::string& fileName, const std::string& folder);

    // ---- downloads and upload
    // Makes sure the design's canvas is stored under the kind: present answers the id inside the
    // call; otherwise it is downloaded by its signed URL and written unchanged, once it parses as
    // a canvas record.
    void DownloadIfNeed(const std::string& id, SavePathType type, OnComplete onComplete);
    // Puts a gallery design into the download slot destFileName (".canvas" appended when it has no
    // extension): a copy of the viewed canvas in "canvas/temp/" stamped with the date and the
    // design id, else the downloaded canvas stamped with the design id only. Then the slot and
    // the id go into the preference. onComplete(false) leaves the preference alone.
    void DownloadDesign(const std::string& id, const std::string& destFileName, std::function<void(bool)> onComplete);
    // The full-size images of a local slot: its preview files when those of the sides the record
    // exports are present (side B is read only when exported), else the off-screen capture.
    void LoadPreviewCard(const std::string& fileName, EditingData nameCardData, OnPreview onComplete);
    // Publishes the local slot uploadFileName: registers the design, uploads the canvas and its
    // side images, deletes the design the server dropped and keeps a local copy. Faults with
    // "Failed to Load Canvas!", "Failed to Get Canvas Upload Url!", "Failed to Load Preview!" or
    // "Failed to Upload to Server!".
    std::shared_ptr<AsyncOperation<>> UploadCanvas(const std::string& uploadFileName, std::int32_t categoryId,
                                                   std::vector<std::int32_t> brandIds);
    // A raw PUT of the bytes to a signed storage URL as it reads percent-decoded (every %XX
    // replaced); a URL that does not decode fails without sending. The design upload and the
    // card finishing send every image this way.
    static std::shared_ptr<AsyncOperation<>> UploadToSignedUrl(const std::string& url, Bytes bytes);

    // Read and written only by the published-designs list around its clean-up.
    bool didCheckUnuseUploadDesignFile = false;

private:
    friend class Core::NonMonoSingleton<CanvasManager>;
    CanvasManager() = default;
};

} // namespace Quor
