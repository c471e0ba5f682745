#pragma once
// Cancellation tokens: a source hands out tokens and cancels them all at once. A default token
// is never cancelled. Cancel may be called from any thread.

#include "core/OperationCanceledException.h"

#include <atomic>
#include <memory>

namespace Quor {

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool isCancellationRequested() const { return _state && _state->load(std::memory_order_acquire); }
    bool canBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCancellationRequested() const {
        if (isCancellationRequested()) throw OperationCanceledException();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> state) : _state(std::move(state)) {}
    std::shared_ptr<const std::atomic<bool>> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() = default;

    void Cancel() { _state->store(true, std::memory_order_release); }
    bool isCancellationRequested() const { return _state->load(std::memory_order_acquire); }
    CancellationToken token() const { return CancellationToken(_state); }

private:
    std::shared_ptr<std::atomic<bool>> _state = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Quor
