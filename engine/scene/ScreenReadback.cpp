/*
 * Forwards a screen read to the installed reader, answering null itself when there is none or the
 * block is empty.
 */
#include "engine/scene/ScreenReadback.h"

#include "engine/scene/SceneHooks.h"

namespace Engine {

std::shared_ptr<Texture2D> ScreenReadback::ReadPixels(int x, int y, int width, int height) {
    const Reader& read = SceneHooks::Installed().readScreen;
    if (!read || width <= 0 || height <= 0) return nullptr;
    return read(x, y, width, height);
}

} // namespace Engine
