#include "engine/runtime/MainThreadQueue.h"

#include "engine/runtime/FrameDemand.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

namespace {
struct Item {
    std::function<void()> callback;
    std::weak_ptr<const void> liveness;
    bool guarded = false;
};

struct Queue {
    std::mutex mutex;
    std::vector<Item> items;
    // The storage of the last batch, handed back to `items` at the next pump so that pumping
    // allocates nothing once the queue has grown to its usual size.
    std::vector<Item> spare;
    std::atomic<std::thread::id> mainThread{};
    // The sleeping loop's wake; its own lock, so that a wake never runs under the queue's.
    std::mutex wakeMutex;
    std::function<void()> wake;
    std::uint64_t wakeId = 0; // which token set it
    std::atomic<bool> hasWake{false};
};

// Never destroyed: workers may still post while the process exits.
Queue& TheQueue() {
    static Queue* queue = new Queue();
    return *queue;
}
} // namespace

namespace {
void Enqueue(Item item) {
    auto& queue = TheQueue();
    bool first = false;
    {
        std::lock_guard lock(queue.mutex);
        first = queue.items.empty();
        queue.items.push_back(std::move(item));
    }
    // Items behind the first find the loop woken already: it runs them all in one pump.
    if (!first || !queue.hasWake.load(std::memory_order_acquire)) return;
    std::lock_guard lock(queue.wakeMutex);
    if (queue.wake) queue.wake();
}
} // namespace

void MainThread::Post(std::function<void()> callback) {
    if (!callback) return;
    Enqueue(Item{std::move(callback), {}, false});
}

void MainThread::Post(std::weak_ptr<const void> liveness, std::function<void()> callback) {
    if (!callback) return;
    Enqueue(Item{std::move(callback), std::move(liveness), true});
}

std::shared_ptr<void> WakeOnMainThreadPost(std::function<void()> wake) {
    auto& queue = TheQueue();
    std::uint64_t id = 0;
    {
        std::lock_guard lock(queue.wakeMutex);
        queue.wake = std::move(wake);
        id = ++queue.wakeId;
        queue.hasWake.store(static_cast<bool>(queue.wake), std::memory_order_release);
    }
    // A token whose wake was replaced since leaves the new one alone.
    return std::shared_ptr<void>(nullptr, [id](void*) {
        auto& q = TheQueue();
        std::lock_guard lock(q.wakeMutex);
        if (q.wakeId != id) return;
        q.wake = nullptr;
        q.hasWake.store(false, std::memory_order_release);
    });
}

std::size_t MainThread::RunPending(const std::function<void(std::exception_ptr)>& handler) {
    auto& queue = TheQueue();
    std::vector<Item> batch;
    {
        std::lock_guard lock(queue.mutex);
        if (queue.items.empty()) return 0;
        batch.swap(queue.items);
        queue.items.swap(queue.spare);
    }
    std::size_t ran = 0;
    for (auto& item : batch) {
        if (item.guarded && item.liveness.expired()) continue;
        ++ran;
        try {
            item.callback();
        } catch (...) {
            if (handler) {
                handler(std::current_exception());
            } else {
                try {
                    throw;
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "main-thread callback failed: %s\n", e.what());
                } catch (...) {
                    std::fprintf(stderr, "main-thread callback failed\n");
                }
            }
        }
    }
    batch.clear();
    {
        std::lock_guard lock(queue.mutex);
        if (batch.capacity() > queue.spare.capacity()) queue.spare.swap(batch);
    }
    return ran;
}

std::size_t MainThread::pendingCount() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.items.size();
}

void MainThread::Clear() {
    auto& queue = TheQueue();
    std::vector<Item> dropped;
    std::lock_guard lock(queue.mutex);
    dropped.swap(queue.items);
}

bool MainThread::IsMainThread() { return TheQueue().mainThread.load() == std::this_thread::get_id(); }

void MainThread::MarkCurrentThreadAsMain() { TheQueue().mainThread.store(std::this_thread::get_id()); }

} // namespace Engine
