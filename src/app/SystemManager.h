#pragma once
// SystemManager: the root scene singleton of the app's first scene, alive until the app ends.
// Its creation hook (after the scene-singleton base hook) adds the per-frame dispatcher
// (MonoUpdate), the back-key manager and the button registry to its own node, so they live
// for the whole process, and wires the screen toolkit's managers.

#include "core/SceneSingleton.h"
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

protected:
    void OnCreate() override;

private:
    Engine::Handle<ButtonManager> _buttonManager;
    Engine::Handle<TapEffect> _tapEffect;
};

} // namespace Quor
