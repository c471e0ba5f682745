/*
 * Reads, writes, lists and deletes files below a few configurable root folders, on the calling
 * thread or on the shared thread pool. A background operation registers a source, does its disk
 * work on a worker and posts its answer to the main thread queue. Writes pass through a lock or
 * queue kept for their path, and each makes the existence memo forget that path. The roots, the
 * memo, the path table and the source list are process-wide, each behind a mutex of its own.
 * Changing the roots empties the memo but moves no file.
 */
#include "core/DataHandler.h"

#include "core/ApplicationConfig.h"
#include "core/QuorPreferencesStore.h"
#include "core/Settings.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fnmatch.h>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace fs = std::filesystem;

namespace Quor::Core::tools {

namespace {

// ---- roots

struct RootState {
    std::mutex mutex;
    // Empty until SetRoots or the first read, when CurrentRoot fills in the defaults; the
    // environment is not read before that.
    std::optional<DataHandler::Roots> roots;
    // Empty means not worked out yet. It derives from the secure root, so it has to be cleared
    // whenever the roots change.
    fs::path cacheSecureDataPath; // _cacheSecureDataPath
};

// A function-local static is built on first use, so the roots can be asked for even while other
// static objects are still being set up.
RootState& SharedRoots() {
    static RootState state;
    return state;
}

// One root, copied alone: the data and cache roots are read for every file a list touches.
fs::path CurrentRoot(fs::path DataHandler::Roots::*root) {
    RootState& state = SharedRoots();
    std::lock_guard lock(state.mutex);
    if (!state.roots) state.roots = DataHandler::DefaultRoots();
    return (*state.roots).*root;
}

// Only an absolute value of the variable counts. XDG_DATA_HOME=/data gives /data/quor; when it is
// unset, empty or relative, a HOME of /home/me gives /home/me/.local/share/quor, and without HOME
// the path starts at /tmp.
fs::path EnvFolder(const char* variable, const char* homeFallback) {
    if (const char* value = std::getenv(variable); value != nullptr && *value == '/') return fs::path(value) / "quor";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr && *home != '\0' ? home : "/tmp") / homeFallback / "quor";
}

// ---- what HasFileMemoised remembers: place (root kind, folder, name) to full path, and full
// path to presence. Writers forget a path after the write and before its answer is posted, so a
// caller told "written" never reads an older "missing"; a look that raced a change (the
// generation moved while it ran) is not remembered.

struct ExistenceMemo {
    // 65,536 entries, a limit for `paths` and for `present` separately. HasFileMemoised empties a
    // full map whole instead of evicting single entries, which costs new looks at the disk but
    // keeps the bookkeeping small.
    static constexpr std::size_t maxEntries = 1 << 16;

    struct Place {
        std::string path; // "" for a place the safe join refuses
        // The path's presence as it stood at generation `stamp` (0: not known here), so that
        // the usual look, with nothing changed since, costs one lookup.
        bool present = false;
        std::uint64_t stamp = 0;
    };

    std::mutex mutex;
    std::unordered_map<std::string, Place> paths;
    std::unordered_map<std::string, bool> present;
    // A folder the memo was asked about: its joined path, and the listing of its files.
    struct Folder {
        std::string path; // "" for a folder the safe join refuses
        // Counts listings that hit an error or were overtaken by a change of some file;
        // JoinFirstLook stops asking once it reaches its limit.
        int failedListings = 0;
        bool listing = false, listed = false;
        std::uint64_t token = 0; // the generation the running listing began at
    };
    std::unordered_map<std::string, Folder> folders; // by root kind and folder
    std::uint64_t roots = 0;                         // moves when the roots change
    // Starts at 1 and only grows, which leaves 0 free to mean "no stamp" in Place and "no listing
    // to start" in JoinFirstLook. Each of the Forget functions raises it, and that makes every
    // stored stamp stale at once.
    std::uint64_t generation = 1;
};

ExistenceMemo& Memo() {
    static ExistenceMemo memo;
    return memo;
}

// Drops the presence answer but keeps the place's path, since a write or a delete does not change
// where the file belongs. The raised generation also voids looks at other paths that are still
// running: they answer their caller but are not remembered.
void ForgetPath(const fs::path& path) {
    ExistenceMemo& memo = Memo();
    std::lock_guard lock(memo.mutex);
    memo.present.erase(path.lexically_normal().native());
    ++memo.generation;
}

void ForgetUnder(const fs::path& folder) {
    const std::string root = folder.lexically_normal().native();
    ExistenceMemo& memo = Memo();
    std::lock_guard lock(memo.mutex);
    std::erase_if(memo.present, [&root](const auto& entry) {
        const std::string& path = entry.first;
        // The '/' test keeps sibling folders apart: for /d/cards the entry /d/cards/a.png goes,
        // while /d/cards2/a.png stays. The size test comes first so that the index is within the
        // string.
        return path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/';
    });
    ++memo.generation;
}

// True when the memo holds the path as present: a file written or looked at through this
// class and not changed since.
bool KnownPresent(const fs::path& path) {
    ExistenceMemo& memo = Memo();
    std::lock_guard lock(memo.mutex);
    auto found = memo.present.find(path.native());
    return found != memo.present.end() && found->second;
}

// Used when the roots change, because stored places and folders hold paths joined to the old
// roots. `roots` moves apart from `generation` so that JoinFirstLook can tell new roots from a
// mere change of some file.
void ForgetEverything() {
    ExistenceMemo& memo = Memo();
    std::lock_guard lock(memo.mutex);
    memo.paths.clear();
    memo.present.clear();
    memo.folders.clear();
    ++memo.roots;
    ++memo.generation;
}

// ---- one write queue per path, so two writes of one path never share its temp file

struct PathEntry {
    // Held while the file is written. The other three fields are guarded by g_pathsMutex instead,
    // so a thread can queue a job while a write of the same path is running.
    std::mutex write;
    std::deque<std::function<void()>> jobs;
    bool draining = false;
    int users = 0;
};

std::mutex g_pathsMutex;
std::unordered_map<std::string, std::shared_ptr<PathEntry>> g_paths;

// Counts the caller in as a user. Each call needs one matching ReleasePath with the same key, or
// the entry stays in the table for good.
std::shared_ptr<PathEntry> AcquirePath(const std::string& key) {
    std::lock_guard lock(g_pathsMutex);
    auto& entry = g_paths[key];
    if (!entry) entry = std::make_shared<PathEntry>();
    ++entry->users;
    return entry;
}

// Call with g_pathsMutex held. An entry goes only when it has no user, no waiting job and no
// running drain; otherwise a second entry, with a second mutex, could arise for a path still being
// written. The pointer comparison keeps an old entry from erasing a newer one under the same key.
void EraseIfUnusedLocked(const std::string& key, const std::shared_ptr<PathEntry>& entry) {
    if (entry->users != 0 || entry->draining || !entry->jobs.empty()) return;
    auto it = g_paths.find(key);
    if (it != g_paths.end() && it->second == entry) g_paths.erase(it);
}

void ReleasePath(const std::string& key, const std::shared_ptr<PathEntry>& entry) {
    std::lock_guard lock(g_pathsMutex);
    --entry->users;
    EraseIfUnusedLocked(key, entry);
}

// Runs the jobs of one path in the order they were queued, one at a time on one worker, until none
// is left.
void DrainPath(const std::string& key, const std::shared_ptr<PathEntry>& entry) {
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(g_pathsMutex);
            if (entry->jobs.empty()) {
                // Cleared under the same lock that found the queue empty. A job added at about
                // this time is therefore either seen by this loop or finds `draining` false and
                // starts a new drain; it cannot be left lying in the queue.
                entry->draining = false;
                EraseIfUnusedLocked(key, entry);
                return;
            }
            job = std::move(entry->jobs.front());
            entry->jobs.pop_front();
        }
        {
            // Shuts out WriteLocked, which writes on its caller's thread under the same mutex.
            // g_pathsMutex is free by now, so a slow write does not hold up other paths.
            std::lock_guard write(entry->write);
            job();
        }
        // Matches the AcquirePath that EnqueueWrite made for this job. `draining` is still true,
        // so the entry outlives this call and is erased by the branch above.
        ReleasePath(key, entry);
    }
}

// Adds a job and posts a drain only if none is running. Two writes queued in a row raise `users`
// to 2 but occupy one worker: the second finds `draining` set and just leaves its job.
void EnqueueWrite(const fs::path& target, std::function<void()> job) {
    const std::string key = target.string();
    auto entry = AcquirePath(key);
    bool start = false;
    {
        std::lock_guard lock(g_pathsMutex);
        entry->jobs.push_back(std::move(job));
        start = !entry->draining;
        entry->draining = true;
    }
    if (start) Engine::ThreadPool::Shared().Post([key, entry] { DrainPath(key, entry); });
}

// Writes on the calling thread, waiting for a running write of the same path but not for the
// queue. Jobs still waiting when it gets the lock run after it and replace its bytes.
Engine::Io::WriteResult WriteLocked(const fs::path& target, std::span<const std::uint8_t> bytes) {
    const std::string key = target.string();
    auto entry = AcquirePath(key);
    Engine::Io::WriteResult result;
    {
        std::lock_guard write(entry->write);
        result = Engine::Io::AtomicWriteFile(target, bytes);
    }
    ForgetPath(target);
    ReleasePath(key, entry);
    return result;
}

// A view, not a copy: the string has to outlive the span and stay unchanged while it is used.
std::span<const std::uint8_t> TextBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// ---- background operations

struct CancellationSource {
    std::atomic<bool> canceled{false};
};

std::mutex g_tokensMutex;
std::vector<std::shared_ptr<CancellationSource>> g_tokens; // _cancellationTokenList

std::shared_ptr<CancellationSource> RegisterSource() {
    auto source = std::make_shared<CancellationSource>();
    std::lock_guard lock(g_tokensMutex);
    g_tokens.push_back(source);
    return source;
}

// Erasing a source that is no longer listed does nothing, which is the case after
// StopAllLoadingDataThreads or ResetForTests has emptied the list.
void UnregisterSource(const std::shared_ptr<CancellationSource>& source) {
    std::lock_guard lock(g_tokensMutex);
    std::erase(g_tokens, source);
}

// Posts `continuation` (dropped when `owner` is gone) and then, always, the source's removal.
void PostBack(const Owner& owner, std::function<void()> continuation, std::shared_ptr<CancellationSource> source) {
    if (owner)
        Engine::MainThread::Post(*owner, std::move(continuation));
    else
        Engine::MainThread::Post(std::move(continuation));
    // Posted without the owner, so that an owner that is gone cannot leave its source in the list
    // and in pendingOperationCount.
    Engine::MainThread::Post([source = std::move(source)] { UnregisterSource(source); });
}

std::optional<Bytes> ReadWhole(const fs::path& path) { return Engine::Io::ReadFileBytes(path); }

// Parses without exceptions: a file that could not be read and text that is not JSON both give no
// value. The text "null" is valid JSON, so it does give a value, one that holds null.
std::optional<nlohmann::json> ParseJson(const std::optional<Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// Turns a refused path into an empty result, for callers that answer "missing" or "failed" instead
// of throwing.
std::optional<fs::path> TryJoin(const fs::path& root, std::string_view folderName, std::string_view dataFileName) {
    try {
        return DataHandler::JoinPath(root, folderName, dataFileName);
    } catch (const Engine::Io::UnsafePathError&) {
        return std::nullopt;
    }
}

// Lists a folder's files on a worker and remembers them as present, unless some file changed
// since the listing was asked (the memo's generation moved from token) or the roots changed.
void ListFolderAsync(const std::string& key, const std::string& path, std::uint64_t token) {
    Engine::ThreadPool::Shared().Post([key, path, token] {
        std::vector<std::string> files;
        std::error_code ec;
        // The error_code forms do not throw; a folder that is missing or unreadable ends the loop
        // with ec set, which is counted as a failed listing below.
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError)) files.push_back(it->path().native());
        }
        ExistenceMemo& memo = Memo();
        std::lock_guard lock(memo.mutex);
        auto found = memo.folders.find(key);
        if (found == memo.folders.end() || !found->second.listing || found->second.token != token) return; // new roots
        ExistenceMemo::Folder& folder = found->second;
        folder.listing = false;
        // Files may have come or gone while the worker was reading the folder, so the names are
        // dropped as a whole. The cleared `listing` flag lets a later first look try again.
        if (memo.generation != token || ec) {
            ++folder.failedListings;
            return;
        }
        // Set even when the names do not fit below, so that a folder too large for the memo is not
        // listed over and over; its files then get single looks. With 60,000 paths known, a folder
        // of 10,000 files would pass 65,536 and adds nothing.
        folder.listed = true;
        if (memo.present.size() + files.size() > ExistenceMemo::maxEntries) return;
        // try_emplace leaves an answer that is already held for a path as it is.
        for (std::string& file : files) memo.present.try_emplace(std::move(file), true);
    });
}

// root/folder/name as TryJoin makes it ("" when refused), for a place the memo has not seen. The
// folder's part is joined once per folder, and the folder is listed once (see ListFolderAsync), so
// that a first look at each of a list's other files costs neither path normalising nor a look at
// the disk. A listing that raced a change is made again at a later first look, three times at most;
// the data folder itself is never listed.
std::string JoinFirstLook(std::string_view folderName, std::string_view name, bool isCachePath) {
    constexpr int maxListings = 3;
    const fs::path root = isCachePath ? DataHandler::CACHE_DATA_PATH() : DataHandler::PERSISTENT_DATA_PATH();
    // A name that is not a single plain segment takes the full join with its checks, and no folder
    // entry is made for it. The names that pass can simply be appended to the folder's path at the
    // end.
    if (!Engine::Io::IsSafeSegment(name)) {
        auto joined = TryJoin(root, folderName, name);
        return joined ? joined->native() : std::string();
    }
    while (!folderName.empty() && folderName.back() == '/') folderName.remove_suffix(1);
    // The leading letter keeps a cache folder and a data folder of the same name apart.
    std::string key(isCachePath ? "c" : "p");
    key += '\0';
    key += folderName;
    ExistenceMemo& memo = Memo();
    std::string path;
    std::uint64_t roots = 0;
    bool known = false;
    {
        std::lock_guard lock(memo.mutex);
        roots = memo.roots;
        if (auto found = memo.folders.find(key); found != memo.folders.end()) {
            path = found->second.path;
            known = true;
        }
    }
    if (!known) {
        // Done without the memo's lock, which is why `roots` was copied above and is compared
        // again below. An empty folder name stands for the root itself, so the root is normalised
        // instead of joined.
        auto joined =
            folderName.empty() ? std::optional<fs::path>(root.lexically_normal()) : TryJoin(root, "", folderName);
        path = joined ? joined->native() : std::string();
    }
    std::uint64_t token = 0;
    {
        std::lock_guard lock(memo.mutex);
        // New roots since the join: the path is not kept (the caller's answer is not either).
        if (memo.roots == roots) {
            ExistenceMemo::Folder& folder = memo.folders[key];
            folder.path = path;
            if (!path.empty() && !folderName.empty() && !folder.listed && !folder.listing &&
                folder.failedListings < maxListings) {
                folder.listing = true;
                // The generation is at least 1, so a token other than 0 also tells the code below
                // that a listing is due. Setting `listing` under the lock keeps two threads from
                // listing the same folder together.
                folder.token = token = memo.generation;
            }
        }
    }
    if (path.empty()) return {};
    if (token) ListFolderAsync(key, path, token);
    // Normalising keeps a trailing '/', so a root given as /d/ already ends in one.
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

} // namespace

// ---- roots

DataHandler::Roots DataHandler::DefaultRoots() {
    Roots roots;
    roots.persistent = EnvFolder("XDG_DATA_HOME", ".local/share");
    roots.cache = EnvFolder("XDG_CACHE_HOME", ".cache");
    roots.secure = roots.persistent / "files";
    roots.streaming = Settings::AssetsDir();
    return roots;
}

// Starts from the defaults to keep the streaming root, which does not depend on dir. For /d the
// others become /d, /d/cache and /d/files.
DataHandler::Roots DataHandler::DataDirRoots(const fs::path& dir) {
    Roots roots = DefaultRoots();
    roots.persistent = dir;
    roots.cache = dir / "cache";
    roots.secure = dir / "files";
    return roots;
}

void DataHandler::SetDataDir(const fs::path& dir) {
    SetRoots(DataDirRoots(dir));
    // The preferences file lives in the same data folder: one folder holds one install.
    Preferences::SetDataRoot(dir);
}

void DataHandler::SetRoots(Roots roots) {
    {
        RootState& state = SharedRoots();
        std::lock_guard lock(state.mutex);
        state.roots = std::move(roots);
        // Cleared under the same lock that stores the new roots, so no reader can get the new
        // roots together with the old secure path.
        state.cacheSecureDataPath.clear();
    }
    ForgetEverything();
}

fs::path DataHandler::PERSISTENT_DATA_PATH() { return CurrentRoot(&Roots::persistent); }
fs::path DataHandler::CACHE_DATA_PATH() { return CurrentRoot(&Roots::cache); }
fs::path DataHandler::STREAMING_ASSET_PATH() { return CurrentRoot(&Roots::streaming); }

fs::path DataHandler::secureDataPath() {
    {
        RootState& state = SharedRoots();
        std::lock_guard lock(state.mutex);
        if (!state.cacheSecureDataPath.empty()) return state.cacheSecureDataPath;
    }
    // Called with the lock released, because it takes the same mutex itself, first in CurrentRoot
    // and then to store its result; holding it here would deadlock. Two threads may both get this
    // far and then both work out the path.
    CacheSecureDataPath();
    RootState& state = SharedRoots();
    std::lock_guard lock(state.mutex);
    return state.cacheSecureDataPath;
}

// Creates the secure folder and remembers its path with symbolic links resolved.
void DataHandler::CacheSecureDataPath() {
    const fs::path secure = CurrentRoot(&Roots::secure);
    std::error_code ec;
    fs::create_directories(secure, ec);
    // This call sets ec anew, so a failure to create the folder does not count by itself; only a
    // failure to resolve the path makes the plain one be kept.
    fs::path canonical = fs::weakly_canonical(secure, ec);
    RootState& state = SharedRoots();
    std::lock_guard lock(state.mutex);
    state.cacheSecureDataPath = ec ? secure : canonical;
}

fs::path DataHandler::JoinPath(const fs::path& root, std::string_view folderName, std::string_view dataFileName) {
    while (!folderName.empty() && folderName.back() == '/') folderName.remove_suffix(1);
    // Without a folder the file lies directly in the root, and SafeJoin is given no empty segment.
    // Since trailing slashes are trimmed first, "cards/" and "cards" name the same place.
    if (folderName.empty()) return Engine::Io::SafeJoin(root, {dataFileName});
    return Engine::Io::SafeJoin(root, {folderName, dataFileName});
}

// ---- bytes

fs::path DataHandler::saveBin(std::span<const std::uint8_t> dataToSave, std::string_view dataFileName,
                              std::string_view folderName, bool showPopupOnError) {
    return SaveBin(dataToSave, PERSISTENT_DATA_PATH(), dataFileName, folderName, showPopupOnError);
}

// Reports failure by exception: an UnsafePathError from the join passes through without a popup,
// while a failed write shows the popup, if asked for, and then throws StorageError. The returned
// path is the one written.
fs::path DataHandler::SaveBin(std::span<const std::uint8_t> dataToSave, const fs::path& dataRootPath,
                              std::string_view dataFileName, std::string_view folderName, bool showPopupOnError) {
    const fs::path path = JoinPath(dataRootPath, folderName, dataFileName);
    auto result = WriteLocked(path, dataToSave);
    if (!result) {
        if (showPopupOnError) ShowErrorPopup();
        throw StorageError(result.error);
    }
    return path;
}

void DataHandler::SaveSecureBin(std::span<const std::uint8_t> dataToSave, std::string_view dataFileName,
                                std::string_view folderName, bool showPopupOnError) {
    SaveBin(dataToSave, secureDataPath(), dataFileName, folderName, showPopupOnError);
}

void DataHandler::SaveBinAsync(Bytes dataToSave, std::string_view dataFileName, std::string_view folderName,
                               std::function<void(bool)> resp, bool showPopupOnError, Owner owner) {
    WriteBytesAsync(PERSISTENT_DATA_PATH(), folderName, dataFileName, std::move(dataToSave), std::move(resp),
                    showPopupOnError, std::move(owner));
}

void DataHandler::SaveCacheBinAsync(Bytes dataToSave, std::string_view dataFileName, std::string_view folderName,
                                    std::function<void(bool)> resp, bool showPopupOnError, Owner owner) {
    WriteBytesAsync(CACHE_DATA_PATH(), folderName, dataFileName, std::move(dataToSave), std::move(resp),
                    showPopupOnError, std::move(owner));
}

void DataHandler::WriteBytesAsync(const fs::path& root, std::string_view folderName, std::string_view dataFileName,
                                  Bytes bytes, std::function<void(bool)> resp, bool showPopupOnError, Owner owner) {
    // Makes the continuation for a known outcome. The popup and resp share one closure, so both
    // run from the main thread queue, and both are dropped if the owner is gone by then.
    auto finish = [resp, showPopupOnError](bool ok) {
        return [resp, showPopupOnError, ok] {
            if (!ok && showPopupOnError) ShowErrorPopup();
            if (resp) resp(ok);
        };
    };
    auto source = RegisterSource();
    auto path = TryJoin(root, folderName, dataFileName);
    if (!path) {
        // Even a refused path is answered through the queue, so resp is not called before this
        // method has returned to a caller on the main thread.
        PostBack(owner, finish(false), source);
        return;
    }
    // Forgotten once before the write is queued and again after it: the first makes looks already
    // under way go unremembered, the second drops what looks made during the write have stored.
    ForgetPath(*path);
    EnqueueWrite(*path, [path = *path, bytes = std::move(bytes), finish, owner, source] {
        const bool ok = static_cast<bool>(Engine::Io::AtomicWriteFile(path, std::span<const std::uint8_t>(bytes)));
        ForgetPath(path);
        PostBack(owner, finish(ok), source);
    });
}

std::optional<Bytes> DataHandler::loadBin(std::string_view dataFileName, std::string_view folderName) {
    return LoadBin(dataFileName, PERSISTENT_DATA_PATH(), folderName);
}

std::optional<Bytes> DataHandler::LoadBin(std::string_view dataFileName, const fs::path& dataRootPath,
                                          std::string_view folderName) {
    auto path = TryJoin(dataRootPath, folderName, dataFileName);
    if (!path) return std::nullopt;
    return ReadWhole(*path);
}

std::optional<Bytes> DataHandler::LoadSecureBin(std::string_view dataFileName, std::string_view folderName) {
    return LoadBin(dataFileName, secureDataPath(), folderName);
}

// Answers in two ways: for a refused path or a missing file resp runs inside this call, on the
// caller's thread; otherwise it runs later from the main thread queue. Callers must be ready for
// both.
void DataHandler::LoadBinAsync(std::string_view dataFileName, std::string_view folderName,
                               std::function<void(std::optional<Bytes>)> resp, Owner owner) {
    auto path = TryJoin(PERSISTENT_DATA_PATH(), folderName, dataFileName);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) {
        if (resp) resp(std::nullopt);
        return;
    }
    auto source = RegisterSource();
    Engine::ThreadPool::Shared().Post([path = *path, resp = std::move(resp), owner = std::move(owner), source] {
        // Shared because std::function needs a closure that can be copied; the pointer is copied
        // with it, not the file's bytes, which are moved out to resp at the end.
        auto bytes = std::make_shared<std::optional<Bytes>>(ReadWhole(path));
        PostBack(
            owner,
            [resp, bytes] {
                if (resp) resp(std::move(*bytes));
            },
            source);
    });
}

// ---- records

bool DataHandler::WriteText(const fs::path& root, std::string_view folderName, std::string_view dataFileName,
                            std::string_view password, const TextSource& text, bool showPopupOnError) {
    bool ok = false;
    try {
        if (password.empty()) {
            const fs::path path = JoinPath(root, folderName, dataFileName);
            // The text is made only after the path has passed its check. An exception from the
            // join, from text() or from the write ends as false and does not reach the caller.
            const std::string json = text();
            ok = static_cast<bool>(WriteLocked(path, TextBytes(json)));
        }
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok && showPopupOnError) ShowErrorPopup();
    return ok;
}

void DataHandler::WriteTextAsync(const fs::path& root, std::string_view folderName, std::string_view dataFileName,
                                 std::string_view password, TextSource text, std::function<void(bool)> resp,
                                 bool showPopupOnError, Owner owner) {
    auto finish = [resp, showPopupOnError](bool ok) {
        return [resp, showPopupOnError, ok] {
            if (!ok && showPopupOnError) ShowErrorPopup();
            if (resp) resp(ok);
        };
    };
    auto source = RegisterSource();
    auto path = TryJoin(root, folderName, dataFileName);
    if (!path || !password.empty()) {
        PostBack(owner, finish(false), source);
        return;
    }
    ForgetPath(*path);
    EnqueueWrite(*path, [path = *path, text = std::move(text), finish, owner, source] {
        bool ok = false;
        try {
            // Runs on a worker, after any earlier writes of this path. Whatever text() reads must
            // still exist by then and must not be changed by another thread meanwhile.
            const std::string json = text();
            ok = static_cast<bool>(Engine::Io::AtomicWriteFile(path, TextBytes(json)));
        } catch (const std::exception&) {
            ok = false;
        }
        ForgetPath(path);
        PostBack(owner, finish(ok), source);
    });
}

std::optional<nlohmann::json> DataHandler::ReadJson(const fs::path& root, std::string_view folderName,
                                                    std::string_view dataFileName, std::string_view password) {
    if (!password.empty()) return std::nullopt;
    auto path = TryJoin(root, folderName, dataFileName);
    if (!path) return std::nullopt;
    return ParseJson(ReadWhole(*path));
}

void DataHandler::ReadJsonAsync(const fs::path& root, std::string_view folderName, std::string_view dataFileName,
                                std::string_view password, std::function<void(std::optional<nlohmann::json>)> resp,
                                Owner owner) {
    // Reuses the byte reader with the largest possible limit, so no file is refused for its size.
    // The parsing happens in the decoder and thus on the worker when the file is there; only resp
    // is left for the main thread.
    ReadBytesAsync(
        root, folderName, dataFileName, password, std::numeric_limits<std::uint64_t>::max(),
        [resp = std::move(resp)](std::optional<Bytes> bytes) -> std::function<void()> {
            auto json = std::make_shared<std::optional<nlohmann::json>>(ParseJson(bytes));
            return [resp, json] {
                if (resp) resp(std::move(*json));
            };
        },
        std::move(owner));
}

std::optional<Bytes> DataHandler::ReadBytes(const fs::path& root, std::string_view folderName,
                                            std::string_view dataFileName, std::string_view password,
                                            std::uint64_t maxBytes) {
    if (!password.empty()) return std::nullopt;
    auto path = TryJoin(root, folderName, dataFileName);
    if (!path) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    // The size is checked before reading, so an oversized file is not loaded into memory. A file
    // of exactly maxBytes is accepted.
    if (ec || size > maxBytes) return std::nullopt;
    return ReadWhole(*path);
}

// Works in two steps: decode turns the bytes into an answer, and the answer, a function, is what
// the caller gets to see. For a file that is found, decode runs on the worker and the answer on
// the main thread, so decode must not touch main-thread objects. For a missing file both run at
// once inside this call.
void DataHandler::ReadBytesAsync(const fs::path& root, std::string_view folderName, std::string_view dataFileName,
                                 std::string_view password, std::uint64_t maxBytes, BytesDecoder decode, Owner owner) {
    auto path = TryJoin(root, folderName, dataFileName);
    std::error_code ec;
    // Lists look a file up in the memo before they read it, so a known file costs the main thread
    // no look at the disk; one gone since is answered missing by the worker's read.
    if (!path || (!KnownPresent(*path) && !fs::is_regular_file(*path, ec))) {
        if (auto answer = decode(std::nullopt)) answer();
        return;
    }
    auto source = RegisterSource();
    if (!password.empty()) {
        PostBack(owner, decode(std::nullopt), source);
        return;
    }
    Engine::ThreadPool::Shared().Post(
        [path = *path, maxBytes, decode = std::move(decode), owner = std::move(owner), source] {
            std::error_code sizeError;
            const auto size = fs::file_size(path, sizeError);
            std::optional<Bytes> bytes;
            if (!sizeError && size <= maxBytes) bytes = ReadWhole(path);
            // decode is called here, while the argument is built, so the costly part is done
            // before anything is posted. It also runs for a file that is too large or has
            // vanished, with no bytes.
            PostBack(owner, decode(std::move(bytes)), source);
        });
}

// ---- files and folders

bool DataHandler::HasFile(const fs::path& filePath, bool) {
    std::error_code ec;
    return fs::is_regular_file(filePath, ec);
}

bool DataHandler::HasFile(std::string_view dataFileName, std::string_view folderName, bool isCachePath) {
    auto path = TryJoin(isCachePath ? CACHE_DATA_PATH() : PERSISTENT_DATA_PATH(), folderName, dataFileName);
    return path && HasFile(*path);
}

// Example: a first look at generation 5 goes to the disk and stores the answer with stamp 5, and
// the next call returns it after one lookup. A write to another file moves the generation to 6;
// the path is then still found in `present`, and its stamp becomes 6. A write to this very file
// removes it from `present`, so the next call looks at the disk again, but without joining the
// path anew.
bool DataHandler::HasFileMemoised(std::string_view dataFileName, std::string_view folderName, bool isCachePath) {
    // A zero character separates the parts of the key, so a name containing one could make two
    // places share a key; such names go past the memo.
    if (dataFileName.find('\0') != std::string_view::npos || folderName.find('\0') != std::string_view::npos)
        return HasFile(dataFileName, folderName, isCachePath);
    // The place's key is built in a buffer of the thread's own: lists ask this for every view
    // they bind, and a known place then costs no allocation.
    thread_local std::string place;
    place.assign(isCachePath ? "c" : "p");
    place += '\0';
    place += folderName;
    place += '\0';
    place += dataFileName;
    ExistenceMemo& memo = Memo();
    std::string path;
    bool placeKnown = false;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(memo.mutex);
        if (auto known = memo.paths.find(place); known != memo.paths.end()) {
            ExistenceMemo::Place& at = known->second;
            // The join refused this place earlier; it is answered without the disk for as long as
            // the entry lives.
            if (at.path.empty()) return false;
            if (at.stamp == memo.generation) return at.present;
            if (auto found = memo.present.find(at.path); found != memo.present.end()) {
                at.present = found->second;
                at.stamp = memo.generation;
                return found->second;
            }
            path = at.path;
            placeKnown = true;
        }
        // Taken in the same locked section as the failed lookup, so any change after this point
        // shows up as a different generation further down.
        generation = memo.generation;
    }
    std::optional<bool> listed;
    if (!placeKnown) {
        // The lock must be free here: JoinFirstLook takes the same mutex, which cannot be locked
        // twice by one thread.
        path = JoinFirstLook(folderName, dataFileName, isCachePath);
        // A folder listing may already know the path.
        std::lock_guard lock(memo.mutex);
        if (auto found = memo.present.find(path);
            !path.empty() && found != memo.present.end() && memo.generation == generation)
            listed = found->second;
    }
    // The look at the disk runs without the lock, so it does not hold up other threads that ask
    // the memo. That gap is why the generation is compared again before the answer is stored.
    const bool present = listed ? *listed : !path.empty() && HasFile(fs::path(path));
    std::lock_guard lock(memo.mutex);
    // New roots or a change of some file since the look began: this answer is not remembered.
    if (memo.generation != generation) return present;
    // Cleared before the new entry is added, so neither map grows past the limit here. Losing old
    // entries is harmless, as they are looked up afresh.
    if (memo.paths.size() >= ExistenceMemo::maxEntries) memo.paths.clear();
    if (memo.present.size() >= ExistenceMemo::maxEntries) memo.present.clear();
    ExistenceMemo::Place& at = memo.paths[place];
    at.path = path;
    at.present = present;
    at.stamp = path.empty() ? 0 : generation;
    if (!path.empty()) memo.present[path] = present;
    return present;
}

// Returns 0 for a refused path, a missing file and an empty file alike; a caller that has to tell
// these apart needs HasFile as well.
std::int64_t DataHandler::GetFileSize(std::string_view dataFileName, std::string_view folderName, bool isCachePath) {
    auto path = TryJoin(isCachePath ? CACHE_DATA_PATH() : PERSISTENT_DATA_PATH(), folderName, dataFileName);
    if (!path) return 0;
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

bool DataHandler::DeleteData(std::string_view dataFileName, std::string_view folderName, bool isCachePath) {
    auto path = TryJoin(isCachePath ? CACHE_DATA_PATH() : PERSISTENT_DATA_PATH(), folderName, dataFileName);
    return path && DeleteFile(*path);
}

bool DataHandler::DeleteFile(const fs::path& filePath) {
    std::error_code ec;
    const bool removed = fs::is_regular_file(filePath, ec) && fs::remove(filePath, ec) && !ec;
    // Done after the removal and whatever its outcome, so that a "present" stored while the file
    // was being removed does not survive. It also corrects the memo for a file that had already
    // gone.
    ForgetPath(filePath);
    return removed;
}

bool DataHandler::DeleteFolder(std::string_view folderName, bool isCachePath) {
    while (!folderName.empty() && folderName.back() == '/') folderName.remove_suffix(1);
    if (folderName.empty()) return false; // never the root itself
    fs::path folder;
    try {
        // Joined without a file name, unlike the calls through TryJoin, so the refusal is caught
        // here and answered with false.
        folder = Engine::Io::SafeJoin(isCachePath ? CACHE_DATA_PATH() : PERSISTENT_DATA_PATH(), {folderName});
    } catch (const Engine::Io::UnsafePathError&) {
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    fs::remove_all(folder, ec);
    // Runs even if remove_all failed, because it may have deleted part of the files before the
    // error.
    ForgetUnder(folder);
    return !ec;
}

// An empty folder name lists the root itself, in contrast to DeleteFolder. A refused or missing
// folder gives an empty list, subfolders are skipped, and the names come in the order the file
// system yields them, so callers that need an order must sort.
std::vector<std::string> DataHandler::GetFileNameList(std::string_view folderName, std::string_view searchPattern,
                                                      bool isCachePath) {
    std::vector<std::string> names;
    while (!folderName.empty() && folderName.back() == '/') folderName.remove_suffix(1);
    fs::path folder = isCachePath ? CACHE_DATA_PATH() : PERSISTENT_DATA_PATH();
    try {
        if (!folderName.empty()) folder = Engine::Io::SafeJoin(folder, {folderName});
    } catch (const Engine::Io::UnsafePathError&) {
        return names;
    }
    const std::string pattern(searchPattern);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        // With no flags '*' also matches a leading dot, and on a case-sensitive match "*.png"
        // takes a.png but not a.PNG.
        if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(std::move(name));
    }
    return names;
}

// Unlike GetFileNameList this returns whole paths and takes an extension with its dot: ".bin"
// becomes the pattern "*.bin".
std::vector<std::string> DataHandler::GetSavedSecureFiles(std::string_view folder, std::string_view fileExtension) {
    std::vector<std::string> paths;
    fs::path dir;
    try {
        dir = Engine::Io::SafeJoin(secureDataPath(), {folder});
    } catch (const Engine::Io::UnsafePathError&) {
        return paths;
    }
    std::string pattern(1, '*');
    pattern.append(fileExtension); // not "*" + string: GCC 12 -O3 -Wrestrict misfires on that form
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (::fnmatch(pattern.c_str(), it->path().filename().c_str(), 0) == 0) paths.push_back(it->path().string());
    }
    return paths;
}

void DataHandler::StopAllLoadingDataThreads() {
    std::lock_guard lock(g_tokensMutex);
    for (auto& source : g_tokens) source->canceled = true;
    g_tokens.clear();
}

// Includes operations whose answer is posted but not yet run, since a source leaves the list only
// in the post that follows the answer.
std::size_t DataHandler::pendingOperationCount() {
    std::lock_guard lock(g_tokensMutex);
    return g_tokens.size();
}

// Runs wholly on the calling thread and replaces an existing target. Failures leave by exception,
// an UnsafePathError from either join or a StorageError from reading or writing, and onFinishCopy
// is called only after a successful write.
void DataHandler::CopyFromStreamingToPersistent(std::string_view fromFullPath, std::string_view toFullPath,
                                                const std::function<void()>& onFinishCopy) {
    const fs::path target = Engine::Io::SafeJoin(PERSISTENT_DATA_PATH(), {toFullPath});
    const fs::path source = Engine::Io::SafeJoin(STREAMING_ASSET_PATH(), {fromFullPath});
    auto bytes = ReadWhole(source);
    if (!bytes) throw StorageError("cannot read built-in file " + source.string());
    auto result = WriteLocked(target, *bytes);
    if (!result) throw StorageError(result.error);
    if (onFinishCopy) onFinishCopy();
}

// One table for the whole process, built on first use; the returned reference lets the app fill in
// its hooks.
DataHandler::Hooks& DataHandler::hooks() {
    static Hooks table;
    return table;
}

// An installed hook decides what happens next and the app goes on. Without one the failure is
// reported on stderr and the app is asked to quit.
void DataHandler::ShowErrorPopup() {
    if (hooks().openStorageErrorPopup) {
        hooks().openStorageErrorPopup();
        return;
    }
    hooks().openStorageErrorPopup.ReportUnset();
    std::fputs("Quor: a file could not be written (storage full or failing); quitting.\n", stderr);
    ApplicationConfig::QuitApp();
}

// The next read of a root works out the defaults again, so a test that changes the environment
// first gets the new folders. The inner block lets go of the roots' mutex before the memo and the
// source list are locked.
void DataHandler::ResetForTests() {
    {
        RootState& state = SharedRoots();
        std::lock_guard lock(state.mutex);
        state.roots.reset();
        state.cacheSecureDataPath.clear();
    }
    ForgetEverything();
    std::lock_guard lock(g_tokensMutex);
    g_tokens.clear();
}

} // namespace Quor::Core::tools
