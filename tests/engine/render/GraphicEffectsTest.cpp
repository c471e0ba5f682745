// The graphic effect components and the plate, drawn by the scene renderer: one pixel per rule.

#include "engine/scene/GraphicEffects.h"
#include "engine/render/EffectFilters.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace Engine;
using Engine::Render::Rgba8;

namespace {

// RenderNode leaves this where nothing is drawn. Exact comparisons with it need the colour
// channels to be 0 too, not only alpha.
constexpr Rgba8 kClear{0, 0, 0, 0};

// The callback sees y counted down from the top row, as in Render::Image, and ToTexture turns the
// rows over for the texture.
std::shared_ptr<Texture2D> TextureOf(int w, int h, const std::function<Rgba8(int x, int y)>& pixel) {
    Render::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, pixel(x, y));
    return Render::ToTexture(img);
}

// The size of 8 x 8 matters to the test on kept pictures, which overwrites each of these pixels.
std::shared_ptr<Texture2D> Solid(Rgba8 c) {
    return TextureOf(8, 8, [c](int, int) { return c; });
}

// A 400 x 300 root whose rect is the picture; children placed by their bottom-left corner.
class GraphicEffectsTest : public ::testing::Test {
protected:
    GraphicEffectsTest() : root(Node::Create("Root")) {
        UiBuilder(root).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(400, 300);
    }

    // Without a parent the node hangs under root; with one, x and y count from that parent's
    // bottom-left corner.
    Node& Place(const char* name, float x, float y, float w, float h, Node* parent = nullptr) {
        Node& n = Node::Create(name, parent ? parent : &root);
        UiBuilder(n).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(x, y).Size(w, h);
        return n;
    }

    Image& PlaceImage(const char* name, float x, float y, float w, float h, std::shared_ptr<Texture2D> texture) {
        auto& image = Place(name, x, y, w, h).AddComponent<Image>();
        image.sprite(std::make_shared<Sprite>(std::move(texture)));
        return image;
    }

    // The target has the size of root, so one unit is one pixel and probes can use layout
    // coordinates directly.
    Render::Image Render() { return renderer.RenderNode(root, 400, 300); }

    // The pixel at root point (x, y), y up.
    static Rgba8 At(const Render::Image& img, int x, int y) { return img.GetPixel(x, 299 - y); }

    // Members are built in the order of declaration, so the scene exists before root's initialiser
    // creates a node, and on teardown the renderer goes before the scene.
    Scene scene;
    Node& root;
    Render::SceneRenderer renderer;
};

// A sum over the four channels: a limit of 4 allows 1 on each channel or 4 on a single one.
int Distance(Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

std::string Text(Rgba8 p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a);
}

} // namespace

// Grey is 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124, and half strength mixes it with the
// source: (200 + 124) / 2 = 162. For the colour modes the red, green and blue of the effect are 0,
// 127.5 and 255. Multiply mixes the source halfway with (0, 50, 50), Fill halfway with the colour
// itself, Add gives 100 + 63.75 = 164 for green, and Subtract stops at 0 for blue, 50 - 127.5.
TEST_F(GraphicEffectsTest, ToneAndColourModesFollowTheirRules) {
    // (200, 100, 50); colour (0, 0.5, 1) at strength 0.5.
    const struct {
        const char* what;
        EffectMode mode;
        float factor;
        ColorMode colorMode;
        float colorFactor;
        Rgba8 want;
    } cases[] = {
        {"grayscale", EffectMode::Grayscale, 1, ColorMode::Multiply, 0, {124, 124, 124, 255}},
        {"half grayscale", EffectMode::Grayscale, 0.5f, ColorMode::Multiply, 0, {162, 112, 87, 255}},
        {"sepia", EffectMode::Sepia, 1, ColorMode::Multiply, 0, {133, 92, 53, 255}},
        {"half negative", EffectMode::Negative, 0.5f, ColorMode::Multiply, 0, {128, 128, 128, 255}},
        {"negative", EffectMode::Negative, 1, ColorMode::Multiply, 0, {55, 155, 205, 255}},
        {"multiply", EffectMode::None, 0, ColorMode::Multiply, 0.5f, {100, 75, 50, 255}},
        {"fill", EffectMode::None, 0, ColorMode::Fill, 0.5f, {100, 114, 153, 255}},
        {"add", EffectMode::None, 0, ColorMode::Add, 0.5f, {200, 164, 178, 255}},
        {"subtract", EffectMode::None, 0, ColorMode::Subtract, 0.5f, {200, 36, 0, 255}},
    };
    Image& image = PlaceImage("Picture", 50, 50, 100, 100, Solid({200, 100, 50, 255}));
    auto& effect = image.node().AddComponent<GraphicEffect>();
    // Every property is set in each round, because one component serves all cases and would
    // otherwise carry over the previous values.
    for (const auto& c : cases) {
        effect.effectMode(c.mode);
        effect.effectFactor(c.factor);
        effect.colorMode(c.colorMode);
        effect.effectColor({0, 0.5f, 1, 1});
        effect.colorFactor(c.colorFactor);
        const Rgba8 got = At(Render(), 100, 100);
        EXPECT_LE(Distance(got, c.want), 4) << c.what << ": " << Text(got);
    }
    // A disabled component must leave the exact source pixel, so there is no tolerance here.
    effect.enabled(false);
    EXPECT_EQ(At(Render(), 100, 100), (Rgba8{200, 100, 50, 255}));
}

TEST_F(GraphicEffectsTest, PixelateSamplesBlockCentres) {
    // 64 columns of different reds: full strength leaves max(2, 0.05 x 64) = 3 blocks a row.
    Image& image = PlaceImage("Picture", 0, 0, 192, 64, TextureOf(64, 64, [](int x, int) {
                                  // Red is four times the column, at most 252, so a red value
                                  // divided by 4 names the texel that was sampled.
                                  return Rgba8{std::uint8_t(x * 4), 0, 0, 255};
                              }));
    auto& effect = image.node().AddComponent<GraphicEffect>();
    effect.effectMode(EffectMode::Pixel);
    effect.effectFactor(1);
    EXPECT_EQ(Render::EffectFilters::PixelBlocks(64, 1), 3);
    const Render::Image img = Render();
    // Block 0 spans 0..64 on the root (192 / 3), sampled at texel floor(0.5 x 64 / 3) = 10.
    EXPECT_EQ(At(img, 5, 30).r, 40);
    EXPECT_EQ(At(img, 60, 30).r, 40);
    // Block 1 covers 64 to 128 on the root, and its centre is texel floor(1.5 x 64 / 3) = 32. For
    // block 2 it is floor(2.5 x 64 / 3) = 53.
    EXPECT_EQ(At(img, 70, 30).r, 4 * 32) << "block 1 is sampled at texel 32";
    EXPECT_EQ(At(img, 190, 30).r, 4 * 53);
    effect.effectFactor(0.5f); // (1 - 0.475) x 64 = 34 blocks
    EXPECT_EQ(Render::EffectFilters::PixelBlocks(64, 0.5), 34);
}

TEST_F(GraphicEffectsTest, BlurMixesAcrossEdgesAndKeepsToThePicture) {
    // The texture changes from black to white at column 32 of 64, which lands at root x = 100 +
    // 200 / 2 = 200.
    Image& image = PlaceImage("Picture", 100, 100, 200, 100, TextureOf(64, 64, [](int x, int) {
                                  return x < 32 ? Rgba8{0, 0, 0, 255} : Rgba8{255, 255, 255, 255};
                              }));
    auto& effect = image.node().AddComponent<GraphicEffect>();
    effect.blurMode(BlurMode::Detail);
    effect.blurFactor(1); // sigma 2 % of the shorter side: 2 px
    const Render::Image img = Render();
    const Rgba8 middle = At(img, 200, 150);
    EXPECT_GT(middle.r, 60);
    EXPECT_LT(middle.r, 200) << "black and white mixed at the edge: " << Text(middle);
    // This probe is 50 px from the edge, 25 times the sigma, so no white can reach it.
    EXPECT_LT(At(img, 150, 150).r, 5) << "far from it unchanged";
    // If the blur mixed in the transparent surroundings, the outermost column would lose around
    // half its alpha.
    EXPECT_EQ(At(img, 100, 150).a, 255) << "the picture's border stays opaque";
    // 3 px outside is only 1.5 sigma, near enough that an unclipped blur would leave a visible
    // trace.
    EXPECT_EQ(At(img, 97, 150), kClear) << "nothing spreads beyond it";
}

TEST_F(GraphicEffectsTest, DissolveCutsAlongSeededNoiseWithAnEdgeColour) {
    Image& image = PlaceImage("Picture", 0, 0, 400, 300, Solid({255, 255, 255, 255}));
    auto& dissolve = image.node().AddComponent<GraphicDissolve>();
    dissolve.color({1, 0, 0, 1});
    dissolve.colorMode(ColorMode::Fill);
    // Sorts every third pixel of each direction into three groups, 134 x 100 samples in all. Alpha
    // is tested first, since the colour of a vanished pixel means nothing. Pixels between the
    // limits count nowhere, so the groups need not add up to 13400.
    const auto count = [&](const Render::Image& img) {
        int gone = 0, edge = 0, kept = 0;
        for (int y = 0; y < 300; y += 3)
            for (int x = 0; x < 400; x += 3) {
                const Rgba8 p = img.GetPixel(x, y);
                if (p.a < 10)
                    ++gone;
                else if (p.g < 128 && p.r > 200)
                    ++edge;
                else if (p.g > 250)
                    ++kept;
            }
        return std::array<int, 3>{gone, edge, kept};
    };
    dissolve.effectFactor(0);
    // At 0 each sample is plain white: not even the coloured edge may show.
    EXPECT_EQ(count(Render())[2], 134 * 100) << "nothing dissolved";
    dissolve.effectFactor(0.5f);
    const Render::Image half = Render();
    const auto [gone, edge, kept] = count(half);
    EXPECT_GT(gone, 1000);
    EXPECT_GT(edge, 200);
    EXPECT_GT(kept, 1000);
    // A second renderer has no kept pictures, so equality means the noise itself came out the
    // same. A random seed per renderer would fail here.
    Render::SceneRenderer other;
    EXPECT_EQ(other.RenderNode(root, 400, 300), half) << "the noise is seeded";
    dissolve.effectFactor(1);
    // The coloured edge has to be gone too at full strength, not just the picture.
    EXPECT_EQ(count(Render())[0], 134 * 100) << "all dissolved";
}

TEST_F(GraphicEffectsTest, GradientCornersRotationAndOffsetMultiplyThePlate) {
    Node& plate = Place("Plate", 0, 0, 400, 300);
    plate.AddComponent<Image>().color({1, 1, 1, 1});
    auto& gradient = plate.AddComponent<GraphicGradient>();
    gradient.color1({1, 0, 0, 1}); // bottom left
    gradient.color2({0, 1, 0, 1}); // bottom right
    gradient.color3({0, 0, 1, 1}); // top left
    gradient.color4({1, 1, 1, 1}); // top right
    Render::Image img = Render();
    // Pixel (1, 1) lies slightly inside the corner, 1.5 / 400 across and 1.5 / 300 up, so its
    // neighbours' colours already mix in a little; hence the slack.
    EXPECT_LE(Distance(At(img, 1, 1), {255, 0, 0, 255}), 8) << Text(At(img, 1, 1));
    EXPECT_LE(Distance(At(img, 398, 1), {0, 255, 0, 255}), 8);
    EXPECT_LE(Distance(At(img, 1, 298), {0, 0, 255, 255}), 8);
    EXPECT_LE(Distance(At(img, 398, 298), {255, 255, 255, 255}), 8);
    // The mean of the four corners: each channel is 255 in two of them and 0 in the other two,
    // which gives 127.5.
    EXPECT_LE(Distance(At(img, 200, 150), {128, 128, 128, 255}), 8) << "bilinear in the middle";

    // Corners land on corners although the plate is not square. Red, which was at the bottom left,
    // moves on to the bottom right.
    gradient.rotation(90); // turned a quarter counter-clockwise: top left's colour comes to the bottom left
    img = Render();
    EXPECT_LE(Distance(At(img, 1, 1), {0, 0, 255, 255}), 8) << Text(At(img, 1, 1));
    EXPECT_LE(Distance(At(img, 398, 1), {255, 0, 0, 255}), 8) << Text(At(img, 398, 1));

    // The rotation is undone first so that the offset is seen alone. The bottom-left corner then
    // reads halfway between red and green.
    gradient.rotation(0);
    gradient.offset({0.5f, 0});
    EXPECT_LE(Distance(At(Render(), 1, 1), {128, 128, 0, 255}), 8) << "sampled half way to the right";
    gradient.enabled(false);
    EXPECT_EQ(At(Render(), 1, 1), (Rgba8{255, 255, 255, 255}));
}

TEST_F(GraphicEffectsTest, ShadowAndOutlineCopiesLieBeneathAtTheirOffsets) {
    Image& image = PlaceImage("Picture", 100, 100, 100, 100, Solid({255, 0, 0, 255}));
    auto& shadow = image.node().AddComponent<GraphicShadow>();
    shadow.effectColor({0, 0, 0, 1});
    shadow.effectDistance({10, -10}); // right and down
    const Rgba8 black{0, 0, 0, 255}, red{255, 0, 0, 255};
    const struct {
        ShadowStyle style;
        int x, y;
        Rgba8 want;
    } probes[] = {
        {ShadowStyle::Shadow, 205, 150, black},    {ShadowStyle::Shadow, 150, 95, black},
        {ShadowStyle::Shadow, 95, 150, kClear},    {ShadowStyle::Shadow, 150, 205, kClear},
        {ShadowStyle::Shadow, 205, 195, kClear},   {ShadowStyle::Shadow, 150, 150, red},
        {ShadowStyle::Shadow3, 205, 195, black},   {ShadowStyle::Shadow3, 195, 95, black},
        {ShadowStyle::Shadow3, 95, 150, kClear},   {ShadowStyle::Outline8, 205, 150, black},
        {ShadowStyle::Outline8, 95, 150, black},   {ShadowStyle::Outline8, 150, 205, black},
        {ShadowStyle::Outline8, 150, 95, black},   {ShadowStyle::Outline8, 95, 95, black},
        {ShadowStyle::Outline8, 205, 205, black},  {ShadowStyle::Outline8, 150, 150, red},
        {ShadowStyle::Outline8, 215, 150, kClear}, {ShadowStyle::Outline, 95, 205, black},
    };
    for (const auto& p : probes) {
        shadow.style(p.style);
        EXPECT_EQ(At(Render(), p.x, p.y), p.want) << int(p.style) << " at " << p.x << "," << p.y;
    }
    // Switched off so that colour around the picture can only come from the outline added next.
    shadow.style(ShadowStyle::None);
    auto& outline = image.node().AddComponent<GraphicOutline>();
    outline.style(OutlineStyle::Outline8);
    outline.effectDistance({4, 4});
    outline.effectColor({0, 0, 1, 1});
    const Render::Image img = Render();
    // With a distance of 4 the ring covers 96 to 100 and 200 to 204. The probe at 106 is on the
    // picture, which has to hide the copies beneath it.
    EXPECT_EQ(At(img, 98, 150), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(img, 150, 202), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(At(img, 106, 150), red);
}

// A parent is finished, shadow first, before its child starts, so the child's shadow falls on the
// parent's face. In the opposite order, with all shadows first, the plate would hide it.
TEST_F(GraphicEffectsTest, DrawingOrderPlateShadowPlateImageShadowImage) {
    Node& plate = Place("Plate", 50, 50, 200, 200);
    plate.AddComponent<Image>().color({0, 1, 0, 1});
    auto& plateShadow = plate.AddComponent<GraphicShadow>();
    plateShadow.style(ShadowStyle::Shadow);
    plateShadow.effectDistance({20, -20});
    plateShadow.effectColor({0, 0, 1, 1});
    // The position is relative to the plate: 50 + 50 = 100, so the picture covers 100 to 200 on
    // the root and its shadow x 130 to 230 and y 70 to 170.
    Node& picture = Place("Picture", 50, 50, 100, 100, &plate);
    picture.AddComponent<Image>().color({1, 0, 0, 1});
    auto& imageShadow = picture.AddComponent<GraphicShadow>();
    imageShadow.style(ShadowStyle::Shadow);
    imageShadow.effectDistance({30, -30});
    imageShadow.effectColor({0, 0, 0, 1});
    const Render::Image img = Render();
    // The plate ends at 250 and its shadow at 270, so x 260 meets the shadow alone. The next
    // probe, at 240, is on both and also clear of the picture's shadow, which ends at 230.
    EXPECT_EQ(At(img, 260, 150), (Rgba8{0, 0, 255, 255})) << "the plate's shadow beside it";
    EXPECT_EQ(At(img, 240, 150), (Rgba8{0, 255, 0, 255})) << "the plate over its shadow";
    EXPECT_EQ(At(img, 200, 90), (Rgba8{0, 0, 0, 255})) << "the picture's shadow over the plate";
    EXPECT_EQ(At(img, 150, 150), (Rgba8{255, 0, 0, 255})) << "the picture over its shadow";
}

TEST_F(GraphicEffectsTest, PlateRadiusIsAtMostHalfTheShorterSideAndItsTileRepeats) {
    Node& plate = Place("Plate", 0, 0, 200, 100);
    auto& image = plate.AddComponent<Image>();
    auto material = std::make_shared<Material>("Plate", "UI/RoundedCorners");
    material->SetFloat("_Width", 200);
    material->SetFloat("_Height", 100);
    // The radius is cut to min(200, 100) / 2 = 50, which puts the centre of the left arc at (50,
    // 50). Pixel (5, 15) is about 56 away from it and so outside.
    material->SetFloat("_Radius", 1000);
    image.material(material);
    image.color({1, 1, 0, 1});
    Render::Image img = Render();
    EXPECT_EQ(At(img, 10, 50), (Rgba8{255, 255, 0, 255})) << "a half circle at each end";
    EXPECT_EQ(At(img, 5, 15), kClear) << "outside the radius of 50";
    EXPECT_EQ(At(img, 100, 2), (Rgba8{255, 255, 0, 255}));

    // "_MainTex" repeated "_ScaleX" x "_ScaleY" times: a 64 px tile on 320 x 128 repeats 5 x 2.
    Node& tiled = Place("Tiled", 0, 150, 320, 128);
    auto& face = tiled.AddComponent<Image>();
    auto faceMaterial = std::make_shared<Material>("Tiled", "UI/RoundedCorners");
    // Only the tile's top left quarter is red, so a tile that is turned over or shifted would
    // change the probes.
    faceMaterial->SetTexture("_MainTex", TextureOf(64, 64, [](int x, int y) {
                                 return x < 32 && y < 32 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255};
                             }));
    faceMaterial->SetFloat("_ScaleX", 5);
    faceMaterial->SetFloat("_ScaleY", 2);
    face.material(faceMaterial);
    auto& gradient = tiled.AddComponent<GraphicGradient>();
    const Color halfWhite{1, 1, 1, 0.5f}; // fill x gradient x tile
    gradient.color1(halfWhite);
    gradient.color2(halfWhite);
    gradient.color3(halfWhite);
    gradient.color4(halfWhite);
    img = Render();
    // All three lie 10 px in from the top left of a tile: b is one tile to the right of a, c two
    // to the right and one down.
    const Rgba8 a = At(img, 10, 150 + 128 - 10), b = At(img, 74, 150 + 128 - 10), c = At(img, 10 + 128, 150 + 64 - 10);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_LE(Distance(a, {255, 0, 0, 128}), 4) << Text(a);
    // Column 42 is past the tile's red half, which ends at 32. The alpha of 128 comes from the
    // gradient's 0.5.
    EXPECT_LE(Distance(At(img, 42, 150 + 128 - 10), {0, 0, 255, 128}), 4);
}

TEST_F(GraphicEffectsTest, KeptPicturesAreDrawnAgainOnlyWhileNothingChanged) {
    auto texture = Solid({200, 100, 50, 255});
    Image& image = PlaceImage("Picture", 50, 50, 100, 100, texture);
    auto& effect = image.node().AddComponent<GraphicEffect>();
    effect.effectMode(EffectMode::Grayscale);
    // The first render fills the renderer's store; the later ones in this test use the same
    // renderer and must notice each change.
    const Rgba8 grey = At(Render(), 100, 100);
    EXPECT_EQ(At(Render(), 100, 100), grey) << "kept";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, {0, 0, 1, 1});
    texture->Apply();
    // Still grayscale, now of pure blue: 0.114 x 255 = 29. A picture kept from before would show
    // 124.
    EXPECT_EQ(At(Render(), 100, 100), (Rgba8{29, 29, 29, 255})) << "new pixels, new picture";
    effect.effectMode(EffectMode::Negative);
    // The pixels are the same and only the mode changed, so the effect's settings have to count as
    // a change as well. Blue inverted is yellow.
    EXPECT_EQ(At(Render(), 100, 100), (Rgba8{255, 255, 0, 255}));
    image.color({1, 1, 1, 0.5f});
    // The image's own alpha has to come through the effect: 0.5 x 255 = 127.5, rounded to 128.
    EXPECT_EQ(At(Render(), 100, 100).a, 128);
    image.color(Color::white());
    // The picture moves from x 50 to x 200, so its old middle at 100 must be empty and its new one
    // is at 250. The pixels themselves stay the same.
    UiBuilder(image.node()).Pos(200, 50);
    const Render::Image moved = Render();
    EXPECT_EQ(At(moved, 100, 100), kClear);
    EXPECT_EQ(At(moved, 250, 100), (Rgba8{255, 255, 0, 255}));
}
