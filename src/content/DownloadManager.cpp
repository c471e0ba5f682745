/*
 * Runs queued downloads through a small set of slots. EnqueueDownload files a request in the
 * shared State, GroupUpdate starts one routine when there is work and none is running, and the
 * routine moves entries from the waiting list to the running list and hands their URLs to the
 * current Fetch. Finish saves if asked, frees the slot and passes the result to Answer. The State
 * is held by shared_ptr so that the routine and late fetch callbacks can outlive the manager, and
 * callbacks run with the lock released, because they may enqueue again and the mutex is not
 * recursive.
 */
#include "content/DownloadManager.h"

#include "core/ProcessState.h"
#include <algorithm>
#include <exception>

#include "api/services/BinaryDownloadService.h"
#include "core/AsyncOperationRunner.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "engine/runtime/Runtime.h"

namespace Quor {

namespace {

DownloadManager::Fetch DefaultFetch() {
    return [](const std::string& url, std::function<void(std::optional<DownloadManager::Bytes>)> done) {
        Services::BinaryDownloadService::GetBinary(url, std::move(done));
    };
}

DownloadManager::Fetch& CurrentFetch() {
    static DownloadManager::Fetch fetch = DefaultFetch();
    [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] { fetch = DefaultFetch(); });
    return fetch;
}

} // namespace

// Takes the lock itself, so it must not be called with the lock held.
bool DownloadManager::HasFreeSlot(State& state) {
    std::lock_guard lock(state.lock);
    return std::find(state.slots.begin(), state.slots.end(), false) != state.slots.end();
}

void DownloadManager::SetFetch(Fetch fetch) { CurrentFetch() = fetch ? std::move(fetch) : DefaultFetch(); }

void DownloadManager::EnqueueDownload(const std::string& url, const std::string& saveName, const std::string& savePath,
                                      OnComplete onComplete, bool saveFile) {
    Instance().EnqueueDownloadInner(DownloadData{std::move(onComplete), url, saveName, savePath, saveFile, {}});
}

void DownloadManager::EnqueueDownloadInner(DownloadData data) {
    std::lock_guard lock(_state->lock);
    // Requests without a URL are not merged; each goes through the queue on its own and ends in a
    // failure.
    if (!data.url.empty()) {
        for (Running& running : _state->downloading)
            if (running.url == data.url) {
                running.callbacks.push_back(std::move(data.onComplete));
                return;
            }
        // Requests for A, B and A leave two entries: the second A only adds its callback to the
        // first, whose save settings stay in force.
        for (DownloadData& waiting : _state->downloadList)
            if (waiting.url == data.url) {
                waiting.attached.push_back(std::move(data.onComplete));
                return;
            }
    }
    _state->downloadList.push_back(std::move(data));
}

void DownloadManager::Clear() {
    if (!hasInstance()) return;
    std::vector<DownloadData> dropped;
    {
        auto& state = Instance()._state;
        std::lock_guard lock(state->lock);
        // The swap empties the list under the lock and the answers follow after it, so a request
        // that a callback makes goes into the new list and is not dropped.
        dropped.swap(state->downloadList);
    }
    for (DownloadData& entry : dropped) {
        std::vector<OnComplete> callbacks{std::move(entry.onComplete)};
        for (auto& more : entry.attached) callbacks.push_back(std::move(more));
        Answer(std::move(callbacks), false, {});
    }
}

bool DownloadManager::isDownloading() const {
    return _downloadOp && _downloadOp->status() == AsyncOperationStatus::Running;
}

std::size_t DownloadManager::waitingCount() const {
    std::lock_guard lock(_state->lock);
    return _state->downloadList.size();
}

std::size_t DownloadManager::runningCount() const {
    std::lock_guard lock(_state->lock);
    return _state->downloading.size();
}

void DownloadManager::GroupUpdate() {
    if (isDownloading()) return;
    {
        std::lock_guard lock(_state->lock);
        if (_state->downloadList.empty()) return;
    }
    _downloadOp = AsyncOperationRunner::Run(CoStartDownLoadInner(_state, CONCURRENT_COUNT));
}

Engine::Routine DownloadManager::CoStartDownLoadInner(std::shared_ptr<State> state, std::uint32_t concurrentDownload) {
    {
        std::lock_guard lock(state->lock);
        // A routine that runs to its end leaves no slot busy, so this reset takes no slot from a
        // running download.
        state->slots.assign(concurrentDownload, false);
    }
    for (;;) {
        {
            std::lock_guard lock(state->lock);
            if (state->downloadList.empty()) break;
        }
        // At least one frame passes before each start.
        std::optional<std::size_t> slot;
        while (!slot) {
            {
                std::lock_guard lock(state->lock);
                auto it = std::find(state->slots.begin(), state->slots.end(), false);
                // The slot is still free after the yield, since only this routine marks slots
                // busy. With six waiting URLs four start on separate frames, and if none has ended
                // by then the fifth waits for Finish to free a slot.
                if (it != state->slots.end()) slot = static_cast<std::size_t>(it - state->slots.begin());
            }
            co_yield nullptr;
        }
        DownloadData entry;
        {
            std::lock_guard lock(state->lock);
            if (state->downloadList.empty()) break; // cleared while waiting for the frame
            entry = std::move(state->downloadList.front());
            state->downloadList.erase(state->downloadList.begin());
            if (!entry.url.empty()) {
                std::vector<OnComplete> callbacks{entry.onComplete};
                for (auto& more : entry.attached) callbacks.push_back(more);
                state->downloading.push_back(Running{entry.url, std::move(callbacks)});
                state->slots[*slot] = true;
            }
        }
        if (entry.url.empty()) {
            std::vector<OnComplete> callbacks{std::move(entry.onComplete)};
            for (auto& more : entry.attached) callbacks.push_back(std::move(more));
            Answer(std::move(callbacks), false, {});
            continue;
        }
        // The fetch may call back long after this loop has gone on to the next entry, so the
        // callback holds its own share of the data.
        auto shared = std::make_shared<DownloadData>(std::move(entry));
        std::size_t taken = *slot;
        try {
            CurrentFetch()(shared->url, [state, taken, shared](std::optional<Bytes> bytes) {
                Finish(state, taken, *shared, std::move(bytes));
            });
        } catch (...) {
            // A fetch that throws counts as a failed download; otherwise the slot would stay busy
            // and the requests unanswered.
            Finish(state, taken, *shared, std::nullopt);
        }
        while (!HasFreeSlot(*state)) co_yield nullptr;
    }
    // Requests arriving during this drain wait for the next routine, which GroupUpdate starts once
    // this one has ended.
    for (;;) {
        {
            std::lock_guard lock(state->lock);
            if (std::none_of(state->slots.begin(), state->slots.end(), [](bool busy) { return busy; })) break;
        }
        co_yield nullptr;
    }
}

void DownloadManager::Finish(const std::shared_ptr<State>& state, std::size_t slot, const DownloadData& entry,
                             std::optional<Bytes> bytes) {
    if (bytes && entry.saveFile && !entry.name.empty() && !entry.path.empty()) {
        try {
            Core::tools::DataHandler::saveBin(*bytes, entry.name, entry.path, true);
        } catch (...) {
            // saveBin has shown the storage dialog; the caller still gets the bytes.
        }
    }
    std::vector<OnComplete> callbacks;
    {
        // The slot and the URL are released before any callback runs, so that a callback that
        // throws cannot keep them, and one that asks for the same URL again gets a new download.
        std::lock_guard lock(state->lock);
        auto it = std::find_if(state->downloading.begin(), state->downloading.end(),
                               [&](const Running& running) { return running.url == entry.url; });
        if (it != state->downloading.end()) {
            callbacks = std::move(it->callbacks);
            state->downloading.erase(it);
        }
        if (slot < state->slots.size()) state->slots[slot] = false;
    }
    static const Bytes none;
    Answer(std::move(callbacks), bytes.has_value(), bytes ? *bytes : none);
}

// Runs the callbacks in request order and lets none of them stop the rest. The first exception is
// reported after the loop and not rethrown, so it cannot reach the routine when a fetch calls back
// at once; later ones are dropped.
void DownloadManager::Answer(std::vector<OnComplete> callbacks, bool ok, const Bytes& bytes) {
    std::exception_ptr first;
    for (auto& callback : callbacks) {
        if (!callback) continue;
        try {
            callback(ok, bytes);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) {
        if (auto* runtime = Engine::Runtime::TryCurrent()) runtime->ReportUnhandled(first);
    }
}

void DownloadManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Core::MonoUpdate::AddUpdatable(this);
}

void DownloadManager::OnDisabled() {
    Core::MonoUpdate::RemoveUpdatable(this);
    SceneSingleton::OnDisabled();
}

void DownloadManager::OnDestroyed() {
    // Repeated for a destruction that comes without OnDisabled, so the update list keeps no
    // pointer to this object.
    Core::MonoUpdate::RemoveUpdatable(this);
    SceneSingleton::OnDestroyed();
}

} // namespace Quor
