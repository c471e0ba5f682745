/*
 * Brings content in by three routes and saves it to the material records. The start-up update
 * compares the server's list with the saved hashes and versions, asks for consent, then takes each
 * zip from download to unpacking and saving on the pool and back to the main thread for
 * bookkeeping. Single files and batches share _isInProgress: whoever finds it set waits in a
 * queue, and RunNext hands the turn on, single files first. Main-thread callbacks hold a liveness
 * token and return early once it has expired.
 */
#include "content/ContentManager.h"

// g++ 12 reports a disengaged optional<vector> passed through std::function as maybe
// uninitialised (a known false positive at -O1 with sanitizers).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "api/services/DownloadUrlService.h"
#include "api/services/Services.h"
#include "content/DownloadContentPopup.h"
#include "content/DownloadManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorFrameworkMaterial.h"
#include "content/QuorIdolIconMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "content/Unzipper.h"
#include "core/AsyncOperationHelper.h"
#include "core/DataHandler.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "engine/runtime/ThreadPool.h"
#include "ui/MessagePopup.h"
#include "ui/ShieldManager.h"

namespace Quor {

using namespace Model::Data;

namespace {

// Allows ASCII letters, digits and "_.-" only, so "a_b.png" passes while "../x" fails at the slash
// and ".." fails the dots test. Taking unsigned char puts non-ASCII bytes above 'z', where they
// fail too.
bool IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.find_first_not_of('.') == std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

// Searches from the start again after each cut, so a match formed by the cut goes too:
// "_th_thumbumb" becomes "_thumb" and then "". part must not be empty, or find would match at 0
// forever.
std::string RemoveAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

// Cuts at the last dot only: "icon.v2.png" gives "icon.v2". A name whose only dot comes first,
// such as ".png", is kept whole rather than becoming empty.
std::string WithoutExtension(const std::string& fileName) {
    auto dot = fileName.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

// rfind limited to position 0 is a prefix test; it does not scan the rest of the name.
bool IsNoImage(const std::string& fileName) { return fileName.rfind("no_image_", 0) == 0; }

// An exception_ptr reveals its type only by being rethrown. Null counts as not damaged.
bool IsDamagedArchive(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const ZipInvalidDataException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// State of one update run, shared by its callbacks. kept holds the entries still to be saved and
// shrinks to empty; total stays at the starting size so that progress can be measured against it.
struct ContentManager::Update {
    std::function<void(bool)> onCompleted;
    std::vector<std::shared_ptr<ResourceUrlData>> kept;
    std::int64_t total = 0;
    std::int32_t latestVersion = 0;
    // Set by the first successful completion, which makes a later one do nothing. Failures do not
    // set it.
    bool succeeded = false;
    std::map<const ResourceUrlData*, int> corruptRetries;
};

// State of one batch, shared by its address requests and downloads. pairs fills in the order the
// answers arrive, not in the order of the targets; count and running are set once all of them are
// there.
struct ContentManager::Batch {
    std::size_t count = 0;
    std::size_t running = 0;
    bool cancelled = false;
    bool failedUrl = false;
    std::function<void()> onFailed;
    std::vector<std::pair<std::shared_ptr<ResourceUrlData>, GeneralizedMasterData>> pairs;
};

// ---- content update

void ContentManager::InquireContentToUpdate(std::function<void(bool)> onCompleted) {
    // Loaded before the request, since the answer is filtered against it and OnZipSaved adds to
    // it.
    _contentVersionContent = QuorMaterialVersionContentData::Load();
    auto update = std::make_shared<Update>();
    update->onCompleted = std::move(onCompleted);
    std::int32_t stored = QuorPreferences::downloadedContentVersion().GetValue();
    std::shared_ptr<ContentsOperation> request;
    try {
        request = Services::Services::Get<Services::DownloadUrlService>()->GetDownloadUrlsContents(stored);
    } catch (...) {
        // A throw while making the request becomes a failed operation, so the one failure branch
        // below handles both cases.
        request = ContentsOperation::Fault(std::current_exception());
    }
    std::weak_ptr<const void> alive = _liveness.token();
    AsyncOperationHelper::Select(request, [this, alive, update](std::shared_ptr<ContentsOperation> response) {
        if (alive.expired()) return AsyncOperation<>::Success();
        if (!response->success() || !response->result()) {
            Complete(update, false);
            return AsyncOperation<>::Success();
        }
        auto urls = response->result();
        update->latestVersion = urls->latestVersion;
        if (urls->list)
            for (const auto& entry : *urls->list) {
                if (!entry) continue;
                const auto* saved = _contentVersionContent->FirstOrDefault(entry->kind.value_or(""));
                // Skipped only if both hash and version match: a changed hash under the same
                // version is downloaded again, and so is a kind with no saved record.
                if (saved && saved->hash == entry->hash.value_or("") && saved->version == entry->version) continue;
                update->kept.push_back(entry);
            }
        // Nothing to fetch still goes through Complete, which stores the latest version without
        // asking the user.
        if (update->kept.empty()) {
            Complete(update, true);
            return AsyncOperation<>::Success();
        }
        std::int32_t total = 0;
        for (const auto& entry : update->kept)
            total =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(entry->size));
        update->total = total;
        // Bytes to megabytes with one decimal: 5500000 bytes are 5.245 MB, scaled to 52.45,
        // rounded to 52 and shown as 5.2.
        double size = std::nearbyint(static_cast<double>(total) / 1024.0 / 1024.0 * 10.0) / 10.0;
        ShieldManager::HideLoading(0.2f);
        MessagePopup::OpenDownloadContentConfirm(
            size,
            [this, alive, update] {
                if (alive.expired()) return;
                DownloadContentPopup::Open();
                {
                    // Versions noted by an earlier run must not filter this one. The lock is
                    // needed because pool threads read and write the same map.
                    std::lock_guard lock(_savedLock);
                    _savedFileKindAndVerDict.clear();
                }
                // Loops over a copy, because OnZipSaved erases from kept and would invalidate the
                // iterators of a loop over it.
                for (const auto& entry : std::vector(update->kept)) StartZip(update, entry);
            },
            [] { MessagePopup::OpenApplicationQuit(std::nullopt, false); });
        return AsyncOperation<>::Success();
    });
}

// Runs one zip through download, saving and bookkeeping. A damaged zip comes back here through
// retry, so it is downloaded afresh and not just unpacked again.
void ContentManager::StartZip(const std::shared_ptr<Update>& update, std::shared_ptr<ResourceUrlData> entry) {
    std::weak_ptr<const void> alive = _liveness.token();
    DownloadManager::EnqueueDownload(
        entry->url.value_or(""), "", "", [this, alive, update, entry](bool ok, const Bytes& bytes) {
            if (alive.expired()) return;
            if (!ok) {
                Complete(update, false);
                return;
            }
            // The callback only borrows bytes, so the pool task needs its own copy; the shared
            // pointer keeps that to one copy however often the lambda is copied.
            auto zip = std::make_shared<Bytes>(bytes);
            const std::string kind = entry->kind.value_or("");
            const std::int32_t version = entry->version;
            Engine::ThreadPool::Shared().Post([this, alive, update, entry, zip, kind, version] {
                std::exception_ptr error;
                try {
                    SaveExtractedDataConcurrent(kind, version, ExtractFromZip(*zip));
                } catch (...) {
                    // The error is carried over instead of handled here, because its handling
                    // opens popups and changes the update, both of which belong to the main
                    // thread.
                    error = std::current_exception();
                }
                Engine::MainThread::Post(alive, [this, update, entry, error, kind] {
                    if (!error) {
                        OnZipSaved(update, entry);
                        return;
                    }
                    auto retry = [this, update, entry] {
                        // Counted per entry and incremented before the test: the first three
                        // damaged results each start another download, the fourth fails the
                        // update. That makes four downloads at most.
                        if (++update->corruptRetries[entry.get()] <= MaxCorruptRetries)
                            StartZip(update, entry);
                        else
                            Complete(update, false);
                    };
                    FileSaveErrorHandle(error, kind, retry, [this, update] { Complete(update, false); });
                });
            });
        });
}

void ContentManager::OnZipSaved(const std::shared_ptr<Update>& update, const std::shared_ptr<ResourceUrlData>& entry) {
    // Also a kind this app does not use (it saved nothing): recorded, so it is not fetched again.
    _contentVersionContent->AddOrUpdate(entry->kind.value_or(""), entry->hash.value_or(""), entry->version);
    auto& kept = update->kept;
    kept.erase(std::remove(kept.begin(), kept.end(), entry), kept.end());
    std::int64_t remaining = 0;
    // Progress counts the bytes of zips not yet saved, so it moves one whole zip at a time and not
    // with the bytes received.
    for (const auto& e : kept) remaining += e->size;
    // With a total of 200 and 50 remaining this is 75 percent. A total of zero or less counts as
    // done, which avoids dividing by zero.
    double percent = update->total > 0
                         ? static_cast<double>(update->total - remaining) * 100.0 / static_cast<double>(update->total)
                         : 100.0;
    // Rounded to a tenth of a percent, then divided by 100 because the popup is given a fraction:
    // 75 percent is passed as 0.75.
    DownloadContentPopup::UpdateProgress(static_cast<float>(std::nearbyint(percent * 10.0) / 10.0 / 100.0), nullptr);
    if (kept.empty()) {
        ShieldManager::ShowLoading({}, 0.2f);
        Complete(update, true);
    }
}

// The stored version moves forward only on success. After a failure the next inquiry therefore
// still sends the old version, and the server is asked about the same span again.
void ContentManager::Complete(const std::shared_ptr<Update>& update, bool result) {
    if (result) {
        if (update->succeeded) return;
        update->succeeded = true;
        auto& stored = QuorPreferences::downloadedContentVersion();
        stored.SetValue(update->latestVersion);
        stored.Save();
    } else {
        DownloadContentPopup::ClosePopup();
    }
    if (update->onCompleted) update->onCompleted(result);
}

ContentManager::Entries ContentManager::ExtractFromZip(const Bytes& zip) {
    Unzipper::Options options;
    // Limits the unpacked size, which the size of the downloaded zip says nothing about.
    options.maxTotalSize = MaxUnpackedZipBytes;
    Entries entries = Unzipper::Unzip(zip, options);
    // erase returns the following iterator, so the walk goes on correctly after a dropped entry.
    for (auto it = entries.begin(); it != entries.end();)
        it = IsSafeEntryName(it->first) ? std::next(it) : entries.erase(it);
    return entries;
}

// The lock is held through the saving itself, not just the map access, so zips unpacked in
// parallel are written one after another and an older one cannot overwrite a newer one halfway.
void ContentManager::SaveExtractedDataConcurrent(const std::string& kind, std::int32_t version, const Entries& data) {
    std::lock_guard lock(_savedLock);
    auto found = _savedFileKindAndVerDict.find(kind);
    if (found == _savedFileKindAndVerDict.end()) {
        SaveExtractedData(kind, data);
        // Noted only after the save returned. If it throws, the kind stays unknown and a repeat
        // writes every entry again.
        auto& saved = _savedFileKindAndVerDict[kind];
        for (const auto& [name, bytes] : data) saved[name] = version;
        return;
    }
    Entries newer;
    for (const auto& [name, bytes] : data) {
        auto at = found->second.find(name);
        // Decided per entry, not per zip: if "a" was saved at version 5, a zip of version 4 leaves
        // "a" alone but still saves a "b" not seen before. An equal version is written again.
        if (at == found->second.end() || at->second <= version) newer.emplace(name, bytes);
    }
    SaveExtractedData(kind, newer);
    for (const auto& [name, bytes] : newer) found->second[name] = version;
}

// Picks the record type by kind. Apart from framework files, entries are found by walking the
// master rows of the kind, so an entry without a row is ignored, and an unlisted kind saves
// nothing and raises no error.
void ContentManager::SaveExtractedData(const std::string& rawKind, const Entries& data) {
    // A thumbnail kind shares the rows of its full kind: "sozai_bg_thumb" is handled as
    // "sozai_bg".
    const std::string kind = RemoveAll(rawKind, "_thumb");
    // Framework files have no master row; the entry name itself is the key of the record, so blank
    // names are passed over.
    if (kind == "framework") {
        for (const auto& [name, bytes] : data)
            if (name.find_first_not_of(" \t\r\n") != std::string::npos)
                GetOrLoadFrameworkMaterial(name)->SaveJson(bytes);
        return;
    }
    if (kind == "idol_icon") {
        for (const auto& row : MasterDataManager::Instance().GeneralizedMasterDatasByKind(kind)) {
            // Rows carry a file extension and entry names do not, so it is cut before the lookup.
            // Icons have a single image and no "_thumb" lookup.
            auto it = data.find(WithoutExtension(row.fileName));
            if (it != data.end()) GetOrLoadIdolIconMaterial(row)->SaveImage(&it->second, false);
        }
        return;
    }
    bool idol =
        kind == "sozai_idol_bg_on" || kind == "sozai_idol_bg_off" || kind == "sozai_sign" || kind == "sozai_logo";
    bool common = kind == "sozai_shape" || kind == "sozai_frame" || kind == "sozai_bg" || kind == "sozai_icon" ||
                  kind == "user_icon";
    if (!idol && !common) return;
    for (const auto& row : MasterDataManager::Instance().GeneralizedMasterDatasByKind(kind)) {
        std::string name = WithoutExtension(row.fileName);
        auto full = data.find(name);
        // For a row file "x.png", entry "x" is the full image and "x_thumb" the thumbnail. Either
        // may come alone, and the missing one is then left untouched.
        auto thumb = data.find(name + "_thumb");
        const Bytes* fullBytes = full == data.end() ? nullptr : &full->second;
        const Bytes* thumbBytes = thumb == data.end() ? nullptr : &thumb->second;
        // Tested before the record is fetched, so rows the data does not mention cost no load.
        if (!fullBytes && !thumbBytes) continue;
        if (idol) {
            auto record = GetOrLoadIdolMaterial(row);
            if (fullBytes) record->SaveFullImage(fullBytes, false);
            if (thumbBytes) record->SaveThumbnail(thumbBytes, false);
        } else {
            auto record = GetOrLoadCommonMaterial(row);
            if (fullBytes) record->SaveFullImage(fullBytes, false);
            if (thumbBytes) record->SaveThumbnail(thumbBytes, false);
        }
    }
}

void ContentManager::FileSaveErrorHandle(std::exception_ptr exception, const std::string& kind,
                                         std::function<void()> onRetry, std::function<void()> onFailed) {
    // Exactly one of the two callbacks is called. Only a damaged archive can be cured by another
    // download; any other error is reported as a storage error with the quit popup. The log line
    // is written after the callback has returned.
    if (IsDamagedArchive(exception)) {
        if (onRetry) onRetry();
    } else {
        MessagePopup::OpenApplicationQuit(TextDefines::Error::StorageError(), false);
        if (onFailed) onFailed();
    }
    std::string cause;
    if (exception) {
        // Rethrown once more just to read its text. An exception not derived from std::exception
        // is logged with an empty cause.
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            cause = e.what();
        } catch (...) {}
    }
    std::cerr << "ファイルの保存に失敗しました。 kind : " << kind << " " << cause << '\n';
}

// ---- records of rows

std::shared_ptr<QuorCommonMaterialSaveData> ContentManager::GetOrLoadCommonMaterial(
    const GeneralizedMasterData& masterData) {
    // A record already held by QuorCommonMaterial is preferred, so a save reaches that same
    // object; loading is the fallback when the lookup gives null. The three methods below follow
    // the same order.
    if (auto record = QuorCommonMaterial::Instance().GetCommonMaterialByKey(
            QuorCommonMaterialSaveData::GenerateKey(masterData.kind, masterData.id)))
        return record;
    return QuorCommonMaterialSaveData::Load(masterData.kind, masterData.id, masterData.version);
}

std::shared_ptr<QuorIdolMaterialSaveData> ContentManager::GetOrLoadIdolMaterial(
    const GeneralizedMasterData& masterData) {
    if (auto record = QuorIdolMaterial::Instance().GetIdolMaterialByKey(
            QuorIdolMaterialSaveData::GenerateKey(masterData.kind, masterData.id)))
        return record;
    return QuorIdolMaterialSaveData::Load(masterData.kind, masterData.id, masterData.version);
}

std::shared_ptr<QuorIdolIconMaterialSaveData> ContentManager::GetOrLoadIdolIconMaterial(
    const GeneralizedMasterData& masterData) {
    // Icons are looked up by id alone, whereas common and idol materials use a key built from kind
    // and id.
    if (auto record = QuorIdolIconMaterial::Instance().GetIdolIconMaterialByKey(masterData.id)) return record;
    return QuorIdolIconMaterialSaveData::Load(masterData.kind, masterData.id, masterData.version);
}

std::shared_ptr<QuorFrameworkMaterialSaveData> ContentManager::GetOrLoadFrameworkMaterial(const std::string& fileName) {
    if (auto record = QuorFrameworkMaterial::Instance().GetFrameworkMaterialByFileName(fileName)) return record;
    return QuorFrameworkMaterialSaveData::Load(fileName);
}

// ---- single files

void ContentManager::GetContent(const std::string& kind, const std::string& fileName,
                                std::function<void(std::optional<Bytes>)> onCompleted) {
    // A row without an image file: nothing to fetch, and the caller still hears once.
    if (IsNoImage(fileName)) {
        if (onCompleted) onCompleted(std::nullopt);
        return;
    }
    auto parameter =
        std::make_shared<ParameterForGetContent>(ParameterForGetContent{kind, fileName, false, std::move(onCompleted)});
    // One request at a time: a later one waits here, and RunNext starts it when the current one is
    // finished.
    if (_isInProgress) {
        _queueForGetContent.push_back(parameter);
        return;
    }
    _isInProgress = true;
    RunGetContent(parameter);
}

// Expects _isInProgress to be set already. While the manager lives, each way out has to lead to
// RunNext; a path that missed it would leave the flag set, and later requests would only pile up
// in the queues.
void ContentManager::RunGetContent(std::shared_ptr<ParameterForGetContent> parameter) {
    // Already answered with the bytes of an equal request, so it just passes the turn on.
    if (parameter->isSkipDownload) {
        RunNext(nullptr);
        return;
    }
    auto answer = [parameter](std::optional<Bytes> bytes) {
        if (parameter->onCompleted) parameter->onCompleted(std::move(bytes));
    };
    std::shared_ptr<FileUrlOperation> request;
    try {
        request = Services::Services::Get<Services::DownloadUrlService>()->GetDownloadUrlsContentsKindFilename(
            parameter->kind, parameter->fileName);
    } catch (...) {
        request = FileUrlOperation::Fault(std::current_exception());
    }
    std::weak_ptr<const void> alive = _liveness.token();
    AsyncOperationHelper::Select(request, [this, alive, parameter, answer](std::shared_ptr<FileUrlOperation> response) {
        if (alive.expired()) return AsyncOperation<>::Success();
        if (!response->success() || !response->result() || !response->result()->url) {
            answer(std::nullopt);
            RunNext(nullptr);
            return AsyncOperation<>::Success();
        }
        ShieldManager::HideLoading(0.2f);
        DownloadContentPopup::Open();
        DownloadManager::EnqueueDownload(
            *response->result()->url, "", "", [this, alive, parameter, answer](bool ok, const Bytes& bytes) {
                if (alive.expired()) return;
                if (!ok) {
                    DownloadContentPopup::ClosePopup();
                    answer(std::nullopt);
                    RunNext(nullptr);
                    return;
                }
                answer(bytes);
                // Answers equal requests still waiting with the same bytes. With A loading and A,
                // B, A queued, both waiting A are served now and only B is downloaded later. The
                // loop runs over a copy because a callback may call GetContent, which adds to the
                // deque; the shared pointers make the skip flag reach the queued originals.
                for (const auto& waiting : std::vector(_queueForGetContent.begin(), _queueForGetContent.end()))
                    if (!waiting->isSkipDownload && waiting->Equals(*parameter)) {
                        waiting->isSkipDownload = true;
                        if (waiting->onCompleted) waiting->onCompleted(bytes);
                    }
                // The turn is handed on from the popup's callback, not straight after the bytes
                // arrive.
                DownloadContentPopup::UpdateProgress(1.0f, [this, alive] {
                    if (!alive.expired()) RunNext(nullptr);
                });
            });
        return AsyncOperation<>::Success();
    });
}

// Drops waiting batches only. Single requests stay in _queueForGetContent and are taken up by the
// next RunNext.
void ContentManager::ResetDownloadQueue() {
    _isInProgress = false;
    _queueForGetContents.clear();
}

// Single files go first; a batch starts only when none is waiting. The flag is cleared only when
// both queues are empty, so it stays set between two consecutive jobs.
void ContentManager::RunNext(std::function<void()> onFailed) {
    if (!_queueForGetContent.empty()) {
        auto next = _queueForGetContent.front();
        _queueForGetContent.pop_front();
        RunGetContent(next);
        return;
    }
    if (!_queueForGetContents.empty()) {
        auto next = std::move(_queueForGetContents.front());
        _queueForGetContents.pop_front();
        RunBatch(std::move(next), std::move(onFailed));
        return;
    }
    _isInProgress = false;
}

// ---- batches

void ContentManager::GetContents(std::vector<GeneralizedMasterData> targets, std::function<void()> onFailed) {
    // Rows without an image are skipped, as single requests skip them.
    std::erase_if(targets, [](const auto& target) { return IsNoImage(target.fileName); });
    // An empty batch ends here without calling onFailed, since nothing went wrong.
    if (targets.empty()) return;
    if (_isInProgress) {
        _queueForGetContents.push_back(std::move(targets));
        return;
    }
    _isInProgress = true;
    RunBatch(std::move(targets), std::move(onFailed));
}

void ContentManager::CancelBatch(const std::shared_ptr<Batch>& batch) {
    // Several downloads of a batch can fail; only the first closes the popup, resets the queue and
    // reports.
    if (batch->cancelled) return;
    batch->cancelled = true;
    DownloadContentPopup::ClosePopup();
    ResetDownloadQueue();
    // Moved out and cleared before the call, so nothing triggered by the callback can run it a
    // second time.
    auto onFailed = std::move(batch->onFailed);
    batch->onFailed = nullptr;
    if (onFailed) onFailed();
}

// Works in two stages: all addresses are requested at once, and the downloads are queued only when
// the last address has arrived. One missing address therefore means that no file of the batch is
// fetched.
void ContentManager::RunBatch(std::vector<GeneralizedMasterData> targets, std::function<void()> onFailed) {
    std::erase_if(targets, [](const auto& target) { return IsNoImage(target.fileName); });
    if (targets.empty()) {
        RunNext(std::move(onFailed));
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->onFailed = std::move(onFailed);
    ShieldManager::ShowLoading({}, 0.2f);
    std::weak_ptr<const void> alive = _liveness.token();
    // Copied as a number because targets is gone by the time late answers arrive.
    const std::size_t expected = targets.size();
    for (const auto& target : targets) {
        std::shared_ptr<FileUrlOperation> request;
        try {
            request = Services::Services::Get<Services::DownloadUrlService>()->GetDownloadUrlsContentsKindFilename(
                target.kind, target.fileName);
        } catch (...) {
            request = FileUrlOperation::Fault(std::current_exception());
        }
        AsyncOperationHelper::Select(request, [this, alive, batch, target,
                                               expected](std::shared_ptr<FileUrlOperation> response) {
            if (alive.expired()) return AsyncOperation<>::Success();
            if (!response->success() || !response->result() || !response->result()->url) {
                ShieldManager::HideLoading(0.2f);
                if (!batch->failedUrl) {
                    batch->failedUrl = true;
                    ResetDownloadQueue();
                }
                if (batch->onFailed) batch->onFailed();
                return AsyncOperation<>::Success();
            }
            // Once one address has failed, later answers are dropped, so pairs never reaches the
            // expected size.
            if (batch->failedUrl) return AsyncOperation<>::Success();
            batch->pairs.emplace_back(response->result(), target);
            if (batch->pairs.size() != expected) return AsyncOperation<>::Success();
            ShieldManager::HideLoading(0.2f);
            DownloadContentPopup::Open();
            batch->count = batch->pairs.size();
            batch->running = batch->count;
            for (const auto& [url, row] : batch->pairs) {
                // The kind in the answer wins; the row's own kind stands in when that is null or
                // empty.
                std::string kind = url->kind.value_or("").empty() ? row.kind : *url->kind;
                std::string name = WithoutExtension(row.fileName);
                DownloadManager::EnqueueDownload(
                    url->url.value_or(""), "", "", [this, alive, batch, kind, name](bool ok, const Bytes& bytes) {
                        if (alive.expired()) return;
                        if (!ok) {
                            CancelBatch(batch);
                            return;
                        }
                        try {
                            // The bytes are the file itself, not a zip, so they are wrapped as a
                            // single entry under the name SaveExtractedData looks up. The
                            // per-version filter of the update is not involved.
                            SaveExtractedData(kind, Entries{{name, bytes}});
                        } catch (...) {
                            auto cancel = [this, batch] { CancelBatch(batch); };
                            FileSaveErrorHandle(
                                std::current_exception(), kind,
                                [this, batch, cancel] {
                                    // A batch does not repeat a file: the retry branch shows a
                                    // message and cancels. The test avoids a second message when
                                    // the batch was already cancelled.
                                    if (!batch->cancelled)
                                        MessagePopup::OpenOK(TextDefines::Error::UnknownError(), nullptr, true, true);
                                    cancel();
                                },
                                cancel);
                            return;
                        }
                        // Files already queued when the batch was cancelled still arrive and are
                        // saved, but no longer count towards progress.
                        if (batch->cancelled) return;
                        --batch->running;
                        // With four files and three still running this is 0.25; rounding keeps
                        // three decimals.
                        double progress =
                            static_cast<double>(batch->count - batch->running) / static_cast<double>(batch->count);
                        // Copied now, because CancelBatch clears the batch's own callback and the
                        // popup may answer later.
                        auto batchFailed = batch->onFailed;
                        DownloadContentPopup::UpdateProgress(
                            static_cast<float>(std::nearbyint(progress * 1000.0) / 1000.0), [this, alive, batchFailed] {
                                if (!alive.expired()) RunNext(batchFailed);
                            });
                    });
            }
            return AsyncOperation<>::Success();
        });
    }
}

} // namespace Quor
