/*
 * Runs the harness with real rendering and decoding installed in the scene hooks, then checks
 * pixels, text sizes and loaded images. The hooks have to be installed before anything is
 * rendered, measured or decoded. Two row orders meet here: images from files count rows from the
 * top, textures from the bottom.
 */
#include "engine/render/JpegCodec.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"

#include "engine/io/Files.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneHooks.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Render::Rgba8;

TEST(HarnessRendering, ScreenshotsAndCameraTargetsShowTheScene) {
    Testing::Harness harness;
    Node& canvas = harness.CreateCanvas("Main");
    Node& box = Node::Create("Box", &canvas);
    // Anchors and pivot in the bottom-left corner make the box cover exactly a quarter of the 1920
    // by 1080 screen.
    UiBuilder(box).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Pos(0, 0).Size(960, 540);
    box.AddComponent<Image>().color({0, 0, 1, 1});
    harness.RunFrames(1);
    Render::InstallSceneRendering();

    QuorTest::TempDir dir;
    ASSERT_TRUE(harness.RenderToPng(dir / "shot.png"));
    const Render::Image shot = Render::PngCodec::Decode(*Io::ReadFileBytes(dir / "shot.png"));
    ASSERT_EQ(shot.width(), 1920);
    // Image rows count from the top, so row 1000 is about 80 above the bottom edge and inside the
    // box.
    EXPECT_EQ(shot.GetPixel(100, 1000), (Rgba8{0, 0, 255, 255})) << "bottom-left quarter";
    EXPECT_NE(shot.GetPixel(1500, 100), (Rgba8{0, 0, 255, 255}));

    // A camera with a target texture renders into it (rows from the bottom, as textures keep them).
    auto target = std::make_shared<Texture2D>(192, 108);
    harness.mainCamera().targetTexture(target);
    harness.mainCamera().Render();
    // Takes the texture off the camera again, so it no longer draws into it.
    harness.mainCamera().targetTexture(nullptr);
    // The target is a tenth of the screen in each direction, so the box covers 96 by 54 pixels:
    // (10, 10) is inside and (150, 100) outside.
    EXPECT_EQ(target->GetPixel(10, 10), (Color{0, 0, 1, 1}));
    EXPECT_NE(target->GetPixel(150, 100), (Color{0, 0, 1, 1}));
    EXPECT_GT(target->version(), 0u);
}

TEST(HarnessRendering, OneCallFillsTheWholeSceneHookTableAgainAfterItWasEmptied) {
    Render::InstallSceneRendering();
    // Empties the table after a first installation. An installer that remembered having run and
    // did nothing the second time would fail here.
    SceneHooks::Install({});
    Render::InstallSceneRendering();
    const SceneHooks& hooks = SceneHooks::Installed();
    EXPECT_TRUE(hooks.renderCamera && hooks.decodeImage && hooks.measureText && hooks.rebuildText &&
                hooks.measureFace && hooks.readScreen && hooks.writeScreenshot);
}

TEST(HarnessRendering, TextLabelsMeasureTheirPreferredSize) {
    Testing::Harness harness;
    Render::InstallSceneRendering();
    Node& canvas = harness.CreateCanvas("Main");
    Node& n = Node::Create("Label", &canvas);
    UiBuilder(n).Size(100, 50);
    auto& label = n.AddComponent<Text>();
    label.fontSize(40);
    label.text("名刺名刺");
    // The preferred width ignores wrapping, 4 * 40 = 160, although the node is 100 wide. The
    // height does take that width into account: two glyphs fit on a line.
    EXPECT_NEAR(label.preferredWidth(), 160, 4) << "four full-width glyphs of 40 px";
    EXPECT_GT(label.preferredHeight(), 80) << "wrapped at the 100 px width into two lines";
}

TEST(HarnessRendering, SpriteAssetsAreDecodedFromPngAndJpegFiles) {
    Render::InstallSceneRendering();
    QuorTest::TempDir dir;
    Render::Image img(8, 4, {255, 0, 0, 255});
    // One green corner on a red image reveals whether decoding flips the rows.
    img.SetPixel(0, 0, {0, 255, 0, 255}); // top-left
    ASSERT_TRUE(Io::AtomicWriteFile(dir / "icon.png", Render::PngCodec::Encode(img)));
    ASSERT_TRUE(Io::AtomicWriteFile(dir / "photo.jpg", Render::JpegCodec::Encode(img)));
    ASSERT_TRUE(Io::AtomicWriteFile(dir / "broken.png", std::string_view("not a png")));
    // The root is shared by the program, so it is kept and put back. The cache is cleared at both
    // changes, or a path could return what was loaded under the other root.
    const auto previousRoot = Assets::root();
    Assets::SetRoot(dir.path());
    Assets::ClearCache();
    const auto icon = Assets::LoadSprite("icon");
    ASSERT_TRUE(icon && icon->texture);
    EXPECT_EQ(icon->texture->width(), 8);
    // Row 0 of a 4-row image becomes texture row 4 - 1 - 0 = 3.
    EXPECT_EQ(icon->texture->GetPixel(0, 3), (Color{0, 1, 0, 1})) << "the top row is the last texture row";
    // The path has its extension here, while the sprite above was found without one. JPEG changes
    // colours slightly, so the size is checked and not the pixels.
    const auto photo = Assets::LoadTexture("photo.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->height(), 4);
    // A file that exists but cannot be decoded gives an empty result, not an exception.
    EXPECT_FALSE(Assets::LoadSprite("broken"));
    Assets::SetRoot(previousRoot);
    Assets::ClearCache();
}
