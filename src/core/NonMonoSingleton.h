#pragma once
// NonMonoSingleton<T>: the process-wide instance of a plain manager class, created on first
// access with T's parameterless constructor and kept for the rest of the process.
//   class MasterDataManager : public Quor::Core::NonMonoSingleton<MasterDataManager> { ... };
// Instance() may be called from any thread: creation runs under a per-type lock, checked before
// and after taking it. The unlocked check reads an atomic (acquire), so a thread never sees a
// half-built instance. A constructor that throws stores nothing; the next access tries again.
// The process reset for tests (ProcessState) drops the instance.

#include "core/ProcessState.h"

#include <atomic>
#include <mutex>

namespace Quor::Core {

template <class T>
class NonMonoSingleton {
public:
    static T& Instance() {
        if (T* instance = _instance.load(std::memory_order_acquire)) return *instance;
        std::lock_guard lock(_lockObj);
        T* instance = _instance.load(std::memory_order_relaxed);
        if (!instance) {
            instance = new T();
            _instance.store(instance, std::memory_order_release);
            if (!_resetRegistered) {
                _resetRegistered = true;
                ProcessState::AddReset([] { ResetInstanceForTesting(); });
            }
        }
        return *instance;
    }
    static T& GetInstance() { return Instance(); }

    // Tests only: drops the instance so the next access builds a new one. Not thread-safe.
    static void ResetInstanceForTesting() {
        std::lock_guard lock(_lockObj);
        delete _instance.exchange(nullptr);
    }

protected:
    NonMonoSingleton() = default;
    ~NonMonoSingleton() = default;

private:
    // Never freed: managers live until the process ends.
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _lockObj;
    static inline bool _resetRegistered = false;
};

} // namespace Quor::Core
