/*
 * Draws a scene's nodes onto a cairo surface in canvas order. Begin stores the options and the
 * world-to-pixel matrix; ScreenBatches or SubtreeBatches then lists the subtrees to draw, sorted,
 * and records the scroll viewports that clip; DrawBatches or DrawOver paints that list. Each node
 * is placed, draws its own graphics, then its children over them. Graphics with effects go through
 * an offscreen buffer by pointing the current painter at it. Converted textures, text layouts and
 * effect pictures are kept between renders and dropped once unused.
 */
#include "engine/render/ScenePainter.h"

#include "engine/render/EffectFilters.h"
#include "engine/render/LabelStyles.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Text.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <utility>

namespace Engine::Render {

namespace {

constexpr int kKeepUnusedRenders = 3;
// A threshold for cleaning up, not a hard limit: at this size LayoutOf drops layouts of labels
// that are gone, but live ones may exceed it.
constexpr std::size_t kMaxTextLayouts = 1024;
// Tinted copies kept per texture (buttons and plates reuse a few colours each).
constexpr std::size_t kTintsPerTexture = 16;
// Past this many target pixels a glyph would make a raster bigger than any target shows.
constexpr double kMaxGlyphPixels = 4096;

Rgba ToRgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// Past this many device pixels cairo's fixed-point coordinates wrap: such geometry (a record's
// absurd size or scale) is left out rather than drawn wrong.
constexpr double kMaxDeviceCoordinate = 1 << 22;

// An affine map has its extremes at the corners, so testing four points covers the whole box. The
// negated comparison also rejects NaN.
bool DrawableExtent(const cairo_matrix_t& m, double w, double h) {
    for (double x : {0.0, w})
        for (double y : {0.0, h}) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            if (!(std::fabs(dx) < kMaxDeviceCoordinate && std::fabs(dy) < kMaxDeviceCoordinate)) return false;
        }
    return true;
}

// An all-ones mask accepts any layer number, even outside 0..31. For other masks the range test
// comes before the shift, which is undefined outside it; mask 5 lets through layers 0 and 2.
bool OnLayer(std::uint32_t mask, int layer) {
    if (mask == ~0u) return true;
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

// Collect uses this to open a batch and Place to stop at one. Both have to ask the same question,
// or a canvas would be drawn twice or not at all.
bool StartsOwnBatch(Node& node) {
    auto* canvas = node.GetComponent<Canvas>();
    return canvas && canvas->enabled() && (canvas->overrideSorting() || canvas->isRootCanvas());
}

// Start angle (degrees, y down, clockwise positive) and range of a radial fill.
struct Wedge {
    double cx, cy, start, range;
};

Wedge WedgeOf(Engine::Image::FillMethod method, int origin, double w, double h) {
    using M = Engine::Image::FillMethod;
    // Wraps any origin into 0..3, negative ones included: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    if (method == M::Radial90) {
        // Corners in order bottom-left, top-left, top-right, bottom-right. Origin 0 sits at (0, h)
        // and sweeps from -90 (up) to 0 (right), which just covers the box.
        const Wedge corners[] = {{0, h, -90, 90}, {0, 0, 0, 90}, {w, 0, 90, 90}, {w, h, 180, 90}};
        return corners[origin];
    }
    if (method == M::Radial180) {
        // Half turns centred on the bottom, left, top and right edges. Origin 0 starts at 180
        // (left) and passes over the top to the right.
        const Wedge edges[] = {{w / 2, h, 180, 180}, {0, h / 2, -90, 180}, {w / 2, 0, 0, 180}, {w, h / 2, 90, 180}};
        return edges[origin];
    }
    const double starts[] = {90, 180, 270, 0}; // bottom, left, top, right
    return {w / 2, h / 2, starts[origin], 360};
}

// The plate's corner radius in box units: "_Radius" in the units of "_Width" x "_Height" (the
// rect when they are not set), drawn at most half the shorter side.
double PlateRadius(const Material* material, const Rect& r) {
    if (!material || !material->HasProperty("_Radius")) return 0;
    const double radius = material->GetFloat("_Radius");
    if (!(radius > 0)) return 0;
    const double w = material->GetFloat("_Width", 0) > 0 ? material->GetFloat("_Width") : r.width;
    const double h = material->GetFloat("_Height", 0) > 0 ? material->GetFloat("_Height") : r.height;
    if (!(w > 0 && h > 0)) return 0;
    // With _Radius 30 on 200 x 100 and a rect of 100 x 50, 30 is within the limit of 50 and the
    // scale is 0.5, so the result is 15.
    const double drawn = std::min({radius, w / 2, h / 2});
    return drawn * std::min(std::fabs(r.width) / w, std::fabs(r.height) / h);
}

// The part of the box a graphic's picture covers (what a blur keeps to).
PaintRect QuadOf(Graphic& g, const Rect& r) {
    const PaintRect box{0, 0, r.width, r.height};
    // Only an image with a sprite and preserve-aspect covers less than its box; it must be fitted
    // the same way as in DrawImage.
    if (auto* image = dynamic_cast<Engine::Image*>(&g))
        if (const auto sprite = image->sprite(); sprite && image->preserveAspect())
            return Painter::FitAspect(box, sprite->rect.width, sprite->rect.height);
    return box;
}

} // namespace

ScenePainter::ScenePainter() = default;
ScenePainter::~ScenePainter() = default;

// ---- the walk ----

void ScenePainter::Begin(const RenderOptions& options, const cairo_matrix_t& worldToPixels) {
    // Collecting reads the options and placing reads both values, so Begin has to come before the
    // batches are built and drawn.
    _options = options;
    _worldToPixels = worldToPixels;
}

void ScenePainter::Collect(Node& node, bool isStart, int order, std::vector<Batch>& out) const {
    // Cuts off the whole subtree, including canvases nested in it that would have had batches of
    // their own.
    if (!node.activeInHierarchy() || (_options.skipDecorations && node.decoration())) return;
    if (isStart) {
        // The starting node takes the order handed in, even if it carries a canvas that would
        // start a batch anyway.
        out.push_back({order, out.size(), &node});
    } else if (StartsOwnBatch(node)) {
        out.push_back({node.GetComponent<Canvas>()->sortingOrder(), out.size(), &node});
    }
    // The walk goes on below a node that opened a batch, so nested canvases end up side by side in
    // one flat list, in hierarchy order.
    for (const auto& child : node.children()) Collect(*child, false, order, out);
}

// Scroll viewports clip what scrolls inside them.
void ScenePainter::GatherClips(Node& node) {
    node.Walk(
        [this](Node& n) {
            // Addresses of the viewports are stored and Place looks them up by address, so the set
            // is useful only while those nodes exist.
            for (ScrollRect* sr : n.GetComponents<ScrollRect>())
                if (sr->enabled()) _clips.insert(&sr->viewRect());
            return true;
        },
        false);
}

void ScenePainter::Sort(std::vector<Batch>& batches) {
    // Stability matters: batches of equal order keep the hierarchy order, so later siblings stay
    // on top.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.order < b.order; });
}

std::vector<ScenePainter::Batch> ScenePainter::ScreenBatches(Scene& scene) {
    // Roots are gathered first so that every root canvas takes part in one sorting.
    std::vector<Batch> batches;
    for (const auto& root : scene.roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        Collect(*root, true, canvas ? canvas->sortingOrder() : 0, batches);
    }
    // There is one clip set for the painter, rebuilt with each list, so a list should be drawn
    // before another is collected.
    _clips.clear();
    for (const auto& root : scene.roots()) GatherClips(*root);
    Sort(batches);
    return batches;
}

std::vector<ScenePainter::Batch> ScenePainter::SubtreeBatches(Node& node) {
    std::vector<Batch> batches;
    // The subtree keeps the sorting order of the canvas around it, or 0 when there is none, so
    // nested canvases sort against it as they would on screen.
    const Canvas* canvas = node.GetComponentInParent<Canvas>(true);
    Collect(node, true, canvas ? canvas->effectiveSortingOrder() : 0, batches);
    _clips.clear();
    GatherClips(node);
    Sort(batches);
    return batches;
}

// Box space of a node: its rectangle with the origin at the top-left and y down.
cairo_matrix_t ScenePainter::BoxMatrix(const RectTransform& rt, const Rect& r) const {
    // Flips y and moves the origin. For a rect at (-50, -20) of 100 x 40, box point (0, 0) becomes
    // (-50, 20) and (100, 40) becomes (50, -20).
    const cairo_matrix_t box{1, 0, 0, -1, r.x, r.y + r.height};
    const cairo_matrix_t local = Affine(rt.localToWorldMatrix());
    cairo_matrix_t tmp, out;
    // cairo_matrix_multiply applies its first operand first, so a point goes from box to node,
    // then to world, then to pixels.
    cairo_matrix_multiply(&tmp, &box, &local);
    cairo_matrix_multiply(&out, &tmp, &_worldToPixels);
    return out;
}

// An empty result leaves out the node with everything below it, while a false drawsGraphics skips
// only its own graphics and still visits the children.
std::optional<ScenePainter::Placement> ScenePainter::Place(Node& node, bool isBatchRoot) const {
    if (!node.activeInHierarchy()) return std::nullopt;
    // Such a node is the root of another batch and is drawn when that batch's turn comes.
    if (!isBatchRoot && StartsOwnBatch(node)) return std::nullopt;
    if (_options.skipDecorations && node.decoration()) return std::nullopt;
    const RectTransform& rt = node.rectTransform();
    const Rect r = rt.rect();
    const cairo_matrix_t m = BoxMatrix(rt, r);
    // A NaN or infinite matrix would put the cairo context into an error state that lasts, losing
    // what is drawn after it.
    if (!Finite(m) || !std::isfinite(r.width) || !std::isfinite(r.height)) return std::nullopt; // nor its children
    // Layer and extent hide this node alone. The viewport clip is kept even then, and is skipped
    // only when there are no children to clip.
    return Placement{r, m, OnLayer(_options.layerMask, node.layer()) && DrawableExtent(m, r.width, r.height),
                     !node.children().empty() && _clips.count(&rt) > 0};
}

// ---- drawing ----

void ScenePainter::Paint(Painter& onTarget, const std::vector<Batch>& batches) {
    _painter = &onTarget;
    // Raised before drawing, so that whatever this pass touches is stamped with its number and
    // Prune can tell it from older entries.
    ++_renderCount;
    for (const Batch& batch : batches) DrawSubtree(*batch.root, true);
    _painter = nullptr;
}

void ScenePainter::DrawBatches(CairoSurface& target, const std::vector<Batch>& batches, Rgba background,
                               const std::vector<PixelRect>& part) {
    // An empty part means the whole target: it is cleared completely and no part clip is set.
    if (part.empty()) Painter(target).Clear(background);
    {
        Painter onTarget(target);
        cairo_t* sizing = nullptr;
        if (!part.empty()) {
            cairo_t* cr = onTarget.context();
            cairo_new_path(cr);
            // The rectangles go into one path, so the clip is their union and overlaps are painted
            // once.
            for (const PixelRect& r : part) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_clip(cr);
            cairo_save(cr);
            // SOURCE replaces the old pixels inside the part, so a translucent background does not
            // blend with the previous frame.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
            cairo_paint(cr);
            cairo_restore(cr);
            // A second context on the same target without the part's clip. It draws nothing here;
            // DrawSubtree mirrors the viewport clips onto it, and labels and effect passes receive
            // it beside the real context.
            sizing = cairo_create(target.native());
        }
        _clipFrom = sizing;
        Paint(onTarget, batches);
        _clipFrom = nullptr;
        if (sizing) cairo_destroy(sizing);
    }
    // Comes after the block, when the painter and its context are gone, so that the finished
    // pixels are in memory.
    cairo_surface_flush(target.native());
    Prune();
}

void ScenePainter::DrawOver(CairoSurface& target, const std::vector<Batch>& batches) {
    // No clearing: the batches go on top of what the target already holds.
    Painter painter(target);
    Paint(painter, batches);
    Prune();
}

void ScenePainter::Prune() {
    // At render 10 with 3 renders of grace, entries last used in render 6 or before go, and those
    // of render 7 stay.
    const auto old = [this](const auto& kv) { return kv.second.lastUse < _renderCount - kKeepUnusedRenders; };
    std::erase_if(_textures, old);
    std::erase_if(_greyTextures, old);
    std::erase_if(_texts, old);
    std::erase_if(_pictures, old);
}

std::size_t ScenePainter::ReleaseUnused() {
    // Looks at whether the owner still exists rather than at age, so memory can be freed without
    // waiting for renders. Effect pictures are not included; they leave through Prune.
    const auto gone = [](const auto& entry) { return entry.second.texture.expired(); };
    const auto goneLabel = [](const auto& entry) { return entry.second.life.expired(); };
    return std::erase_if(_textures, gone) + std::erase_if(_greyTextures, gone) + std::erase_if(_texts, goneLabel);
}

void ScenePainter::DrawSubtree(Node& node, bool isBatchRoot) {
    const std::optional<Placement> at = Place(node, isBatchRoot);
    if (!at) return;
    const Rect& r = at->r;
    const cairo_matrix_t& m = at->m;
    // Graphics come before the clip is set, so a viewport's own background is not cut by its own
    // rectangle.
    if (at->drawsGraphics)
        ForEachGraphic(node, [&](Graphic& g, const GraphicEffects& effects) {
            if (effects.any())
                DrawWithEffects(g, r, m, effects);
            else
                DrawGraphic(g, r, m);
        });
    if (at->clipsChildren) {
        // Saved before the transform is replaced, so the restore after the children brings back
        // both the outer clip and the matrix.
        cairo_save(_painter->context());
        _painter->SetTransform(FromCairo(m));
        _painter->ClipRect({0, 0, r.width, r.height});
        if (_clipFrom) {
            // The sizing context gets the same save, matrix and clip. Its restore below has to
            // stay paired with this one.
            cairo_save(_clipFrom);
            cairo_set_matrix(_clipFrom, &m);
            cairo_new_path(_clipFrom);
            cairo_rectangle(_clipFrom, 0, 0, r.width, r.height);
            cairo_clip(_clipFrom);
        }
    }
    for (const auto& child : node.children()) DrawSubtree(*child, false);
    if (at->clipsChildren) {
        cairo_restore(_painter->context());
        if (_clipFrom) cairo_restore(_clipFrom);
    }
}

void ScenePainter::DrawGraphic(Graphic& g, const Rect& r, const cairo_matrix_t& m) {
    // The matrix is absolute, so whatever transform the previous graphic left behind does not
    // matter.
    _painter->SetTransform(FromCairo(m));
    if (auto* image = dynamic_cast<Engine::Image*>(&g))
        DrawImage(*image, r);
    else if (auto* raw = dynamic_cast<RawImage*>(&g))
        DrawRawImage(*raw, r);
    else if (auto* label = dynamic_cast<TextLabel*>(&g))
        DrawText(*label, r);
}

void ScenePainter::DrawWithEffects(Graphic& g, const Rect& r, const cairo_matrix_t& m, const GraphicEffects& effects) {
    if (g.EffectiveColor().a <= 0) return;
    EffectPass pass(_painter->context(), m, r.width, r.height, effects, QuadOf(g, r), _clipFrom);
    // With nothing to show there is no buffer to draw, so the graphic is skipped.
    if (pass.empty()) return;
    // A picture made for the same inputs before is put down again as it is.
    auto inputs = EffectInputs::Of(g, r, m, effects, pass.region());
    if (inputs) {
        const auto kept = _pictures.find(&g);
        // The graphic's address only finds the entry; the stored inputs decide whether the picture
        // still fits. Reuse skips both the drawing and the filters.
        if (kept != _pictures.end() && kept->second.inputs.Holds(*inputs)) {
            kept->second.lastUse = _renderCount;
            pass.Composite(kept->second.picture);
            return;
        }
    }
    {
        // From here the painter member points at the buffer, so DrawGraphic needs no knowledge of
        // effects. The previous painter and sizing context are put back at the end of the block.
        Painter offscreen(pass.buffer());
        Painter* target = _painter;
        cairo_t* sizing = std::exchange(_clipFrom, nullptr); // the buffer is drawn whole
        _painter = &offscreen;
        // DrawImage reads this to draw sprites as blocks; it is reset right after so that later
        // graphics are not affected.
        _pixelate = effects.pixelate();
        const PaintMatrix bm = pass.boxMatrix();
        DrawGraphic(g, r, {bm.xx, bm.yx, bm.xy, bm.yy, bm.x0, bm.y0});
        _pixelate = 0;
        _painter = target;
        _clipFrom = sizing;
    }
    // Filters run after the offscreen painter is destroyed, on the finished buffer.
    pass.RunFilters();
    pass.Composite(pass.buffer());
    // Stored last, because TakeBuffer hands over the buffer that Composite has just used. Without
    // inputs to compare, nothing is kept and the picture is made anew each time.
    if (inputs) _pictures.insert_or_assign(&g, KeptPicture{std::move(*inputs), pass.TakeBuffer(), _renderCount});
}

void ScenePainter::DrawImage(Engine::Image& image, const Rect& r) {
    const Color c = image.EffectiveColor();
    if (c.a <= 0 || r.width == 0 || r.height == 0) return;
    cairo_t* cr = _painter->context();
    const PaintRect box{0, 0, r.width, r.height};
    const auto material = image.material();
    const bool grey = material && material->shader() == "UI/GrayScale";
    const double radius = PlateRadius(material.get(), r);

    const auto sprite = image.sprite();
    const Rgba tint = ToRgba(c);
    const bool filled = image.type() == Engine::Image::Type::Filled && image.fillAmount() < 1;
    if (!filled && (!sprite || !sprite->texture) && !(material && material->GetTexture("_MainTex"))) {
        // The common plain plate: one fill, no clip.
        _painter->FillRoundedRect(box, radius, tint);
        return;
    }
    // The rounded and fill clips last until the restore, so each way out below has to call it.
    cairo_save(cr);
    if (radius > 0) _painter->ClipRoundedRect(box, radius);
    if (filled) ClipFill(image, box);

    // The colour is already multiplied into the surface that Surface returns; using the full tint
    // again would apply it twice.
    const Rgba alphaOnly{1, 1, 1, c.a};
    if (!sprite || !sprite->texture) {
        const auto face = material ? material->GetTexture("_MainTex") : nullptr;
        if (const CairoSurface* s = Surface(face, grey, tint)) {
            // The floor keeps a zero or negative scale from reaching the division below.
            const double sx = std::max(1e-3f, material->GetFloat("_ScaleX", 1));
            const double sy = std::max(1e-3f, material->GetFloat("_ScaleY", 1));
            // Scale 2 on a box 200 wide with a 50-pixel texture makes one pixel 200 / 2 / 50 = 2
            // units, so the texture repeats twice across.
            Tile(*s, box, r.width / sx / s->width(), r.height / sy / s->height(), c.a);
        } else {
            _painter->FillRect(box, tint);
        }
        cairo_restore(cr);
        return;
    }
    const CairoSurface* s = Surface(sprite->texture, grey, tint);
    if (!s) {
        cairo_restore(cr);
        return;
    }
    const double texH = sprite->texture->height();
    // Sprite rectangles count y from the texture's bottom, surfaces from the top: in a texture 256
    // high, y = 10 with height 50 starts at row 196.
    const PaintRect source{sprite->rect.x, texH - sprite->rect.y - sprite->rect.height, sprite->rect.width,
                           sprite->rect.height};
    // Box units per sprite pixel: 1 at 100 pixels per unit, 0.5 at 200. Zero or negative values
    // count as 100.
    const double unit = 100.0 / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100);
    const SpriteBorder& b = sprite->border;
    const bool hasBorder = b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;
    switch (image.type()) {
    case Engine::Image::Type::Sliced:
        // A sliced sprite without a border has nothing to hold fixed and is stretched like a
        // simple one.
        if (hasBorder) {
            NineSlice(*s, source, b, unit, box, c.a);
            break;
        }
        [[fallthrough]];
    case Engine::Image::Type::Simple:
    case Engine::Image::Type::Filled:
        if (_pixelate > 0) {
            if (const CairoSurface* blocks = Pixelated(sprite->texture, grey, tint, source, _pixelate)) {
                // The block picture is a surface of its own, so the aspect is taken from the
                // sprite's rectangle and no source part is passed.
                const PaintRect to =
                    image.preserveAspect() ? Painter::FitAspect(box, source.width, source.height) : box;
                _painter->DrawImage(*blocks, to, {.tint = alphaOnly, .smooth = false});
            }
            break;
        }
        _painter->DrawImage(*s, box, {.tint = alphaOnly, .preserveAspect = image.preserveAspect(), .source = source});
        break;
    case Engine::Image::Type::Tiled:
        // A repeating pattern can only repeat a whole surface, so a sprite cut from a larger
        // texture is stretched once over the box instead.
        if (source.width == s->width() && source.height == s->height())
            Tile(*s, box, unit, unit, c.a);
        else
            _painter->DrawImage(*s, box, {.tint = alphaOnly, .source = source});
        break;
    }
    cairo_restore(cr);
}

void ScenePainter::ClipFill(const Engine::Image& image, const PaintRect& box) {
    using M = Engine::Image::FillMethod;
    const double f = std::clamp(double(image.fillAmount()), 0.0, 1.0);
    cairo_t* cr = _painter->context();
    cairo_new_path(cr);
    if (image.fillMethod() == M::Horizontal) {
        const double w = box.width * f;
        // Origin 1 fills from the right: a box 200 wide at 0.25 gives a strip from 150 to 200.
        // Other origins start at the left.
        cairo_rectangle(cr, image.fillOrigin() == 1 ? box.width - w : 0, 0, w, box.height);
    } else if (image.fillMethod() == M::Vertical) {
        const double h = box.height * f;
        // With y down, origin 1 grows from the top edge and the others from the bottom.
        cairo_rectangle(cr, 0, image.fillOrigin() == 1 ? 0 : box.height - h, box.width, h);
    } else {
        const Wedge wedge = WedgeOf(image.fillMethod(), image.fillOrigin(), box.width, box.height);
        // The centre lies in the box or on its edge, so twice the diagonal puts the arc beyond the
        // farthest corner and only the straight sides cut the picture.
        const double reach = std::hypot(box.width, box.height) * 2;
        const double sweep = wedge.range * f * M_PI / 180;
        const double start = wedge.start * M_PI / 180;
        cairo_move_to(cr, wedge.cx, wedge.cy);
        // Clockwise runs from the wedge's start, the other way back from its end. A half-filled
        // Radial90 at origin 0 covers -90..-45 clockwise, or 0..-45 counter-clockwise.
        if (image.fillClockwise())
            cairo_arc(cr, wedge.cx, wedge.cy, reach, start, start + sweep);
        else
            cairo_arc_negative(cr, wedge.cx, wedge.cy, reach, start + wedge.range * M_PI / 180,
                               start + wedge.range * M_PI / 180 - sweep);
        cairo_close_path(cr);
    }
    cairo_clip(cr);
}

// Repeats the whole surface over box, one surface pixel being (sx, sy) box units.
void ScenePainter::Tile(const CairoSurface& s, const PaintRect& box, double sx, double sy, double alpha) {
    cairo_t* cr = _painter->context();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(s.native());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_matrix_t pm;
    // A pattern matrix maps box space to surface pixels, the inverse of the drawn scale: with sx =
    // 2, one box unit is half a pixel.
    cairo_matrix_init_scale(&pm, 1 / sx, 1 / sy);
    cairo_pattern_set_matrix(pattern, &pm);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
    // The context holds its own reference to the pattern, which the restore gives up.
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

void ScenePainter::NineSlice(const CairoSurface& s, const PaintRect& src, const SpriteBorder& b, double unit,
                             const PaintRect& box, double alpha) {
    double l = b.left * unit, r = b.right * unit, t = b.top * unit, bt = b.bottom * unit;
    // Borders wider than the box shrink together: 30 + 30 in a box 40 wide are scaled by 40 / 60
    // to 20 each, so the corners meet instead of overlapping.
    if (l + r > box.width && l + r > 0) {
        const double k = box.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bt > box.height && t + bt > 0) {
        const double k = box.height / (t + bt);
        t *= k;
        bt *= k;
    }
    // Source cuts use the border in sprite pixels, destination cuts the scaled and perhaps shrunk
    // widths. Corners thus keep their proportions while edges and centre stretch.
    const double sx[4] = {src.x, src.x + b.left, src.x + src.width - b.right, src.x + src.width};
    const double sy[4] = {src.y, src.y + b.top, src.y + src.height - b.bottom, src.y + src.height};
    const double dx[4] = {box.x, box.x + l, box.x + box.width - r, box.x + box.width};
    const double dy[4] = {box.y, box.y + t, box.y + box.height - bt, box.y + box.height};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const PaintRect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const PaintRect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Cells without area are left out, such as the sides without a border or a middle
            // squeezed to nothing.
            if (from.width > 0 && from.height > 0 && to.width > 0 && to.height > 0)
                _painter->DrawImage(s, to, {.tint = {1, 1, 1, alpha}, .source = from});
        }
}

void ScenePainter::DrawRawImage(RawImage& raw, const Rect& r) {
    const Color c = raw.EffectiveColor();
    if (c.a <= 0 || r.width == 0 || r.height == 0) return;
    const PaintRect box{0, 0, r.width, r.height};
    const auto texture = raw.texture();
    // A raw image without a texture is a plain rectangle in its colour.
    if (!texture) {
        _painter->FillRect(box, ToRgba(c));
        return;
    }
    const auto material = raw.material();
    const bool grey = material && material->shader() == "UI/GrayScale";
    const CairoSurface* s = Surface(texture, grey, ToRgba(c));
    if (!s) return;
    const Rect uv = raw.uvRect();
    // uv counts from the bottom-left: y = 0.5 with height 0.5 gives (1 - 0.5 - 0.5) = 0, the upper
    // half of the surface.
    const PaintRect source{uv.x * s->width(), (1 - uv.y - uv.height) * s->height(), uv.width * s->width(),
                           uv.height * s->height()};
    _painter->DrawImage(*s, box, {.tint = {1, 1, 1, c.a}, .source = source});
}

void ScenePainter::DrawText(TextLabel& label, const Rect& r) {
    if (label.text().empty()) return;
    const Color own = label.color() * label.rendererColor();
    // Group alpha is handed over at draw time and stays out of the style, so fading a group does
    // not change the layout's inputs.
    const double groupAlpha = CanvasGroup::GroupAlpha(label.node());
    if (own.a <= 0 || groupAlpha <= 0) return;
    TextLayout& layout = PreparedLayout(label, r);
    const PaintMatrix m = _painter->transform();
    // The square root of the determinant is the average scale of both axes, unaffected by rotation
    // or mirroring.
    const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    // Written as a negation so that a NaN size is refused as well.
    if (!(layout.fontSize() * scale <= kMaxGlyphPixels)) return;
    const auto* rich = dynamic_cast<const RichText*>(&label);
    if (!rich) {
        layout.Draw(_painter->context(), 0, 0, groupAlpha, nullptr, _clipFrom);
        return;
    }
    cairo_surface_t* face = nullptr;
    std::uint64_t faceVersion = 0;
    if (const auto material = rich->fontSharedMaterial()) {
        const auto texture = material->GetTexture(TextMaterialProperty::FaceTexture);
        // Surface returns null for a missing texture, so the version is read only when there is a
        // texture.
        if (const CairoSurface* s = Surface(texture, false, {})) {
            face = s->native();
            faceVersion = texture->version();
        }
    }
    const TextMaterial material = MaterialOf(*rich, face, faceVersion);
    layout.Draw(_painter->context(), 0, 0, groupAlpha, &material, _clipFrom);
}

// ---- what drawing keeps ----

const CairoSurface* ScenePainter::Pixelated(const std::shared_ptr<Texture2D>& texture, bool grey, Rgba tint,
                                            const PaintRect& source, double factor) {
    // Called first because it refreshes the entry: if the texture changed, the stale block
    // pictures are gone before the search below.
    const CairoSurface* whole = Surface(texture, grey, tint);
    if (!whole) return nullptr;
    TextureEntry& e = (grey ? _greyTextures : _textures)[texture.get()];
    // Alpha is fixed at 1 in the key, since it is applied when drawing; a fading sprite keeps
    // using one copy.
    const Rgba key{tint.r, tint.g, tint.b, 1};
    for (auto& p : e.pixelated)
        if (p.tint == key && p.source == source && p.factor == factor) {
            p.lastUse = _renderCount;
            return &p.surface;
        }
    // Makes room by dropping the copy that was added first, whatever its last use.
    if (e.pixelated.size() >= kTintsPerTexture) e.pixelated.erase(e.pixelated.begin());
    // Corners round down and sizes round up to whole pixels: x = 10.4 with width 20.2 is cropped
    // from 10, 21 wide.
    const Image part = whole->ToImage().Crop(int(std::floor(source.x)), int(std::floor(source.y)),
                                             int(std::ceil(source.width)), int(std::ceil(source.height)));
    e.pixelated.push_back({key, source, factor, CairoSurface(EffectFilters::Pixelate(part, factor)), _renderCount});
    return &e.pixelated.back().surface;
}

const CairoSurface* ScenePainter::Surface(const std::shared_ptr<Texture2D>& texture, bool grey, Rgba tint) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    auto& map = grey ? _greyTextures : _textures;
    TextureEntry& e = map[texture.get()];
    // A new texture may be allocated at a freed one's address, so the weak pointer is compared as
    // well as the key. A changed version means new pixels.
    if (e.texture.lock() != texture || e.version != texture->version() || !e.surface) {
        // Resetting the entry also discards the tinted and block copies made from the old pixels.
        e = TextureEntry{};
        e.texture = texture;
        e.version = texture->version();
        e.surface.emplace(ToImage(*texture, grey));
    }
    e.lastUse = _renderCount;
    if (tint.r >= 1 && tint.g >= 1 && tint.b >= 1) return &*e.surface;
    const Rgba key{tint.r, tint.g, tint.b, 1};
    for (auto& t : e.tinted)
        if (t.tint == key) {
            t.lastUse = _renderCount;
            return &t.surface;
        }
    // The copy unused for longest makes room for the new one.
    if (e.tinted.size() >= kTintsPerTexture)
        e.tinted.erase(std::min_element(e.tinted.begin(), e.tinted.end(),
                                        [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; }));
    e.tinted.push_back({key, Painter::Tinted(*e.surface, key), _renderCount});
    // Points into a vector: adding or removing a tinted copy of this texture can invalidate it, so
    // callers draw with it at once.
    return &e.tinted.back().surface;
}

TextLayout& ScenePainter::LayoutOf(const TextLabel& label) {
    // Rebuilds without renders in between never reach Prune: drop the layouts of labels gone.
    if (_texts.size() >= kMaxTextLayouts && !_texts.contains(&label))
        std::erase_if(_texts, [](const auto& kv) { return kv.second.life.expired(); });
    TextEntry& e = _texts[&label];
    auto life = label.weak_from_this();
    // Comparing owners both ways tells whether two weak pointers share one control block. A new
    // label at a reused address therefore gets a fresh layout instead of the old label's.
    if (!e.layout || e.life.owner_before(life) || life.owner_before(e.life) || e.life.expired()) {
        e.life = life;
        e.layout = std::make_unique<TextLayout>();
    }
    e.lastUse = _renderCount;
    return *e.layout;
}

TextLayout& ScenePainter::PreparedLayout(const TextLabel& label, const Rect& r) {
    TextLayout& layout = LayoutOf(label);
    TextStyle style = StyleOf(label);
    // The colour is added here and not in StyleOf, so it reaches the layout for drawing while
    // Rebuild measures without it.
    const Color own = label.color() * label.rendererColor();
    style.color = {own.r, own.g, own.b, own.a};
    layout.SetStyle(style);
    layout.SetBox(r.width, r.height);
    layout.SetText(label.text());
    return layout;
}

TextMeshInfo ScenePainter::Rebuild(const TextLabel& label) {
    // Uses the same kept layout as drawing; PreparedLayout sets style, box and text again before
    // the next draw.
    TextLayout& layout = LayoutOf(label);
    layout.SetStyle(StyleOf(label));
    const Rect r = label.rectTransform().rect();
    layout.SetBox(r.width, r.height);
    layout.SetText(label.text());
    // Read from the layout after the text is set, not from the label, so the size reported is the
    // one the layout settled on.
    return {static_cast<float>(layout.fontSize()),
            {static_cast<float>(layout.textWidth()), static_cast<float>(layout.textHeight())}};
}

} // namespace Engine::Render
