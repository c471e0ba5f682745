#include "engine/render/SceneRenderer.h"

#include "engine/io/Files.h"
#include "engine/render/EffectFilters.h"
#include "engine/render/EffectInputs.h"
#include "engine/render/EffectPass.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/LabelStyles.h"
#include "engine/render/PngCodec.h"
#include "engine/render/ScreenReadbackRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Text.h"
#include "engine/text/DeviceRect.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine::Render {

namespace {

constexpr int kKeepUnusedRenders = 3;
constexpr std::size_t kMaxTextLayouts = 1024;
// Tinted copies kept per texture (buttons and plates reuse a few colours each).
constexpr std::size_t kTintsPerTexture = 16;

cairo_matrix_t ToCairo(const PaintMatrix& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

PaintMatrix FromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

// The 2D part of a node's local-to-world matrix (z is dropped: the UI is flat).
cairo_matrix_t Affine(const Matrix4x4& m) { return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]}; }

Rgba ToRgba(Color c) { return {c.r, c.g, c.b, c.a}; }

bool Finite(const cairo_matrix_t& m) {
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy) &&
           std::isfinite(m.x0) && std::isfinite(m.y0);
}

// Past this many device pixels cairo's fixed-point coordinates wrap: such geometry (a record's
// absurd size or scale) is left out rather than drawn wrong.
constexpr double kMaxDeviceCoordinate = 1 << 22;

bool DrawableExtent(const cairo_matrix_t& m, double w, double h) {
    for (double x : {0.0, w})
        for (double y : {0.0, h}) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            if (!(std::fabs(dx) < kMaxDeviceCoordinate && std::fabs(dy) < kMaxDeviceCoordinate)) return false;
        }
    return true;
}

bool OnLayer(std::uint32_t mask, int layer) {
    if (mask == ~0u) return true;
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

// FNV-1a over the values a frame is drawn from.
class Signature {
public:
    std::uint64_t value() const { return _hash; }

    Signature& Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ p[i]) * 1099511628211ull;
        return *this;
    }
    template <class T>
    requires std::is_arithmetic_v<T> Signature& Add(T v) { return Bytes(&v, sizeof v); }
    Signature& Add(const void* p) { return Add(reinterpret_cast<std::uintptr_t>(p)); }
    Signature& Add(const std::string& s) { return Add(s.size()).Bytes(s.data(), s.size()); }
    Signature& Add(Rgba c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Signature& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Signature& Add(const Rect& r) { return Add(r.x).Add(r.y).Add(r.width).Add(r.height); }
    Signature& Add(const Matrix4x4& m) { return Bytes(&m.m, sizeof m.m); }
    Signature& Add(const cairo_matrix_t& m) { return Add(m.xx).Add(m.yx).Add(m.xy).Add(m.yy).Add(m.x0).Add(m.y0); }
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

// Start angle (degrees, y down, clockwise positive) and range of a radial fill.
struct Wedge {
    double cx, cy, start, range;
};

Wedge WedgeOf(Engine::Image::FillMethod method, int origin, double w, double h) {
    using M = Engine::Image::FillMethod;
    origin = ((origin % 4) + 4) % 4;
    if (method == M::Radial90) {
        const Wedge corners[] = {{0, h, -90, 90}, {0, 0, 0, 90}, {w, 0, 90, 90}, {w, h, 180, 90}};
        return corners[origin];
    }
    if (method == M::Radial180) {
        const Wedge edges[] = {{w / 2, h, 180, 180}, {0, h / 2, -90, 180}, {w / 2, 0, 0, 180}, {w, h / 2, 90, 180}};
        return edges[origin];
    }
    const double starts[] = {90, 180, 270, 0}; // bottom, left, top, right
    return {w / 2, h / 2, starts[origin], 360};
}

// One graphic as a frame drew it: a hash of everything it was drawn from, and the target
// pixels it can have touched.
struct DrawnGraphic {
    const void* key;
    std::uint64_t hash;
    DeviceRect bounds;
};

// The pixels to repaint, as cairo's region of whole-pixel rectangles.
class DirtyRegion {
public:
    DirtyRegion() : _region(cairo_region_create()) {}
    ~DirtyRegion() { cairo_region_destroy(_region); }
    DirtyRegion(const DirtyRegion&) = delete;
    DirtyRegion& operator=(const DirtyRegion&) = delete;

    void Add(const DeviceRect& r) {
        if (r.empty()) return;
        const cairo_rectangle_int_t rect{r.x0, r.y0, r.width(), r.height()};
        cairo_region_union_rectangle(_region, &rect);
    }
    // Within the target, in at most maxRects rectangles (else their bounding box).
    std::vector<PixelRect> Rects(int width, int height, int maxRects) const {
        const cairo_rectangle_int_t target{0, 0, width, height};
        cairo_region_intersect_rectangle(_region, &target);
        const int n = cairo_region_num_rectangles(_region);
        std::vector<PixelRect> rects;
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

// Repaints of more rectangles than this take their bounding box.
constexpr int kMaxRepaintRects = 8;
// A repaint covering this much of the target draws it whole.
constexpr double kWholeShare = 0.9;
// A pixel of antialiasing and filtering around every shape, and one for rounding.
constexpr double kEdgePixels = 2;

} // namespace

struct ScreenFrame::State {
    bool valid = false;
    const cairo_surface_t* target = nullptr;
    int width = 0, height = 0;
    Rgba background;
    RenderOptions options;
    std::vector<DrawnGraphic> drawn;
};

ScreenFrame::ScreenFrame() : _state(std::make_unique<State>()) {}
ScreenFrame::~ScreenFrame() = default;
void ScreenFrame::Invalidate() { _state->valid = false; }

std::int64_t ScreenUpdate::pixels() const {
    std::int64_t n = 0;
    for (const PixelRect& r : rects) n += static_cast<std::int64_t>(r.width) * r.height;
    return n;
}

struct SceneRenderer::Impl {
    struct TextureEntry {
        std::weak_ptr<Texture2D> texture;
        std::uint64_t version = 0;
        bool grey = false;
        std::optional<CairoSurface> surface;
        struct Tinted {
            Rgba tint;
            CairoSurface surface;
            int lastUse = 0;
        };
        std::vector<Tinted> tinted;
        // Block samples of a part of the (tinted) texture for pixelate.
        struct Pixelated {
            Rgba tint;
            PaintRect source;
            double factor;
            CairoSurface surface;
            int lastUse = 0;
        };
        std::vector<Pixelated> pixelated;
        int lastUse = 0;
    };
    struct TextEntry {
        std::weak_ptr<const Object> life;
        std::unique_ptr<TextLayout> layout;
        int lastUse = 0;
    };
    struct Batch {
        int order;
        std::size_t index;
        Node* root;
    };

    std::unordered_map<const Texture2D*, TextureEntry> textures;
    std::unordered_map<const Texture2D*, TextureEntry> greyTextures;
    std::unordered_map<const TextLabel*, TextEntry> texts;
    // Finished effect pictures of graphics, by graphic.
    struct KeptPicture {
        EffectInputs inputs;
        CairoSurface picture;
        int lastUse = 0;
    };
    std::unordered_map<const Graphic*, KeptPicture> pictures;
    int renderCount = 0;
    Painter* painter = nullptr;
    // While part of a frame is repainted: a context on the target with the frame's own clips but
    // not the repaint's, which effect and text buffers are sized by.
    cairo_t* clipFrom = nullptr;
    std::unordered_set<const RectTransform*> clips; // rects that clip their children
    cairo_matrix_t worldToPixels{};
    RenderOptions options;
    double pixelate = 0; // the pixelate factor of the graphic being drawn

    // The block samples of source (texture pixels, top row first) for the pixelate effect.
    const CairoSurface* Pixelated(const std::shared_ptr<Texture2D>& texture, bool grey, Rgba tint,
                                  const PaintRect& source, double factor) {
        const CairoSurface* whole = Surface(texture, grey, tint);
        if (!whole) return nullptr;
        TextureEntry& e = (grey ? greyTextures : textures)[texture.get()];
        const Rgba key{tint.r, tint.g, tint.b, 1};
        for (auto& p : e.pixelated)
            if (p.tint == key && p.source == source && p.factor == factor) {
                p.lastUse = renderCount;
                return &p.surface;
            }
        if (e.pixelated.size() >= kTintsPerTexture) e.pixelated.erase(e.pixelated.begin());
        const Image part = whole->ToImage().Crop(int(std::floor(source.x)), int(std::floor(source.y)),
                                                 int(std::ceil(source.width)), int(std::ceil(source.height)));
        e.pixelated.push_back({key, source, factor, CairoSurface(EffectFilters::Pixelate(part, factor)), renderCount});
        return &e.pixelated.back().surface;
    }

    const CairoSurface* Surface(const std::shared_ptr<Texture2D>& texture, bool grey, Rgba tint) {
        if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
        auto& map = grey ? greyTextures : textures;
        TextureEntry& e = map[texture.get()];
        if (e.texture.lock() != texture || e.version != texture->version() || !e.surface) {
            e = TextureEntry{};
            e.texture = texture;
            e.version = texture->version();
            e.surface.emplace(ToImage(*texture, grey));
        }
        e.lastUse = renderCount;
        if (tint.r >= 1 && tint.g >= 1 && tint.b >= 1) return &*e.surface;
        const Rgba key{tint.r, tint.g, tint.b, 1};
        for (auto& t : e.tinted)
            if (t.tint == key) {
                t.lastUse = renderCount;
                return &t.surface;
            }
        if (e.tinted.size() >= kTintsPerTexture)
            e.tinted.erase(std::min_element(e.tinted.begin(), e.tinted.end(),
                                            [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; }));
        e.tinted.push_back({key, Painter::Tinted(*e.surface, key), renderCount});
        return &e.tinted.back().surface;
    }

    TextLayout& LayoutOf(const TextLabel& label) {
        // Rebuilds without renders in between never reach Prune: drop the layouts of labels gone.
        if (texts.size() >= kMaxTextLayouts && !texts.contains(&label))
            std::erase_if(texts, [](const auto& kv) { return kv.second.life.expired(); });
        TextEntry& e = texts[&label];
        auto life = label.weak_from_this();
        if (!e.layout || e.life.owner_before(life) || life.owner_before(e.life) || e.life.expired()) {
            e.life = life;
            e.layout = std::make_unique<TextLayout>();
        }
        e.lastUse = renderCount;
        return *e.layout;
    }

    void Prune() {
        const auto old = [this](const auto& kv) { return kv.second.lastUse < renderCount - kKeepUnusedRenders; };
        std::erase_if(textures, old);
        std::erase_if(greyTextures, old);
        std::erase_if(texts, old);
        std::erase_if(pictures, old);
    }

    void Collect(Node& node, bool isStart, int order, std::vector<Batch>& out) {
        if (!node.activeInHierarchy() || (options.skipDecorations && node.decoration())) return;
        if (isStart) {
            out.push_back({order, out.size(), &node});
        } else if (auto* canvas = node.GetComponent<Canvas>();
                   canvas && canvas->enabled() && (canvas->overrideSorting() || canvas->isRootCanvas())) {
            out.push_back({canvas->sortingOrder(), out.size(), &node});
        }
        for (const auto& child : node.children()) Collect(*child, false, order, out);
    }

    // Scroll viewports clip what scrolls inside them.
    void GatherClips(Node& node) {
        node.Walk(
            [this](Node& n) {
                for (ScrollRect* sr : n.GetComponents<ScrollRect>())
                    if (sr->enabled()) clips.insert(&sr->viewRect());
                return true;
            },
            false);
    }

    // Every root's batches in drawing order, with the scroll clips gathered.
    std::vector<Batch> ScreenBatches(Scene& scene) {
        // Roots are gathered first so that every root canvas takes part in one sorting.
        std::vector<Batch> batches;
        for (const auto& root : scene.roots()) {
            const Canvas* canvas = root->GetComponent<Canvas>();
            Collect(*root, true, canvas ? canvas->sortingOrder() : 0, batches);
        }
        clips.clear();
        for (const auto& root : scene.roots()) GatherClips(*root);
        std::stable_sort(batches.begin(), batches.end(),
                         [](const Batch& a, const Batch& b) { return a.order < b.order; });
        return batches;
    }

    // Every root of the scene onto target (cleared first) through worldToPixels.
    void DrawScene(Scene& scene, CairoSurface& target, const cairo_matrix_t& toPixels, Rgba background,
                   const RenderOptions& with) {
        options = with;
        worldToPixels = toPixels;
        DrawBatches(target, ScreenBatches(scene), background, {});
    }

    // The batches onto target through worldToPixels: all of it, or only `part` (cleared first).
    void DrawBatches(CairoSurface& target, const std::vector<Batch>& batches, Rgba background,
                     const std::vector<PixelRect>& part) {
        if (part.empty()) Painter(target).Clear(background);
        {
            Painter onTarget(target);
            cairo_t* sizing = nullptr;
            if (!part.empty()) {
                cairo_t* cr = onTarget.context();
                cairo_new_path(cr);
                for (const PixelRect& r : part) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                cairo_clip(cr);
                cairo_save(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
                cairo_paint(cr);
                cairo_restore(cr);
                sizing = cairo_create(target.native());
            }
            painter = &onTarget;
            clipFrom = sizing;
            ++renderCount;
            for (const Batch& batch : batches) DrawSubtree(*batch.root, true);
            painter = nullptr;
            clipFrom = nullptr;
            if (sizing) cairo_destroy(sizing);
        }
        cairo_surface_flush(target.native());
        Prune();
    }

    // What a walk of the screen finds drawn, against what the frame before drew.
    struct Scan {
        struct Clip {
            std::uint64_t hash;
            DeviceRect area;
        };

        explicit Scan(const std::vector<DrawnGraphic>& before) : before(before) {}

        // The same graphic in the frame before: where the walk stands in it, else looked up.
        const DrawnGraphic* Before(const void* key) {
            const std::size_t at = now.size();
            if (at < before.size() && before[at].key == key) return &before[at];
            if (index.empty())
                for (std::size_t i = 0; i < before.size(); ++i) index.emplace(before[i].key, i);
            const auto it = index.find(key);
            return it == index.end() ? nullptr : &before[it->second];
        }

        const std::vector<DrawnGraphic>& before;
        std::unordered_map<const void*, std::size_t> index; // of before, made on the first miss
        std::vector<DrawnGraphic> now;
        std::vector<Clip> clips;
    };

    // The screen brought from what frame shows to the scene now (see UpdateScreen).
    ScreenUpdate Update(Scene& scene, CairoSurface& target, ScreenFrame::State& frame, Rgba background,
                        const RenderOptions& with) {
        const int w = target.width(), h = target.height();
        const bool same = frame.valid && frame.target == target.native() && frame.width == w && frame.height == h &&
                          frame.background == background && frame.options.layerMask == with.layerMask &&
                          frame.options.skipDecorations == with.skipDecorations;
        options = with;
        worldToPixels = ToCairo(ScreenMatrix(h));
        const std::vector<Batch> batches = ScreenBatches(scene);
        // Where graphics land depends on the target's size alone: a new background or a lost
        // target still knows them.
        static const std::vector<DrawnGraphic> none;
        Scan scan(frame.width == w && frame.height == h ? frame.drawn : none);
        scan.clips.push_back({0, {0, 0, w, h}});
        for (const Batch& batch : batches) ScanSubtree(*batch.root, true, scan);

        ScreenUpdate update;
        DirtyRegion dirty;
        if (same) Compare(scan, dirty);
        frame.valid = true;
        frame.target = target.native();
        frame.width = w;
        frame.height = h;
        frame.background = background;
        frame.options = with;
        frame.drawn = std::move(scan.now);
        if (same) {
            update.rects = dirty.Rects(w, h, kMaxRepaintRects);
            if (update.empty()) return update;
        }
        if (!same || static_cast<double>(update.pixels()) >= kWholeShare * w * h) {
            update.rects = {{0, 0, w, h}};
            update.whole = true;
            DrawBatches(target, batches, background, {});
        } else {
            DrawBatches(target, batches, background, update.rects);
        }
        return update;
    }

    // Into dirty: what changed between the graphics drawn before and now. Graphics that were
    // added, removed or changed, and those no longer drawn in the same order as the others.
    static void Compare(Scan& scan, DirtyRegion& dirty) {
        const std::vector<DrawnGraphic>& before = scan.before;
        const std::vector<DrawnGraphic>& now = scan.now;
        const bool sameGraphics =
            before.size() == now.size() && std::equal(before.begin(), before.end(), now.begin(),
                                                      [](const auto& a, const auto& b) { return a.key == b.key; });
        if (sameGraphics) {
            for (std::size_t i = 0; i < now.size(); ++i)
                if (before[i].hash != now[i].hash) {
                    dirty.Add(before[i].bounds);
                    dirty.Add(now[i].bounds);
                }
            return;
        }
        if (scan.index.empty())
            for (std::size_t i = 0; i < before.size(); ++i) scan.index.emplace(before[i].key, i);
        std::vector<bool> kept(before.size(), false);
        std::size_t last = 0;
        bool any = false;
        for (const DrawnGraphic& g : now) {
            const auto it = scan.index.find(g.key);
            if (it == scan.index.end()) {
                dirty.Add(g.bounds);
                continue;
            }
            const std::size_t i = it->second;
            kept[i] = true;
            // Those that keep their order among each other are the frame's steady part; the rest
            // moved in front of or behind something, and are drawn again where they were and are.
            const bool inOrder = !any || i > last;
            if (inOrder) {
                last = i;
                any = true;
            }
            if (!inOrder || before[i].hash != g.hash) {
                dirty.Add(before[i].bounds);
                dirty.Add(g.bounds);
            }
        }
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!kept[i]) dirty.Add(before[i].bounds);
    }

    // Keep in step with the Draw* below: what they read goes into the hashes.
    void ScanSubtree(Node& node, bool isBatchRoot, Scan& scan) {
        const std::optional<Placement> at = Place(node, isBatchRoot);
        if (!at) return;
        const Rect& r = at->r;
        const cairo_matrix_t& m = at->m;
        const Scan::Clip clip = scan.clips.back();
        if (at->drawsGraphics)
            ForEachGraphic(node, [&](Graphic& g, const GraphicEffects& effects) {
                Signature sig;
                sig.Add(clip.hash).Add(&node).Add(r).Add(m);
                SignEffects(effects, sig);
                SignGraphic(g, sig);
                const std::uint64_t hash = sig.value();
                const DrawnGraphic* before = scan.Before(&g);
                const DeviceRect bounds =
                    before && before->hash == hash ? before->bounds : Intersect(BoundsOf(g, r, m, effects), clip.area);
                scan.now.push_back({&g, hash, bounds});
            });
        if (at->clipsChildren) {
            Signature sig;
            sig.Add(clip.hash).Add(&node).Add(r).Add(m);
            scan.clips.push_back({sig.value(), Intersect(clip.area, DeviceRect::Bounds(m, 0, 0, r.width, r.height))});
        }
        for (const auto& child : node.children()) ScanSubtree(*child, false, scan);
        if (at->clipsChildren) scan.clips.pop_back();
    }

    // The target pixels a graphic can touch when drawn through m.
    DeviceRect BoundsOf(Graphic& g, const Rect& r, const cairo_matrix_t& m, const GraphicEffects& effects) {
        if (effects.any())
            return DeviceRect::Bounds(m, 0, 0, r.width, r.height,
                                      EffectPass::Reach(m, r.width, r.height, effects) + kEdgePixels);
        if (auto* label = dynamic_cast<TextLabel*>(&g)) {
            if (label->text().empty()) return {};
            TextLayout& layout = PreparedLayout(*label, r);
            const TextRect ink = layout.inkBounds();
            if (ink.empty()) return {};
            // Glyph edges and hinting; a material's outline, glow and underlay reach up to about
            // half the font size beyond the ink.
            const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
            const double reach = dynamic_cast<RichText*>(label) ? 0.5 : 0.1;
            return DeviceRect::Bounds(m, ink.x, ink.y, ink.width, ink.height,
                                      2 * kEdgePixels + reach * layout.fontSize() * scale);
        }
        return DeviceRect::Bounds(m, 0, 0, r.width, r.height, kEdgePixels);
    }

    static bool StartsOwnBatch(Node& node) {
        auto* canvas = node.GetComponent<Canvas>();
        return canvas && canvas->enabled() && (canvas->overrideSorting() || canvas->isRootCanvas());
    }

    // Box space of a node: its rectangle with the origin at the top-left and y down.
    cairo_matrix_t BoxMatrix(const RectTransform& rt, const Rect& r) const {
        const cairo_matrix_t box{1, 0, 0, -1, r.x, r.y + r.height};
        const cairo_matrix_t local = Affine(rt.localToWorldMatrix());
        cairo_matrix_t tmp, out;
        cairo_matrix_multiply(&tmp, &box, &local);
        cairo_matrix_multiply(&out, &tmp, &worldToPixels);
        return out;
    }

    // How a node of a screen walk is drawn; none when it is left out with its subtree.
    struct Placement {
        Rect r;
        cairo_matrix_t m;
        bool drawsGraphics; // on a drawn layer, within cairo's reach
        bool clipsChildren;
    };

    // Shared by the drawing walk and the scan of what it will draw, which must agree.
    std::optional<Placement> Place(Node& node, bool isBatchRoot) const {
        if (!node.activeInHierarchy()) return std::nullopt;
        if (!isBatchRoot && StartsOwnBatch(node)) return std::nullopt;
        if (options.skipDecorations && node.decoration()) return std::nullopt;
        const RectTransform& rt = node.rectTransform();
        const Rect r = rt.rect();
        const cairo_matrix_t m = BoxMatrix(rt, r);
        if (!Finite(m) || !std::isfinite(r.width) || !std::isfinite(r.height)) return std::nullopt; // nor its children
        return Placement{r, m, OnLayer(options.layerMask, node.layer()) && DrawableExtent(m, r.width, r.height),
                         !node.children().empty() && clips.count(&rt) > 0};
    }

    // The node's graphics that draw, each with the node's effects.
    template <class Visit>
    static void ForEachGraphic(Node& node, Visit&& visit) {
        std::optional<GraphicEffects> effects;
        for (const auto& c : node.components()) {
            if (c->engineKind() != Component::EngineKind::Graphic || c->destroyed() || !c->enabled()) continue;
            if (!effects) effects = GraphicEffects::Of(node);
            visit(*static_cast<Graphic*>(c.get()), *effects);
        }
    }

    void DrawSubtree(Node& node, bool isBatchRoot) {
        const std::optional<Placement> at = Place(node, isBatchRoot);
        if (!at) return;
        const Rect& r = at->r;
        const cairo_matrix_t& m = at->m;
        if (at->drawsGraphics)
            ForEachGraphic(node, [&](Graphic& g, const GraphicEffects& effects) {
                if (effects.any())
                    DrawWithEffects(g, r, m, effects);
                else
                    DrawGraphic(g, r, m);
            });
        if (at->clipsChildren) {
            cairo_save(painter->context());
            painter->SetTransform(FromCairo(m));
            painter->ClipRect({0, 0, r.width, r.height});
            if (clipFrom) {
                cairo_save(clipFrom);
                cairo_set_matrix(clipFrom, &m);
                cairo_new_path(clipFrom);
                cairo_rectangle(clipFrom, 0, 0, r.width, r.height);
                cairo_clip(clipFrom);
            }
        }
        for (const auto& child : node.children()) DrawSubtree(*child, false);
        if (at->clipsChildren) {
            cairo_restore(painter->context());
            if (clipFrom) cairo_restore(clipFrom);
        }
    }

    // What drawing a graphic reads of it.
    static void SignGraphic(Graphic& g, Signature& sig) {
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
                if (font)
                    for (const auto& keyword : font->keywords()) sig.Add(keyword);
                const VertexGradient v = rich->colorGradient();
                sig.Add(v.topLeft).Add(v.topRight).Add(v.bottomLeft).Add(v.bottomRight);
            }
        }
    }

    // Every setting of the effects GraphicEffects::Of finds (EffectPass reads no more).
    static void SignEffects(const GraphicEffects& fx, Signature& sig) {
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

    void DrawGraphic(Graphic& g, const Rect& r, const cairo_matrix_t& m) {
        painter->SetTransform(FromCairo(m));
        if (auto* image = dynamic_cast<Engine::Image*>(&g))
            DrawImage(*image, r);
        else if (auto* raw = dynamic_cast<RawImage*>(&g))
            DrawRawImage(*raw, r);
        else if (auto* label = dynamic_cast<TextLabel*>(&g))
            DrawText(*label, r);
    }

    // The part of the box a graphic's picture covers (what a blur keeps to).
    static PaintRect QuadOf(Graphic& g, const Rect& r) {
        const PaintRect box{0, 0, r.width, r.height};
        if (auto* image = dynamic_cast<Engine::Image*>(&g))
            if (const auto sprite = image->sprite(); sprite && image->preserveAspect())
                return Painter::FitAspect(box, sprite->rect.width, sprite->rect.height);
        return box;
    }

    void DrawWithEffects(Graphic& g, const Rect& r, const cairo_matrix_t& m, const GraphicEffects& effects) {
        if (g.EffectiveColor().a <= 0) return;
        EffectPass pass(painter->context(), m, r.width, r.height, effects, QuadOf(g, r), clipFrom);
        if (pass.empty()) return;
        // A picture made for the same inputs before is put down again as it is.
        auto inputs = EffectInputs::Of(g, r, m, effects, pass.region());
        if (inputs) {
            const auto kept = pictures.find(&g);
            if (kept != pictures.end() && kept->second.inputs.Holds(*inputs)) {
                kept->second.lastUse = renderCount;
                pass.Composite(kept->second.picture);
                return;
            }
        }
        {
            Painter offscreen(pass.buffer());
            Painter* target = painter;
            cairo_t* sizing = std::exchange(clipFrom, nullptr); // the buffer is drawn whole
            painter = &offscreen;
            pixelate = effects.pixelate();
            const PaintMatrix bm = pass.boxMatrix();
            DrawGraphic(g, r, {bm.xx, bm.yx, bm.xy, bm.yy, bm.x0, bm.y0});
            pixelate = 0;
            painter = target;
            clipFrom = sizing;
        }
        pass.RunFilters();
        pass.Composite(pass.buffer());
        if (inputs) pictures.insert_or_assign(&g, KeptPicture{std::move(*inputs), pass.TakeBuffer(), renderCount});
    }

    void DrawImage(Engine::Image& image, const Rect& r) {
        const Color c = image.EffectiveColor();
        if (c.a <= 0 || r.width == 0 || r.height == 0) return;
        cairo_t* cr = painter->context();
        const PaintRect box{0, 0, r.width, r.height};
        const auto material = image.material();
        const bool grey = material && material->shader() == "UI/GrayScale";
        const double radius = PlateRadius(material.get(), r);

        const auto sprite = image.sprite();
        const Rgba tint = ToRgba(c);
        const bool filled = image.type() == Engine::Image::Type::Filled && image.fillAmount() < 1;
        if (!filled && (!sprite || !sprite->texture) && !(material && material->GetTexture("_MainTex"))) {
            // The common plain plate: one fill, no clip.
            painter->FillRoundedRect(box, radius, tint);
            return;
        }
        cairo_save(cr);
        if (radius > 0) painter->ClipRoundedRect(box, radius);
        if (filled) ClipFill(image, box);

        const Rgba alphaOnly{1, 1, 1, c.a};
        if (!sprite || !sprite->texture) {
            const auto face = material ? material->GetTexture("_MainTex") : nullptr;
            if (const CairoSurface* s = Surface(face, grey, tint)) {
                const double sx = std::max(1e-3f, material->GetFloat("_ScaleX", 1));
                const double sy = std::max(1e-3f, material->GetFloat("_ScaleY", 1));
                Tile(*s, box, r.width / sx / s->width(), r.height / sy / s->height(), c.a);
            } else {
                painter->FillRect(box, tint);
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
        const PaintRect source{sprite->rect.x, texH - sprite->rect.y - sprite->rect.height, sprite->rect.width,
                               sprite->rect.height};
        const double unit = 100.0 / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100);
        const SpriteBorder& b = sprite->border;
        const bool hasBorder = b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;
        switch (image.type()) {
        case Engine::Image::Type::Sliced:
            if (hasBorder) {
                NineSlice(*s, source, b, unit, box, c.a);
                break;
            }
            [[fallthrough]];
        case Engine::Image::Type::Simple:
        case Engine::Image::Type::Filled:
            if (pixelate > 0) {
                if (const CairoSurface* blocks = Pixelated(sprite->texture, grey, tint, source, pixelate)) {
                    const PaintRect to =
                        image.preserveAspect() ? Painter::FitAspect(box, source.width, source.height) : box;
                    painter->DrawImage(*blocks, to, {.tint = alphaOnly, .smooth = false});
                }
                break;
            }
            painter->DrawImage(*s, box,
                               {.tint = alphaOnly, .preserveAspect = image.preserveAspect(), .source = source});
            break;
        case Engine::Image::Type::Tiled:
            if (source.width == s->width() && source.height == s->height())
                Tile(*s, box, unit, unit, c.a);
            else
                painter->DrawImage(*s, box, {.tint = alphaOnly, .source = source});
            break;
        }
        cairo_restore(cr);
    }

    // The plate's corner radius in box units: "_Radius" in the units of "_Width" x "_Height" (the
    // rect when they are not set), drawn at most half the shorter side.
    static double PlateRadius(const Material* material, const Rect& r) {
        if (!material || !material->HasProperty("_Radius")) return 0;
        const double radius = material->GetFloat("_Radius");
        if (!(radius > 0)) return 0;
        const double w = material->GetFloat("_Width", 0) > 0 ? material->GetFloat("_Width") : r.width;
        const double h = material->GetFloat("_Height", 0) > 0 ? material->GetFloat("_Height") : r.height;
        if (!(w > 0 && h > 0)) return 0;
        const double drawn = std::min({radius, w / 2, h / 2});
        return drawn * std::min(std::fabs(r.width) / w, std::fabs(r.height) / h);
    }

    void ClipFill(const Engine::Image& image, const PaintRect& box) {
        using M = Engine::Image::FillMethod;
        const double f = std::clamp(double(image.fillAmount()), 0.0, 1.0);
        cairo_t* cr = painter->context();
        cairo_new_path(cr);
        if (image.fillMethod() == M::Horizontal) {
            const double w = box.width * f;
            cairo_rectangle(cr, image.fillOrigin() == 1 ? box.width - w : 0, 0, w, box.height);
        } else if (image.fillMethod() == M::Vertical) {
            const double h = box.height * f;
            cairo_rectangle(cr, 0, image.fillOrigin() == 1 ? 0 : box.height - h, box.width, h);
        } else {
            const Wedge wedge = WedgeOf(image.fillMethod(), image.fillOrigin(), box.width, box.height);
            const double reach = std::hypot(box.width, box.height) * 2;
            const double sweep = wedge.range * f * M_PI / 180;
            const double start = wedge.start * M_PI / 180;
            cairo_move_to(cr, wedge.cx, wedge.cy);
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
    void Tile(const CairoSurface& s, const PaintRect& box, double sx, double sy, double alpha) {
        cairo_t* cr = painter->context();
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(s.native());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
        cairo_matrix_t pm;
        cairo_matrix_init_scale(&pm, 1 / sx, 1 / sy);
        cairo_pattern_set_matrix(pattern, &pm);
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, alpha);
        cairo_pattern_destroy(pattern);
        cairo_restore(cr);
    }

    void NineSlice(const CairoSurface& s, const PaintRect& src, const SpriteBorder& b, double unit,
                   const PaintRect& box, double alpha) {
        double l = b.left * unit, r = b.right * unit, t = b.top * unit, bt = b.bottom * unit;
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
        const double sx[4] = {src.x, src.x + b.left, src.x + src.width - b.right, src.x + src.width};
        const double sy[4] = {src.y, src.y + b.top, src.y + src.height - b.bottom, src.y + src.height};
        const double dx[4] = {box.x, box.x + l, box.x + box.width - r, box.x + box.width};
        const double dy[4] = {box.y, box.y + t, box.y + box.height - bt, box.y + box.height};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const PaintRect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                const PaintRect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                if (from.width > 0 && from.height > 0 && to.width > 0 && to.height > 0)
                    painter->DrawImage(s, to, {.tint = {1, 1, 1, alpha}, .source = from});
            }
    }

    void DrawRawImage(RawImage& raw, const Rect& r) {
        const Color c = raw.EffectiveColor();
        if (c.a <= 0 || r.width == 0 || r.height == 0) return;
        const PaintRect box{0, 0, r.width, r.height};
        const auto texture = raw.texture();
        if (!texture) {
            painter->FillRect(box, ToRgba(c));
            return;
        }
        const auto material = raw.material();
        const bool grey = material && material->shader() == "UI/GrayScale";
        const CairoSurface* s = Surface(texture, grey, ToRgba(c));
        if (!s) return;
        const Rect uv = raw.uvRect();
        const PaintRect source{uv.x * s->width(), (1 - uv.y - uv.height) * s->height(), uv.width * s->width(),
                               uv.height * s->height()};
        painter->DrawImage(*s, box, {.tint = {1, 1, 1, c.a}, .source = source});
    }

    // Past this many target pixels a glyph would make a raster bigger than any target shows.
    static constexpr double kMaxGlyphPixels = 4096;

    // The label's layout set up as drawing uses it.
    TextLayout& PreparedLayout(const TextLabel& label, const Rect& r) {
        TextLayout& layout = LayoutOf(label);
        TextStyle style = StyleOf(label);
        const Color own = label.color() * label.rendererColor();
        style.color = {own.r, own.g, own.b, own.a};
        layout.SetStyle(style);
        layout.SetBox(r.width, r.height);
        layout.SetText(label.text());
        return layout;
    }

    void DrawText(TextLabel& label, const Rect& r) {
        if (label.text().empty()) return;
        const Color own = label.color() * label.rendererColor();
        const double groupAlpha = CanvasGroup::GroupAlpha(label.node());
        if (own.a <= 0 || groupAlpha <= 0) return;
        TextLayout& layout = PreparedLayout(label, r);
        const PaintMatrix m = painter->transform();
        const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
        if (!(layout.fontSize() * scale <= kMaxGlyphPixels)) return;
        const auto* rich = dynamic_cast<const RichText*>(&label);
        if (!rich) {
            layout.Draw(painter->context(), 0, 0, groupAlpha, nullptr, clipFrom);
            return;
        }
        cairo_surface_t* face = nullptr;
        std::uint64_t faceVersion = 0;
        if (const auto material = rich->fontSharedMaterial()) {
            const auto texture = material->GetTexture(TextMaterialProperty::FaceTexture);
            if (const CairoSurface* s = Surface(texture, false, {})) {
                face = s->native();
                faceVersion = texture->version();
            }
        }
        const TextMaterial material = MaterialOf(*rich, face, faceVersion);
        layout.Draw(painter->context(), 0, 0, groupAlpha, &material, clipFrom);
    }

    TextMeshInfo Rebuild(const TextLabel& label) {
        TextLayout& layout = LayoutOf(label);
        layout.SetStyle(StyleOf(label));
        const Rect r = label.rectTransform().rect();
        layout.SetBox(r.width, r.height);
        layout.SetText(label.text());
        return {static_cast<float>(layout.fontSize()),
                {static_cast<float>(layout.textWidth()), static_cast<float>(layout.textHeight())}};
    }
};

SceneRenderer::SceneRenderer() : _impl(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() = default;

PaintMatrix SceneRenderer::ScreenMatrix(int height) { return {1, 0, 0, -1, 0, double(height)}; }

void SceneRenderer::Draw(Node& node, CairoSurface& target, const PaintMatrix& worldToPixels,
                         const RenderOptions& options) {
    Painter painter(target);
    _impl->painter = &painter;
    _impl->options = options;
    _impl->worldToPixels = ToCairo(worldToPixels);
    ++_impl->renderCount;
    std::vector<Impl::Batch> batches;
    const Canvas* canvas = node.GetComponentInParent<Canvas>(true);
    _impl->Collect(node, true, canvas ? canvas->effectiveSortingOrder() : 0, batches);
    _impl->clips.clear();
    _impl->GatherClips(node);
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Impl::Batch& a, const Impl::Batch& b) { return a.order < b.order; });
    for (const Impl::Batch& batch : batches) _impl->DrawSubtree(*batch.root, true);
    _impl->painter = nullptr;
    _impl->Prune();
}

Image SceneRenderer::RenderScreen(Scene& scene, int width, int height, Rgba background, const RenderOptions& options) {
    return RenderScene(scene, width, height, ScreenMatrix(height), background, options);
}

Image SceneRenderer::RenderScene(Scene& scene, int width, int height, const PaintMatrix& worldToPixels, Rgba background,
                                 const RenderOptions& options) {
    CairoSurface surface(width, height);
    _impl->DrawScene(scene, surface, ToCairo(worldToPixels), background, options);
    return surface.ToImage();
}

void SceneRenderer::RenderScreen(Scene& scene, CairoSurface& target, Rgba background, const RenderOptions& options) {
    _impl->DrawScene(scene, target, ToCairo(ScreenMatrix(target.height())), background, options);
}

ScreenUpdate SceneRenderer::UpdateScreen(Scene& scene, CairoSurface& target, ScreenFrame& frame, Rgba background,
                                         const RenderOptions& options) {
    return _impl->Update(scene, target, *frame._state, background, options);
}

Image SceneRenderer::RenderSubtreeOnScreen(Node& node, int width, int height, Rgba background) {
    CairoSurface surface(width, height);
    Painter(surface).Clear(background);
    Draw(node, surface, ScreenMatrix(height));
    return surface.ToImage();
}

Image SceneRenderer::RenderNode(Node& node, int width, int height, Rgba background, const RenderOptions& options) {
    CairoSurface surface(width, height);
    Painter(surface).Clear(background);
    const RectTransform& rt = node.rectTransform();
    const Rect r = rt.rect();
    cairo_matrix_t toWorld = Affine(rt.localToWorldMatrix());
    if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.width + r.height + r.x + r.y) || !Finite(toWorld) ||
        cairo_matrix_invert(&toWorld) != CAIRO_STATUS_SUCCESS)
        return surface.ToImage();
    // world -> local (inverted above) -> the rectangle stretched over the image, y down.
    const cairo_matrix_t rectToImage{
        width / r.width, 0, 0, -height / r.height, -r.x * width / r.width, (r.y + r.height) * height / r.height};
    cairo_matrix_t total;
    cairo_matrix_multiply(&total, &toWorld, &rectToImage);
    Draw(node, surface, FromCairo(total), options);
    return surface.ToImage();
}

TextMeshInfo SceneRenderer::Rebuild(const TextLabel& label) { return _impl->Rebuild(label); }

std::size_t SceneRenderer::cachedTextures() const { return _impl->textures.size() + _impl->greyTextures.size(); }

std::size_t SceneRenderer::cachedTextLayouts() const { return _impl->texts.size(); }

std::size_t SceneRenderer::ReleaseUnused() {
    const auto gone = [](const auto& entry) { return entry.second.texture.expired(); };
    const auto goneLabel = [](const auto& entry) { return entry.second.life.expired(); };
    return std::erase_if(_impl->textures, gone) + std::erase_if(_impl->greyTextures, gone) +
           std::erase_if(_impl->texts, goneLabel);
}

SceneRenderer& SharedSceneRenderer() {
    static std::unique_ptr<SceneRenderer> shared;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        FontSystem::AddShutdownHook([] { shared.reset(); });
    }
    if (!shared) shared = std::make_unique<SceneRenderer>();
    return *shared;
}

void InstallSceneRendering() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallScreenReadback();
    Assets::unloadingUnusedAssets().AddListener([] { SharedSceneRenderer().ReleaseUnused(); });
    Camera::SetRenderHook([](Camera& camera) {
        const auto target = camera.targetTexture();
        Scene* scene = Scene::TryCurrent();
        if (!target || !scene) return;
        const int w = target->width(), h = target->height();
        // The camera's projection is affine for an orthographic view: three points fix it.
        const Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
        const Vector3 ax = camera.WorldToScreenPoint({1, 0, 0});
        const Vector3 ay = camera.WorldToScreenPoint({0, 1, 0});
        const PaintMatrix toScreen{ax.x - o.x, -(ax.y - o.y), ay.x - o.x, -(ay.y - o.y), o.x, h - o.y};
        const Color bg = camera.backgroundColor();
        // Rendering into a texture is a capture: the camera's layers, no editing aids.
        const Image image = SharedSceneRenderer().RenderScene(*scene, w, h, toScreen, {bg.r, bg.g, bg.b, bg.a},
                                                              RenderOptions::Capture(camera.cullingMask()));
        CopyInto(image, *target);
    });
    Assets::SetImageDecoder([](const std::vector<std::uint8_t>& bytes) -> std::shared_ptr<Texture2D> {
        try {
            return ToTexture(DecodeImage(bytes));
        } catch (const std::exception&) {
            return nullptr; // a broken asset is a missing one
        }
    });
    TextLabel::SetRebuilder([](const TextLabel& label) { return SharedSceneRenderer().Rebuild(label); });
    FontAsset::SetFaceMeasurer([](const FontAsset& font) {
        FontFaceInfo info;
        info.lineHeight = static_cast<float>(
            FontSystem::LineHeight(font.family.empty() ? FontSystem::kDefaultFamily : font.family, info.pointSize));
        return info;
    });
    TextLabel::SetMeasurer([](const TextLabel& label, float maxWidth) -> Vector2 {
        TextLayout layout; // not kept: a layout must not outlive FontSystem::Shutdown
        TextStyle style = StyleOf(label);
        style.autoSize = false;
        layout.SetStyle(style);
        layout.SetBox(maxWidth > 0 ? maxWidth : 0, 0);
        layout.SetText(label.text());
        return {static_cast<float>(layout.textWidth()), static_cast<float>(layout.textHeight())};
    });
}

bool RenderToPng(Node& node, const std::filesystem::path& path, int width, int height, std::string* error) {
    try {
        SceneRenderer renderer;
        const Image image = renderer.RenderSubtreeOnScreen(node, width > 0 ? width : Screen::width(),
                                                           height > 0 ? height : Screen::height(), {0, 0, 0, 1});
        const auto bytes = PngCodec::Encode(image, {.compression = PngCompression::Screenshot});
        const auto result = Io::AtomicWriteFile(path, bytes, {.sync = false});
        if (!result && error) *error = result.error;
        return result.ok;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

} // namespace Engine::Render
