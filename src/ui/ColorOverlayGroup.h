#pragma once
// ColorOverlayGroup: tints every graphic under its node with one overlay (renderer) colour, which
// the renderer multiplies in at draw time; white restores each graphic's own look.

#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Graphic.h"

#include <optional>
#include <vector>

namespace Quor {

class ColorOverlayGroup : public Engine::Component {
public:
    Engine::Color color() const { return _color; }
    void color(Engine::Color c);

protected:
    void OnEnabled() override;

private:
    void Collect();
    void Apply();

    Engine::Color _color = Engine::Color::white();
    std::optional<std::vector<Engine::Handle<Engine::Graphic>>> _graphics;
};

} // namespace Quor
