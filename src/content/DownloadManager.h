#pragma once
// The shared download queue: every plain download of bytes from a URL goes through it. At most
// CONCURRENT_COUNT downloads run at once, started in request order and at most one per frame. A
// request for a URL that is already waiting or running is not downloaded again: its callback is
// attached to that download and runs, in request order, right after the first one with the same
// result. Every request is answered exactly once. Main thread only (the waiting list is still
// guarded by a lock).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AsyncOperation.h"
#include "core/IUpdatable.h"
#include "core/SceneSingleton.h"
#include "engine/runtime/Routine.h"

namespace Quor {

class DownloadManager : public Core::SceneSingleton<DownloadManager>, public Core::IUpdatable {
public:
    static constexpr std::string_view FullName = "Quor.DownloadManager";
    static constexpr std::uint32_t CONCURRENT_COUNT = 4;

    using Bytes = std::vector<std::uint8_t>;
    // (ok, bytes): bytes are empty when ok is false.
    using OnComplete = std::function<void(bool, const Bytes&)>;
    // How one URL is fetched: calls back exactly once with the body, or none on failure.
    using Fetch = std::function<void(const std::string& url, std::function<void(std::optional<Bytes>)> done)>;

    struct DownloadData {
        OnComplete onComplete;
        std::string url;
        std::string name;
        std::string path;
        bool saveFile = false;
        // Callbacks of later requests for the same URL.
        std::vector<OnComplete> attached;
    };

    static void EnqueueDownload(const std::string& url, const std::string& saveName, const std::string& savePath,
                                OnComplete onComplete, bool saveFile = false);
    // Drops every waiting request, answering each (and its attached callbacks) with a failure.
    // Running downloads go on and call back.
    static void Clear();

    bool isDownloading() const;
    void GroupUpdate() override;

    // The transport; BinaryDownloadService::GetBinary unless replaced (tests, tools) until the
    // process reset.
    static void SetFetch(Fetch fetch);

    std::size_t waitingCount() const;
    std::size_t runningCount() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Running {
        std::string url;
        std::vector<OnComplete> callbacks;
    };
    struct State {
        std::mutex lock;
        std::vector<DownloadData> downloadList;
        std::vector<Running> downloading;
        std::vector<bool> slots;
    };

    void EnqueueDownloadInner(DownloadData data);
    static bool HasFreeSlot(State& state);
    static Engine::Routine CoStartDownLoadInner(std::shared_ptr<State> state, std::uint32_t concurrentDownload);
    static void Finish(const std::shared_ptr<State>& state, std::size_t slot, const DownloadData& entry,
                       std::optional<Bytes> bytes);
    static void Answer(std::vector<OnComplete> callbacks, bool ok, const Bytes& bytes);

    std::shared_ptr<State> _state = std::make_shared<State>();
    std::shared_ptr<AsyncOperation<>> _downloadOp;
};

} // namespace Quor
