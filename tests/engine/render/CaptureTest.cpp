// Card images: RGB textures and PNGs, identical bytes for identical renders, what a capture leaves
// out (other layers, decorations, broken transforms) and rich text drawn through the scene.

#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/GraphicEffects.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using namespace Engine;
using Engine::Render::Rgba8;

namespace {

// Anchors and pivot are all at the bottom-left corner, so x and y count right and up from the
// parent's bottom-left corner and w and h are the final size.
Node& Place(Node& parent, const char* name, float x, float y, float w, float h) {
    Node& n = Node::Create(name, &parent);
    UiBuilder(n).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(x, y).Size(w, h);
    return n;
}

Node& Root(float w, float h) {
    Node& root = Node::Create("Card");
    UiBuilder(root).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(w, h);
    return root;
}

// A white plate over the whole root and a rich text label on it.
RichText& TextOnWhite(Node& root, float w, float h, Rect box, const char* value, float size, Color color) {
    // The plate is created before the text so that it lies beneath it. It has to cover the whole
    // root: InkBox ignores alpha, and a transparent black pixel would count as ink.
    Place(root, "Plate", 0, 0, w, h).AddComponent<Image>().color(Color::white());
    auto& text = Place(root, "Text", box.x, box.y, box.width, box.height).AddComponent<RichText>();
    text.text(value);
    text.fontSize(size);
    text.color(color);
    return text;
}

// Bounding box of pixels that differ from the white background: {minX, minY, maxX, maxY}.
std::array<int, 4> InkBox(const Render::Image& img) {
    // -1 marks "no ink yet". A picture without ink returns four times -1, so a caller that may
    // meet one has to check box[0] before using the numbers.
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba8 p = img.GetPixel(x, y);
            // The sum of the channels decides, so saturated colours count as ink as well as black:
            // pure red gives 255, well below 600. Faint antialiased greys of 200 and above are
            // left out.
            if (p.r + p.g + p.b < 3 * 200) {
                if (box[0] < 0 || x < box[0]) box[0] = x;
                if (box[1] < 0 || y < box[1]) box[1] = y;
                // The maxima need no test for the first hit, since x and y are at least 0 and so
                // beat the initial -1.
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
        }
    return box;
}

// A small card: a white plate, a blurred picture with a shadow, an outlined text with underlay.
void BuildCard(Node& root) {
    Place(root, "Plate", 0, 0, 400, 250).AddComponent<Image>().color(Color::white());
    Node& picture = Place(root, "Picture", 20, 20, 120, 120);
    Render::Image pixels(16, 16);
    // The largest channel value is 15 x 16 = 240, so the casts to a byte never wrap.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels.SetPixel(x, y, {std::uint8_t(x * 16), std::uint8_t(y * 16), 128, 255});
    picture.AddComponent<Image>().sprite(std::make_shared<Sprite>(Render::ToTexture(pixels)));
    auto& effect = picture.AddComponent<GraphicEffect>();
    effect.blurMode(BlurMode::Detail);
    effect.blurFactor(0.7f);
    auto& shadow = picture.AddComponent<GraphicShadow>();
    shadow.style(ShadowStyle::Shadow);
    shadow.effectDistance({6, -6});
    auto& text = Place(root, "Name", 150, 100, 240, 100).AddComponent<RichText>();
    text.text("名刺 <color=#FF0000>太郎</color>");
    text.fontSize(40);
    text.color(Color::black());
    // The material belongs to the label, and changes made through this pointer show up at the next
    // render without being set back on the text.
    auto material = text.fontMaterial();
    material->SetFloat(TextMaterialProperty::OutlineWidth, 0.3f);
    material->SetColor(TextMaterialProperty::OutlineColor, {0, 0, 1, 1});
    material->EnableKeyword(TextMaterialFeature::Underlay);
    material->SetFloat(TextMaterialProperty::UnderlayOffsetX, 0.5f);
    material->SetFloat(TextMaterialProperty::UnderlayOffsetY, -0.5f);
}

} // namespace

TEST(CardImage, RgbTexturesMakeColourType2PngsWithPhysAfterIhdr) {
    Texture2D texture(3, 2, TextureFormat::RGB24);
    // 3 x 2 pixels of 3 bytes each, with no alpha byte and no padding at the end of a row.
    EXPECT_EQ(texture.bytes().size(), 18u);
    texture.SetPixel(0, 0, {1, 0, 0, 0.2f});
    texture.SetPixel(2, 1, {0, 0, 1, 1});
    EXPECT_EQ(texture.GetPixel(0, 0), (Color{1, 0, 0, 1})) << "opaque: the alpha written is dropped";
    const auto png = Render::EncodePng(texture, {.pixelsPerMeter = Render::PngCodec::kPrintPixelsPerMeter});
    // 33 bytes are the 8 of the signature plus the IHDR chunk: 4 length, 4 type, 13 data, 4 CRC.
    // Asserted first because the next check indexes into them. The colour type is at 8 + 8 + 4 + 4
    // + 1 = 25, after width, height and bit depth.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[25], 2) << "IHDR colour type: RGB";
    EXPECT_EQ(Render::PngCodec::ChunkTypes(png), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
    // 13779 pixels per metre is 350 dpi (13779 x 0.0254 = 349.99); the last 1 is the pHYs unit,
    // metre.
    EXPECT_EQ(Render::PngCodec::ReadResolution(png), (Render::PngResolution{13779, 13779, 1}));
    const Render::Image decoded = Render::PngCodec::Decode(png);
    EXPECT_EQ(decoded.GetPixel(0, 1), (Rgba8{255, 0, 0, 255})) << "bottom row first in the texture";
    EXPECT_EQ(decoded.GetPixel(2, 0), (Rgba8{0, 0, 255, 255}));
    // Converting back turns the rows over again, so the bytes match the texture that was encoded,
    // not just its colours.
    EXPECT_EQ(Render::ToTexture(decoded, TextureFormat::RGB24)->bytes(), texture.bytes());

    const Render::Image rgba = Render::ToImage(texture);
    // No pixelsPerMeter is given here, which is why the chunk list below has no pHYs.
    const auto screenshot = Render::PngCodec::Encode(rgba, {.compression = Render::PngCompression::Screenshot});
    EXPECT_EQ(Render::PngCodec::Decode(screenshot), rgba) << "the faster settings lose nothing";
    EXPECT_EQ(Render::PngCodec::ChunkTypes(screenshot), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
}

TEST(CardImage, TwoRendersOfOneCardGiveTheSameBytes) {
    Scene scene;
    Node& root = Root(400, 250);
    BuildCard(root);
    const auto encode = [&] {
        // A shared renderer could hand out its kept pictures the second time, and equal bytes
        // would then say nothing about drawing itself being repeatable.
        Render::SceneRenderer renderer; // each with its own caches
        const auto texture = Render::ToTexture(renderer.RenderNode(root, 800, 500), TextureFormat::RGB24);
        return Render::EncodePng(*texture, {.pixelsPerMeter = Render::PngCodec::kPrintPixelsPerMeter});
    };
    const auto first = encode();
    EXPECT_EQ(encode(), first);
    const auto chunks = Render::PngCodec::ChunkTypes(first);
    // A time stamp would change the bytes from one run to the next, and text chunks could carry
    // such data too.
    for (const char* absent : {"tIME", "tEXt", "zTXt", "iTXt"})
        EXPECT_EQ(std::count(chunks.begin(), chunks.end(), absent), 0) << absent;
}

TEST(CardImage, RenderNodeDrawsAtTheTargetResolution) {
    Scene scene;
    Node& root = Root(200, 100);
    TextOnWhite(root, 200, 100, {10, 10, 180, 80}, "名", 60, Color::black());
    Render::SceneRenderer renderer;
    const auto small = InkBox(renderer.RenderNode(root, 200, 100));
    const Render::Image bigImage = renderer.RenderNode(root, 800, 400);
    const auto big = InkBox(bigImage);
    // The target is four times as wide, so the ink must be as well. The slack is needed because
    // the small box is rounded to whole pixels, and one of those is already 4 px in the big
    // picture.
    EXPECT_NEAR(big[2] - big[0], 4 * (small[2] - small[0]), 6);
    // Edges stay about a pixel wide: nothing was scaled up from a small raster.
    int partial = 0;
    // The row through the middle of the ink crosses the strokes of the glyph. Each crossing should
    // add about one grey pixel per edge, where a raster enlarged four times would add about four.
    const int y = (big[1] + big[3]) / 2;
    for (int x = 0; x < 800; ++x) {
        const int r = bigImage.GetPixel(x, y).r;
        if (r > 40 && r < 215) ++partial;
    }
    EXPECT_LE(partial, 24);
}

TEST(CardImage, CapturesLeaveOtherLayersAndDecorationsOut) {
    Testing::Harness harness;
    Render::InstallSceneRendering();
    Node& canvas = harness.CreateCanvas("Main");
    // Each box is a column 400 wide over the full height of 1080, so probes can tell them apart by
    // x alone.
    const auto box = [&](const char* name, float x, int layer, Color c) -> Node& {
        Node& n = Place(canvas, name, x, 0, 400, 1080);
        n.layer(layer);
        n.AddComponent<Image>().color(c);
        return n;
    };
    box("Card", 0, 5, {1, 0, 0, 1});
    box("Other layer", 400, 8, {0, 1, 0, 1});
    Node& knobs = box("Knobs", 800, 5, {0, 0, 1, 1});
    knobs.decoration(true);
    Place(knobs, "Handle", 0, 0, 50, 50).AddComponent<Image>().color({1, 1, 0, 1});
    harness.RunFrames(1);

    auto target = std::make_shared<Texture2D>(192, 108, TextureFormat::RGB24);
    Camera& camera = harness.mainCamera();
    camera.targetTexture(target);
    camera.backgroundColor(Color::black());
    // Bit n of the mask stands for layer n, so this lets only layer 5 through: the card and the
    // knobs, of which the knobs must still be missing.
    camera.cullingMask(1u << 5);
    camera.Render();
    // The target is a tenth of the 1920 x 1080 screen, so screen x 600 is read at column 60. Row 5
    // lies inside every column.
    const auto at = [&](int screenX) { return target->GetPixel(screenX / 10, 5); };
    EXPECT_EQ(at(200), (Color{1, 0, 0, 1}));
    EXPECT_EQ(at(600), Color::black()) << "layer 8 is not in the mask";
    EXPECT_EQ(at(810), Color::black()) << "decorations are not captured, nor their children";
    camera.cullingMask(~0u);
    // The target keeps its old pixels until the camera renders again, so a changed mask shows only
    // after this call.
    camera.Render();
    EXPECT_EQ(at(600), (Color{0, 1, 0, 1}));

    // The screen shows the decorations; RenderNode captures leave them out.
    const Render::Image screen = Render::SharedSceneRenderer().RenderScreen(harness.scene(), 1920, 1080);
    EXPECT_EQ(screen.GetPixel(900, 540), (Rgba8{0, 0, 255, 255}));
    const Render::Image node = Render::SharedSceneRenderer().RenderNode(canvas, 192, 108);
    // Column 90 of 192 is screen x 900, inside the knobs. RenderNode has no background colour, so
    // a place where nothing is drawn has alpha 0 instead of the camera's opaque black.
    EXPECT_EQ(node.GetPixel(90, 50).a, 0);
    camera.targetTexture(nullptr);
}

TEST(CardImage, BrokenAndAbsurdTransformsAreSkippedWithoutHugeBuffers) {
    Scene scene;
    Node& root = Root(200, 100);
    Place(root, "Kept", 0, 0, 100, 100).AddComponent<Image>().color({1, 0, 0, 1});
    Node& broken = Place(root, "Broken", 100, 0, 100, 100);
    // NaN fails every comparison, so a plain range check can let it through. The child has a sound
    // transform of its own and must vanish because of its parent's.
    broken.rectTransform().localScale({std::numeric_limits<float>::quiet_NaN(), 1, 1});
    broken.AddComponent<Image>().color({0, 1, 0, 1});
    Place(broken, "Child", 0, 0, 10, 10).AddComponent<Image>().color({0, 1, 0, 1});
    Node& huge = Place(root, "Huge", 150, 50, 100, 100);
    // 100 units scaled by 1e12 are 1e14 px, so a buffer sized from the transform could not be
    // allocated. The shadow adds eight copies at offsets of 1e30 on top.
    huge.rectTransform().localScale({1e12f, 1e12f, 1});
    huge.AddComponent<Image>().color({0, 0, 1, 1});
    auto& shadow = huge.AddComponent<GraphicShadow>();
    shadow.style(ShadowStyle::Outline8);
    shadow.effectDistance({1e30f, 1e30f});
    auto& text = Place(root, "Big text", 0, 0, 100, 100).AddComponent<RichText>();
    text.text("<size=100000>大</size>");
    // Font size, size tag and node scale are all extreme, so no single one of them may decide how
    // large a glyph raster becomes.
    text.fontSize(1e9f);
    text.rectTransform().localScale({1e6f, 1e6f, 1});
    Render::SceneRenderer renderer;
    const Render::Image img = renderer.RenderNode(root, 200, 100);
    // The sound sibling is still drawn, which shows that the bad nodes are skipped one by one and
    // do not end the render.
    EXPECT_EQ(img.GetPixel(50, 50), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.GetPixel(150, 50).a, 0) << "neither the broken node nor its child";
}

TEST(RichTextRendering, StoredAlignmentFlagsPlaceTheInk) {
    Scene scene;
    Node& root = Root(400, 200);
    auto& text = TextOnWhite(root, 400, 200, {0, 0, 400, 200}, "名刺", 50, Color::black());
    const struct {
        int flags;
        double x, y; // ink centre as a share of the box, y down
    } cases[] = {
        {TextAlignmentFlag::Left | TextAlignmentFlag::MiddleGeometry, 0.13, 0.5}, // 4097, the card default
        {TextAlignmentFlag::Right | TextAlignmentFlag::Top, 0.87, 0.17},
        {TextAlignmentFlag::Center | TextAlignmentFlag::Bottom, 0.5, 0.83},
        {TextAlignmentFlag::CenterGeometry | TextAlignmentFlag::Middle, 0.5, 0.5},
    };
    Render::SceneRenderer renderer;
    for (const auto& c : cases) {
        // Only the flags change between the renders of one renderer, so a placement kept from the
        // previous case would fail the next one.
        text.alignmentOptions(c.flags);
        const auto box = InkBox(renderer.RenderNode(root, 400, 200));
        // Without ink the box is all -1 and the centres below would be meaningless.
        ASSERT_GE(box[0], 0);
        // Two square glyphs of 50 px are 100 px wide. Flush left their centre is at 50 / 400 =
        // 0.125, flush right at 350 / 400 = 0.875; the slack of 0.03 is 12 px.
        EXPECT_NEAR((box[0] + box[2]) / 2.0 / 400, c.x, 0.03) << c.flags;
        EXPECT_NEAR((box[1] + box[3]) / 2.0 / 200, c.y, 0.04) << c.flags;
    }
    text.alignment(TextAlignment::BottomRight);
    // Setting the nine-way alignment rewrites the flags, so both properties describe one state.
    EXPECT_EQ(text.alignmentOptions(), TextAlignmentFlag::Right | TextAlignmentFlag::Bottom);
    text.alignmentOptions(TextAlignmentFlag::Flush | TextAlignmentFlag::Capline);
    EXPECT_EQ(text.alignment(), TextAlignment::Left) << "labels keep a 3 x 3 alignment";
}

TEST(RichTextRendering, MaterialRolesStyleBitsAndVertexGradientReachTheLabel) {
    Scene scene;
    Node& root = Root(300, 150);
    auto& text = TextOnWhite(root, 300, 150, {20, 20, 260, 110}, "■", 100, Color::white());
    // Pinned to the top left, the glyph covers about x 20 to 120, which the probe column at x 70
    // relies on.
    text.alignmentOptions(TextAlignmentFlag::Left | TextAlignmentFlag::Top);
    Render::SceneRenderer renderer;
    const Render::Image plainImg = renderer.RenderNode(root, 300, 150);
    // The face's left edge on the middle row: white on white, so find it with an outline.
    auto material = text.fontMaterial();
    material->SetColor(TextMaterialProperty::OutlineColor, {1, 0, 0, 1});
    material->SetFloat(TextMaterialProperty::OutlineWidth, 0.4f);
    const Render::Image outlined = renderer.RenderNode(root, 300, 150);
    EXPECT_NE(outlined, plainImg);
    int reds = 0;
    for (int x = 0; x < 300; ++x) {
        const Rgba8 p = outlined.GetPixel(x, 75);
        // White has a green of 255, so neither the plate nor the white face passes, only the ring.
        if (p.r > 200 && p.g < 60) ++reds;
    }
    EXPECT_GE(reds, 6) << "a 4 px ring on both sides";
    EXPECT_LE(reds, 14);

    // The ring has to go first, since its red would otherwise mix into the search for the reddest
    // pixel.
    material->SetFloat(TextMaterialProperty::OutlineWidth, 0);
    text.enableVertexGradient(true);
    // The first two colours belong to the top corners and the last two to the bottom ones.
    text.colorGradient({{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}});
    const auto column = [&](const Render::Image& img) {
        std::vector<Rgba8> out;
        for (int y = 0; y < 150; ++y) out.push_back(img.GetPixel(70, y));
        return out;
    };
    const auto colours = column(renderer.RenderNode(root, 300, 150));
    // White pixels of the plate score 255 - 255 = 0, so the extremes can only lie on the glyph.
    // Rows count downwards, so a smaller index is higher up.
    const auto reddest =
        std::max_element(colours.begin(), colours.end(), [](Rgba8 a, Rgba8 b) { return a.r - a.b < b.r - b.b; });
    const auto bluest =
        std::max_element(colours.begin(), colours.end(), [](Rgba8 a, Rgba8 b) { return a.b - a.r < b.b - b.r; });
    EXPECT_LT(reddest - colours.begin(), bluest - colours.begin()) << "red at the top, blue at the bottom";

    text.enableVertexGradient(false);
    text.fontStyle(FontStyle::Highlight);
    const Render::Image highlighted = renderer.RenderNode(root, 300, 150);
    // The label's top edge is at row 150 - 20 - 110 = 20, so this probes 4 px below it and 2 px in
    // from its left edge. The bare plate would read 255 there.
    EXPECT_EQ(highlighted.GetPixel(20 + 2, 150 - 20 - 106).b, 85) << "the band shows past the glyph";
}

TEST(RichTextRendering, RebuildReportsTheAutoSizedFontAndTheNaturalSize) {
    Scene scene;
    Node& root = Root(600, 200);
    auto& text = Place(root, "Text", 0, 0, 300, 400).AddComponent<RichText>();
    text.text("名刺交換");
    text.enableAutoSizing(true);
    text.fontSizeMin(1);
    text.fontSizeMax(500);
    // With wrapping on, the text could break into lines and fit at a larger size; on one line the
    // width of the box alone sets the limit, 300 / 4 = 75.
    text.wordWrapping(false);
    Render::InstallSceneRendering();
    text.ForceMeshUpdate();
    const float fitted = text.fontSize();
    EXPECT_NEAR(fitted, 75, 0.5) << "four square glyphs across the box";
    EXPECT_NEAR(text.textBounds().x, 300, 0.05);
    // The anchors coincide, so sizeDelta is the size itself. Four glyphs across 150 give 37.5. The
    // rebuild has to follow before the new size is read.
    text.rectTransform().sizeDelta({150, 400});
    text.ForceMeshUpdate();
    EXPECT_NEAR(text.fontSize(), fitted / 2, 0.05) << "half the box, half the size";
    text.enableAutoSizing(false);
    text.fontSize(20);
    text.ForceMeshUpdate();
    EXPECT_EQ(text.fontSize(), 20);
    // 4 x 20 = 80: the bounds follow the text, not the box of 150.
    EXPECT_NEAR(text.textBounds().x, 80, 1) << "the natural width at 20 px";
}

TEST(RichTextRendering, FontAssetsMeasureTheirLineHeightAt100Pixels) {
    Render::InstallSceneRendering();
    FontAsset sans, latin;
    sans.family = "Noto Sans CJK JP";
    latin.family = "DejaVu Sans";
    EXPECT_EQ(sans.faceInfo().pointSize, 100);
    EXPECT_GT(sans.faceInfo().lineHeight, 100);
    EXPECT_LT(sans.faceInfo().lineHeight, 200);
    // If one family were missing and replaced by the other's face, the two heights would match and
    // this would fail, so both fonts must be installed.
    EXPECT_GT(std::fabs(sans.faceInfo().lineHeight - latin.faceInfo().lineHeight), 5) << "different faces differ";
}

TEST(RichTextRendering, KeptTextRastersFollowTextColourMaterialAndPlace) {
    Scene scene;
    Node& root = Root(300, 150);
    auto& text = TextOnWhite(root, 300, 150, {20, 20, 260, 110}, "■", 100, {1, 0, 0, 1});
    text.fontMaterial()->SetFloat(TextMaterialProperty::FaceDilate, 0.2f);
    Render::SceneRenderer renderer;
    // One renderer serves all calls, so each answer may come from a kept raster. The middle of the
    // ink box is always on the face, because the glyph is a solid square.
    const auto centre = [&] {
        const Render::Image img = renderer.RenderNode(root, 300, 150);
        const auto box = InkBox(img);
        return img.GetPixel((box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
    };
    EXPECT_EQ(centre(), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(centre(), (Rgba8{255, 0, 0, 255}));
    text.color({0, 0, 1, 1});
    EXPECT_EQ(centre(), (Rgba8{0, 0, 255, 255})) << "a new colour, a new raster";
    // The face colour multiplies the text colour channel by channel: blue times cyan, and below
    // blue times magenta, is still blue. Half blue then gives 127.5, rounded to 128.
    text.fontMaterial()->SetColor(TextMaterialProperty::FaceColor, {0, 1, 1, 1});
    EXPECT_EQ(centre(), (Rgba8{0, 0, 255, 255}));
    text.fontMaterial()->SetColor(TextMaterialProperty::FaceColor, {1, 0, 1, 1});
    EXPECT_EQ(centre(), (Rgba8{0, 0, 255, 255}));
    text.fontMaterial()->SetColor(TextMaterialProperty::FaceColor, {0, 0, 0.5f, 1});
    EXPECT_EQ(centre(), (Rgba8{0, 0, 128, 255}));
    const auto before = InkBox(renderer.RenderNode(root, 300, 150));
    UiBuilder(text.node()).Pos(30, 20);
    const auto after = InkBox(renderer.RenderNode(root, 300, 150));
    // One unit is one pixel at this size, so a move of 10 has to shift the ink by exactly 10,
    // whether or not the raster was reused.
    EXPECT_EQ(after[0], before[0] + 10) << "moved: drawn at the new place";
}

TEST(CardImage, TargetsBeyondAnyImageAreRefusedBeforeAnyPixelIsMade) {
    Scene scene;
    Node& root = Root(100, 100);
    Render::SceneRenderer renderer;
    // 2^20 x 2^20 pixels at 4 bytes each are 4 TiB, so the size has to be refused before the
    // buffer is allocated.
    EXPECT_THROW(renderer.RenderNode(root, 1 << 20, 1 << 20), Render::ImageError);
    EXPECT_THROW(renderer.RenderNode(root, -1, 10), Render::ImageError);
    // The renderer stays usable after both throws.
    EXPECT_EQ(renderer.RenderNode(root, 4, 4).width(), 4);
}
