/*
 * Draws three buttons under the loading shield into a PNG, reads the file back and checks a few
 * pixels. Scene rendering is installed first, the press on the middle button is held until the
 * end, and the shield is shown last, so that the one picture holds all these states.
 */
#include "ui/ShieldManager.h"

#include "ToolkitTestSupport.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Text.h"

#include <filesystem>

using QuorTest::UiFixture;

namespace {

class ToolkitScreenshotTest : public UiFixture {};

// Writes build/<preset>/screenshots/toolkit_buttons.png for a look: buttons in their normal,
// pressed and greyed states with the loading shield half faded in over the right half.
TEST_F(ToolkitScreenshotTest, ButtonsAndLoadingShield) {
    Engine::Render::InstallSceneRendering();
    Engine::UiBuilder(*canvas).Child("Background").Stretch().Add<Engine::Image>().color({0.96f, 0.94f, 0.9f, 1});
    auto label = [](CommonButton& b, const char* text) {
        Engine::UiBuilder t = Engine::UiBuilder(b.node()).Child("Label");
        t.Stretch();
        auto& rich = t.Add<Engine::RichText>();
        rich.text(text);
        rich.fontSize(40);
        rich.color(Engine::Color::white());
        rich.alignment(Engine::TextAlignment::Center);
        // The label covers the whole button, so it must let touches through for the press to reach
        // the button below.
        rich.raycastTarget(false);
    };
    CommonButton& normal = MakeButton("Normal", 300, 700, 360, 140);
    CommonButton& pressed = MakeButton("Pressed", 800, 700, 360, 140);
    CommonButton& greyed = MakeButton("Greyed", 1300, 700, 360, 140);
    label(normal, "通常");
    label(pressed, "押下");
    label(greyed, "無効");
    greyed.SetButtonEnable(false);
    h.RunFrames(1);
    // Pressed without a release, so the button is still shrunk when the picture is taken; the 0.3
    // s give the scale time to change.
    h.Press(h.ScreenCenterOf(pressed.node()));
    h.RunFor(0.3);
    EXPECT_LT(pressed.rectTransform().localScale().x, 1);

    Quor::ShieldManager& shields = Quor::ShieldManager::CreateDefault();
    Engine::UiBuilder(shields._loadingShiled->node())
        .Child("Label")
        .Pos(0, -300)
        .Size(800, 120)
        .With<Engine::RichText>([](Engine::RichText& t) {
            t.text("読み込み中…");
            t.fontSize(56);
            t.alignment(Engine::TextAlignment::Center);
        });
    h.RunFrames(1);
    Quor::ShieldManager::ShowLoading();
    h.RunFor(0.3);
    ASSERT_TRUE(Quor::ShieldManager::isLoading());

    const std::filesystem::path dir = std::filesystem::path(QUOR_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const auto png = dir / "toolkit_buttons.png";
    ASSERT_TRUE(h.RenderToPng(png));
    const auto image = Engine::Render::PngCodec::Decode(*Engine::Io::ReadFileBytes(png));
    EXPECT_EQ(image.width(), 1920);
    // The shield darkens the whole screen; the greyed button is tinted darker than the normal one.
    const auto bg = image.GetPixel(50, 50);
    // The background's red of 0.96 would be about 245 without the shield, so a value below 200
    // shows that it darkens the screen.
    EXPECT_LT(bg.r, 200);
    // Scene y counts from the bottom and image y from the top, hence 1080 - 700. The point, 150
    // left of and 50 below the centre, lies inside the 360 by 140 button but away from its centred
    // text.
    const auto normalPixel = image.GetPixel(300 - 150, 1080 - 700 + 50);
    const auto greyPixel = image.GetPixel(1300 - 150, 1080 - 700 + 50);
    EXPECT_LT(greyPixel.b + 30, normalPixel.b);
    h.Release();
}

} // namespace
