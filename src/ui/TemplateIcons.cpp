/*
 * Adds a named square child to the parent and gives it a sprite from the Images folder, with
 * raycasts off so that touches pass through it.
 */
#include "ui/TemplateIcons.h"

#include "engine/scene/Assets.h"
#include "engine/scene/UiBuilder.h"

namespace Quor {

Engine::Image& TemplateIcons::Icon(Engine::Node& parent, std::string name, const std::string& picture, float size) {
    Engine::UiBuilder b = Engine::UiBuilder(parent).Child(std::move(name));
    b.Size(size, size);
    auto& image = b.Add<Engine::Image>();
    image.sprite(Engine::Assets::LoadSprite("Images/" + picture));
    image.raycastTarget(false);
    return image;
}

} // namespace Quor
