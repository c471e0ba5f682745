/*
 * Maps the id of a card or canvas preview to its ".card" files and downloads, saves, copies and
 * deletes them. A download passes through four stages: a check for files already present, a
 * request for URLs, a batch of downloads held in memory, and a save of the whole batch. Each stage
 * hands on the id for success or "" for failure. Writes and deletes go through two helpers that
 * also drop the cached record, so later reads see the change. Work with several answers shares a
 * plain counter set to its full value before the first job starts; nothing locks it, so the
 * answers must come on one thread.
 */
#include "card/model/NameCardManager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "api/services/DownloadUrlService.h"
#include "api/services/Services.h"
#include "card/model/NameCardCache.h"
#include "card/records/CardPicture.h"
#include "card/records/NameCardBinaryData.h"
#include "content/DownloadManager.h"
#include "core/AsyncOperationRunner.h"
#include "core/DataHandler.h"
#include "core/QuorDefines.h"
#include "core/StringExtensions.h"
#include "engine/io/Ulid.h"
#include "engine/render/PngCodec.h"

namespace Quor {

using Core::tools::DataHandler;
using Model::Data::NameCardBinaryData;

namespace {

using SavePathType = NameCardManager::SavePathType;
using RequestType = NameCardManager::RequestType;

// The server writes ids in the upper-case form; a lower-case twin would name other files. That
// is exactly the ULID text that reads back as itself: 26 upper-case Crockford digits, the first at
// most 7. Checked character by character, since every list binding asks.
bool IsUlid(std::string_view id) {
    static constexpr std::string_view digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // The length is tested first, so id[0] is not read from an empty id.
    if (id.size() != Engine::Io::Ulid::TextLength || id[0] < '0' || id[0] > '7') return false;
    return id.find_first_not_of(digits) == std::string_view::npos;
}

std::string RequireValue(RequestType type) {
    switch (type) {
    case RequestType::FULL_SIZE: return "cardfile";
    case RequestType::THUMBNAIL: return "thumbnail";
    case RequestType::BOTH: break;
    }
    return "both";
}

bool NeedsThumbnails(RequestType type) { return type == RequestType::BOTH || type == RequestType::THUMBNAIL; }
bool NeedsFullImages(RequestType type) { return type == RequestType::BOTH || type == RequestType::FULL_SIZE; }

// Position i of a download list: "thumb" for even i, "binary" for odd, "A" below 2, else "B".
std::string ImageKey(std::size_t position) {
    return std::string(position % 2 == 0 ? "thumb" : "binary") + (position < 2 ? "A" : "B");
}
// The search is case-sensitive, and has to be: "binaryB" contains a lower-case "a" and must not
// pass for side A. A new key must keep the capital "A" for side A alone.
bool IsSideAKey(const std::string& key) { return key.find('A') != std::string::npos; }
bool IsThumbnailKey(const std::string& key) { return key.find("thumb") != std::string::npos; }

// A body worth keeping: saved, anything else would leave the card unviewable for good.
bool IsStorablePicture(const NameCardManager::Bytes& bytes) {
    if (!Engine::Render::PngCodec::IsPng(bytes)) return false;
    const auto size = Model::Data::CardPicture::ReadSize(bytes);
    // The limit itself is allowed: an image exactly maxImportTextureSize wide passes, one pixel
    // more is refused, and so is a side of zero.
    return size && size->width > 0 && size->height > 0 && size->width <= QuorDefines::maxImportTextureSize &&
           size->height <= QuorDefines::maxImportTextureSize;
}

// Writes one record as a ".card" file and then drops that file from the card cache, so that
// the next read shows what was written.
void WriteCardFile(const NameCardBinaryData& record, const std::string& fileName, const std::string& folder,
                   bool isCachePath, std::function<void(bool)> done) {
    // The cached record is dropped before done runs, because done may read the file straight away
    // and would otherwise get the old picture. It is dropped after a failed write as well.
    auto answer = [fileName, folder, done = std::move(done)](bool ok) {
        NameCardCache::Remove(fileName, folder);
        if (done) done(ok);
    };
    if (isCachePath)
        DataHandler::SaveCacheDataAsync(record, fileName, folder, std::move(answer));
    else
        DataHandler::SaveDataAsync(record, fileName, folder, std::move(answer));
}

// The file goes first and the cached record second, the same order as for a write, so the cache is
// emptied once the disk has changed.
void DeleteCardFile(const std::string& fileName, const std::string& folder, bool isCachePath) {
    DataHandler::DeleteData(fileName, folder, isCachePath);
    NameCardCache::Remove(fileName, folder);
}

// The signed URLs of both sides, asked for at once. The list is side A's two entries, then side
// B's, whatever order the answers come in; the first failure ends the request.
struct UrlRequest {
    using Done = std::function<void(std::optional<std::vector<std::string>>)>;

    // Indexed by side, 0 for A and 1 for B. With one expected side the second list stays empty and
    // the result has two entries instead of four.
    std::array<std::vector<std::string>, 2> sides;
    int expectedSides = 1;
    int answeredSides = 0;
    // Set by the first failure or by the last expected answer. Later answers return early, which
    // keeps done to a single call.
    bool ended = false;
    Done done;

    void Answer(int side, std::optional<std::pair<std::string, std::string>> entries) {
        if (ended) return;
        if (!entries) {
            ended = true;
            return done(std::nullopt);
        }
        sides[side] = {std::move(entries->first), std::move(entries->second)};
        // If side B answers first, its pair waits in sides[1] and the count is 1 of 2. When side A
        // follows, the list becomes A thumbnail, A full, B thumbnail, B full, which is the order
        // ImageKey reads positions in.
        if (++answeredSides < expectedSides) return;
        ended = true;
        std::vector<std::string> urls = std::move(sides[0]);
        urls.insert(urls.end(), sides[1].begin(), sides[1].end());
        done(std::move(urls));
    }
};

template <class Operation, class Read>
Engine::Routine CoAnswerSide(std::shared_ptr<UrlRequest> request, int side, Operation operation, Read read) {
    // Resumes when the operation has finished. A success without a result counts as a failure of
    // that side, and so of the whole request.
    co_yield operation;
    if (operation->success() && operation->result())
        request->Answer(side, read(*operation->result()));
    else
        request->Answer(side, std::nullopt);
}

void RequestUrls(const std::string& id, bool hasBothSides, SavePathType type, RequestType requireType,
                 UrlRequest::Done done) {
    auto request = std::make_shared<UrlRequest>();
    // Must be set before a routine starts, since Answer compares against it to know when the list
    // is whole.
    request->expectedSides = hasBothSides ? 2 : 1;
    request->done = std::move(done);
    auto service = Services::Services::Get<Services::DownloadUrlService>();
    const char* sideNames[] = {"side_a", "side_b"};
    // Previews use another endpoint that gives one URL per side. It is placed second in the pair,
    // with an empty first entry, so that it lands on a "binary" position.
    if (NameCardManager::IsCanvasPreview(type)) {
        std::vector<Services::RecordOperation<Model::Data::DownloadUrlData>> operations;
        for (int side = 0; side < request->expectedSides; ++side)
            operations.push_back(service->GetDownloadUrlsDesignDesignIdDataType(id, sideNames[side]));
        for (int side = 0; side < request->expectedSides; ++side)
            AsyncOperationRunner::Run(
                CoAnswerSide(request, side, operations[side], [](const Model::Data::DownloadUrlData& answer) {
                    // Previews have full images only.
                    return std::pair<std::string, std::string>{std::string(), answer.url.value_or("")};
                }));
    } else {
        std::vector<Services::RecordOperation<Model::Data::CardDownloadUrlData>> operations;
        for (int side = 0; side < request->expectedSides; ++side)
            operations.push_back(service->GetDownloadUrlsCardsCardId(id, sideNames[side], RequireValue(requireType)));
        for (int side = 0; side < request->expectedSides; ++side)
            AsyncOperationRunner::Run(
                CoAnswerSide(request, side, operations[side], [](const Model::Data::CardDownloadUrlData& answer) {
                    // A URL the server leaves out becomes an empty string instead of being
                    // skipped; dropping it would shift the later entries onto the wrong keys.
                    return std::pair<std::string, std::string>{answer.thumbnailUrl.value_or(""),
                                                               answer.cardUrl.value_or("")};
                }));
    }
}

void Report(const NameCardManager::OnComplete& onComplete, std::string result) {
    if (onComplete) onComplete(std::move(result));
}

} // namespace

std::string NameCardManager::GetFileName(std::string_view id, bool isSideA) {
    return StringExtensions::GetValidateFilename(id) + (isSideA ? "_sideA.card" : "_sideB.card");
}

// Preview types have one folder each and ignore isThumbnail, so for them a thumbnail and a full
// image of the same side share one path. An unknown type gives an empty path.
std::string NameCardManager::GetFolderPath(SavePathType type, bool isThumbnail) {
    switch (type) {
    case SavePathType::MyCard: return isThumbnail ? "card/my/thumb/" : "card/my/binary/";
    case SavePathType::CollectionCard: return isThumbnail ? "card/exchanged/thumb/" : "card/exchanged/binary/";
    case SavePathType::TempCard: return isThumbnail ? "card/temp/thumb/" : "card/temp/binary/";
    case SavePathType::TempCanvasPreview: return "canvas/temp/binary/";
    case SavePathType::MyCanvasPreivew: return "canvas/local/binary/";
    case SavePathType::MyUploadCanvasPreview: return "canvas/uploaded/binary/";
    }
    return "";
}

// Card types, temporary previews and uploaded previews take ULIDs. MyCanvasPreivew takes the ids
// found in canvasDefaultTitle instead, so an id that is valid for one type can be refused for
// another.
bool NameCardManager::IsValidId(std::string_view id, SavePathType type) {
    switch (type) {
    case SavePathType::MyCard:
    case SavePathType::CollectionCard:
    case SavePathType::TempCard:
    case SavePathType::TempCanvasPreview:
    case SavePathType::MyUploadCanvasPreview: return IsUlid(id);
    case SavePathType::MyCanvasPreivew: return QuorDefines::canvasDefaultTitle().contains(std::string(id));
    }
    return false;
}

bool NameCardManager::NeedDownLoadData(const std::string& id, SavePathType savePathType, bool hasBothSides,
                                       RequestType requestType) {
    // An id that fails validation is reported as needing a download, although DownloadCardData
    // then answers it with "" without asking the server.
    if (!IsValidId(id, savePathType)) return true;
    const bool isCachePath = IsCachePath(savePathType);
    // Lists ask this for every view they bind: answered from the storage layer's memo, which
    // every write and delete of these files (downloads, saves, copies, slot deletes, the temp
    // clean-up) goes through.
    const auto missing = [&](bool isThumbnail) {
        const std::string folder = GetFolderPath(savePathType, isThumbnail);
        return !DataHandler::HasFileMemoised(GetFileName(id, true), folder, isCachePath) ||
               (hasBothSides && !DataHandler::HasFileMemoised(GetFileName(id, false), folder, isCachePath));
    };
    // One absent file is enough. BOTH with two sides looks at up to four files and stops at the
    // first one missing; side B is not looked at when hasBothSides is false.
    return (NeedsThumbnails(requestType) && missing(true)) || (NeedsFullImages(requestType) && missing(false));
}

void NameCardManager::DownloadCardData(const std::string& id, bool hasBothSides, SavePathType savePathType,
                                       RequestType requireType, OnComplete onComplete) {
    if (!IsValidId(id, savePathType)) return Report(onComplete, "");
    // Files already present are answered inside the call, so callers must be ready for onComplete
    // before this method returns.
    if (EnoughFiles(id, savePathType, hasBothSides, requireType)) return Report(onComplete, id);
    // The lambda copies its values, since the answer can come long after the caller's references
    // are gone.
    RequestUrls(id, hasBothSides, savePathType, requireType, [=](std::optional<std::vector<std::string>> urls) {
        if (!urls) return Report(onComplete, "");
        Instance().DownloadUrls(id, savePathType, *urls, [=](std::string saved) {
            // The server may hand out no URL for a file that is still missing.
            const bool complete = !saved.empty() && EnoughFiles(id, savePathType, hasBothSides, requireType);
            Report(onComplete, complete ? id : "");
        });
    });
}

void NameCardManager::DownloadCardDatas(const std::vector<DownloadCardInfo>& infos, std::function<void()> onComplete) {
    if (infos.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // Starts at the full count because a download can answer inside the loop; counting up as jobs
    // start could reach zero after the first one. Failed downloads count down too, and onComplete
    // is not told about them.
    auto pending = std::make_shared<std::size_t>(infos.size());
    // The last answer may come inside the loop, and onComplete could then change or free the
    // caller's vector, so the loop walks its own copy.
    const std::vector<DownloadCardInfo> items = infos;
    for (const auto& info : items)
        DownloadCardData(info.id, info.hasBothSides, info.savePathType, info.requireType, [pending, onComplete](auto) {
            if (--*pending == 0 && onComplete) onComplete();
        });
}

void NameCardManager::DownloadUrls(const std::string& id, SavePathType savePathType,
                                   const std::vector<std::string>& urls, OnComplete onComplete) {
    if (!IsValidId(id, savePathType)) return Report(onComplete, "");
    struct Batch {
        ImageMap images;
        std::size_t pending = 0;
        bool ok = true;
    };
    auto batch = std::make_shared<Batch>();
    // Collected before anything is enqueued so that the number of answers to wait for is known. A
    // list of "", u1, "", u3 queues binaryA and binaryB and waits for two. Entries past the fourth
    // have no key and are ignored.
    std::vector<std::pair<std::string, std::string>> queued; // key, URL
    for (std::size_t position = 0; position < std::min<std::size_t>(urls.size(), 4); ++position)
        if (!urls[position].empty()) queued.emplace_back(ImageKey(position), urls[position]);
    // With no URL at all the batch would never get an answer, so the failure is reported here.
    if (queued.empty()) return Report(onComplete, "");
    batch->pending = queued.size();
    for (const auto& [key, url] : queued)
        DownloadManager::EnqueueDownload(url, "", "",
                                         [batch, key, id, savePathType, onComplete](bool ok, const Bytes& bytes) {
                                             // Images stay in memory until the whole batch has
                                             // arrived; nothing reaches the disk from here.
                                             if (ok && IsStorablePicture(bytes))
                                                 batch->images[key] = bytes;
                                             else
                                                 batch->ok = false;
                                             // Failed downloads count down as well, so an early
                                             // failure is reported after the remaining answers are
                                             // in, and only once.
                                             if (--batch->pending > 0) return;
                                             // A partly failed batch keeps nothing: the next
                                             // request fetches every file again.
                                             if (!batch->ok) return Report(onComplete, "");
                                             Instance().SaveCardData(id, savePathType, batch->images, onComplete);
                                         });
}

void NameCardManager::SaveCardData(const std::string& fileName, SavePathType savePathType, const Bytes& fullSizeA,
                                   const Bytes& fullSizeB, OnComplete onComplete) {
    // fileName is the bare id; side and extension are added by GetFileName.
    if (!IsValidId(fileName, savePathType)) return Report(onComplete, "");
    ImageMap images;
    const std::string folder = GetFolderPath(savePathType, false);
    for (bool isSideA : {true, false}) {
        const Bytes& bytes = isSideA ? fullSizeA : fullSizeB;
        // Empty bytes mean that the card has no such side, so its old full-size file is deleted
        // rather than left beside the new one. Thumbnails are not touched.
        if (bytes.empty())
            DeleteCardFile(GetFileName(fileName, isSideA), folder, IsCachePath(savePathType));
        else
            images.emplace(isSideA ? "binaryA" : "binaryB", bytes);
    }
    // When both sides are empty the map is empty too, and the overload reports the id as a
    // success.
    SaveCardData(fileName, savePathType, images, std::move(onComplete));
}

void NameCardManager::SaveCardData(const std::string& id, SavePathType savePathType, const ImageMap& images,
                                   OnComplete onComplete) {
    if (!IsValidId(id, savePathType)) return Report(onComplete, "");
    if (images.empty()) return Report(onComplete, id);
    struct Pending {
        std::size_t count = 0;
        bool success = true;
    };
    // The count covers empty entries too, which is why the loop has to call finish for them.
    auto pending = std::make_shared<Pending>(Pending{images.size()});
    const auto finish = [pending, id, onComplete](bool ok) {
        // One failed write makes the result "" for good, whatever the others return, but files
        // that were written stay on disk.
        pending->success = pending->success && ok;
        if (--pending->count == 0) Report(onComplete, pending->success ? id : "");
    };
    for (const auto& [key, bytes] : images) {
        // Empty bytes here leave an existing file alone and count as done, unlike in the overload
        // for two full-size sides, which deletes it.
        if (bytes.empty()) {
            finish(true);
            continue;
        }
        NameCardBinaryData record;
        record.binary = bytes;
        record.size = static_cast<std::int64_t>(bytes.size());
        // The key alone picks the place: "thumbB" goes to the side B name in the thumbnail folder,
        // "binaryA" to the side A name in the full-size folder.
        WriteCardFile(record, GetFileName(id, IsSideAKey(key)), GetFolderPath(savePathType, IsThumbnailKey(key)),
                      IsCachePath(savePathType), finish);
    }
}

void NameCardManager::Copy(const std::string& sourceFileId, const std::string& destFileId, SavePathType sourcePathType,
                           SavePathType destPathType, RequestType requestType, std::function<void()> onComplete) {
    std::vector<std::string> folders;
    if (NeedsFullImages(requestType)) folders.push_back(GetFolderPath(sourcePathType, false));
    if (NeedsThumbnails(requestType)) folders.push_back(GetFolderPath(sourcePathType, true));
    // An invalid id on either side copies nothing, yet onComplete still runs, so the caller cannot
    // tell this from a finished copy.
    if (folders.empty() || !IsValidId(sourceFileId, sourcePathType) || !IsValidId(destFileId, destPathType)) {
        if (onComplete) onComplete();
        return;
    }
    // Two sides per folder: FULL_SIZE waits for two files, BOTH for four. Side B is counted even
    // for a card with one side.
    auto pending = std::make_shared<std::size_t>(folders.size() * 2);
    const auto processed = [pending, onComplete] {
        if (--*pending == 0 && onComplete) onComplete();
    };
    for (const auto& folder : folders)
        for (bool isSideA : {true, false}) {
            // The destination keeps the kind of the source folder, so thumbnails are written as
            // thumbnails and full images as full images where the destination type separates them.
            const std::string destFolder = GetFolderPath(destPathType, IsThumbnailPath(folder));
            // Reads through the cache with an empty handle, so the copy binds the entry to no
            // scene object and leaves it free to be dropped.
            NameCardCache::LoadNameCardAsync(
                GetFileName(sourceFileId, isSideA), folder, {},
                [=](NameCardCache::CardData record) {
                    // A missing or unreadable source, such as side B of a card with one side,
                    // counts as processed and leaves the destination file as it was.
                    if (!record) return processed();
                    // The write result is ignored, but the count has to go down after a failure
                    // too, or onComplete would never run.
                    WriteCardFile(*record, GetFileName(destFileId, isSideA), destFolder, IsCachePath(destPathType),
                                  [processed](bool) { processed(); });
                },
                IsCachePath(sourcePathType));
        }
}

// Tries both sides in both folders, since the caller does not say which files exist. An id that is
// not valid for the type deletes nothing, which keeps arbitrary text out of the file names.
void NameCardManager::Delete(const std::string& cardId, SavePathType savePathType) {
    if (!IsValidId(cardId, savePathType)) return;
    const bool isCachePath = IsCachePath(savePathType);
    for (bool isThumbnail : {false, true})
        for (bool isSideA : {true, false})
            DeleteCardFile(GetFileName(cardId, isSideA), GetFolderPath(savePathType, isThumbnail), isCachePath);
}

} // namespace Quor
