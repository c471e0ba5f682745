#pragma once
// Pictures kept in card records as PNG (or JPEG) bytes, decoded into textures on first use.
// Records may come from outside, so a picture larger than QuorDefines::maxImportTextureSize on a
// side is unreadable: its header is checked before any pixel is decoded.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace Quor::Model::Data {

class CardPicture {
public:
    CardPicture() = delete;

    struct Size {
        int width = 0;
        int height = 0;
    };
    // The size a PNG or JPEG header states; nullopt for other bytes.
    static std::optional<Size> ReadSize(std::span<const std::uint8_t> bytes);
    // A new texture; null for empty, unreadable or oversized pictures.
    static std::shared_ptr<Engine::Texture2D> Decode(std::span<const std::uint8_t> bytes);
    // A sprite over the whole texture, pivot at the lower-left corner, 100 pixels per unit; null
    // for no texture.
    static std::shared_ptr<Engine::Sprite> SpriteOf(const std::shared_ptr<Engine::Texture2D>& texture);
};

} // namespace Quor::Model::Data
