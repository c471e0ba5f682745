/*
 * Keeps one process-wide hook table, built on first use, which Install overwrites and Installed
 * reads.
 */
#include "engine/scene/SceneHooks.h"

namespace Engine {

namespace {
SceneHooks& Current() {
    static SceneHooks hooks;
    return hooks;
}
} // namespace

const SceneHooks& SceneHooks::Installed() { return Current(); }

void SceneHooks::Install(SceneHooks hooks) { Current() = std::move(hooks); }

} // namespace Engine
