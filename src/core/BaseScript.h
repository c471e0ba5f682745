#pragma once
// BaseScript: the base of the app's components. Its overridable hooks are the component's
// (OnCreate, OnFirstFrame, OnEnabled, OnDisabled, OnDestroyed; all empty; overrides call the
// base first). It adds the cached rectangle transform of the nearest canvas.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RectTransform.h"

class BaseScript : public Engine::Component {
public:
    // The rectangle transform of the nearest canvas on this node or above it, looked up on first
    // use and cached; null when there is none.
    Engine::RectTransform* canvasRect();

private:
    Engine::Handle<Engine::RectTransform> _canvasRect;
};
