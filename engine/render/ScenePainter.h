#pragma once
// Engine::Render::ScenePainter: the painting half of the scene renderer. It walks the scene as
// drawing sees it (canvases as batches in sorting order, hierarchy order within one; the scroll
// viewports that clip their content; each node's rectangle and matrix) and paints the graphics
// with cairo. It keeps what drawing would otherwise make again every frame: texture surfaces
// (plain, grey-scale, tinted, pixelated), text layouts, and the finished pictures of graphics
// with effects; what the last few renders did not use is dropped. ScreenDifference walks the same
// placements to find what a frame changed. Main thread only; a part of SceneRenderer.

#include "engine/render/CairoSurface.h"
#include "engine/render/EffectInputs.h"
#include "engine/render/EffectPass.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
class Object;
class RawImage;
class RectTransform;
class Scene;
class Texture2D;
class TextLabel;
class TextLayout;
struct SpriteBorder;
struct TextMeshInfo;
} // namespace Engine

namespace Engine::Render {

inline cairo_matrix_t ToCairo(const PaintMatrix& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }
inline PaintMatrix FromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }
// The 2D part of a node's local-to-world matrix (z is dropped: the UI is flat).
inline cairo_matrix_t Affine(const Matrix4x4& m) {
    return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]};
}
inline bool Finite(const cairo_matrix_t& m) {
    return std::isfinite(m.xx) && std::isfinite(m.yx) && std::isfinite(m.xy) && std::isfinite(m.yy) &&
           std::isfinite(m.x0) && std::isfinite(m.y0);
}

class ScenePainter {
public:
    // A subtree drawn in one go: a root canvas or a canvas that sorts itself, with the nodes
    // below it up to the next such canvas.
    struct Batch {
        int order;
        std::size_t index;
        Node* root;
    };
    // How a node of a walk is drawn.
    struct Placement {
        Rect r;
        cairo_matrix_t m;
        bool drawsGraphics; // on a drawn layer, within cairo's reach
        bool clipsChildren;
    };

    ScenePainter();
    ~ScenePainter();
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;

    // What the next walk leaves out and how world points map to target pixels.
    void Begin(const RenderOptions& options, const cairo_matrix_t& worldToPixels);
    // Every root's batches in drawing order, with the scroll clips gathered.
    std::vector<Batch> ScreenBatches(Scene& scene);
    // One subtree's batches, the subtree sorted as its canvas sorts among the others.
    std::vector<Batch> SubtreeBatches(Node& node);

    // None when the node is left out with its subtree. Shared by the drawing walk and the scan
    // of what it will draw, which must agree.
    std::optional<Placement> Place(Node& node, bool isBatchRoot) const;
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

    // The batches onto target: all of it (cleared to background first), or only `part` (each
    // rectangle cleared first); then flushed, and the caches pruned.
    void DrawBatches(CairoSurface& target, const std::vector<Batch>& batches, Rgba background,
                     const std::vector<PixelRect>& part);
    // The batches over what target holds, nothing cleared.
    void DrawOver(CairoSurface& target, const std::vector<Batch>& batches);

    // The label's layout set up as drawing uses it.
    TextLayout& PreparedLayout(const TextLabel& label, const Rect& r);
    // Lays a label's text out in its rect as drawing would (the label's rebuild).
    TextMeshInfo Rebuild(const TextLabel& label);

    std::size_t cachedTextures() const { return _textures.size() + _greyTextures.size(); }
    std::size_t cachedTextLayouts() const { return _texts.size(); }
    // Drops at once the surfaces of textures and the layouts of labels that are gone.
    std::size_t ReleaseUnused();

private:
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
    struct KeptPicture {
        EffectInputs inputs;
        CairoSurface picture;
        int lastUse = 0;
    };

    void Collect(Node& node, bool isStart, int order, std::vector<Batch>& out) const;
    void GatherClips(Node& node);
    static void Sort(std::vector<Batch>& batches);
    cairo_matrix_t BoxMatrix(const RectTransform& rt, const Rect& r) const;
    // Draws the batches with a painter on the target; renders count from here.
    void Paint(Painter& onTarget, const std::vector<Batch>& batches);
    void Prune();

    const CairoSurface* Surface(const std::shared_ptr<Texture2D>& texture, bool grey, Rgba tint);
    const CairoSurface* Pixelated(const std::shared_ptr<Texture2D>& texture, bool grey, Rgba tint,
                                  const PaintRect& source, double factor);
    TextLayout& LayoutOf(const TextLabel& label);

    void DrawSubtree(Node& node, bool isBatchRoot);
    void DrawGraphic(Graphic& g, const Rect& r, const cairo_matrix_t& m);
    void DrawWithEffects(Graphic& g, const Rect& r, const cairo_matrix_t& m, const GraphicEffects& effects);
    void DrawImage(Engine::Image& image, const Rect& r);
    void ClipFill(const Engine::Image& image, const PaintRect& box);
    void Tile(const CairoSurface& s, const PaintRect& box, double sx, double sy, double alpha);
    void NineSlice(const CairoSurface& s, const PaintRect& src, const SpriteBorder& b, double unit,
                   const PaintRect& box, double alpha);
    void DrawRawImage(RawImage& raw, const Rect& r);
    void DrawText(TextLabel& label, const Rect& r);

    std::unordered_map<const Texture2D*, TextureEntry> _textures;
    std::unordered_map<const Texture2D*, TextureEntry> _greyTextures;
    std::unordered_map<const TextLabel*, TextEntry> _texts;
    // Finished effect pictures of graphics, by graphic.
    std::unordered_map<const Graphic*, KeptPicture> _pictures;
    int _renderCount = 0;
    Painter* _painter = nullptr;
    // While part of a frame is repainted: a context on the target with the frame's own clips but
    // not the repaint's, which effect and text buffers are sized by.
    cairo_t* _clipFrom = nullptr;
    std::unordered_set<const RectTransform*> _clips; // rects that clip their children
    cairo_matrix_t _worldToPixels{};
    RenderOptions _options;
    double _pixelate = 0; // the pixelate factor of the graphic being drawn
};

} // namespace Engine::Render
