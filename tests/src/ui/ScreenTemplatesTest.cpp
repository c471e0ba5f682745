/*
 * Draws three screens to PNG files, decodes the first and the last, and samples single pixels to
 * tell whether the layers lie over each other as they should. The screens build on one another in
 * one run, a page with a header, then a window over it, then a dialog, so the steps can't be
 * reordered.
 */
#include "UiTestSupport.h"

#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"

#include <filesystem>

using namespace UiTest;

namespace {

class ScreenTemplatesTest : public UiFixture {};

// Renders a page with its header, a framed window over it and a two-button dialog to PNG files
// under the build tree's temp folder, for looking at; the pixels checked are the layers'.
TEST_F(ScreenTemplatesTest, PageWindowAndDialogRenderAsLayers) {
    Engine::Render::InstallSceneRendering();
    const std::filesystem::path dir = std::filesystem::path(QUOR_BINARY_DIR) / "temp" / "ui";
    std::filesystem::create_directories(dir);

    B::behaviour().withHeader = true;
    manager->ChangeScene<B>();
    ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    Settle();
    ASSERT_TRUE(harness.RenderToPng(dir / "page_with_header.png"));
    auto page = Engine::Render::PngCodec::Decode(*Engine::Io::ReadFileBytes(dir / "page_with_header.png"));
    const auto bar = page.GetPixel(960, 20);
    EXPECT_LT(bar.r, 80) << "the dark header bar at the top";
    // Kept as the reference for the dimmer check at the end, so this picture must be taken before
    // anything covers the page.
    const auto background = page.GetPixel(960, 900);
    EXPECT_GT(background.r, 220) << "the light page background";

    manager->OpenWindow<WC>();
    Settle();
    ASSERT_NE(manager->FindWindow<WC>(), nullptr);
    manager->FindWindow<WC>()->popupPanel()->labelText("表示設定");
    ASSERT_TRUE(harness.RenderToPng(dir / "window_over_page.png"));

    MessagePopup::Open("確認", "この名刺を削除しますか？\n削除すると元に戻すことはできません。");
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr && inputOn(); }));
    Settle();
    ASSERT_TRUE(harness.RenderToPng(dir / "message_popup.png"));
    auto dialog = Engine::Render::PngCodec::Decode(*Engine::Io::ReadFileBytes(dir / "message_popup.png"));
    // The point lies near the left edge, away from the dialog's face. The limit follows the page
    // as rendered: a background red of 240 asks for less than 180 here.
    EXPECT_LT(dialog.GetPixel(40, 900).r, background.r - 60) << "the dimmer darkens the page";
    EXPECT_GT(dialog.GetPixel(960, 560).r, 240) << "the dialog's white face";
}

} // namespace
