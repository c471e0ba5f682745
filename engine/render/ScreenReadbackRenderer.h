#pragma once
// The screen read-back through the scene renderer: a block is cut from a render of the current
// scene at the screen's size, so that it shows what the screen shows.

namespace Engine::Render {

// Installs the ScreenReadback reader; InstallSceneRendering calls it. Idempotent.
void InstallScreenReadback();

} // namespace Engine::Render
