#include "engine/runtime/ThreadPool.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace Engine {

ThreadPool::ThreadPool(std::size_t threadCount) {
    threadCount = std::max<std::size_t>(1, threadCount);
    _workers.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) _workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& worker : _workers) worker.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8));
    return pool;
}

void ThreadPool::Post(std::function<void()> work) {
    if (!work) return;
    bool wake = false;
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
        // One wake at a time: the woken worker wakes the next if work is left, so a burst of posts
        // from the main thread costs it one wake-up call instead of one each.
        wake = _sleeping > 0 && !_wakePending;
        if (wake) _wakePending = true;
    }
    if (wake) _wake.notify_one();
}

void ThreadPool::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && _busy == 0; });
}

void ThreadPool::WorkerLoop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        while (!_stopping && _queue.empty()) {
            ++_sleeping;
            _wake.wait(lock);
            --_sleeping;
            _wakePending = false; // any wake-up ends the pending one: at worst the next post wakes another
        }
        if (_queue.empty()) return; // stopping, and everything queued has run
        auto work = std::move(_queue.front());
        _queue.pop_front();
        ++_busy;
        const bool wakeNext = !_queue.empty() && _sleeping > 0 && !_wakePending;
        if (wakeNext) _wakePending = true;
        lock.unlock();
        if (wakeNext) _wake.notify_one();
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "thread-pool work item failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "thread-pool work item failed\n");
        }
        work = nullptr; // release captures outside the lock
        lock.lock();
        --_busy;
        if (_queue.empty() && _busy == 0) _idle.notify_all();
    }
}

} // namespace Engine
