#include "core/SpriteExtensions.h"

namespace Quor {

std::shared_ptr<Engine::Sprite> SpriteExtensions::GetSprite(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    const Engine::Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Engine::Sprite>(texture, rect, Engine::Vector2{0.0f, 0.0f}, 100.0f);
}

} // namespace Quor
