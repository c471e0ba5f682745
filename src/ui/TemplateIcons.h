#pragma once
// TemplateIcons: the built-in pictures of the templates' marks (back arrow, favourite star, empty
// slot, download, badge), drawn by assets/Images/make_pictures.py.

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

#include <string>

namespace Quor {

struct TemplateIcons {
    // The picture "Images/<picture>" of size×size, centred on its parent; it takes no taps.
    static Engine::Image& Icon(Engine::Node& parent, std::string name, const std::string& picture, float size);
};

} // namespace Quor
