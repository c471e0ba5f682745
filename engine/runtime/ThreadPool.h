#pragma once
// Engine::ThreadPool: worker threads that run posted work items in FIFO order. Results go back
// to the main thread with MainThread::Post. An exception escaping a work item is written to
// stderr and the worker goes on. Destruction runs what is still queued, then joins.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t threadCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process-wide pool (2 to 8 workers by the machine's cores).
    static ThreadPool& Shared();

    // Thread-safe.
    void Post(std::function<void()> work);
    // Blocks until the queue is empty and no work item runs.
    void WaitIdle();

    std::size_t threadCount() const { return _workers.size(); }

private:
    void WorkerLoop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    std::size_t _busy = 0;
    std::size_t _sleeping = 0;
    bool _wakePending = false;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace Engine
