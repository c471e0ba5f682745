#pragma once
// SystemManager: the root scene singleton of the app's first scene, alive until the app ends.
// Its creation hook (after the scene-singleton base hook) adds the per-frame dispatcher
// (MonoUpdate) to its own node, so the dispatcher lives for the whole process.

#include "core/SceneSingleton.h"

#include <string_view>

namespace Quor {

class SystemManager : public Core::SceneSingleton<SystemManager> {
public:
    static constexpr std::string_view FullName = "Quor.SystemManager";

protected:
    void OnCreate() override;
};

} // namespace Quor
