#pragma once
// Draws a node subtree of the scene with cairo: canvases in sorting order (hierarchy order within
// a canvas), rect transforms, canvas-group alpha, images (simple, sliced, tiled, filled; colour
// tint, preserve-aspect, grey-scale material, the rounded plate), raw images, text labels through
// the text module (rich text with its distance-field material), the graphic effect components,
// and clipping by rect masks (scroll viewports) and masks. Everything is drawn at the target's
// resolution; nodes with a non-finite transform are skipped with their subtree.
// World units of overlay canvases are screen pixels (origin bottom-left, y up).

#include "engine/render/CairoSurface.h"
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
struct TextMeshInfo;
class Node;
class Scene;
class Texture2D;
class TextLabel;
class Graphic;
} // namespace Engine

namespace Engine::Render {

struct RenderOptions {
    // Bit n set: nodes on layer n are drawn (their children are looked at either way).
    std::uint32_t layerMask = ~0u;
    // Captures leave editing aids (nodes marked as decorations) out, with their subtrees.
    bool skipDecorations = false;

    static RenderOptions Capture(std::uint32_t layerMask = ~0u) { return {layerMask, true}; }
};

// What one UpdateScreen repainted.
struct ScreenUpdate {
    // Disjoint rectangles of target pixels; none when nothing changed (the target is untouched).
    std::vector<PixelRect> rects;
    // The whole target was drawn.
    bool whole = false;

    bool empty() const { return rects.empty(); }
    std::int64_t pixels() const;
};

// What a kept target shows: every graphic the last update drew into it, with a hash of what it
// was drawn from and the pixels it touched, so that the next update repaints only what changed.
// One per target.
class ScreenFrame {
public:
    ScreenFrame();
    ~ScreenFrame();
    ScreenFrame(const ScreenFrame&) = delete;
    ScreenFrame& operator=(const ScreenFrame&) = delete;

    // The target lost or changed its pixels: the next update draws it whole.
    void Invalidate();

    struct State; // the renderer's

private:
    friend class SceneRenderer;
    std::unique_ptr<State> _state;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The whole screen: every root node of the scene, world (screen pixels) to image pixels.
    Image RenderScreen(Scene& scene, int width, int height, Rgba background = {0, 0, 0, 1},
                       const RenderOptions& options = {});
    // The same into a surface the caller keeps (the desktop window's frame), cleared first.
    void RenderScreen(Scene& scene, CairoSurface& target, Rgba background = {0, 0, 0, 1},
                      const RenderOptions& options = {});
    // Brings `target`, which shows what the last update with `frame` drew, to the screen now:
    // only where a graphic was added, removed, moved, shown, hidden, re-styled or re-ordered, or
    // its text, pixels, material or effects changed, is the target cleared and drawn again; the
    // first update, a new target size, background or options draw it whole. The pixels equal
    // RenderScreen's. Much cheaper than drawing when little changed: unchanged graphics cost a
    // hash each, and nothing is painted when nothing changed.
    ScreenUpdate UpdateScreen(Scene& scene, CairoSurface& target, ScreenFrame& frame, Rgba background = {0, 0, 0, 1},
                              const RenderOptions& options = {});
    // Every root of the scene through worldToPixels (a camera's view).
    Image RenderScene(Scene& scene, int width, int height, const PaintMatrix& worldToPixels, Rgba background,
                      const RenderOptions& options = {});
    // One subtree seen through the screen mapping (what a screenshot of it alone would show).
    Image RenderSubtreeOnScreen(Node& node, int width, int height, Rgba background = {0, 0, 0, 0});
    // The node's own rectangle exactly onto a width x height image, clipped to it and drawn at
    // that resolution (captures of a card or a thumbnail).
    Image RenderNode(Node& node, int width, int height, Rgba background = {0, 0, 0, 0},
                     const RenderOptions& options = RenderOptions::Capture());

    // Lower level: draws `node`'s subtree onto `target`, mapping world points by worldToPixels.
    void Draw(Node& node, CairoSurface& target, const PaintMatrix& worldToPixels, const RenderOptions& options = {});

    // Lays a label's text out in its rect as drawing would (the label's rebuild).
    TextMeshInfo Rebuild(const TextLabel& label);
    // Where world point (0, 0) and the axes land for a screen of `height` pixels (y flipped).
    static PaintMatrix ScreenMatrix(int height);

    // Cached texture surfaces and text layouts not used by the last few renders are dropped.
    std::size_t cachedTextures() const;
    std::size_t cachedTextLayouts() const;
    // Drops at once the surfaces of textures and the layouts of labels that are gone; returns how
    // many entries went. Assets::UnloadUnusedAssets runs it on the shared renderer.
    std::size_t ReleaseUnused();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// The renderer the installed hooks share; released (and made again on use) by FontSystem::Shutdown.
SceneRenderer& SharedSceneRenderer();

// Installs the scene's hook table (SceneHooks): Camera::Render draws into the camera's target
// texture (its layers, decorations left out), text labels measure their preferred size and
// rebuild with pango, font assets get their face metrics, PNG/JPEG sprite assets decode, the
// screen reads back and the headless harness writes screenshots. The one call that links the
// scene to the renderer, for the app and for tests alike. Idempotent.
void InstallSceneRendering();

// Renders the subtree as the screen shows it (width/height 0: the screen size) and writes a PNG
// with the screenshot compression.
// Returns false with the reason in `error` when the image cannot be written.
bool RenderToPng(Node& node, const std::filesystem::path& path, int width = 0, int height = 0,
                 std::string* error = nullptr);

} // namespace Engine::Render
