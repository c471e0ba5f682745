#pragma once
// BaseScript: the base of the app's components. Its overridable hooks are the component's
// (OnCreate, OnFirstFrame, OnEnabled, OnDisabled, OnDestroyed; all empty; overrides call the
// base first). rectTransform() is the component's own (kept by its node); it adds the cached
// rectangle transform of the nearest canvas and the scene manager.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RectTransform.h"

namespace Quor::Core::Scene {
class QuorSceneManager; // the screen toolkit's scene manager (ui/QuorSceneManager.h)
}

class BaseScript : public Engine::Component {
public:
    // QuorSceneManager::Instance(). A template so that this layer names the manager without
    // including it: callers include ui/QuorSceneManager.h.
    template <class Manager = Quor::Core::Scene::QuorSceneManager>
    static Manager& sceneManager() {
        return Manager::Instance();
    }

    // The rectangle transform of the nearest canvas on this node or above it, looked up on first
    // use and cached; null when there is none.
    Engine::RectTransform* canvasRect();

private:
    Engine::Handle<Engine::RectTransform> _canvasRect;
};
