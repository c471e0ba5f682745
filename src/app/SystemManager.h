#pragma once
// SystemManager: the root scene singleton of the app's first scene, alive until the app ends.
// Its creation hook (after the scene-singleton base hook) adds the per-frame dispatcher
// (MonoUpdate), the back-key manager and the button registry to its own node, so they live
// for the whole process, wires the screen toolkit's managers and listens to the platform's
// low-memory event.

#include "core/SceneSingleton.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace Quor {

class ButtonManager;
class TapEffect;

class SystemManager : public Core::SceneSingleton<SystemManager> {
public:
    static constexpr std::string_view FullName = "Quor.SystemManager";

    ButtonManager* buttonManager() const;
    // The tap effect found on this node at creation; every page shows or hides it.
    TapEffect* tapEffect() const;

    // Drops what can be loaded again when needed: the font and tile-sprite caches.
    static void CleanAssets();
    // Low-memory events closer together than this (real seconds), or this soon after the
    // start, are ignored.
    static constexpr double LowMemoryInterval = 60;

protected:
    void OnCreate() override;

private:
    void OnLowMemory();

    double _lastLowMemoryTime = 0;
    Engine::Subscription _lowMemory;
    Engine::Handle<ButtonManager> _buttonManager;
    Engine::Handle<TapEffect> _tapEffect;
};

} // namespace Quor
