/*
 * Finds which target pixels a kept frame has to repaint and has the painter draw only those.
 * UpdateScreen walks the batches with a Scan, which hashes the inputs of every drawn graphic into
 * a Signature and lists hash and bounds in drawing order. If target, size, background and options
 * match the last update, that list is compared with the one kept in the frame, and the bounds of
 * what differs gather in a DirtyRegion. A mismatch draws the whole target but still walks the
 * scene, because the next update needs the list.
 */
#include "engine/render/ScreenDifference.h"

#include "engine/render/EffectPass.h"
#include "engine/render/LabelStyles.h"
#include "engine/render/ScenePainter.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Material.h"
#include "engine/scene/Text.h"
#include "engine/scene/Texture.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Engine::Render {

namespace {

// Repaints of more rectangles than this take their bounding box.
constexpr int kMaxRepaintRects = 8;
// A repaint covering this much of the target draws it whole.
constexpr double kWholeShare = 0.9;
// A pixel of antialiasing and filtering around every shape, and one for rounding.
constexpr double kEdgePixels = 2;

// FNV-1a over the values a frame is drawn from.
class Signature {
public:
    std::uint64_t value() const { return _hash; }

    // Each byte is folded into the running hash, so the order of calls counts. The size is not
    // mixed in: callers with data of varying length must sign the length themselves.
    Signature& Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ p[i]) * 1099511628211ull;
        return *this;
    }
    // Signs the value's own bytes, so equal means bit-equal: 0.0 and -0.0 hash differently, which
    // costs at most a needless repaint. Enums are not arithmetic types, hence the casts to int at
    // the callers.
    template <class T>
    requires std::is_arithmetic_v<T> Signature& Add(T v) { return Bytes(&v, sizeof v); }
    // The address stands for identity only; what the object holds has to be signed beside it, or
    // an edit in place would go unnoticed.
    Signature& Add(const void* p) { return Add(reinterpret_cast<std::uintptr_t>(p)); }
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c" would
    // otherwise sign the same bytes as "a" then "bc".
    Signature& Add(const std::string& s) { return Add(s.size()).Bytes(s.data(), s.size()); }
    Signature& Add(Rgba c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Signature& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Signature& Add(const Rect& r) { return Add(r.x).Add(r.y).Add(r.width).Add(r.height); }
    Signature& Add(const Matrix4x4& m) { return Bytes(&m.m, sizeof m.m); }
    Signature& Add(const cairo_matrix_t& m) { return Add(m.xx).Add(m.yx).Add(m.xy).Add(m.yy).Add(m.x0).Add(m.y0); }
    // With the version signed too, a texture that keeps its address but reports a new version
    // counts as changed.
    Signature& Add(const std::shared_ptr<Texture2D>& t) {
        Add(t.get());
        return t ? Add(t->version()).Add(t->width()).Add(t->height()) : *this;
    }
    Signature& Add(const std::shared_ptr<Sprite>& sp) {
        Add(sp.get());
        if (!sp) return *this;
        return Add(sp->texture)
            .Add(sp->rect)
            .Add(sp->border.left)
            .Add(sp->border.right)
            .Add(sp->border.top)
            .Add(sp->border.bottom)
            .Add(sp->pixelsPerUnit);
    }
    Signature& Add(const std::shared_ptr<Material>& m) {
        Add(m.get());
        if (!m) return *this;
        Add(m->shader());
        for (const auto& [key, v] : m->floats()) Add(key).Add(v);
        for (const auto& [key, v] : m->colors()) Add(key).Add(v);
        for (const auto& [key, v] : m->textures()) Add(key).Add(v);
        return *this;
    }
    // Field by field, because padding bytes in a struct have no set value. A style field that
    // affects drawing must be listed here, or changing it repaints nothing.
    Signature& Add(const TextStyle& t) {
        return Add(t.family)
            .Add(t.fontSize)
            .Add(t.bold)
            .Add(t.italic)
            .Add(t.underline)
            .Add(t.strikethrough)
            .Add(static_cast<int>(t.horizontal))
            .Add(static_cast<int>(t.vertical))
            .Add(t.characterSpacing)
            .Add(t.wordSpacing)
            .Add(t.lineSpacing)
            .Add(t.richText)
            .Add(t.wrap)
            .Add(static_cast<int>(t.overflow))
            .Add(t.autoSize)
            .Add(t.minFontSize)
            .Add(t.maxFontSize)
            .Add(t.superscript)
            .Add(t.subscript)
            .Add(t.highlight)
            .Add(t.margins.left)
            .Add(t.margins.top)
            .Add(t.margins.right)
            .Add(t.margins.bottom);
    }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

// The pixels to repaint, as cairo's region of whole-pixel rectangles.
class DirtyRegion {
public:
    DirtyRegion() : _region(cairo_region_create()) {}
    ~DirtyRegion() { cairo_region_destroy(_region); }
    // The region belongs to this object alone; a copy would destroy it a second time.
    DirtyRegion(const DirtyRegion&) = delete;
    DirtyRegion& operator=(const DirtyRegion&) = delete;

    // The union merges overlaps, so a pixel shared by several graphics is repainted and counted
    // once.
    void Add(const DeviceRect& r) {
        if (r.empty()) return;
        const cairo_rectangle_int_t rect{r.x0, r.y0, r.width(), r.height()};
        cairo_region_union_rectangle(_region, &rect);
    }
    // Within the target, in at most maxRects rectangles (else their bounding box).
    std::vector<PixelRect> Rects(int width, int height, int maxRects) const {
        // Clipping comes before the count, so that rectangles off the target do not push it over
        // maxRects. It alters the region itself, which a const method can do through the pointer.
        const cairo_rectangle_int_t target{0, 0, width, height};
        cairo_region_intersect_rectangle(_region, &target);
        const int n = cairo_region_num_rectangles(_region);
        std::vector<PixelRect> rects;
        // With maxRects 8, nine rectangles come back as the one box around them, which may take in
        // unchanged pixels; repainting those is only extra work.
        if (n > maxRects) {
            cairo_rectangle_int_t e;
            cairo_region_get_extents(_region, &e);
            rects.push_back({e.x, e.y, e.width, e.height});
            return rects;
        }
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(_region, i, &r);
            rects.push_back({r.x, r.y, r.width, r.height});
        }
        return rects;
    }

private:
    cairo_region_t* _region;
};

// What drawing a graphic reads of it.
void SignGraphic(Graphic& g, Signature& sig) {
    // The address keeps two graphics with equal settings apart. What is particular to a type
    // follows in the branches below, so a new setting that drawing reads needs its line there.
    sig.Add(&g).Add(g.EffectiveColor()).Add(g.material());
    if (auto* image = dynamic_cast<Engine::Image*>(&g)) {
        sig.Add(image->sprite())
            .Add(static_cast<int>(image->type()))
            .Add(static_cast<int>(image->fillMethod()))
            .Add(image->fillOrigin())
            .Add(image->fillClockwise())
            .Add(image->fillAmount())
            .Add(image->preserveAspect());
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        sig.Add(raw->texture()).Add(raw->uvRect());
    } else if (auto* label = dynamic_cast<TextLabel*>(&g)) {
        sig.Add(label->text()).Add(StyleOf(*label)).Add(label->color() * label->rendererColor());
        if (auto* rich = dynamic_cast<RichText*>(label)) {
            const auto font = rich->fontSharedMaterial();
            sig.Add(font).Add(rich->enableVertexGradient());
            // Signing a material does not cover its keywords, so the font material's are added
            // here one by one.
            if (font)
                for (const auto& keyword : font->keywords()) sig.Add(keyword);
            const VertexGradient v = rich->colorGradient();
            sig.Add(v.topLeft).Add(v.topRight).Add(v.bottomLeft).Add(v.bottomRight);
        }
    }
}

// Every setting of the effects GraphicEffects::Of finds (EffectPass reads no more).
void SignEffects(const GraphicEffects& fx, Signature& sig) {
    // The presence flag is signed for a missing effect too, so adding or removing one shows
    // whatever its settings are, and the fields of one effect cannot pass for those of the next.
    sig.Add(fx.effect != nullptr);
    if (const GraphicEffect* e = fx.effect)
        sig.Add(static_cast<int>(e->effectMode()))
            .Add(e->effectFactor())
            .Add(static_cast<int>(e->blurMode()))
            .Add(e->blurFactor())
            .Add(static_cast<int>(e->colorMode()))
            .Add(e->effectColor())
            .Add(e->colorFactor());
    sig.Add(fx.dissolve != nullptr);
    if (const GraphicDissolve* d = fx.dissolve)
        sig.Add(d->effectFactor()).Add(d->color()).Add(static_cast<int>(d->colorMode()));
    sig.Add(fx.gradient != nullptr);
    if (const GraphicGradient* g = fx.gradient)
        sig.Add(g->color1())
            .Add(g->color2())
            .Add(g->color3())
            .Add(g->color4())
            .Add(g->rotation())
            .Add(g->offset().x)
            .Add(g->offset().y);
    sig.Add(fx.outline != nullptr);
    if (const GraphicOutline* o = fx.outline)
        sig.Add(static_cast<int>(o->style()))
            .Add(o->effectDistance().x)
            .Add(o->effectDistance().y)
            .Add(o->effectColor());
    sig.Add(fx.shadow != nullptr);
    if (const GraphicShadow* sh = fx.shadow)
        sig.Add(static_cast<int>(sh->style()))
            .Add(sh->effectDistance().x)
            .Add(sh->effectDistance().y)
            .Add(sh->effectColor());
}

// What a walk of the screen finds drawn, against what the frame before drew.
class Scan {
public:
    Scan(ScenePainter& painter, const std::vector<DrawnGraphic>& before, int width, int height)
        : _painter(painter), _before(before) {
        // The outermost clip is the whole target, with hash 0. The size is not in that hash, so
        // old bounds can be reused only if `before` comes from a target of the same size;
        // UpdateScreen sees to that.
        _clips.push_back({0, {0, 0, width, height}});
    }

    // Keep in step with ScenePainter's drawing: what it reads goes into the hashes.
    void Subtree(Node& node, bool isBatchRoot);
    // Into dirty: what changed between the graphics drawn before and now. Graphics that were
    // added, removed or changed, and those no longer drawn in the same order as the others.
    void Compare(DirtyRegion& dirty);

    std::vector<DrawnGraphic> TakeDrawn() { return std::move(_now); }

private:
    struct Clip {
        std::uint64_t hash;
        DeviceRect area;
    };

    // The same graphic in the frame before: where the walk stands in it, else looked up.
    const DrawnGraphic* Before(const void* key);
    void IndexBefore();
    // The target pixels a graphic can touch when drawn through m.
    DeviceRect BoundsOf(Graphic& g, const Rect& r, const cairo_matrix_t& m, const GraphicEffects& effects);

    ScenePainter& _painter;
    const std::vector<DrawnGraphic>& _before;
    std::unordered_map<const void*, std::size_t> _index; // of _before, made on the first miss
    std::vector<DrawnGraphic> _now;
    std::vector<Clip> _clips;
};

void Scan::IndexBefore() {
    if (_index.empty())
        for (std::size_t i = 0; i < _before.size(); ++i) _index.emplace(_before[i].key, i);
}

const DrawnGraphic* Scan::Before(const void* key) {
    // The number of graphics noted so far is the position of the current one, so this must run
    // before that graphic is pushed. In an unchanged order it hits at once, without the index.
    // With A, B before and X, A, B now, X misses everywhere, and A at position 1 is found through
    // the index at 0.
    const std::size_t at = _now.size();
    if (at < _before.size() && _before[at].key == key) return &_before[at];
    IndexBefore();
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_before[it->second];
}

void Scan::Subtree(Node& node, bool isBatchRoot) {
    const std::optional<ScenePainter::Placement> at = _painter.Place(node, isBatchRoot);
    // Without a placement the whole subtree stays off the list, so whatever it drew before turns
    // up in Compare as removed.
    if (!at) return;
    const Rect& r = at->r;
    const cairo_matrix_t& m = at->m;
    const Clip clip = _clips.back();
    if (at->drawsGraphics)
        ScenePainter::ForEachGraphic(node, [&](Graphic& g, const GraphicEffects& effects) {
            Signature sig;
            // The clip's hash goes into that of each graphic under it, so moving or resizing a
            // viewport marks its content as changed too.
            sig.Add(clip.hash).Add(&node).Add(r).Add(m);
            SignEffects(effects, sig);
            SignGraphic(g, sig);
            const std::uint64_t hash = sig.value();
            const DrawnGraphic* before = Before(&g);
            // The hash covers the rect, matrix, effects and clip that the bounds depend on, so
            // with an equal hash the old bounds still hold and a label needs no layout.
            const DeviceRect bounds =
                before && before->hash == hash ? before->bounds : Intersect(BoundsOf(g, r, m, effects), clip.area);
            _now.push_back({&g, hash, bounds});
        });
    // Pushed after the node's own graphics are noted, so those stay under the outer clip. The new
    // hash builds on the outer one, and the areas intersect: 0 to 100 outside and 50 to 200 here
    // leave 50 to 100.
    if (at->clipsChildren) {
        Signature sig;
        sig.Add(clip.hash).Add(&node).Add(r).Add(m);
        _clips.push_back({sig.value(), Intersect(clip.area, DeviceRect::Bounds(m, 0, 0, r.width, r.height))});
    }
    for (const auto& child : node.children()) Subtree(*child, false);
    if (at->clipsChildren) _clips.pop_back();
}

DeviceRect Scan::BoundsOf(Graphic& g, const Rect& r, const cairo_matrix_t& m, const GraphicEffects& effects) {
    if (effects.any())
        return DeviceRect::Bounds(m, 0, 0, r.width, r.height,
                                  EffectPass::Reach(m, r.width, r.height, effects) + kEdgePixels);
    if (auto* label = dynamic_cast<TextLabel*>(&g)) {
        // Empty bounds add nothing to the dirty region; if the label had text before, its old
        // bounds still get repainted.
        if (label->text().empty()) return {};
        TextLayout& layout = _painter.PreparedLayout(*label, r);
        // The ink is measured instead of taking the rect, since text can run over its rect or fill
        // only a little of it.
        const TextRect ink = layout.inkBounds();
        if (ink.empty()) return {};
        // Glyph edges and hinting; a material's outline, glow and underlay reach up to about
        // half the font size beyond the ink.
        const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
        // For font size 40 at scale 2 the margin is 4 + 0.5 * 40 * 2 = 44 for rich text and 4 +
        // 0.1 * 40 * 2 = 12 for a plain label.
        const double reach = dynamic_cast<RichText*>(label) ? 0.5 : 0.1;
        return DeviceRect::Bounds(m, ink.x, ink.y, ink.width, ink.height,
                                  2 * kEdgePixels + reach * layout.fontSize() * scale);
    }
    return DeviceRect::Bounds(m, 0, 0, r.width, r.height, kEdgePixels);
}

void Scan::Compare(DirtyRegion& dirty) {
    const bool sameGraphics =
        _before.size() == _now.size() && std::equal(_before.begin(), _before.end(), _now.begin(),
                                                    [](const auto& a, const auto& b) { return a.key == b.key; });
    // With the same keys in the same order, positions pair up and only the hashes need comparing.
    if (sameGraphics) {
        for (std::size_t i = 0; i < _now.size(); ++i)
            if (_before[i].hash != _now[i].hash) {
                // The old bounds are repainted to clear what stood there, the new ones to show the
                // graphic; a move needs both.
                dirty.Add(_before[i].bounds);
                dirty.Add(_now[i].bounds);
            }
        return;
    }
    IndexBefore();
    std::vector<bool> kept(_before.size(), false);
    std::size_t last = 0;
    // Position 0 is a valid `last`, so this flag tells whether one was taken yet; without it a
    // graphic at old position 0 would fail the i > last test even when it comes first.
    bool any = false;
    for (const DrawnGraphic& g : _now) {
        const auto it = _index.find(g.key);
        if (it == _index.end()) {
            dirty.Add(g.bounds);
            continue;
        }
        const std::size_t i = it->second;
        kept[i] = true;
        // Those that keep their order among each other are the frame's steady part; the rest
        // moved in front of or behind something, and are drawn again where they were and are.
        const bool inOrder = !any || i > last;
        // With A, B, C before and C, A, B now, C is taken at 2, so A at 0 and B at 1 count as out
        // of order and both are repainted.
        if (inOrder) {
            last = i;
            any = true;
        }
        if (!inOrder || _before[i].hash != g.hash) {
            dirty.Add(_before[i].bounds);
            dirty.Add(g.bounds);
        }
    }
    // Old graphics the walk did not meet again were removed or hidden, and their pixels have to be
    // cleared.
    for (std::size_t i = 0; i < _before.size(); ++i)
        if (!kept[i]) dirty.Add(_before[i].bounds);
}

} // namespace

ScreenUpdate UpdateScreen(ScenePainter& painter, Scene& scene, CairoSurface& target, ScreenFrame::State& frame,
                          Rgba background, const RenderOptions& options) {
    const int w = target.width(), h = target.height();
    const bool same = frame.valid && frame.target == target.native() && frame.width == w && frame.height == h &&
                      frame.background == background && frame.options.layerMask == options.layerMask &&
                      frame.options.skipDecorations == options.skipDecorations;
    painter.Begin(options, ToCairo(SceneRenderer::ScreenMatrix(h)));
    const std::vector<ScenePainter::Batch> batches = painter.ScreenBatches(scene);
    // Where graphics land depends on the target's size alone: a new background or a lost
    // target still knows them.
    static const std::vector<DrawnGraphic> none;
    Scan scan(painter, frame.width == w && frame.height == h ? frame.drawn : none, w, h);
    for (const ScenePainter::Batch& batch : batches) scan.Subtree(*batch.root, true);

    ScreenUpdate update;
    DirtyRegion dirty;
    if (same) scan.Compare(dirty);
    frame.valid = true;
    frame.target = target.native();
    frame.width = w;
    frame.height = h;
    frame.background = background;
    frame.options = options;
    // This replaces the list the scan refers to as the frame before, so Compare has to be done by
    // now.
    frame.drawn = scan.TakeDrawn();
    if (same) {
        update.rects = dirty.Rects(w, h, kMaxRepaintRects);
        // The list can be empty although hashes changed, when the changes lie off the target.
        // Returning here also keeps an empty list from the partial DrawBatches call below, since
        // an empty list is how the whole target is requested.
        if (update.empty()) return update;
    }
    // On a 100 x 100 target, a repaint of 9000 pixels or more is drawn whole.
    if (!same || static_cast<double>(update.pixels()) >= kWholeShare * w * h) {
        update.rects = {{0, 0, w, h}};
        update.whole = true;
        painter.DrawBatches(target, batches, background, {});
    } else {
        painter.DrawBatches(target, batches, background, update.rects);
    }
    return update;
}

} // namespace Engine::Render
