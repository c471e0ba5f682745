/*
 * Supplies a reader that renders the current scene at full screen size and copies the requested
 * block into a texture, or returns null without a scene or a screen size.
 */
#include "engine/render/ScreenReadbackRenderer.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

namespace Engine::Render {

ScreenReadback::Reader ScreenReadbackReader() {
    return [](int x, int y, int width, int height) -> std::shared_ptr<Texture2D> {
        Scene* scene = Scene::TryCurrent();
        const int sw = Screen::width(), sh = Screen::height();
        if (!scene || sw <= 0 || sh <= 0) return nullptr;
        const Image screen = SharedSceneRenderer().RenderScreen(*scene, sw, sh);
        // Image rows run from the top, screen rows from the bottom.
        Image block(width, height);
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) {
                const int px = x + i, py = y + j;
                if (px < 0 || py < 0 || px >= sw || py >= sh) continue;
                // With sh 100, height 10, y 20 and j 0, image row 79 lands in block row 9, its
                // bottom row.
                block.SetPixel(i, height - 1 - j, screen.GetPixel(px, sh - 1 - py));
            }
        return ToTexture(block);
    };
}

} // namespace Engine::Render
