/*
 * Works out which effects of a node matter and how far they reach, then filters the graphic in an
 * off-screen buffer and puts it on the target. GraphicEffects::Of picks the components, SpreadOf
 * turns their distances and blur into device pixels, and the constructor fixes the region from
 * that. The caller then draws into buffer() through boxMatrix(), calls RunFilters and passes the
 * picture to Composite. With an empty region these last two return at once.
 */
#include "engine/render/EffectPass.h"

#include "engine/render/EffectFilters.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Node.h"
#include "engine/text/DeviceRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Engine::Render {

namespace {

// False for NaN and infinity as well as for zero and below, so a broken factor switches its effect
// off.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

Rgba ToRgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// Multiplying by white and adding or subtracting black leave a pixel as it is, while Fill replaces
// the colour and so counts as a change at any positive factor. Channels past those ends pass too:
// a Multiply colour of (1, 1.5, 1) is an identity here. The colour's alpha plays no part.
bool ColorIsIdentity(const GraphicEffect& e) {
    if (!Positive(e.colorFactor())) return true;
    const Color c = e.effectColor();
    switch (e.colorMode()) {
    case ColorMode::Multiply: return c.r >= 1 && c.g >= 1 && c.b >= 1;
    case ColorMode::Fill: return false;
    case ColorMode::Add:
    case ColorMode::Subtract: return c.r <= 0 && c.g <= 0 && c.b <= 0;
    }
    return true;
}

// Pixel mode counts as a tone here, although RunFilters has no step for it, so that the component
// is kept and pixelate() can report its factor.
bool Changes(const GraphicEffect& e) {
    const bool tone = e.effectMode() != EffectMode::None && Positive(e.effectFactor());
    const bool blur = e.blurMode() != BlurMode::None && Positive(e.blurFactor());
    return tone || blur || !ColorIsIdentity(e);
}

// A copy needs some alpha and a finite distance that is not zero on both axes; this keeps NaN and
// infinity out of the offsets that SpreadOf computes.
bool Visible(Color c, Vector2 d) {
    return c.a > 0 && std::isfinite(d.x) && std::isfinite(d.y) && (d.x != 0 || d.y != 0);
}

} // namespace

// When a node has several components of one kind, the last one that changes something wins; a
// later one without effect does not displace it. The pointers are borrowed from the node's
// components, so they must not be used after those are gone.
GraphicEffects GraphicEffects::Of(const Node& node) {
    GraphicEffects fx;
    for (const auto& c : node.components()) {
        if (c->engineKind() != Component::EngineKind::Other || c->destroyed() || !c->enabled()) continue;
        const auto* base = dynamic_cast<const GraphicEffectBase*>(c.get());
        if (!base) continue;
        if (const auto* e = dynamic_cast<const GraphicEffect*>(base)) {
            if (Changes(*e)) fx.effect = e;
        } else if (const auto* d = dynamic_cast<const GraphicDissolve*>(base)) {
            if (Positive(d->effectFactor())) fx.dissolve = d;
        } else if (const auto* g = dynamic_cast<const GraphicGradient*>(base)) {
            const Color w = Color::white();
            // The gradient multiplies the pixels, so four white corners change nothing, whatever
            // the rotation and offset.
            if (!(g->color1() == w && g->color2() == w && g->color3() == w && g->color4() == w)) fx.gradient = g;
        } else if (const auto* o = dynamic_cast<const GraphicOutline*>(base)) {
            if (o->style() != OutlineStyle::None && Visible(o->effectColor(), o->effectDistance())) fx.outline = o;
        } else if (const auto* s = dynamic_cast<const GraphicShadow*>(base)) {
            if (s->style() != ShadowStyle::None && Visible(s->effectColor(), s->effectDistance())) fx.shadow = s;
        }
    }
    return fx;
}

double GraphicEffects::pixelate() const {
    return effect && effect->effectMode() == EffectMode::Pixel && Positive(effect->effectFactor())
               ? effect->effectFactor()
               : 0;
}

namespace {

// Beyond any blur a picture would show, and the most pixels a target (8192 x 8192) can have.
constexpr double kMaxBlurSigma = 256;
constexpr double kMaxBufferPixels = 1 << 26;

// Offsets are still in node units. For d = (2, -3), Shadow3 gives (2, -3), (2, 0) and (0, -3);
// Outline gives the four sign combinations, and Outline8 adds the four along the axes.
std::vector<Vector2> CopiesOf(ShadowStyle style, Vector2 d) {
    switch (style) {
    case ShadowStyle::None: return {};
    case ShadowStyle::Shadow: return {d};
    case ShadowStyle::Shadow3: return {d, {d.x, 0}, {0, d.y}};
    case ShadowStyle::Outline: return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    case ShadowStyle::Outline8:
        return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}, {d.x, 0}, {-d.x, 0}, {0, d.y}, {0, -d.y}};
    }
    return {};
}

} // namespace

// Only the linear part of the matrix applies to distances, not its translation. At scale 2 a
// shadow distance of (2, -3) becomes (4, 6), right and down, for a reach of 6. A 100 x 50 box with
// blur factor 0.5 then has a shorter side of 100 pixels, so sigma is 0.5 x 0.02 x 100 = 1 and the
// reach grows to 9.
EffectPass::Spread EffectPass::SpreadOf(const cairo_matrix_t& boxToDevice, double width, double height,
                                        const GraphicEffects& effects) {
    Spread spread;
    const auto toDevice = [&](Vector2 local) {
        double x = local.x, y = -local.y; // y up in the node, down in the box
        cairo_matrix_transform_distance(&boxToDevice, &x, &y);
        return Offset{x, y};
    };
    if (effects.shadow)
        for (Vector2 d : CopiesOf(effects.shadow->style(), effects.shadow->effectDistance()))
            spread.shadow.push_back(toDevice(d));
    if (effects.outline) {
        const ShadowStyle style =
            effects.outline->style() == OutlineStyle::Outline8 ? ShadowStyle::Outline8 : ShadowStyle::Outline;
        for (Vector2 d : CopiesOf(style, effects.outline->effectDistance())) spread.outline.push_back(toDevice(d));
    }
    // One number serves all four sides, so the largest offset on either axis counts, over both
    // lists.
    for (const auto* list : {&spread.shadow, &spread.outline})
        for (const Offset& o : *list) spread.reach = std::max({spread.reach, std::fabs(o.x), std::fabs(o.y)});
    if (effects.effect && effects.effect->blurMode() != BlurMode::None) {
        double ax = width, ay = 0, bx = 0, by = height;
        cairo_matrix_transform_distance(&boxToDevice, &ax, &ay);
        cairo_matrix_transform_distance(&boxToDevice, &bx, &by);
        const double side = std::min(std::hypot(ax, ay), std::hypot(bx, by));
        spread.blurSigma =
            std::min(kMaxBlurSigma, effects.effect->blurFactor() * EffectFilters::kBlurSigmaPerSide * side);
        // A Gaussian has under 0.3% of its weight beyond three sigmas. The blur is added to the
        // copies' reach because the copies are made from the blurred picture.
        spread.reach += 3 * spread.blurSigma;
    }
    return spread;
}

double EffectPass::Reach(const cairo_matrix_t& boxToDevice, double width, double height,
                         const GraphicEffects& effects) {
    return SpreadOf(boxToDevice, width, height, effects).reach;
}

EffectPass::EffectPass(cairo_t* target, const cairo_matrix_t& boxToDevice, double width, double height,
                       const GraphicEffects& effects, const PaintRect& quad, cairo_t* clipFrom)
    : _target(target), _boxToDevice(boxToDevice), _width(width), _height(height), _effects(effects), _quad(quad) {
    Spread spread = SpreadOf(_boxToDevice, width, height, _effects);
    _shadowOffsets = std::move(spread.shadow);
    _outlineOffsets = std::move(spread.outline);
    _blurSigma = spread.blurSigma;
    double reach = spread.reach;
    // The region keeps its zero size here, which makes empty() true, and a NaN never gets to the
    // conversion to int below.
    if (std::isnan(reach)) return;

    // What the copies can bring into the clip lies within reach of it; copies from farther than
    // the clip is wide land beyond it anyway, so a record's huge distance buys no huge buffer.
    const DeviceRect clip = DeviceRect::Clip(clipFrom ? clipFrom : target);
    reach = std::min(reach, double(std::max(clip.width(), clip.height())));
    // The reach is rounded up with one pixel to spare: 9.2 grows the clip by 11 on each side.
    const DeviceRect region =
        Intersect(DeviceRect::Bounds(_boxToDevice, 0, 0, width, height), clip.Grown(int(std::ceil(reach)) + 1));
    // The area is computed in double because two large ints could overflow. Exactly 8192 x 8192
    // still passes; anything larger leaves the pass empty.
    if (region.empty() || double(region.width()) * region.height() > kMaxBufferPixels) return;
    _region = {region.x0, region.y0, region.width(), region.height()};
}

// Made on the first call and shared by later ones. The size is at least 1 x 1, so even an empty
// pass hands out a real surface.
CairoSurface& EffectPass::buffer() {
    if (!_buffer) _buffer.emplace(std::max(1, _region.width), std::max(1, _region.height));
    return *_buffer;
}

// The reset matters: without it the next buffer() call would return the moved-from surface instead
// of making a new one.
CairoSurface EffectPass::TakeBuffer() {
    CairoSurface taken = std::move(buffer());
    _buffer.reset();
    return taken;
}

// Shifts the box so that the region's corner is buffer pixel (0, 0): with the box at device x 130
// and the region starting at 120, the box begins at buffer x 10.
PaintMatrix EffectPass::boxMatrix() const {
    return {_boxToDevice.xx,
            _boxToDevice.yx,
            _boxToDevice.xy,
            _boxToDevice.yy,
            _boxToDevice.x0 - _region.x0,
            _boxToDevice.y0 - _region.y0};
}

void EffectPass::RunFilters() {
    if (empty()) return;
    CairoSurface& buffer = this->buffer();
    const int x0 = _region.x0, y0 = _region.y0;
    // Buffer pixel -> device -> box -> normalised (0, 0 bottom-left; 1, 1 top-right).
    cairo_matrix_t pixelToUnit;
    {
        cairo_matrix_t deviceToBox = _boxToDevice;
        // A matrix that flattens the box, such as a zero scale on one axis, has no inverse; the
        // buffer then stays unfiltered.
        if (cairo_matrix_invert(&deviceToBox) != CAIRO_STATUS_SUCCESS) return;
        cairo_matrix_t pixelToDevice, boxToUnit, tmp;
        cairo_matrix_init_translate(&pixelToDevice, x0, y0);
        // The negative y scale with offset 1 turns y down into v up: in a 200 x 100 box the point
        // (50, 25) becomes (0.25, 0.75). A zero side gets scale 0 instead of a division by zero.
        cairo_matrix_init(&boxToUnit, _width != 0 ? 1 / _width : 0, 0, 0, _height != 0 ? -1 / _height : 0, 0, 1);
        // cairo_matrix_multiply applies its first matrix first, so the operands stand in the order
        // the pixel travels.
        cairo_matrix_multiply(&tmp, &pixelToDevice, &deviceToBox);
        cairo_matrix_multiply(&pixelToUnit, &tmp, &boxToUnit);
    }
    if (const GraphicGradient* g = _effects.gradient)
        EffectFilters::Gradient(buffer, pixelToUnit,
                                {ToRgba(g->color1()), ToRgba(g->color2()), ToRgba(g->color3()), ToRgba(g->color4())},
                                g->rotation(), g->offset().x, g->offset().y);
    if (const GraphicEffect* e = _effects.effect) {
        if (_blurSigma > 0) {
            // The picture's own quad, so that the blur takes in nothing from around it.
            cairo_surface_t* quad = cairo_image_surface_create(CAIRO_FORMAT_A8, buffer.width(), buffer.height());
            cairo_t* cr = cairo_create(quad);
            const PaintMatrix m = boxMatrix();
            const cairo_matrix_t cm{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
            cairo_set_matrix(cr, &cm);
            cairo_rectangle(cr, _quad.x, _quad.y, _quad.width, _quad.height);
            cairo_fill(cr);
            cairo_destroy(cr);
            // Cairo may hold drawing back, so the surface is flushed before its bytes are read
            // directly.
            cairo_surface_flush(quad);
            std::vector<std::uint8_t> mask(static_cast<std::size_t>(buffer.width()) * buffer.height());
            const unsigned char* data = cairo_image_surface_get_data(quad);
            const int stride = cairo_image_surface_get_stride(quad);
            // Cairo pads A8 rows to a multiple of four bytes (a width of 5 has a stride of 8),
            // while Blur wants them packed, hence the copy row by row.
            for (int y = 0; y < buffer.height(); ++y)
                std::copy_n(data + static_cast<std::size_t>(y) * stride, buffer.width(),
                            mask.begin() + static_cast<std::ptrdiff_t>(y) * buffer.width());
            cairo_surface_destroy(quad);
            EffectFilters::Blur(buffer, _blurSigma, &mask);
        }
        if (e->effectMode() != EffectMode::Pixel && e->effectMode() != EffectMode::None)
            EffectFilters::Tone(buffer, e->effectMode(), e->effectFactor());
        if (!ColorIsIdentity(*e))
            EffectFilters::ApplyColor(buffer, e->colorMode(), ToRgba(e->effectColor()), e->colorFactor());
    }
    // Runs last, so blur, tone and colour do not alter the dissolve's edge colour.
    if (const GraphicDissolve* d = _effects.dissolve)
        EffectFilters::Dissolve(buffer, pixelToUnit, d->effectFactor(), ToRgba(d->color()), d->colorMode());
}

// Offsets and region are already in device pixels, so the target's own matrix is set aside until
// the restore; its clip stays in force. Each copy is the flat effect colour painted through the
// picture's alpha, so it shows the picture's shape but none of its colours.
void EffectPass::Composite(const CairoSurface& picture) {
    if (empty()) return;
    const int x0 = _region.x0, y0 = _region.y0;
    // Copies beyond what cairo's coordinates hold are left out (a record's absurd distance).
    constexpr double kMaxOffset = 1 << 22;
    cairo_save(_target);
    cairo_identity_matrix(_target);
    const auto copies = [&](const std::vector<Offset>& offsets, Color c) {
        cairo_set_source_rgba(_target, c.r, c.g, c.b, c.a);
        for (const Offset& o : offsets)
            if (std::fabs(o.x) < kMaxOffset && std::fabs(o.y) < kMaxOffset)
                cairo_mask_surface(_target, picture.native(), x0 + o.x, y0 + o.y);
    };
    if (_effects.shadow) copies(_shadowOffsets, _effects.shadow->effectColor());
    if (_effects.outline) copies(_outlineOffsets, _effects.outline->effectColor());
    cairo_set_source_surface(_target, picture.native(), x0, y0);
    cairo_paint(_target);
    cairo_restore(_target);
}

} // namespace Engine::Render
