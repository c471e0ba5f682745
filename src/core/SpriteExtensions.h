#pragma once
// The sprite the app makes of a whole texture: rectangle (0, 0, width, height), pivot at the
// lower left corner, 100 pixels per unit. The material registries and the card's texture
// helpers (SpriteTextureExtensions) share this one definition.

#include <memory>

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace Quor {

struct SpriteExtensions {
    SpriteExtensions() = delete;

    // null for a null texture.
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::shared_ptr<Engine::Texture2D>& texture);
};

} // namespace Quor
