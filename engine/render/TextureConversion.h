#pragma once
// Between codec images (top row first) and scene textures (bottom row first).

#include "engine/render/Image.h"

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Engine::Render {

std::shared_ptr<Texture2D> ToTexture(const Image& image);
// grey: luminance in every colour channel (the grey-scale material's look).
Image ToImage(const Texture2D& texture, bool grey = false);

} // namespace Engine::Render
