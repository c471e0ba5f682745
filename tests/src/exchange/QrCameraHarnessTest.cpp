// Two phones face to face: one shows its QR page, the other reads it with its camera. The page is
// drawn by the engine's renderer into the PNG that the second app's camera is given with
// --camera-image.
#include "core/QrCodeHelper.h"
#include "exchange/DeviceCameraManager.h"
#include "exchange/QRIcon.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/device/DeviceOptions.h"
#include "engine/device/ICameraService.h"
#include "engine/device/IPermissionService.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <optional>
#include <string>

using Quor::Core::QrCodeHelper;

TEST(QrCameraHarness, ThePartnersRenderedIconIsReadThroughTheCameraImage) {
    QuorTest::TempDir dir;
    const std::string partnerScreen = (dir / "partner.png").string();
    const char* argv[] = {"quor", "--headless", "--camera-image", partnerScreen.c_str()};
    EXPECT_EQ(Engine::Device::ApplyCommandLine(4, argv).size(), 2u);

    Engine::Testing::Harness harness;
    Engine::Render::InstallSceneRendering();
    DeviceCameraManager& manager = DeviceCameraManager::Instance();
    std::optional<bool> allowed;
    std::optional<bool> running;
    manager.CheckCameraPermission([&](bool ok) {
        allowed = ok;
        manager.SetupCamera([&](bool started) { running = started; });
    });
    testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.RunUntil([&] { return running.has_value(); }, 120));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no image at"), std::string::npos);
    ASSERT_EQ(allowed, true);
    ASSERT_EQ(running, true);

    // The partner's QR page: its user id in white on the page colour.
    Engine::Node& canvas = harness.CreateCanvas("ExchangeQRCodeScene");
    Engine::Node& page = Engine::Node::Create("Page", &canvas);
    Engine::UiBuilder(page).Anchors({0, 0}, {1, 1}).Size(0, 0);
    page.AddComponent<Engine::Image>().color({0.2f, 0.33f, 0.6f, 1});
    Engine::Node& iconNode = Engine::Node::Create("QRIcon", &page);
    Engine::UiBuilder(iconNode).Size(QRIcon::IconSize, QRIcon::IconSize);
    auto& icon = iconNode.AddComponent<QRIcon>();
    icon._iconImage.Reset(&iconNode.AddComponent<Engine::Image>());
    icon.SetupQRIcon("12345");
    harness.RunFrames(1);
    ASSERT_TRUE(harness.RenderToPng(partnerScreen));
    canvas.SetActive(false); // this phone shows its camera, not the partner's page
    harness.RunFrames(1);

    const auto camera = manager.cameraTexture();
    ASSERT_TRUE(camera);
    auto read = QrCodeHelper::ReadQrAsync(camera, Quor::CancellationTokenSource());
    for (int i = 0; i < 100 && !read->isDone(); ++i) {
        Engine::ThreadPool::Shared().WaitIdle();
        harness.RunFrames(1);
    }
    ASSERT_TRUE(read->success());
    EXPECT_EQ(read->result(), "12345");

    manager.DestroyCamera();
    Engine::Device::ICameraService::Install(nullptr);
    Engine::Device::IPermissionService::Install(nullptr);
}
