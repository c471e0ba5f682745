#pragma once
// The destroyed test of a component: its scene object (or the component itself) is gone.

#include "core/TransformExtensions.h"
#include "engine/scene/Component.h"

namespace Quor {

struct ComponentObjectExtension {
    ComponentObjectExtension() = delete;

    // True when the component or its scene object was destroyed (or it was never there).
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static bool IsDestroiedObject(const Engine::Handle<T>& component) {
        return TransformExtensions::IsDestroiedObject(component);
    }
};

} // namespace Quor
