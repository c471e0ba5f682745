/*
 * Renders a scene, or one node with its subtree, into an image, a surface, a camera's texture or a
 * PNG. Drawing goes through a ScenePainter in a fixed order: Begin sets the options and the
 * world-to-pixel matrix, then the batches are gathered, then they are painted. A renderer owns one
 * painter, so cached surfaces and text layouts carry over between its calls. The engine hooks that
 * draw or rebuild text use one shared renderer, while RenderToPng makes a renderer of its own.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/io/Files.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/LabelStyles.h"
#include "engine/render/PngCodec.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/ScreenDifference.h"
#include "engine/render/ScreenReadbackRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHooks.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Text.h"
#include "engine/text/TextLayout.h"

#include <cmath>
#include <vector>

namespace Engine::Render {

ScreenFrame::ScreenFrame() : _state(std::make_unique<State>()) {}
ScreenFrame::~ScreenFrame() = default;
// Only marks the state; the state object itself stays in place for the next UpdateScreen.
void ScreenFrame::Invalidate() { _state->valid = false; }

std::int64_t ScreenUpdate::pixels() const {
    std::int64_t n = 0;
    // The cast widens before the multiplication, so the product is formed in 64 bits. Overlapping
    // rectangles are counted once for each of them.
    for (const PixelRect& r : rects) n += static_cast<std::int64_t>(r.width) * r.height;
    return n;
}

struct SceneRenderer::Impl {
    ScenePainter painter;
};

namespace {

// Every root of the scene onto target (cleared first) through worldToPixels.
void DrawScene(ScenePainter& painter, Scene& scene, CairoSurface& target, const PaintMatrix& worldToPixels,
               Rgba background, const RenderOptions& options) {
    painter.Begin(options, ToCairo(worldToPixels));
    // The empty part list asks for the whole target, cleared to the background first. Begin must
    // already have run, since gathering the batches depends on the options it set.
    painter.DrawBatches(target, painter.ScreenBatches(scene), background, {});
}

} // namespace

SceneRenderer::SceneRenderer() : _impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because destroying the pointer needs the full type.
SceneRenderer::~SceneRenderer() = default;

// World y goes up and image y goes down, so y is negated and shifted by the height: with height
// 600, world y 100 lands on row 500 and world y 0 on 600.
PaintMatrix SceneRenderer::ScreenMatrix(int height) { return {1, 0, 0, -1, 0, double(height)}; }

void SceneRenderer::Draw(Node& node, CairoSurface& target, const PaintMatrix& worldToPixels,
                         const RenderOptions& options) {
    ScenePainter& painter = _impl->painter;
    painter.Begin(options, ToCairo(worldToPixels));
    // Nothing is cleared here, so a caller that starts with a fresh surface fills in the
    // background first, as RenderNode does.
    painter.DrawOver(target, painter.SubtreeBatches(node));
}

Image SceneRenderer::RenderScreen(Scene& scene, int width, int height, Rgba background, const RenderOptions& options) {
    return RenderScene(scene, width, height, ScreenMatrix(height), background, options);
}

Image SceneRenderer::RenderScene(Scene& scene, int width, int height, const PaintMatrix& worldToPixels, Rgba background,
                                 const RenderOptions& options) {
    CairoSurface surface(width, height);
    DrawScene(_impl->painter, scene, surface, worldToPixels, background, options);
    return surface.ToImage();
}

void SceneRenderer::RenderScreen(Scene& scene, CairoSurface& target, Rgba background, const RenderOptions& options) {
    DrawScene(_impl->painter, scene, target, ScreenMatrix(target.height()), background, options);
}

ScreenUpdate SceneRenderer::UpdateScreen(Scene& scene, CairoSurface& target, ScreenFrame& frame, Rgba background,
                                         const RenderOptions& options) {
    // The Render:: prefix is needed: inside the class the plain name would find this member
    // instead of the free function.
    return Render::UpdateScreen(_impl->painter, scene, target, *frame._state, background, options);
}

Image SceneRenderer::RenderSubtreeOnScreen(Node& node, int width, int height, Rgba background) {
    CairoSurface surface(width, height);
    Painter(surface).Clear(background);
    // The node keeps the place it has on the screen, whereas RenderNode stretches its rectangle
    // over the whole image.
    Draw(node, surface, ScreenMatrix(height));
    return surface.ToImage();
}

Image SceneRenderer::RenderNode(Node& node, int width, int height, Rgba background, const RenderOptions& options) {
    CairoSurface surface(width, height);
    Painter(surface).Clear(background);
    const RectTransform& rt = node.rectTransform();
    const Rect r = rt.rect();
    cairo_matrix_t toWorld = Affine(rt.localToWorldMatrix());
    // An empty, non-finite or non-invertible node gives an image of background alone. The negated
    // comparison also catches NaN sizes. The inversion works in place and comes last, so past this
    // test toWorld maps world to local.
    if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.width + r.height + r.x + r.y) || !Finite(toWorld) ||
        cairo_matrix_invert(&toWorld) != CAIRO_STATUS_SUCCESS)
        return surface.ToImage();
    // world -> local (inverted above) -> the rectangle stretched over the image, y down.
    const cairo_matrix_t rectToImage{
        width / r.width, 0, 0, -height / r.height, -r.x * width / r.width, (r.y + r.height) * height / r.height};
    cairo_matrix_t total;
    // Cairo applies the first factor first: world to local, then local to image. For a rectangle
    // at (-50, -25) sized 100 by 50 and a 200 by 100 image, the top left corner (-50, 25) goes to
    // (0, 0) and the bottom left (-50, -25) to (0, 100).
    cairo_matrix_multiply(&total, &toWorld, &rectToImage);
    Draw(node, surface, FromCairo(total), options);
    return surface.ToImage();
}

TextMeshInfo SceneRenderer::Rebuild(const TextLabel& label) { return _impl->painter.Rebuild(label); }

std::size_t SceneRenderer::cachedTextures() const { return _impl->painter.cachedTextures(); }

std::size_t SceneRenderer::cachedTextLayouts() const { return _impl->painter.cachedTextLayouts(); }

std::size_t SceneRenderer::ReleaseUnused() { return _impl->painter.ReleaseUnused(); }

SceneRenderer& SharedSceneRenderer() {
    static std::unique_ptr<SceneRenderer> shared;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Text layouts must not outlive the font system, so the renderer goes at shutdown. A later
        // call makes a new one, but the hook is added just once. References obtained earlier are
        // dead after the reset.
        FontSystem::AddShutdownHook([] { shared.reset(); });
    }
    if (!shared) shared = std::make_unique<SceneRenderer>();
    return *shared;
}

void InstallSceneRendering() {
    // The static initializer runs once, so installing again does not add a second listener.
    [[maybe_unused]] static const bool listening = [] {
        Assets::unloadingUnusedAssets().AddListener([] { SharedSceneRenderer().ReleaseUnused(); });
        return true;
    }();
    SceneHooks hooks;
    hooks.renderCamera = [](Camera& camera) {
        const auto target = camera.targetTexture();
        Scene* scene = Scene::TryCurrent();
        if (!target || !scene) return;
        const int w = target->width(), h = target->height();
        // The camera's projection is affine for an orthographic view: three points fix it.
        const Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
        const Vector3 ax = camera.WorldToScreenPoint({1, 0, 0});
        const Vector3 ay = camera.WorldToScreenPoint({0, 1, 0});
        // The columns are the steps of the unit axes on screen, with y flipped for the image. With
        // h 100, o (50, 50), ax (60, 50) and ay (50, 60), world (1, 1) gives pixel (60, 40).
        const PaintMatrix toScreen{ax.x - o.x, -(ax.y - o.y), ay.x - o.x, -(ay.y - o.y), o.x, h - o.y};
        const Color bg = camera.backgroundColor();
        // Rendering into a texture is a capture: the camera's layers, no editing aids.
        const Image image = SharedSceneRenderer().RenderScene(*scene, w, h, toScreen, {bg.r, bg.g, bg.b, bg.a},
                                                              RenderOptions::Capture(camera.cullingMask()));
        CopyInto(image, *target);
    };
    hooks.decodeImage = [](const std::vector<std::uint8_t>& bytes) -> std::shared_ptr<Texture2D> {
        try {
            return ToTexture(DecodeImage(bytes));
        } catch (const std::exception&) {
            return nullptr; // a broken asset is a missing one
        }
    };
    hooks.rebuildText = [](const TextLabel& label) { return SharedSceneRenderer().Rebuild(label); };
    hooks.measureFace = [](const FontAsset& font) {
        FontFaceInfo info;
        // The height is measured at the point size info already holds, so the two values belong
        // together.
        info.lineHeight = static_cast<float>(
            FontSystem::LineHeight(font.family.empty() ? FontSystem::kDefaultFamily : font.family, info.pointSize));
        return info;
    };
    hooks.measureText = [](const TextLabel& label, float maxWidth) -> Vector2 {
        TextLayout layout; // not kept: a layout must not outlive FontSystem::Shutdown
        TextStyle style = StyleOf(label);
        // With auto-sizing off, the text is measured at the style's own size rather than one
        // fitted to a box.
        style.autoSize = false;
        layout.SetStyle(style);
        // Zero, negative and NaN widths all become 0.
        layout.SetBox(maxWidth > 0 ? maxWidth : 0, 0);
        layout.SetText(label.text());
        return {static_cast<float>(layout.textWidth()), static_cast<float>(layout.textHeight())};
    };
    hooks.readScreen = ScreenReadbackReader();
    hooks.writeScreenshot = [](Scene& scene, Color background, const std::filesystem::path& png) {
        try {
            // Alpha is fixed at 1, whatever the background colour carries.
            const Image image = SharedSceneRenderer().RenderScreen(scene, Screen::width(), Screen::height(),
                                                                   {background.r, background.g, background.b, 1});
            return Io::AtomicWriteFile(png, PngCodec::Encode(image, {.compression = PngCompression::Screenshot}),
                                       {.sync = false})
                .ok;
        } catch (const std::exception&) {
            return false;
        }
    };
    SceneHooks::Install(std::move(hooks));
}

bool RenderToPng(Node& node, const std::filesystem::path& path, int width, int height, std::string* error) {
    try {
        SceneRenderer renderer;
        // Each dimension falls back on its own: 800 by 0 gives 800 by the screen's height.
        const Image image = renderer.RenderSubtreeOnScreen(node, width > 0 ? width : Screen::width(),
                                                           height > 0 ? height : Screen::height(), {0, 0, 0, 1});
        const auto bytes = PngCodec::Encode(image, {.compression = PngCompression::Screenshot});
        const auto result = Io::AtomicWriteFile(path, bytes, {.sync = false});
        // The error text is written only on failure, so after a success the caller's string keeps
        // its old content.
        if (!result && error) *error = result.error;
        return result.ok;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

} // namespace Engine::Render
