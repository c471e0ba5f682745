/*
 * Decodes image bytes into a texture; only an ImageDecodeError gives the 1 × 1 fallback, so an
 * exception of another type still reaches the caller.
 */
#include "core/ByteUtility.h"

#include "engine/render/JpegCodec.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Texture.h"

namespace Quor::Core {

std::shared_ptr<Engine::Texture2D> ByteUtility::GenerateTexture2D(std::span<const std::uint8_t> bytes) {
    try {
        return Engine::Render::ToTexture(Engine::Render::DecodeImage(bytes));
    } catch (const Engine::Render::ImageDecodeError&) {
        return std::make_shared<Engine::Texture2D>(1, 1);
    }
}

} // namespace Quor::Core
