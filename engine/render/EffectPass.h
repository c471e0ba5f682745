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
    // pixels; quad is the part of the box the picture covers (what blur keeps to). The buffer is
    // sized by clipFrom's clip where given: a repaint of part of a frame narrows the target's clip
    // further, and the picture must still come out as the whole frame draws it.
    EffectPass(cairo_t* target, const cairo_matrix_t& boxToDevice, double width, double height,
               const GraphicEffects& effects, const PaintRect& quad, cairo_t* clipFrom = nullptr);

    // How far beyond the box (target pixels) the copies and the blur can reach.
    static double Reach(const cairo_matrix_t& boxToDevice, double width, double height, const GraphicEffects& effects);
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    struct Region {
        int x0 = 0, y0 = 0, width = 0, height = 0; // target pixels
    };

    // Nothing of the graphic can show.
    bool empty() const { return _region.width <= 0 || _region.height <= 0; }
    // The part of the target the picture is made for.
    Region region() const { return _region; }
    // Draw the graphic here with boxMatrix() as the painter's transform (made clear on first use).
    CairoSurface& buffer();
    PaintMatrix boxMatrix() const;
    // Gradient, blur, tone, colour and dissolve on buffer().
    void RunFilters();
    // The copies and the picture (buffer() after RunFilters, or one kept from before for the same
    // region) onto the target.
    void Composite(const CairoSurface& picture);
    // The buffer, for keeping.
    CairoSurface TakeBuffer();

private:
    struct Offset {
        double x, y;
    };
    struct Spread {
        std::vector<Offset> shadow, outline;
        double blurSigma = 0;
        double reach = 0;
    };
    static Spread SpreadOf(const cairo_matrix_t& boxToDevice, double width, double height,
                           const GraphicEffects& effects);

    cairo_t* _target;
    cairo_matrix_t _boxToDevice;
    double _width, _height;
    GraphicEffects _effects;
    PaintRect _quad;
    Region _region;
    double _blurSigma = 0;
    std::vector<Offset> _shadowOffsets, _outlineOffsets;
    std::optional<CairoSurface> _buffer;
};

} // namespace Engine::Render
