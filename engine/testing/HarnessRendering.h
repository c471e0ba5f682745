#pragma once
// Fills the headless harness's screenshot hook with the scene renderer.

namespace Engine::Testing {

// After this, Harness::RenderToPng writes the screen as the harness shows it. Also installs the
// camera and text-measuring hooks (InstallSceneRendering). Idempotent.
void InstallHarnessRenderer();

} // namespace Engine::Testing
