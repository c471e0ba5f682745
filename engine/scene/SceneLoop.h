#pragma once
// SceneLoop: plugs a scene into the runtime's frame phases.
//   Input            Engine::Input::BeginFrame, root canvas layout, pointer events
//   FirstFrame       templates instantiated asynchronously, then first-frame hooks
//   Update           OnUpdate, then the overlap step of the 2D colliders
//   LateUpdate       OnLateUpdate, then automatic layout
//   DeferredDestroy  destruction asked for during the frame
// The registrations end with the loop.

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace Engine {

class SceneLoop {
public:
    SceneLoop(Runtime& runtime, Scene& scene);
    SceneLoop(const SceneLoop&) = delete;
    SceneLoop& operator=(const SceneLoop&) = delete;

private:
    std::vector<PhaseRegistration> _registrations;
};

} // namespace Engine
