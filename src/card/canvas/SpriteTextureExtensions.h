#pragma once
// SpriteTextureExtensions: the card canvas's texture helpers. So far the sprite over a whole
// texture.

#include "core/TextureSprite.h"

namespace Quor {

class SpriteTextureExtensions {
public:
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::shared_ptr<Engine::Texture2D>& texture) {
        return SpriteOfWholeTexture(texture);
    }
};

} // namespace Quor
