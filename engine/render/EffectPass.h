#pragma once
// Draws one graphic with the effect components of its node: the graphic is drawn alone into a
// buffer covering what it and its copies can touch of the target (its device bounds inside the
// clip, grown by the copies' offsets and the blur), then gradient, blur, tone, colour and
// dissolve run on that buffer, and the shadow copies, the outline copies and the picture are
// put onto the target in that order.

#include "engine/render/CairoSurface.h"
#include "engine/render/Painter.h"

#include <cairo.h>

#include <optional>
#include <vector>

namespace Engine {
class Node;
class GraphicEffect;
class GraphicDissolve;
class GraphicGradient;
class GraphicOutline;
class GraphicShadow;
} // namespace Engine

namespace Engine::Render {

// The enabled effect components of a node that change anything.
struct GraphicEffects {
    const GraphicEffect* effect = nullptr;
    const GraphicDissolve* dissolve = nullptr;
    const GraphicGradient* gradient = nullptr;
    const GraphicOutline* outline = nullptr;
    const GraphicShadow* shadow = nullptr;

    static GraphicEffects Of(const Node& node);
    bool any() const { return effect || dissolve || gradient || outline || shadow; }
    // The pixelate factor when pixelate is on (the renderer samples the texture for it), else 0.
    double pixelate() const;
};

class EffectPass {
public:
    // boxToDevice maps the graphic's box (origin top-left, y down, width x height) to target
    // pixels; quad is the part of the box the picture covers (what blur keeps to).
    EffectPass(cairo_t* target, const cairo_matrix_t& boxToDevice, double width, double height,
               const GraphicEffects& effects, const PaintRect& quad);
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    // Nothing of the graphic can show.
    bool empty() const { return !_buffer; }
    // Draw the graphic here with boxMatrix() as the painter's transform.
    CairoSurface& buffer() { return *_buffer; }
    PaintMatrix boxMatrix() const;
    // Runs the filters and puts copies and picture onto the target.
    void Finish();

private:
    struct Offset {
        double x, y;
    };

    cairo_t* _target;
    cairo_matrix_t _boxToDevice;
    double _width, _height;
    GraphicEffects _effects;
    PaintRect _quad;
    int _x0 = 0, _y0 = 0;
    double _blurSigma = 0;
    std::vector<Offset> _shadowOffsets, _outlineOffsets;
    std::optional<CairoSurface> _buffer;
};

} // namespace Engine::Render
