#pragma once
// AsyncOperationRunner: turns a routine into an operation. Run starts AsyncOperation<>::HookRoutine
// for a new operation as a cooperative task; the hook's first step runs inside Run, so on return
// the operation is Running, or already final when the routine ended or failed in its first step.
//
// What the routine does to its operation:
//   raises                          Canceled (cancellation) or Faulted (an AggregateException
//                                   is unwrapped to its inner exception)
//   runs to its end                 Success (the result stays the default)
//   yields a non-null T (Run<T>)    the result is stored, Success at once, the routine is dropped
//   yields a nested routine         runs as a child operation; its exception ends this one
//   yields an AsyncOperation        waits for it; its outcome does not propagate
//   yields null or a wait           waits as the scheduler defines
//   its token gets cancelled        Canceled at the next resume, before the routine steps again
// No exception a routine raises escapes to the frame loop.
//
// The runner is a scene singleton whose node ("Singleton_Quor.AsyncOperationRunner") is made on
// first use and persists; the hooks are its tasks and stop if that node is destroyed. With no
// scene loaded (headless tools, tests of plain code) the hooks run as unowned tasks of the
// current runtime.

#include "core/AsyncOperation.h"
#include "core/CancellationToken.h"
#include "core/SceneSingleton.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"

#include <memory>
#include <string_view>
#include <utility>

namespace Quor {

// Decides whether a yielded value is the routine's result (and stores it when it is).
class IReturnHandler {
public:
    virtual ~IReturnHandler() = default;
    virtual bool Accept(Engine::Yielded& value) = 0;
};

// Accepts a yielded value exactly when it is a T.
template <class T>
class ReturnHandler final : public IReturnHandler {
public:
    explicit ReturnHandler(std::shared_ptr<AsyncOperation<T>> operation) : _operation(std::move(operation)) {}
    bool Accept(Engine::Yielded& value) override {
        auto taken = value.template Take<T>();
        if (!taken) return false;
        _operation->SetResult(std::move(*taken));
        return true;
    }

private:
    std::shared_ptr<AsyncOperation<T>> _operation;
};

class AsyncOperationRunner : public Core::SceneSingleton<AsyncOperationRunner> {
public:
    static constexpr std::string_view FullName = "Quor.AsyncOperationRunner";

    static std::shared_ptr<AsyncOperation<>> Run(Engine::Routine routine);

    template <class T>
    static std::shared_ptr<AsyncOperation<T>> Run(Engine::Routine routine) {
        return Run<T>(std::move(routine), CancellationToken::None());
    }

    template <class T>
    static std::shared_ptr<AsyncOperation<T>> Run(Engine::Routine routine, CancellationToken cancellationToken) {
        auto operation = std::make_shared<AsyncOperation<T>>();
        StartHook(AsyncOperation<>::HookRoutine(operation, std::move(routine),
                                                std::make_shared<ReturnHandler<T>>(operation),
                                                std::move(cancellationToken)));
        return operation;
    }

protected:
    void OnDestroyed() override;

private:
    static void StartHook(Engine::Routine hook);

    Engine::TaskOwner _hooks;
};

} // namespace Quor
