#pragma once
// The screen read-back through the scene renderer: a block is cut from a render of the current
// scene at the screen's size, so that it shows what the screen shows.

#include "engine/scene/ScreenReadback.h"

namespace Engine::Render {

// The ScreenReadback reader; InstallSceneRendering puts it in the scene's hook table.
ScreenReadback::Reader ScreenReadbackReader();

} // namespace Engine::Render
