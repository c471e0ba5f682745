#pragma once
// Engine::MainThread: the queue through which any thread hands work back to the main thread
// (the main thread's synchronisation context). The runtime pumps it once per frame, right after
// the Input phase; callbacks run in the order posted. Callbacks posted while the queue is being
// pumped run at the next pump.
//
// A callback posted with a liveness token is dropped, unrun, when the token's owner is gone by
// the time it would run. Owners keep an Engine::Liveness (or any shared_ptr) for that.

#include <cstddef>
#include <functional>
#include <memory>

namespace Engine {

class MainThread {
public:
    // Thread-safe.
    static void Post(std::function<void()> callback);
    static void Post(std::weak_ptr<const void> liveness, std::function<void()> callback);

    // Runs what was posted before the call; returns how many callbacks ran. The runtime calls
    // it once per frame; an exception from a callback is handed to `handler` when given (else
    // written to stderr) and the remaining callbacks still run.
    static std::size_t RunPending(const std::function<void(std::exception_ptr)>& handler = nullptr);
    static std::size_t pendingCount();
    // Drops everything queued (tests).
    static void Clear();

    // The thread that runs frames; set by Runtime::MakeCurrent.
    static bool IsMainThread();
    static void MarkCurrentThreadAsMain();
};

// Something whose tokens expire when it is destroyed or revoked.
class Liveness {
public:
    Liveness() = default;
    Liveness(const Liveness&) : Liveness() {}
    Liveness& operator=(const Liveness&) { return *this; }

    std::weak_ptr<const void> token() const { return _alive; }
    // Expires every token handed out so far.
    void Revoke() { _alive = std::make_shared<char>(0); }

private:
    std::shared_ptr<const void> _alive = std::make_shared<char>(0);
};

} // namespace Engine
