#pragma once
// A sprite over a whole texture: pivot at the lower left corner, 100 pixels per unit. The card
// canvas's texture helpers (SpriteTextureExtensions) and the material registries both make them.

#include <memory>

#include "engine/scene/Sprite.h"

namespace Quor {

inline std::shared_ptr<Engine::Sprite> SpriteOfWholeTexture(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    Engine::Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Engine::Sprite>(texture, rect, Engine::Vector2{0.0f, 0.0f}, 100.0f);
}

} // namespace Quor
