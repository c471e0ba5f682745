/*
 * Draws scenes through SceneRenderer and checks single pixels of the result or compares two whole
 * renders. The fixture gives each test its own Scene; nodes created without a parent turn up in
 * it, and the renderer draws them from there. BuildDemo makes the screen shared by the probe, PNG
 * and update tests. DemoTexture supplies a picture with one sharp colour edge, so a wrong crop,
 * fill or stretch changes a probed colour. Nodes are placed from the bottom left while Image
 * counts rows from the top, so probes of whole screens go through ScreenPixel; RenderNode results
 * are read directly.
 */
#include "engine/render/SceneRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"

#include "engine/io/Files.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace Engine;
using Engine::Render::Rgba8;

namespace {

constexpr Color kBackground{0.1f, 0.1f, 0.3f, 1};

// A 40 x 20 picture: left half magenta, right half cyan, through real PNG bytes.
std::shared_ptr<Texture2D> DemoTexture() {
    Render::Image img(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) img.SetPixel(x, y, x < 20 ? Rgba8{255, 0, 255, 255} : Rgba8{0, 255, 255, 255});
    // Each call returns a new texture, even though the pixels are equal. The tests that count
    // cached textures depend on this.
    return Render::ToTexture(Render::PngCodec::Decode(Render::PngCodec::Encode(img)));
}

// The demo screen: background, a red and a rounded green rectangle, an image fitted with
// preserve-aspect, a half-faded group, a clipped-out child and a Japanese title.
void BuildDemo(Node& root) {
    // The tests probe fixed pixels of this layout, so moving or resizing a shape here means
    // changing the probes and the title band as well.
    UiBuilder ui(root);
    ui.Add<Canvas>();
    ui.Add<CanvasScaler>();
    ui.Child("Background").Stretch().With<Image>([](Image& i) { i.color(kBackground); });
    // With anchors and pivot at (0, 0), Pos is the lower left corner measured from the screen's
    // lower left. Red covers x 100 to 400 and y 100 to 300 on a 1920 x 1080 screen.
    ui.Child("Red").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(100, 100).Size(300, 200).With<Image>([](Image& i) {
        i.color({1, 0, 0, 1});
    });
    ui.Child("Rounded").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(500, 100).Size(300, 200).With<Image>([](Image& i) {
        auto m = std::make_shared<Material>("Rounded", "UI/RoundedCorners");
        // With radius 60 the corner's circle is centred at (560, 160). The probe at (505, 105) is
        // about 77 away from it and so shows the background.
        m->SetFloat("_Radius", 60);
        i.material(m);
        i.color({0, 1, 0, 1});
    });
    ui.Child("Picture").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(900, 100).Size(400, 400).With<Image>([](Image& i) {
        i.sprite(std::make_shared<Sprite>(DemoTexture(), "demo"));
        // The 40 x 20 picture is fitted into 400 x 400 as 400 x 200, centred. It covers y 200 to
        // 400, and the colour changes at x 1100.
        i.preserveAspect(true);
    });
    auto faded = ui.Child("Faded").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(1400, 100).Size(300, 200);
    // The alpha sits on the group and not on the white child, so the probe shows whether it is
    // passed down.
    faded.Add<CanvasGroup>().alpha(0.5f);
    faded.Child("White").Stretch().With<Image>([](Image& i) { i.color(Color::white()); });
    // The box hangs from the top edge: its top is at 1080 - 100 = 980 and its height is 200, so
    // the text lies between y 780 and 980.
    ui.Child("Title")
        .Anchors({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Pos(0, -100)
        .Size(0, 200)
        .With<RichText>([](RichText& t) {
            t.text("<b>名刺</b>交換しましょう");
            t.fontSize(96);
            t.alignment(TextAlignment::Center);
            t.color(Color::white());
        });
}

// Sums the differences of the three colour channels; alpha is left out. The bytes are promoted to
// int before the subtraction, so a negative difference does not wrap.
int Distance(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Pixel in screen coordinates (origin bottom-left, as the scene places things).
Rgba8 ScreenPixel(const Render::Image& img, int x, int y) { return img.GetPixel(x, img.height() - 1 - y); }

// GoogleTest builds a new fixture for each test, so nodes do not carry over from one test to the
// next. The scene member is constructed before the constructor body configures the screen.
class SceneRendererTest : public ::testing::Test {
protected:
    SceneRendererTest() { Screen::Configure({}); }
    Scene scene;
};

} // namespace

TEST_F(SceneRendererTest, DemoScreenShowsRectanglesImageFadeAndJapaneseText) {
    // Registered in each test that uses it, so a test also works when it is run alone.
    TemplateRegistry::Register("RenderDemoScene", &BuildDemo);
    Node* root = TemplateRegistry::Instantiate("RenderDemoScene");
    ASSERT_NE(root, nullptr);
    Render::SceneRenderer renderer;
    const Render::Image img = renderer.RenderScreen(scene, 1920, 1080);
    ASSERT_EQ(img.width(), 1920);
    // This is kBackground in bytes: 0.1 * 255 = 25.5 gives 26, and 0.3 * 255 = 76.5 gives 77.
    // White at half alpha over it gives (255 + 26) / 2, about 140, and (255 + 77) / 2 = 166.
    const Rgba8 bg{26, 26, 77, 255};
    const struct {
        const char* what;
        int x, y;
        Rgba8 want;
    } probes[] = {
        {"background", 50, 50, bg},
        {"red rectangle", 250, 200, {255, 0, 0, 255}},
        {"rounded middle", 650, 200, {0, 255, 0, 255}},
        {"rounded corner cut", 505, 105, bg},
        {"square corner kept", 105, 105, {255, 0, 0, 255}},
        {"picture left half", 1000, 300, {255, 0, 255, 255}},
        {"picture right half", 1200, 300, {0, 255, 255, 255}},
        {"letterbox above the fitted picture", 1100, 450, bg},
        {"half-faded white", 1550, 200, {140, 140, 166, 255}},
    };
    // The limit of 6 is for the three channels together, which leaves room for rounding in
    // blending and scaling.
    for (const auto& p : probes)
        EXPECT_LE(Distance(ScreenPixel(img, p.x, p.y), p.want), 6)
            << p.what << " at " << p.x << "," << p.y << " is " << int(ScreenPixel(img, p.x, p.y).r) << ","
            << int(ScreenPixel(img, p.x, p.y).g) << "," << int(ScreenPixel(img, p.x, p.y).b);

    // The title: white ink inside its band, centred around x = 960.
    int minX = 1920, maxX = -1, inked = 0;
    // The rows are the title's box, 780 to 980. The background has red 26 and blue 77, so the
    // threshold of 200 counts only nearly white pixels and drops the fainter edges of the glyphs.
    for (int y = 780; y < 980; ++y)
        for (int x = 0; x < 1920; ++x)
            if (ScreenPixel(img, x, y).r > 200 && ScreenPixel(img, x, y).b > 200) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                ++inked;
            }
    // The ink count also guards the next check: with no ink at all, minX = 1920 and maxX = -1
    // average to 959.5, which would pass as centred.
    EXPECT_GT(inked, 5000);
    EXPECT_NEAR((minX + maxX) / 2.0, 960, 20);
    // Nine full-width glyphs of 96 px take about 864 px; the lower limit allows for the blank
    // space around the outer ones.
    EXPECT_GT(maxX - minX, 700) << "nine glyphs of 96 px";
    EXPECT_EQ(renderer.cachedTextLayouts(), 1u);
}

TEST_F(SceneRendererTest, RenderToPngWritesTheScreen) {
    TemplateRegistry::Register("RenderDemoScene", &BuildDemo);
    Node* root = TemplateRegistry::Instantiate("RenderDemoScene");
    ASSERT_NE(root, nullptr);
    QuorTest::TempDir dir;
    const auto path = dir / "demo.png";
    std::string error;
    // Passing 0 for width and height leaves the size to RenderToPng; the checks below expect 1920
    // x 1080.
    ASSERT_TRUE(Render::RenderToPng(*root, path, 0, 0, &error)) << error;
    const auto bytes = Io::ReadFileBytes(path);
    ASSERT_TRUE(bytes.has_value());
    const Render::Image img = Render::PngCodec::Decode(*bytes);
    EXPECT_EQ(img.width(), 1920);
    EXPECT_EQ(img.height(), 1080);
    EXPECT_LE(Distance(ScreenPixel(img, 250, 200), {255, 0, 0, 255}), 3);
    // If the variable is set, the picture is also copied to the path it holds, replacing a file
    // already there. This overload of copy_file throws on failure, so a bad path fails the test.
    if (const char* keep = std::getenv("QUOR_KEEP_RENDER"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    // A target that cannot be written is reported by the return value and the error text, not by
    // an exception.
    EXPECT_FALSE(Render::RenderToPng(*root, dir.path(), 0, 0, &error)) << "a folder is not a file";
    EXPECT_FALSE(error.empty());
}

TEST_F(SceneRendererTest, RenderNodeFillsTheImageWithTheNodesRectangle) {
    Node& card = Node::Create("Card");
    UiBuilder ui(card);
    ui.Pos(300, 200).Size(200, 100);
    card.rectTransform().localRotation(Quaternion::Euler(0, 0, 30)); // turned on screen, not in the capture
    ui.Add<Image>().color({0, 0, 1, 1});
    ui.Child("Left").Anchors({0, 0}, {0.5f, 1}).Stretch(0, 0, 0, 0);
    // Sets the right anchor again after Stretch, so that Left spans half of the card whatever
    // Stretch did to the anchors.
    card.Find("Left")->rectTransform().anchorMax({0.5f, 1});
    card.Find("Left")->AddComponent<Image>().color({1, 1, 0, 1});
    Render::SceneRenderer renderer;
    // The 200 x 100 card fills 400 x 200, a scale of 2. Left therefore takes x 0 to 199, and blue
    // shows from x 200 on. With the 30 degree turn applied, the corner pixel would miss the card.
    const Render::Image img = renderer.RenderNode(card, 400, 200);
    EXPECT_EQ(img.GetPixel(100, 100), (Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(img.GetPixel(300, 100), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(img.GetPixel(399, 0), (Rgba8{0, 0, 255, 255})) << "the corners are inside";
}

TEST_F(SceneRendererTest, ReleaseUnusedDropsTheSurfacesOfGoneTextures) {
    Render::SceneRenderer renderer;
    Node& card = Node::Create("Card");
    auto& image = UiBuilder(card).Size(40, 20).Add<Image>();
    image.sprite(std::make_shared<Sprite>(DemoTexture(), "first"));
    renderer.RenderNode(card, 40, 20);
    // The old sprite was the only owner of its texture, so replacing it frees both. The renderer's
    // surface for that texture stays cached until it is released.
    image.sprite(std::make_shared<Sprite>(DemoTexture(), "second")); // the first texture is gone
    renderer.RenderNode(card, 40, 20);
    ASSERT_EQ(renderer.cachedTextures(), 2u) << "kept for a few renders";
    EXPECT_EQ(renderer.ReleaseUnused(), 1u);
    EXPECT_EQ(renderer.cachedTextures(), 1u) << "the shown texture keeps its surface";
}

TEST_F(SceneRendererTest, SortingOrderThenHierarchyAndInactiveNodesAreSkipped) {
    // Makes a root canvas with a child that fills it with one colour, so the canvas drawn last
    // decides the colour of every pixel it covers.
    const auto canvasWith = [](const char* name, int order, Color c) -> Node& {
        Node& n = Node::Create(name);
        n.AddComponent<Canvas>().sortingOrder(order);
        Node& fill = Node::Create("Fill", &n);
        UiBuilder(fill).Stretch();
        fill.AddComponent<Image>().color(c);
        return n;
    };
    canvasWith("Top", 10, {0, 1, 0, 1});
    // Created after Top but with a lower order: if creation order decided, the screen would be
    // red.
    canvasWith("Bottom", -1, {1, 0, 0, 1});
    // Has the highest order of the canvases here, so it would turn the screen blue if inactive
    // nodes were drawn.
    Node& hidden = canvasWith("Hidden", 20, {0, 0, 1, 1});
    hidden.SetActive(false);
    // A nested canvas that overrides sorting goes below its parent's content.
    Node& top = *scene.Find("Top");
    Node& nested = Node::Create("Nested", &top);
    UiBuilder(nested).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(100, 100);
    auto& nestedCanvas = nested.AddComponent<Canvas>();
    // With its own sorting, order 5 is compared with Top's 10, so Top's green fill covers the
    // white square even though the square is Top's child.
    nestedCanvas.overrideSorting(true);
    nestedCanvas.sortingOrder(5);
    nested.AddComponent<Image>().color({1, 1, 1, 1});

    Render::SceneRenderer renderer;
    const Render::Image img = renderer.RenderScreen(scene, 1920, 1080);
    EXPECT_EQ(ScreenPixel(img, 960, 540), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(ScreenPixel(img, 50, 50), (Rgba8{0, 255, 0, 255})) << "order 5 lies under order 10";
    // Order 11 now beats 10. The same renderer is used again, so this also shows that it does not
    // hold on to the old order.
    nestedCanvas.sortingOrder(11);
    EXPECT_EQ(ScreenPixel(renderer.RenderScreen(scene, 1920, 1080), 50, 50), (Rgba8{255, 255, 255, 255}));
}

TEST_F(SceneRendererTest, ImageKindsFilledSlicedTiledGreyAndRawUv) {
    Node& root = Node::Create("Root");
    root.AddComponent<Canvas>();
    // Puts a 200 x 100 box on the bottom edge with its left side at x. The probes below are
    // easiest to read as x plus an offset into the box.
    const auto place = [&](const char* name, float x) -> Node& {
        Node& n = Node::Create(name, &root);
        UiBuilder(n).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(x, 0).Size(200, 100);
        return n;
    };
    auto& filled = place("Filled", 0).AddComponent<Image>();
    filled.sprite(std::make_shared<Sprite>(DemoTexture()));
    filled.type(Image::Type::Filled);
    filled.fillMethod(Image::FillMethod::Horizontal);
    // A quarter of 200 px is 50, so offset 20 shows the magenta half and offset 80 shows the black
    // backdrop.
    filled.fillAmount(0.25f);

    auto& grey = place("Grey", 300).AddComponent<Image>();
    grey.sprite(std::make_shared<Sprite>(DemoTexture()));
    grey.material(Material::GrayScale());

    auto& raw = place("Raw", 600).AddComponent<RawImage>();
    raw.texture(DemoTexture());
    // Offset 10 is probed below; with the whole texture it would be magenta.
    raw.uvRect({0.5f, 0, 0.5f, 1}); // the cyan half only

    auto& sliced = place("Sliced", 900).AddComponent<Image>();
    auto frameSprite = std::make_shared<Sprite>(DemoTexture());
    // The border is 10 px at the left and right, so the middle 20 px of the source stretch over
    // 180. Offset 180 maps to source column 10 + 170 / 9, about 29, which is cyan.
    frameSprite->border = {10, 5, 10, 5};
    sliced.sprite(frameSprite);
    sliced.type(Image::Type::Sliced);

    Render::SceneRenderer renderer;
    const Render::Image img = renderer.RenderScreen(scene, 1920, 1080);
    EXPECT_EQ(ScreenPixel(img, 20, 50), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(ScreenPixel(img, 80, 50), (Rgba8{0, 0, 0, 255})) << "beyond a quarter";
    const Rgba8 g = ScreenPixel(img, 320, 50);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_EQ(ScreenPixel(img, 610, 50), (Rgba8{0, 255, 255, 255}));
    // Sliced: the 10 px left border stays 10 px wide, the middle stretches.
    EXPECT_EQ(ScreenPixel(img, 905, 50), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(ScreenPixel(img, 1080, 50), (Rgba8{0, 255, 255, 255}));
    EXPECT_EQ(ScreenPixel(img, 1095, 50), (Rgba8{0, 255, 255, 255}));
    // Four images with a texture each make four entries: equal pixels are not merged, because the
    // cache goes by texture.
    EXPECT_EQ(renderer.cachedTextures(), 4u);
}

TEST_F(SceneRendererTest, ScrollViewportsClipTheirContent) {
    Node& root = Node::Create("Root");
    root.AddComponent<Canvas>();
    Node& view = Node::Create("Scroll", &root);
    UiBuilder(view).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(100, 100).Size(200, 200);
    Node& viewport = Node::Create("Viewport", &view);
    UiBuilder(viewport).Stretch();
    Node& content = Node::Create("Content", &viewport);
    // The top left corner lies 100 above the viewport's, so the content covers x 100 to 700 and y
    // -200 to 400. Both probes outside the viewport would be red without clipping.
    UiBuilder(content).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(0, 100).Size(600, 600);
    content.AddComponent<Image>().color({1, 0, 0, 1});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content(&content.rectTransform());
    scroll.viewport(&viewport.rectTransform());

    Render::SceneRenderer renderer;
    Render::Image img = renderer.RenderScreen(scene, 1920, 1080);
    EXPECT_EQ(ScreenPixel(img, 150, 150), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(ScreenPixel(img, 350, 150), (Rgba8{0, 0, 0, 255})) << "right of the viewport";
    EXPECT_EQ(ScreenPixel(img, 150, 350), (Rgba8{0, 0, 0, 255})) << "above the viewport";
    // The scroll's own node clips when no viewport is set.
    scroll.viewport(nullptr);
    img = renderer.RenderScreen(scene, 1920, 1080);
    EXPECT_EQ(ScreenPixel(img, 350, 150), (Rgba8{0, 0, 0, 255}));
}

namespace {

// Pixels that differ between two images of one size.
std::size_t Differing(const Render::Image& a, const Render::Image& b) {
    // Images of unequal size give the largest size_t, which cannot be mistaken for 0 differences.
    if (a.width() != b.width() || a.height() != b.height()) return static_cast<std::size_t>(-1);
    const auto* pa = reinterpret_cast<const std::uint32_t*>(a.data());
    const auto* pb = reinterpret_cast<const std::uint32_t*>(b.data());
    std::size_t n = 0;
    // Compares four bytes at a time, one pixel, so a difference in alpha counts too. The
    // comparison adds 1 or 0 to n.
    for (std::size_t i = 0, count = a.bytes().size() / 4; i < count; ++i) n += pa[i] != pb[i];
    return n;
}

} // namespace

// Updates of a kept target against a whole render after every kind of change. The demo screen
// gains a marker that moves across shapes, the title's outline and a blurred picture (so that
// repaints cut through them), a second canvas on top, and a scroll viewport.
TEST_F(SceneRendererTest, UpdatesRepaintOnlyWhatChangedAndEqualAWholeRender) {
    TemplateRegistry::Register("RenderDemoScene", &BuildDemo);
    Node* root = TemplateRegistry::Instantiate("RenderDemoScene");
    ASSERT_NE(root, nullptr);
    UiBuilder ui(*root);
    Node& marker = ui.Child("Marker")
                       .Anchors({0, 0}, {0, 0})
                       .Pivot({0, 0})
                       .Pos(20, 20)
                       .Size(60, 60)
                       .With<Image>([](Image& i) {
                           i.color({1, 1, 0, 1});
                       })
                       .node();
    Node& content = Node::Create("Content");
    {
        UiBuilder scrollView = ui.Child("Scroll").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(100, 600).Size(200, 150);
        auto& scroll = scrollView.Add<ScrollRect>();
        // Attached before the layout is set, so the anchors and position below are given relative
        // to the scroll node. No viewport is set, so that node clips the content.
        content.SetParent(&scrollView.node());
        UiBuilder(content).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(0, 0).Size(600, 600);
        content.AddComponent<Image>().sprite(std::make_shared<Sprite>(DemoTexture(), "content"));
        scroll.content(&content.rectTransform());
    }
    Node& overlay = Node::Create("Overlay");
    // Over is translucent and lies on top of Red. A repaint there must redraw both layers in
    // order, or the blended colour would differ from a whole render.
    overlay.AddComponent<Canvas>().sortingOrder(1);
    UiBuilder(overlay)
        .Child("Over")
        .Anchors({0, 0}, {0, 0})
        .Pivot({0, 0})
        .Pos(150, 150)
        .Size(100, 100)
        .With<Image>([](Image& i) {
            i.color({0, 0, 1, 0.5f});
        });

    Render::SceneRenderer renderer;
    Render::CairoSurface surface(1920, 1080);
    Render::ScreenFrame frame;
    // The frame carries what UpdateScreen needs to know about the previous picture, so it has to
    // stay with the surface it was used on. A new one has nothing to compare with, and the update
    // is whole.
    const Render::ScreenUpdate first = renderer.UpdateScreen(scene, surface, frame);
    EXPECT_TRUE(first.whole);
    EXPECT_EQ(first.pixels(), 1920 * 1080);
    // The reference picture comes from the same renderer but does not touch the frame: the next
    // update still finds nothing to do.
    EXPECT_EQ(Differing(surface.ToImage(), renderer.RenderScreen(scene, 1920, 1080)), 0u);
    EXPECT_TRUE(renderer.UpdateScreen(scene, surface, frame).empty()) << "nothing changed";

    // These references are used by the changes below, so no change may destroy the three nodes.
    Node& red = *root->Find("Red");
    Node& title = *root->Find("Title");
    Node& picture = *root->Find("Picture");
    auto moveMarker = [&](float x, float y) { marker.rectTransform().anchoredPosition({x, y}); };
    // The changes build on each other and their order matters. For example, the radius of Rounded
    // is changed before that node is destroyed, and the shadow must exist before its distance is
    // set.
    const struct {
        const char* what;
        std::function<void()> change;
        bool local = true; // repainted in part
    } changes[] = {
        {"position",
         [&] {
             // A move of 20 px uncovers a strip from x 100 to 120, so the old place has to be
             // repainted along with the new one.
             red.rectTransform().anchoredPosition({120, 100});
         }},
        {"size",
         [&] {
             red.rectTransform().sizeDelta({310, 200});
         }},
        {"scale",
         [&] {
             // Scaled from its lower left pivot, Red now spans 310 * 1.5 = 465 px and ends at x
             // 585. It reaches under Rounded, which starts at 500.
             red.rectTransform().localScale({1.5f, 1, 1});
         }},
        {"colour",
         [&] {
             red.GetComponent<Image>()->color({1, 0.5f, 0, 1});
         }},
        {"marker onto red", [&] { moveMarker(140, 140); }},
        {"red in front of it", [&] { red.SetAsLastSibling(); }},
        {"graphic switched off", [&] { red.GetComponent<Image>()->enabled(false); }},
        {"group alpha", [&] { root->Find("Faded")->GetComponent<CanvasGroup>()->alpha(0.25f); }},
        {"node hidden", [&] { root->Find("Faded")->SetActive(false); }},
        {"node shown", [&] { root->Find("Faded")->SetActive(true); }},
        {"text", [&] { title.GetComponent<RichText>()->text("名刺"); }},
        {"font size", [&] { title.GetComponent<RichText>()->fontSize(80); }},
        {"alignment", [&] { title.GetComponent<RichText>()->alignment(TextAlignment::Left); }},
        {"margin",
         [&] {
             title.GetComponent<RichText>()->margin({40, 0, 0, 0});
         }},
        {"text outline", [&] { title.GetComponent<RichText>()->outlineWidth(0.2f); }},
        {"text material keyword",
         [&] { title.GetComponent<RichText>()->fontMaterial()->EnableKeyword(TextMaterialFeature::Underlay); }},
        {"marker across the outlined title", [&] { moveMarker(60, 870); }},
        {"texture pixels", [&] { picture.GetComponent<Image>()->sprite()->texture->Apply(); }},
        {"fill",
         [&] {
             auto* image = picture.GetComponent<Image>();
             image->type(Image::Type::Filled);
             image->fillAmount(0.5f);
         }},
        {"material", [&] { root->Find("Rounded")->GetComponent<Image>()->material()->SetFloat("_Radius", 20); }},
        {"node removed", [&] { Node::DestroyImmediate(*root->Find("Rounded")); }},
        {"shadow added", [&] { picture.AddComponent<GraphicShadow>().style(ShadowStyle::Shadow); }},
        {"shadow distance",
         [&] {
             picture.GetComponent<GraphicShadow>()->effectDistance({4, -4});
         }},
        {"blur",
         [&] {
             // A blur makes a pixel depend on its neighbours. The marker later moves to (870, 180)
             // and cuts the picture's left edge at x 900, so a partial repaint there must still
             // give the blur of the whole picture.
             auto& effect = picture.AddComponent<GraphicEffect>();
             effect.blurMode(BlurMode::Fast);
             effect.blurFactor(0.5f);
         }},
        {"marker across the blurred picture", [&] { moveMarker(870, 180); }},
        {"scrolled",
         [&] {
             // The content moves but the clip does not, so the repaint has to stop at the scroll
             // node's edges.
             content.rectTransform().anchoredPosition({-30, 40});
         }},
        {"marker into the viewport", [&] { moveMarker(150, 620); }},
        {"sorting", [&] { root->GetComponent<Canvas>()->sortingOrder(5); }, false},
    };
    // Each round applies one change, updates, compares with a whole render and updates again. The
    // last step must find nothing, which shows that the frame has taken in the change.
    for (const auto& c : changes) {
        c.change();
        const Render::ScreenUpdate update = renderer.UpdateScreen(scene, surface, frame);
        EXPECT_FALSE(update.empty()) << c.what;
        // A partial update must stay under a quarter of the screen, 518,400 pixels. The sorting
        // entry is exempt: it lifts the demo canvas from below Overlay to above it, and its
        // repaint may be of any size.
        if (c.local) {
            EXPECT_FALSE(update.whole) << c.what;
            EXPECT_LT(update.pixels(), 1920 * 1080 / 4) << c.what;
        }
        EXPECT_EQ(Differing(surface.ToImage(), renderer.RenderScreen(scene, 1920, 1080)), 0u) << c.what;
        EXPECT_TRUE(renderer.UpdateScreen(scene, surface, frame).empty()) << "after " << c.what;
    }

    // A new background or a target of another size is drawn whole; so is one invalidated.
    const Render::ScreenUpdate white = renderer.UpdateScreen(scene, surface, frame, {1, 1, 1, 1});
    EXPECT_TRUE(white.whole);
    EXPECT_EQ(Differing(surface.ToImage(), renderer.RenderScreen(scene, 1920, 1080, {1, 1, 1, 1})), 0u);
    // The frame still describes the 1920 x 1080 picture, so its first use with this surface must
    // redraw everything; the second finds nothing to do.
    Render::CairoSurface smaller(1280, 720);
    EXPECT_TRUE(renderer.UpdateScreen(scene, smaller, frame, {1, 1, 1, 1}).whole);
    EXPECT_TRUE(renderer.UpdateScreen(scene, smaller, frame, {1, 1, 1, 1}).empty());
    // Scene, size and background are the same as in the empty update just before, so only the call
    // to Invalidate can cause the whole redraw.
    frame.Invalidate();
    EXPECT_TRUE(renderer.UpdateScreen(scene, smaller, frame, {1, 1, 1, 1}).whole);

    // RenderScreen into a kept surface: the same pixels as a fresh image.
    renderer.RenderScreen(scene, surface);
    EXPECT_EQ(surface.ToImage(), renderer.RenderScreen(scene, 1920, 1080));
}
