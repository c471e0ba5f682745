#pragma once
// Between codec images (top row first) and scene textures (bottom row first).

#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Render {

// RGB24 drops the alpha (captures read back opaque pixels).
std::shared_ptr<Texture2D> ToTexture(const Image& image, TextureFormat format = TextureFormat::RGBA32);
// Writes the image into a texture of the same size (its format kept) and marks it changed.
void CopyInto(const Image& image, Texture2D& texture);
// grey: luminance in every colour channel (the grey-scale material's look).
Image ToImage(const Texture2D& texture, bool grey = false);
// A texture as PNG bytes: an RGB24 texture as colour type 2, others as RGBA.
std::vector<std::uint8_t> EncodePng(const Texture2D& texture, PngEncodeOptions options = {});

} // namespace Engine::Render
