/*
 * Keeps name card canvases as files in four folders and moves them between slots and the design
 * server. Reads of whole canvases go mainly through a shared cache, so code that changes a record
 * works on a deep copy, and code that overwrites a slot drops its cache entry afterwards.
 * Downloads check the design id first and parse the body before anything reaches the disk.
 * Uploading is one coroutine that prepares a copy, registers it, gets the side images, sends
 * everything and then keeps a local copy. Most results arrive through callbacks that capture by
 * value, because they can run after the call has returned.
 */
#include "card/model/CanvasManager.h"

#include <optional>
#include <span>
#include <stdexcept>

#include "api/records/DesignRecords.h"
#include "api/services/DesignGalleryService.h"
#include "api/services/DownloadUrlService.h"
#include "api/services/FileService.h"
#include "api/services/Services.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardSaveData.h"
#include "content/DownloadManager.h"
#include "core/AsyncOperationRunner.h"
#include "core/DataHandler.h"
#include "core/DateTime.h"
#include "core/PreferencesHelper.h"
#include "core/QuorDefines.h"
#include "core/QuorPreferencesTable.h"
#include "core/StringExtensions.h"
#include "core/StringFormat.h"
#include "engine/io/OAuth1.h"

namespace Quor {

using Core::tools::DataHandler;
using Model::Data::NameCardBinaryData;
using Model::Data::NameCardData;
using Model::Data::NameCard::NameCardSaveData;

namespace {

using SavePathType = CanvasManager::SavePathType;
using Bytes = CanvasManager::Bytes;

// Messages of the exceptions CoUploadCanvas throws, each for a different stage. The second also
// covers a failed registration and an answer whose design id is malformed.
constexpr const char* FailedToLoadCanvas = "Failed to Load Canvas!";
constexpr const char* FailedToGetUploadUrl = "Failed to Get Canvas Upload Url!";
constexpr const char* FailedToLoadPreview = "Failed to Load Preview!";
constexpr const char* FailedToUpload = "Failed to Upload to Server!";

std::string LocalFolder() { return CanvasManager::GetFolderPath(SavePathType::LocalCanvas); }
std::string UploadedFolder() { return CanvasManager::GetFolderPath(SavePathType::UploadedCanvas); }
std::string DownloadFolder() { return CanvasManager::GetFolderPath(SavePathType::DownloadCanvas); }
std::string TempFolder() { return CanvasManager::GetFolderPath(SavePathType::TempCanvas); }

// Design ids name files: the same upper-case ULIDs the card image store takes for designs.
bool IsDesignId(std::string_view id) {
    return NameCardManager::IsValidId(id, NameCardManager::SavePathType::MyUploadCanvasPreview);
}

// Compares the bare name without an extension, since DuplicateCanvas adds ".canvas" itself after
// this check.
bool IsSlotName(const std::string& name) {
    return QuorDefines::canvasDefaultTitle().contains(name) ||
           QuorDefines::downloadTemplateDefaultTitles().contains(name);
}

// Cuts at the last dot only: "a.b.canvas" becomes "a.b", and a name with no dot comes back whole.
std::string WithoutExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
// Adds the extension only if the name has no dot at all, so "a" becomes "a.canvas" while "a.png"
// stays as it is. IsDownloadSlotFile relies on this to notice a foreign extension.
std::string WithCanvasExtension(const std::string& name) {
    return name.find('.') == std::string::npos ? name + ".canvas" : name;
}

// A download slot, named with or without its extension.
bool IsDownloadSlotFile(const std::string& name) {
    // For a slot "s", the names "s" and "s.canvas" both come out as "s.canvas" and pass. "s.png"
    // also yields the slot "s", but it stays "s.png" on the right-hand side of the comparison and
    // is refused.
    const std::string slot = WithoutExtension(name);
    return QuorDefines::downloadTemplateDefaultTitles().contains(slot) &&
           WithCanvasExtension(slot) == WithCanvasExtension(name);
}

std::int64_t NowTicks() { return DateTime::Now().ticks(); }

// Empty when the bytes do not read as a canvas, so it doubles as the validity test for downloaded
// bodies.
std::optional<NameCardSaveData> ParseCanvas(const Bytes& bytes) {
    return NameCardSaveData::ReadRecordText(std::span<const std::uint8_t>(bytes));
}

// A record of its own: cached records are shared by every screen that shows them.
CanvasManager::CanvasData DeepCopy(const NameCardSaveData& record) {
    // Copies by writing the record out as text and reading it back, so nested data is rebuilt
    // instead of shared. The span looks into this local string, which must live until the read is
    // done.
    const std::string text = NameCardSaveData::WriteRecordText(record);
    auto copy = NameCardSaveData::ReadRecordText(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // Null if the text does not read back; callers test for that along with a null source.
    return copy ? std::make_shared<NameCardSaveData>(std::move(*copy)) : nullptr;
}

void WriteBytes(Bytes bytes, const std::string& fileName, const std::string& folder, bool isCachePath,
                std::function<void(bool)> done) {
    // Cache files and permanent files go through different calls, so the flag must match the one
    // used later to find or delete the file. WriteBytes passes the success flag on to done.
    if (isCachePath)
        DataHandler::SaveCacheBinAsync(std::move(bytes), fileName, folder, std::move(done));
    else
        DataHandler::SaveBinAsync(std::move(bytes), fileName, folder, std::move(done));
}

// The signed URL of a design's canvas, then its body through the shared queue; none for a failed
// request, an empty URL, a failed download or an empty body.
template <class Operation>
Engine::Routine CoFetchCanvas(Operation urlRequest, std::function<void(std::optional<Bytes>)> done) {
    // Waits for the request. The operation is a by-value parameter and so lives in the coroutine
    // frame, which keeps the reference to its result valid below.
    co_yield urlRequest;
    const auto& answer = urlRequest->result();
    // A failed request, a missing result and a missing URL all collapse into an empty string,
    // leaving one case to test.
    const std::string url = urlRequest->success() && answer ? answer->url.value_or("") : "";
    if (url.empty()) {
        done(std::nullopt);
        co_return;
    }
    // The coroutine ends here without waiting for the body. The handler therefore holds its own
    // copy of done and refers to nothing in the frame.
    DownloadManager::EnqueueDownload(url, "", "", [done](bool ok, const Bytes& bytes) {
        if (!ok || bytes.empty()) return done(std::nullopt);
        done(bytes);
    });
}

void FetchCanvas(const std::string& id, std::function<void(std::optional<Bytes>)> done) {
    auto request =
        Services::Services::Get<Services::DownloadUrlService>()->GetDownloadUrlsDesignDesignIdDataType(id, "canvas");
    AsyncOperationRunner::Run(CoFetchCanvas(std::move(request), std::move(done)));
}

// Turns a capture into the two-sided callback. A failed capture answers with two empty sides, the
// same answer LoadPreviewCard gives when there is no capture at all.
Engine::Routine CoAnswerCapture(CanvasManager::FullSizeCapture capture, CanvasManager::OnPreview onComplete) {
    co_yield capture;
    if (!onComplete) co_return;
    if (capture->success())
        onComplete(capture->result().first, capture->result().second);
    else
        onComplete({}, {});
}

// What the upload task waits for; the answers hold it, the waits look at it through a plain
// pointer (g++ 12 destroys captured shared_ptrs of a co_yield temporary twice).
struct UploadState {
    // Separate from source, because a load that fails also answers, with a null record. Waiting on
    // source alone would then never end.
    bool loaded = false;
    CanvasManager::CanvasData source;
    bool qrReset = false;
    bool previewed = false;
    Bytes sideA, sideB;
    // Counts the two saves of step 9 that are still running.
    int keeping = 2;
};

Engine::Routine CoUploadCanvas(std::string uploadFileName, std::int32_t categoryId,
                               std::vector<std::int32_t> brandIds) {
    // Shared because the callbacks can outlive a step. The raw pointer below is good as long as
    // this local is in the coroutine frame, which covers every wait.
    auto state = std::make_shared<UploadState>();
    const UploadState* s = state.get();

    // 1. The slot, through the cache; everything below changes a copy of it.
    NameCardCache::LoadCanvasAsync(uploadFileName, LocalFolder(), {}, [state](CanvasManager::CanvasData record) {
        state->source = std::move(record);
        state->loaded = true;
    });
    co_yield Engine::WaitUntil{[s] { return s->loaded; }};
    // The QR reset below changes the record, and doing that to the cached one would alter the slot
    // on every screen that shows it.
    const auto record = state->source ? DeepCopy(*state->source) : nullptr;
    if (!record) throw std::runtime_error(FailedToLoadCanvas);

    // 2. Card ids in QR pictures become the placeholder.
    record->ResetQrAsync([state] { state->qrReset = true; });
    co_yield Engine::WaitUntil{[s] { return s->qrReset; }};

    // 3. Register the design.
    auto info = std::make_shared<Model::Data::DesignRegisterInfoData>();
    info->name = record->titleName;
    info->categoryId = categoryId;
    info->brandIds = Model::Data::IntList(std::move(brandIds));
    info->profile = record->profile();
    info->hasBothSides = record->hasBothSides();
    // The record stores landscape and the server wants portrait, hence the negation.
    info->isPortrait = !record->landscape();
    info->cardTexts = Model::Data::TextList::Empty();
    for (std::string text : record->GetUsingInCardTexts()) info->cardTexts->push_back(std::move(text));
    auto registered = Services::Services::Get<Services::DesignGalleryService>()->PostDesignGalleryMyDesigns(info);
    co_yield registered;
    // A failed registration becomes a null response, which then yields an empty URL and an empty
    // id, so the single check in step 4 catches it.
    const auto response = registered->success() ? registered->result() : nullptr;

    // 4. The design id names the local copy: a malformed one stops before anything is sent.
    const std::string canvasUrl = response ? response->canvasUploadUrl.value_or("") : "";
    const std::string designId = response && response->designInfo ? response->designInfo->id.value_or("") : "";
    if (canvasUrl.empty() || !IsDesignId(designId)) throw std::runtime_error(FailedToGetUploadUrl);

    // 5. The side images.
    CanvasManager::Instance().LoadPreviewCard(uploadFileName, CanvasManager::CreateNameCardData(*record, "", ""),
                                              [state](Bytes sideA, Bytes sideB) {
                                                  state->sideA = std::move(sideA);
                                                  state->sideB = std::move(sideB);
                                                  state->previewed = true;
                                              });
    co_yield Engine::WaitUntil{[s] { return s->previewed; }};
    // One empty side is accepted, since a card without a back has no second image. Only when both
    // are empty is there nothing to show for the design.
    if (state->sideA.empty() && state->sideB.empty()) throw std::runtime_error(FailedToLoadPreview);

    // 6, 7. Every upload starts at once; all must succeed.
    const Bytes canvas = record->GetBinary();
    std::vector<std::shared_ptr<AsyncOperation<>>> uploads{CanvasManager::UploadToSignedUrl(canvasUrl, canvas)};
    const std::string sideAUrl = response->sideAImageUploadUrl.value_or("");
    const std::string sideBUrl = response->sideBImageUploadUrl.value_or("");
    // A side is sent only when there is both a URL and an image for it. For a card with a front
    // only, the list holds two uploads, the canvas and side A, and the missing back is not a
    // failure.
    if (!sideAUrl.empty() && !state->sideA.empty())
        uploads.push_back(CanvasManager::UploadToSignedUrl(sideAUrl, state->sideA));
    if (!sideBUrl.empty() && !state->sideB.empty())
        uploads.push_back(CanvasManager::UploadToSignedUrl(sideBUrl, state->sideB));
    // Waits for all uploads before judging any of them. With the check inside this loop, a first
    // failure would throw while later uploads were still running.
    for (const auto& upload : uploads) co_yield upload;
    for (const auto& upload : uploads)
        if (!upload->success()) throw std::runtime_error(FailedToUpload);

    // 8. The design the server dropped to make room; a malformed id names no file of ours.
    const std::string removeDesignId = response->removeDesignId.value_or("");
    // Runs only after all uploads have succeeded, so a failed upload leaves the older design's
    // local files in place.
    if (IsDesignId(removeDesignId)) {
        CanvasManager::DeleteById(removeDesignId, SavePathType::UploadedCanvas);
        NameCardManager::Delete(CanvasManager::GetFileNameWithoutExtension(removeDesignId),
                                NameCardManager::SavePathType::MyUploadCanvasPreview);
    }

    // 9. The local copy.
    const auto kept = [state](auto&&...) { --state->keeping; };
    DataHandler::SaveBinAsync(canvas, CanvasManager::GetFileName(designId), UploadedFolder(), kept);
    NameCardManager::Instance().SaveCardData(designId, NameCardManager::SavePathType::MyUploadCanvasPreview,
                                             state->sideA, state->sideB, kept);
    co_yield Engine::WaitUntil{[s] { return s->keeping == 0; }};
}

} // namespace

CanvasManager::Hooks& CanvasManager::hooks() {
    // One instance for the whole program, made on first use. It is returned by mutable reference,
    // so whatever is installed here affects every later call.
    static Hooks instance;
    return instance;
}

std::string CanvasManager::GetFileName(std::string_view id) { return GetFileNameWithoutExtension(id) + ".canvas"; }

// Every path from an id to a file name passes through here, so that saving, looking up and
// deleting agree on the name. Using a raw id in one place could miss the file.
std::string CanvasManager::GetFileNameWithoutExtension(std::string_view id) {
    return StringExtensions::GetValidateFilename(id);
}

std::string CanvasManager::GetFolderPath(SavePathType type) {
    switch (type) {
    case SavePathType::LocalCanvas: return "canvas/local/";
    case SavePathType::UploadedCanvas: return "canvas/uploaded/";
    case SavePathType::DownloadCanvas: return "canvas/download/";
    case SavePathType::TempCanvas: return "canvas/temp/";
    }
    // A value outside the enum gives an empty folder, which the callers below that take a type
    // treat as a refusal.
    return "";
}

std::vector<std::string> CanvasManager::GetFileNames(SavePathType type) {
    const std::string folder = GetFolderPath(type);
    if (folder.empty()) return {};
    return DataHandler::GetFileNameList(folder, "*.canvas", IsCachePath(type));
}

bool CanvasManager::NeedDownLoadData(const std::string& id, SavePathType type) {
    const std::string folder = GetFolderPath(type);
    // Tests only whether the file exists, not what it holds. That is why DownloadIfNeed parses a
    // body before writing it: a bad file would count as present from then on.
    return folder.empty() || !DataHandler::HasFile(GetFileName(id), folder, IsCachePath(type));
}

CanvasManager::CanvasData CanvasManager::LoadLocalCanvas(const std::string& fileName,
                                                         NameCardCache::RefObject refObject) {
    return NameCardCache::LoadCanvas(fileName, LocalFolder(), std::move(refObject));
}

void CanvasManager::DeleteById(const std::string& id, SavePathType type) { Delete(GetFileName(id), type); }

void CanvasManager::Delete(const std::string& fileName, SavePathType type) {
    const std::string folder = GetFolderPath(type);
    if (folder.empty() || fileName.empty()) return;
    // The cache entry goes only if the file was really deleted; otherwise the cache keeps serving
    // a record that still has its file.
    if (DataHandler::DeleteData(fileName, folder, IsCachePath(type))) NameCardCache::Remove(fileName, folder);
}

// Copies one canvas into a fixed slot under a new title. The callback carries no result: it runs
// alike for a refused name, a source that does not load and a finished copy, so callers that need
// the outcome must look at the slot.
void CanvasManager::DuplicateCanvas(const std::string& destTitle, const std::string& sourceFileName,
                                    const std::string& destFileName, const std::string& sourceFolder,
                                    const std::string& destFolder, bool isCachePath, std::function<void()> onComplete) {
    const auto finish = [onComplete] {
        if (onComplete) onComplete();
    };
    // The name is written as it stands: only the fixed slot names are safe to take.
    if (!IsSlotName(destFileName)) return finish();
    NameCardCache::LoadCanvasAsync(
        sourceFileName, sourceFolder, {},
        [=](CanvasData source) {
            // The source may be the cached record, and setting the title and date on it directly
            // would rename the original as well.
            auto copy = source ? DeepCopy(*source) : nullptr;
            if (!copy) return finish();
            copy->titleName = destTitle;
            copy->updatedDate = NowTicks();
            DataHandler::saveData(*copy, destFileName + ".canvas", destFolder);
            // Dropped after the write, so the next load of this slot reads the new file and not
            // the design it held before.
            NameCardCache::Remove(destFileName, destFolder);
            NameCardCache::Remove(sourceFileName, sourceFolder);
            // A local slot's preview images show the design that was there before.
            if (destFolder == LocalFolder())
                NameCardManager::Delete(destFileName, NameCardManager::SavePathType::MyCanvasPreivew);
            finish();
        },
        isCachePath);
}

void CanvasManager::UpdateDownloadedFileNameAndIdPrefs(const std::string& id, const std::string& dlCanvasFileName,
                                                       bool saveImmediate) {
    auto& prefs = QuorPreferences::downloadedDesignFileNameAndId();
    Core::OrderedDictionary<std::string, std::string> slots;
    try {
        // If the stored value cannot be read, slots stays empty, and the table written back below
        // holds only the entry set here.
        slots = prefs.GetValue();
    } catch (const Core::PrefsReadError&) {
        // The slots' own downloadId is the record; the download-slot popup rebuilds the rest.
    }
    // Keyed without the extension, so "a" and "a.canvas" share one entry. A slot has one id, and a
    // later download into it replaces the earlier one.
    slots[WithoutExtension(dlCanvasFileName)] = id;
    prefs.SetValue(slots);
    if (saveImmediate) prefs.Save();
}

// Fills missing download slots with blank canvases and calls back once, after the last slot is
// settled.
void CanvasManager::AddEmptyDownloadCanvasIfNeed(std::function<void()> onComplete) {
    const auto& titles = QuorDefines::downloadTemplateDefaultTitles();
    // With no slots nothing would ever count down, so completion has to be reported here.
    if (titles.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // Set to the full number before the loop, so slots that finish at once cannot bring it to zero
    // early. With three slots of which two exist, it goes from 3 to 1 in the loop, and the one
    // save takes it to 0 and triggers the callback.
    auto pending = std::make_shared<std::size_t>(titles.size());
    const auto slotDone = [pending, onComplete](auto&&...) {
        if (--*pending == 0 && onComplete) onComplete();
    };
    for (std::size_t slot = 0; slot < titles.size(); ++slot) {
        const std::string name = Core::StringFormat::Format(QuorDefines::downloadDesignFileName, slot);
        const std::string fileName = GetFileName(name);
        // An existing file is left untouched, whatever it holds, so a downloaded design is not
        // overwritten by a blank one.
        if (DataHandler::HasFile(fileName, DownloadFolder(), false)) {
            slotDone();
            continue;
        }
        // at() throws for an unknown key, so the file name format must produce exactly the keys of
        // the titles table for slots 0 up to its size minus one.
        const NameCardSaveData empty(titles.at(name), {}, {}, {}, {}, nullptr);
        DataHandler::SaveDataAsync(empty, fileName, DownloadFolder(), std::function<void(bool)>(slotDone));
    }
}

CanvasManager::EditingData CanvasManager::CreateNameCardData(const NameCardSaveData& record,
                                                             const std::string& fileName, const std::string& folder) {
    auto data = std::make_shared<NameCardData>();
    data->fileName = fileName;
    data->titleText = record.titleName;
    data->folder = folder;
    data->nameCardSerializeData = record.nameCardCanvasData;
    data->profile = record.profile();
    data->uniqueData = record.uniqueData;
    return data;
}

// Answers with the id when the file is in its folder, and with an empty string for a bad id, an
// unknown folder, or a failed fetch or write. Callers can test the string alone.
void CanvasManager::DownloadIfNeed(const std::string& id, SavePathType type, OnComplete onComplete) {
    const auto answer = [onComplete](std::string result) {
        if (onComplete) onComplete(std::move(result));
    };
    const std::string folder = GetFolderPath(type);
    // Comes first, because the id goes into both a file name and a request.
    if (!IsDesignId(id) || folder.empty()) return answer("");
    if (!NeedDownLoadData(id, type)) return answer(id);
    FetchCanvas(id, [=](std::optional<Bytes> body) {
        // A body that is no canvas would be trusted from the disk for good.
        if (!body || !ParseCanvas(*body)) return answer("");
        WriteBytes(std::move(*body), GetFileName(id), folder, IsCachePath(type),
                   [=](bool ok) { answer(ok ? id : ""); });
    });
}

void CanvasManager::DownloadDesign(const std::string& id, const std::string& destFileName,
                                   std::function<void(bool)> onComplete) {
    // Shared end of both routes below. The slot table changes only after a successful save, so a
    // failed download does not assign the id to the slot.
    const auto answer = [id, destFileName, onComplete](bool ok) {
        if (ok) UpdateDownloadedFileNameAndIdPrefs(id, destFileName, true);
        if (onComplete) onComplete(ok);
    };
    // Checks the destination as well as the id: the name is written as given, and only a download
    // slot may be overwritten this way.
    if (!IsDesignId(id) || !IsDownloadSlotFile(destFileName)) return answer(false);
    const std::string destFile = WithCanvasExtension(destFileName);

    // A design already in the temp folder is reused, which saves a request. If that copy cannot be
    // loaded the call fails; it does not fall back to downloading.
    if (DataHandler::HasFile(GetFileName(id), TempFolder(), true)) {
        const std::string source = GetFileNameWithoutExtension(id);
        NameCardCache::LoadCanvasAsync(
            source, TempFolder(), {},
            [=](CanvasData viewed) {
                auto copy = viewed ? DeepCopy(*viewed) : nullptr;
                if (!copy) return answer(false);
                copy->updatedDate = NowTicks();
                // Ties the slot to its design in the file itself, independently of the preferences
                // table.
                copy->downloadId = id;
                const bool saved = DataHandler::saveData(*copy, destFile, DownloadFolder());
                NameCardCache::Remove(destFile, DownloadFolder());
                // The temp file stays on disk; only its cached record is let go.
                NameCardCache::Remove(source, TempFolder());
                answer(saved);
            },
            true);
        return;
    }

    FetchCanvas(id, [=](std::optional<Bytes> body) {
        auto record = body ? ParseCanvas(*body) : std::nullopt;
        if (!record) return answer(false);
        record->downloadId = id;
        // Writes the record again instead of the received body, since the download id was added
        // after parsing and is not in those bytes.
        WriteBytes(record->GetBinary(), destFile, DownloadFolder(), false, [=](bool ok) {
            // A slot shown before must not be served from the cache with its old design.
            NameCardCache::Remove(destFile, DownloadFolder());
            answer(ok);
        });
    });
}

void CanvasManager::LoadPreviewCard(const std::string& fileName, EditingData nameCardData, OnPreview onComplete) {
    using PreviewKind = NameCardManager::SavePathType;
    // Missing card data counts as a card without a back.
    const bool hasBack = nameCardData && nameCardData->exportBothSides();
    // Saved images are used only if the full-size files for all needed sides exist; otherwise the
    // card is captured anew.
    if (NameCardManager::EnoughFiles(fileName, PreviewKind::MyCanvasPreivew, hasBack,
                                     NameCardManager::RequestType::FULL_SIZE)) {
        // Shared by the reads, which may finish in either order. Each one fills its own index, so
        // side A stays first in the answer.
        struct Reads {
            Bytes sides[2];
            int pending = 0;
        };
        auto reads = std::make_shared<Reads>();
        const int sides = hasBack ? 2 : 1;
        reads->pending = sides;
        const std::string folder = NameCardManager::GetFolderPath(PreviewKind::MyCanvasPreivew, false);
        // A side the card does not export may have a stale file from an earlier save: not read.
        for (int side = 0; side < sides; ++side)
            DataHandler::LoadDataAsync<NameCardBinaryData>(
                NameCardManager::GetFileName(fileName, side == 0), folder, "",
                [reads, side, onComplete](std::optional<NameCardBinaryData> record) {
                    // A read that fails leaves its side empty but still counts down, so the
                    // callback is not lost. With two sides the first to finish takes pending from
                    // 2 to 1 and returns; the second takes it to 0 and reports both.
                    if (record) reads->sides[side] = std::move(record->binary);
                    if (--reads->pending > 0 || !onComplete) return;
                    onComplete(std::move(reads->sides[0]), std::move(reads->sides[1]));
                });
        return;
    }
    auto capture = hooks().captureFullSize(nameCardData, hasBack);
    // The hook may give no operation, and the caller still gets its answer, with two empty sides.
    if (!capture) {
        if (onComplete) onComplete({}, {});
        return;
    }
    AsyncOperationRunner::Run(CoAnswerCapture(std::move(capture), std::move(onComplete)));
}

std::shared_ptr<AsyncOperation<>> CanvasManager::UploadToSignedUrl(const std::string& url, Bytes bytes) {
    auto decoded = Engine::Io::OAuth1::UrlDecode(url, false);
    // A URL that does not decode comes back as a failed operation instead of an exception from
    // this call, so CoUploadCanvas can handle it like any other failed upload.
    if (!decoded)
        return AsyncOperation<>::Fault(
            std::make_exception_ptr(std::runtime_error("Error: upload URL does not decode")));
    return Services::Services::Get<Services::FileService>()->Upload(*decoded, std::move(bytes));
}

std::shared_ptr<AsyncOperation<>> CanvasManager::UploadCanvas(const std::string& uploadFileName,
                                                              std::int32_t categoryId,
                                                              std::vector<std::int32_t> brandIds) {
    // The coroutine takes its parameters by value, so the file name is copied into its frame and
    // the caller's string may go away while the upload runs.
    return AsyncOperationRunner::Run(CoUploadCanvas(uploadFileName, categoryId, std::move(brandIds)));
}

} // namespace Quor
