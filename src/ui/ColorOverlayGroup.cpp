/*
 * Gathers the graphics below the node afresh on each enable and writes the overlay colour to those
 * still alive.
 */
#include "ui/ColorOverlayGroup.h"

#include "engine/scene/Node.h"

namespace Quor {

void ColorOverlayGroup::OnEnabled() {
    Component::OnEnabled();
    Collect();
    Apply();
}

void ColorOverlayGroup::color(Engine::Color c) {
    _color = c;
    // A colour set before the first enable collects on demand; otherwise new children wait for the
    // next enable.
    if (!_graphics) Collect();
    Apply();
}

void ColorOverlayGroup::Collect() {
    std::vector<Engine::Handle<Engine::Graphic>> list;
    for (Engine::Graphic* g : node().GetComponentsInChildren<Engine::Graphic>(true)) list.emplace_back(g);
    _graphics = std::move(list);
}

void ColorOverlayGroup::Apply() {
    if (!_graphics) return;
    for (auto& h : *_graphics)
        if (Engine::Graphic* g = h.get()) g->rendererColor(_color);
}

} // namespace Quor
