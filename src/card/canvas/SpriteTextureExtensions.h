#pragma once
// A sprite over a whole texture, pivot at the lower left corner, 100 pixels per unit.
// Header-only so that lower layers (the material registries) can use it without linking the
// canvas library.

#include <memory>

#include "engine/scene/Sprite.h"

namespace Quor {

class SpriteTextureExtensions {
public:
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::shared_ptr<Engine::Texture2D>& texture) {
        if (!texture) return nullptr;
        Engine::Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        return std::make_shared<Engine::Sprite>(texture, rect, Engine::Vector2{0.0f, 0.0f}, 100.0f);
    }
};

} // namespace Quor
