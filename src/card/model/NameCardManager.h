#pragma once
// NameCardManager: the card image store. Every image is one ".card" file (a NameCardBinaryData
// record) named after a card id, a design id or a local canvas slot: "{id}_sideA.card" or
// "{id}_sideB.card", in the full-image or the thumbnail folder of its storage kind. The store
// names and places these files, tells whether the images a screen needs are present, fetches
// missing ones through signed URLs and the shared download queue, writes, copies and deletes
// them. Reading them for display goes through NameCardCache.
//
// Ids become file names, so every operation first checks the id against its kind: a card id
// (kinds 0 to 2) or a design id (kinds 3 and 5) is a 26-character upper-case ULID, and kind 4
// takes only the slot names "localSave00000" to "localSave00008". Anything else fails at once
// and touches no file.
//
// No state between calls: each request keeps its counters, bytes and callback until it has
// answered, exactly once, on the main thread ("" for a failure where a string is answered).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/CardStorageKinds.h"
#include "core/NonMonoSingleton.h"

namespace Quor {

class NameCardManager : public Core::NonMonoSingleton<NameCardManager> {
public:
    using SavePathType = CardSavePathType;
    using RequestType = CardRequestType;

    using Bytes = std::vector<std::uint8_t>;
    // Image key ("thumbA", "binaryA", "thumbB", "binaryB") to PNG bytes.
    using ImageMap = std::map<std::string, Bytes>;
    // The id, or "" on failure.
    using OnComplete = std::function<void(std::string)>;

    struct DownloadCardInfo {
        std::string id;
        bool hasBothSides = false;
        RequestType requireType = RequestType::BOTH;
        SavePathType savePathType = SavePathType::MyCard;
    };

    // ---- names and folders
    // "{id}_sideA.card" or "{id}_sideB.card", the id cleaned of characters a file name cannot hold.
    static std::string GetFileName(std::string_view id, bool isSideA);
    // The folder of full-size images or of thumbnails; canvas previews have one folder each.
    static std::string GetFolderPath(SavePathType type, bool isThumbnail);
    static bool IsCachePath(SavePathType type) {
        return type == SavePathType::TempCard || type == SavePathType::TempCanvasPreview;
    }
    static bool IsThumbnailPath(std::string_view path) { return path.find("thumb/") != std::string_view::npos; }
    static bool IsCanvasPreview(SavePathType type) {
        return type == SavePathType::TempCanvasPreview || type == SavePathType::MyCanvasPreivew ||
               type == SavePathType::MyUploadCanvasPreview;
    }
    // Whether id may name files of this kind (see above).
    static bool IsValidId(std::string_view id, SavePathType type);

    // A file that requestType needs (side A, and side B when hasBothSides) is missing; always
    // true for an id the kind does not accept.
    static bool NeedDownLoadData(const std::string& id, SavePathType savePathType, bool hasBothSides,
                                 RequestType requestType);
    static bool EnoughFiles(const std::string& id, SavePathType savePathType, bool hasBothSides,
                            RequestType requestType) {
        return !NeedDownLoadData(id, savePathType, hasBothSides, requestType);
    }

    // ---- downloads
    // Makes sure the files requireType needs exist: nothing missing answers the id inside the
    // call; otherwise the signed URLs are asked for and downloaded, and the id is answered only
    // when every needed file is then present.
    void DownloadCardData(const std::string& id, bool hasBothSides, SavePathType savePathType, RequestType requireType,
                          OnComplete onComplete);
    // Every item as above; onComplete once, after the last item has answered.
    void DownloadCardDatas(const std::vector<DownloadCardInfo>& infos, std::function<void()> onComplete);
    // Downloads a download list ([thumbnail A, full image A, thumbnail B, full image B], "" where
    // there is nothing to fetch) through the shared queue and saves it as the card's files. Any
    // failed download, or a body that is not a PNG within QuorDefines::maxImportTextureSize,
    // saves nothing and answers "".
    void DownloadUrls(const std::string& id, SavePathType savePathType, const std::vector<std::string>& urls,
                      OnComplete onComplete = {});

    // ---- writing
    // The full images of both sides; a side without bytes has its full-image file deleted.
    void SaveCardData(const std::string& fileName, SavePathType savePathType, const Bytes& fullSizeA,
                      const Bytes& fullSizeB, OnComplete onComplete);
    // Each entry as one file; entries without bytes are skipped.
    void SaveCardData(const std::string& id, SavePathType savePathType, const ImageMap& images, OnComplete onComplete);

    // ---- copying and deleting
    // Copies the images requestType names of both sides, read through the card cache, to the
    // destination id and kind, each side to the same side. onComplete once, when every file has
    // been written or found unreadable.
    static void Copy(const std::string& sourceFileId, const std::string& destFileId, SavePathType sourcePathType,
                     SavePathType destPathType, RequestType requestType, std::function<void()> onComplete);
    // Deletes both sides from the full-image and the thumbnail folder, each also from the card
    // cache. Missing files are skipped.
    static void Delete(const std::string& cardId, SavePathType savePathType);

private:
    friend class Core::NonMonoSingleton<NameCardManager>;
    NameCardManager() = default;
};

} // namespace Quor
