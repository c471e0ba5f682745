/*
 * Drives the camera manager against fake camera and permission services, on a clock that moves
 * 0.125 s a frame, so its waits can be counted in frames. The tests follow the order of real use:
 * a permission check, the choice of a back camera and of its resolution, then a texture that is
 * started, shown and stopped. Services, focus and screen size are global, so the fixture installs
 * the services before a test and resets all of these after it. Answers arrive through callbacks
 * into optionals, which keeps "no answer yet" apart from "false".
 */
#include "exchange/DeviceCameraManager.h"

#include <gtest/gtest.h>

#include "engine/device/AppFocus.h"
#include "engine/device/FakeCameraService.h"
#include "engine/device/FakePermissionService.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Screen.h"
#include "src/core/SceneTestSupport.h"

#include <cmath>
#include <optional>

using Engine::Device::CameraDevice;
using Engine::Device::CameraResolution;
using Engine::Device::FakeCameraService;
using Engine::Device::FakeCameraSettings;
using Engine::Device::FakePermissionService;
using Engine::Device::PermissionAnswer;
namespace Permission = Engine::Device::Permission;

namespace {

class DeviceCameraManagerTest : public QuorTest::SceneFixture {
protected:
    // The members are initialised before this body runs, so the permission service already exists
    // when it is installed. 0.125 has an exact binary form, so four frames add up to exactly 0.5 s
    // and the tests at that limit do not depend on rounding.
    DeviceCameraManagerTest() {
        source->step(0.125);
        Engine::Device::IPermissionService::Install(permissions);
        UseCamera({});
        runtime.RunFrame(); // every frame from here on lasts 0.125 s
    }
    // The installed services and the focus and screen state would otherwise carry over into the
    // next test.
    ~DeviceCameraManagerTest() override {
        Engine::Device::ICameraService::Install(nullptr);
        Engine::Device::IPermissionService::Install(nullptr);
        Engine::Device::AppFocus::Reset();
        Engine::Screen::Configure({});
    }

    // Replaces the installed camera service, so a test can call it again for each case; the camera
    // member then points to the newest one, whose texture count starts afresh.
    void UseCamera(FakeCameraSettings settings) {
        camera = std::make_shared<FakeCameraService>(std::move(settings));
        Engine::Device::ICameraService::Install(camera);
    }

    // The answer of a permission check, once given.
    std::optional<bool> permissionAnswer;
    std::function<void(bool)> KeepPermission() {
        return [this](bool allowed) { permissionAnswer = allowed; };
    }

    std::shared_ptr<FakeCameraService> camera;
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
    DeviceCameraManager& manager = DeviceCameraManager::Instance();
};

CameraDevice Back(std::vector<CameraResolution> resolutions) { return {"Back Camera", false, std::move(resolutions)}; }

} // namespace

// Modes are ordered by how far width / height is from the screen's, then by size with the smaller
// first, and the first with both sides at least 1024 wins. For the 1440 x 1080 screen the ratio is
// 1.333: 1280 x 960 fits but is too small, 1920 x 1080 is too wide, so 2048 x 1536 is taken. In
// the tie cases the screen ratio is 1.25, and 0.5 and 2.0 are both 0.75 away with equal areas.
TEST(DeviceCameraResolution, ChoosesTheBestAspectWithBothSidesAtLeast1024) {
    const std::vector<CameraResolution> standard{{640, 480}, {1280, 720}, {1920, 1080}};
    const struct {
        const char* name;
        std::vector<CameraResolution> resolutions;
        int screenWidth, screenHeight;
        CameraResolution chosen;
    } cases[] = {
        {"landscape screen", standard, 1920, 1080, {1920, 1080}},
        {"portrait screen", standard, 1080, 1920, {1920, 1080}},
        {"aspect before size", {{1920, 1080}, {2048, 1536}, {1280, 960}}, 1440, 1080, {2048, 1536}},
        // All below 1024 in one direction: the last of the order, the worst aspect and largest among equals.
        {"all too small", {{1280, 720}, {640, 480}, {1600, 900}, {800, 600}}, 1920, 1080, {800, 600}},
        {"one mode", {{320, 240}}, 1920, 1080, {320, 240}},
        // Equal distance and size keep the device's order.
        {"ties keep order", {{1024, 2048}, {2048, 1024}}, 1250, 1000, {1024, 2048}},
        {"ties keep order, reversed", {{2048, 1024}, {1024, 2048}}, 1250, 1000, {2048, 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeviceCameraManager::GetWebCameraDeviceResolution(Back(c.resolutions), c.screenWidth, c.screenHeight),
                  c.chosen);
    }
    // A device without modes has nothing to choose from, so the call throws instead of returning a
    // zero size.
    EXPECT_THROW(DeviceCameraManager::GetWebCameraDeviceResolution(Back({}), 1920, 1080), std::invalid_argument);
}

// Selection goes by the facing flag alone: in the second case the first back camera has no
// resolutions and is still index 0. Without a back camera the index is -1.
TEST_F(DeviceCameraManagerTest, DeviceIndexIsTheFirstBackCamera) {
    const CameraDevice front{"Front Camera", true, {{1280, 720}}};
    const struct {
        std::vector<CameraDevice> devices;
        int index;
    } cases[] = {
        {{front, Back({{1280, 720}})}, 1},
        {{Back({}), Back({{1280, 720}})}, 0},
        {{front}, -1},
        {{}, -1},
    };
    for (const auto& c : cases) {
        UseCamera({.devices = c.devices});
        EXPECT_EQ(manager.GetWebCameraDeviceIndex(), c.index);
    }
}

TEST_F(DeviceCameraManagerTest, SetupStartsOneTextureAFrameLaterAndReusesIt) {
    UseCamera({.devices = {Back({{1280, 720}, {1920, 1080}, {1440, 1080}, {2048, 1536}})}});
    std::optional<bool> running;
    manager.SetupCamera([&](bool ok) { running = ok; });
    // Tests that the optional is still empty, so the callback has not run inside SetupCamera.
    EXPECT_FALSE(running);
    runtime.RunFrame();
    ASSERT_EQ(running, true);
    auto texture = manager.cameraTexture();
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_EQ(texture->deviceName(), "Back Camera");
    EXPECT_EQ(texture->width(), 1920);
    EXPECT_EQ(texture->height(), 1080);
    EXPECT_EQ(texture->requestedFPS(), DeviceCameraManager::FrameRate);

    manager.DestroyCamera();
    EXPECT_FALSE(texture->isPlaying());
    EXPECT_EQ(manager.cameraTexture(), texture); // stopped, kept

    // The new screen ratio is 1.333, which 1440 x 1080 and 2048 x 1536 both match; the smaller is
    // chosen. The second setup must apply it to the texture kept from the first, hence one texture
    // created in total.
    Engine::Screen::Configure({.width = 1440, .height = 1080});
    running.reset();
    manager.SetupCamera([&](bool ok) { running = ok; });
    runtime.RunFrame();
    EXPECT_EQ(running, true);
    EXPECT_EQ(manager.cameraTexture(), texture);
    EXPECT_EQ(camera->texturesCreated(), 1);
    EXPECT_EQ(texture->requestedWidth(), 1440);
    EXPECT_EQ(texture->requestedHeight(), 1080);
    EXPECT_EQ(texture->width(), 1440);
    EXPECT_EQ(texture->requestedFPS(), DeviceCameraManager::FrameRate);
    EXPECT_TRUE(texture->isPlaying());
}

// Each failure still has to answer, with false, or a caller would wait forever. No texture may be
// created on the way, not even for the back camera that has no modes.
TEST_F(DeviceCameraManagerTest, SetupFailsWithoutAUsableBackCamera) {
    const struct {
        const char* name;
        std::vector<CameraDevice> devices;
    } cases[] = {
        {"front camera only", FakeCameraSettings::FrontCameraOnly()},
        {"no camera", {}},
        {"no resolutions", {Back({})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseCamera({.devices = c.devices});
        std::optional<bool> running;
        manager.SetupCamera([&](bool ok) { running = ok; });
        runtime.RunFrame();
        EXPECT_EQ(running, false);
        EXPECT_FALSE(manager.cameraTexture());
        EXPECT_EQ(camera->texturesCreated(), 0);
    }
}

TEST_F(DeviceCameraManagerTest, CameraTextureStandsUprightInTheRawImage) {
    UseCamera({.videoRotationAngle = 90});
    manager.SetupCamera([](bool) {});
    runtime.RunFrame();
    Engine::Node& node = Engine::Node::Create("Camera");
    auto& raw = node.AddComponent<Engine::RawImage>();
    manager.SetCameraTexture(raw);
    EXPECT_EQ(raw.texture(), manager.cameraTexture()->texture());
    // A picture rotated by 90 degrees is turned by -90 about z to stand upright.
    const Engine::Quaternion expected = Engine::Quaternion::Euler({0, 0, -90});
    const Engine::Quaternion turned = raw.rectTransform().localRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(expected.x * turned.x + expected.y * turned.y + expected.z * turned.z + expected.w * turned.w),
                1.0, 1e-6);
}

// No frame is run between the call and the check, so the answer must come before
// CheckCameraPermission returns, and no dialog may be requested.
TEST_F(DeviceCameraManagerTest, PermissionGrantedAnswersInTheSameFrame) {
    permissions->SetGranted(Permission::Camera, true);
    EXPECT_TRUE(manager.CanUseCamera());
    manager.CheckCameraPermission(KeepPermission());
    EXPECT_EQ(permissionAnswer, true);
    EXPECT_TRUE(permissions->requests().empty());
}

// Without a focus return, the wait ends by time alone, even when the service has answered at once.
// Four frames make exactly 0.5 s, which is not yet more than the limit, so the fifth one answers.
// A pause costs one extra frame: its 10 s must neither end the wait nor shorten it.
TEST_F(DeviceCameraManagerTest, PendingPermissionIsReleasedAfterHalfASecondOfRunningTime) {
    const struct {
        const char* name;
        PermissionAnswer answer;
        bool allowed;
        double pauseAfterSecondFrame; // seconds the app is paused, never counted
        int framesToAnswer;           // at 0.125 s a frame: more than 0.5 s after the request
    } cases[] = {
        {"granted at once", PermissionAnswer::Grant, true, 0, 5},
        {"denied at once", PermissionAnswer::Deny, false, 0, 5},
        {"paused for 10 s", PermissionAnswer::Grant, true, 10, 6},
        {"no answer", PermissionAnswer::GrantOnFocusReturn, false, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh service for each case, so that a grant or a request from the case before does
        // not count.
        permissions = std::make_shared<FakePermissionService>();
        Engine::Device::IPermissionService::Install(permissions);
        permissions->SetAnswer(Permission::Camera, c.answer);
        permissionAnswer.reset();
        manager.CheckCameraPermission(KeepPermission());
        EXPECT_TRUE(manager.openPermissionDialog());
        EXPECT_EQ(permissions->requests().size(), 1u);
        for (int frame = 1; frame < c.framesToAnswer; ++frame) {
            // The clock jumps ahead of the third frame, so this one frame appears to last more
            // than 10 s.
            if (frame == 3 && c.pauseAfterSecondFrame > 0) source->Advance(c.pauseAfterSecondFrame);
            runtime.RunFrame();
            ASSERT_FALSE(permissionAnswer) << "answered after frame " << frame;
        }
        runtime.RunFrame();
        EXPECT_EQ(permissionAnswer, c.allowed);
        EXPECT_FALSE(manager.openPermissionDialog());
    }
}

TEST_F(DeviceCameraManagerTest, FocusReturnReleasesThePermissionWaitOneFrameLater) {
    permissions->SetAnswer(Permission::Camera, PermissionAnswer::GrantOnFocusReturn);
    manager.CheckCameraPermission(KeepPermission());
    EXPECT_FALSE(Engine::Device::AppFocus::hasFocus()); // the dialog is up
    runtime.RunFrame();
    // The user answers the dialog and the app has the focus again.
    Engine::Device::AppFocus::Set(true);
    // Regaining the focus does not clear the flag by itself; the next frame does, and the answer
    // follows one frame after that.
    EXPECT_TRUE(manager.openPermissionDialog());
    runtime.RunFrame();
    EXPECT_FALSE(manager.openPermissionDialog());
    runtime.RunFrame();
    EXPECT_EQ(permissionAnswer, true); // 3 frames: well before the 0.5 s limit

    // A focus change while nothing waits does nothing.
    Engine::Device::AppFocus::Set(false);
    Engine::Device::AppFocus::Set(true);
    runtime.RunFrames(2);
    EXPECT_FALSE(manager.openPermissionDialog());
}
