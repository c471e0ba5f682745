#include "engine/scene/ScreenReadback.h"

namespace Engine {

namespace {
ScreenReadback::Reader& Installed() {
    static ScreenReadback::Reader reader;
    return reader;
}
} // namespace

void ScreenReadback::SetReader(Reader reader) { Installed() = std::move(reader); }

std::shared_ptr<Texture2D> ScreenReadback::ReadPixels(int x, int y, int width, int height) {
    if (!Installed() || width <= 0 || height <= 0) return nullptr;
    return Installed()(x, y, width, height);
}

} // namespace Engine
