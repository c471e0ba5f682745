/*
 * Gives the test harness a renderer that draws its scene at the current screen size and writes it
 * as a PNG, reporting success as a bool.
 */
#include "engine/render/HarnessRendering.h"

#include "engine/device/Screen.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/testing/Harness.h"

namespace Engine::Render {

void InstallHarnessRenderer() {
    InstallSceneRendering();
    Testing::Harness::SetRenderer([](Testing::Harness& harness, const std::filesystem::path& png) {
        try {
            SceneRenderer& renderer = SharedSceneRenderer();
            const Color bg = harness.mainCamera().backgroundColor();
            // Alpha is set to 1 whatever the camera's background holds, so the backdrop is opaque.
            const Image image =
                renderer.RenderScreen(harness.scene(), Screen::width(), Screen::height(), {bg.r, bg.g, bg.b, 1});
            return Io::AtomicWriteFile(png, PngCodec::Encode(image, {.compression = PngCompression::Screenshot}),
                                       {.sync = false})
                .ok;
        } catch (const std::exception&) {
            // A standard exception from rendering or encoding ends up as the same false as a
            // failed write.
            return false;
        }
    });
}

} // namespace Engine::Render
