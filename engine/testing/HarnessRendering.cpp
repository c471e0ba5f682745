#include "engine/testing/HarnessRendering.h"

#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"

namespace Engine::Testing {

void InstallHarnessRenderer() {
    Render::InstallSceneRendering();
    Harness::SetRenderer([](Testing::Harness& harness, const std::filesystem::path& png) {
        try {
            Render::SceneRenderer& renderer = Render::SharedSceneRenderer();
            const Color bg = harness.mainCamera().backgroundColor();
            const Render::Image image =
                renderer.RenderScreen(harness.scene(), Screen::width(), Screen::height(), {bg.r, bg.g, bg.b, 1});
            return Io::AtomicWriteFile(
                       png, Render::PngCodec::Encode(image, {.compression = Render::PngCompression::Screenshot}),
                       {.sync = false})
                .ok;
        } catch (const std::exception&) {
            return false;
        }
    });
}

} // namespace Engine::Testing
