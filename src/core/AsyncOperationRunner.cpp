/*
 * Starts the hook as a task of the runner's node, or on the current runtime when there is no
 * scene.
 */
#include "core/AsyncOperationRunner.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace Quor {

std::shared_ptr<AsyncOperation<>> AsyncOperationRunner::Run(Engine::Routine routine) {
    auto operation = std::make_shared<AsyncOperation<>>();
    StartHook(AsyncOperation<>::HookRoutine(operation, std::move(routine), nullptr, CancellationToken::None()));
    return operation;
}

void AsyncOperationRunner::StartHook(Engine::Routine hook) {
    // Tested first so that Instance() is not asked for a node while no scene is loaded.
    if (Engine::Scene::TryCurrent())
        Instance()._hooks.Start(std::move(hook));
    else
        Engine::Runtime::Current().StartRoutine(std::move(hook));
}

void AsyncOperationRunner::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    _hooks.StopAll();
}

} // namespace Quor
