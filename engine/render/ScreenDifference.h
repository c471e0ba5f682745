#pragma once
// Engine::Render::ScreenDifference: the screen-difference half of the scene renderer. A walk of
// the screen over the painter's placements signs every graphic it would draw (a hash of all that
// drawing reads of it, its node's placement, effects and clip) and notes the target pixels it
// can touch; against what the kept frame drew last time this gives the pixels to repaint: where
// a graphic was added, removed, changed, or drawn in another order among the others. Then only
// those are painted again (or all of it, for a first frame or one that changed nearly whole).
// Main thread only; a part of SceneRenderer.

#include "engine/render/SceneRenderer.h"
#include "engine/text/DeviceRect.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace Engine::Render {

class ScenePainter;

// One graphic as a frame drew it: a hash of everything it was drawn from, and the target
// pixels it can have touched.
struct DrawnGraphic {
    const void* key;
    std::uint64_t hash;
    DeviceRect bounds;
};

struct ScreenFrame::State {
    bool valid = false;
    const cairo_surface_t* target = nullptr;
    int width = 0, height = 0;
    Rgba background;
    RenderOptions options;
    std::vector<DrawnGraphic> drawn;
};

// Brings target from what frame shows to the scene now (SceneRenderer::UpdateScreen).
ScreenUpdate UpdateScreen(ScenePainter& painter, Scene& scene, CairoSurface& target, ScreenFrame::State& frame,
                          Rgba background, const RenderOptions& options);

} // namespace Engine::Render
