/*
 * Takes the camera and permission flags out of a command line, installs fake services set up from
 * them, and hands back the arguments it does not know. The tests read the result through the
 * global Current() services, which the fixture clears after each test.
 */
#include "engine/device/DeviceOptions.h"

#include <gtest/gtest.h>

#include "engine/device/FakeCameraService.h"
#include "engine/device/FakePermissionService.h"

using Engine::Device::DeviceOptionError;
using Engine::Device::DeviceOptions;
namespace Permission = Engine::Device::Permission;

namespace {

class DeviceOptionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::Device::ICameraService::Install(nullptr);
        Engine::Device::IPermissionService::Install(nullptr);
    }
};

} // namespace

TEST_F(DeviceOptionsTest, TakesItsFlagsAndLeavesTheRest) {
    const char* argv[] = {"quor",
                          "--headless",
                          "--camera-image",
                          "partner.png",
                          "--deny-permission",
                          "android.permission.CAMERA",
                          "--camera",
                          "front-only",
                          "--frames",
                          "3"};
    // Three of the flags are known and each takes its value along, so six of the ten arguments go
    // and four stay in order.
    const auto rest = Engine::Device::ApplyCommandLine(10, argv);
    // Compared as strings, since const char* elements would compare by address.
    const std::vector<std::string> left(rest.begin(), rest.end());
    EXPECT_EQ(left, (std::vector<std::string>{"quor", "--headless", "--frames", "3"}));

    // The cast reaches settings(), which belongs to the fake.
    auto camera =
        std::dynamic_pointer_cast<Engine::Device::FakeCameraService>(Engine::Device::ICameraService::Current());
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->settings().imageFile, std::filesystem::absolute("partner.png"));
    ASSERT_EQ(camera->devices().size(), 1u);
    EXPECT_TRUE(camera->devices()[0].isFrontFacing);
    auto permissions = Engine::Device::IPermissionService::Current();
    // Both are requested, but just the one named by the flag is refused.
    permissions->RequestUserPermission(Permission::Camera);
    permissions->RequestUserPermission(Permission::FineLocation);
    EXPECT_FALSE(permissions->HasUserAuthorizedPermission(Permission::Camera));
    EXPECT_TRUE(permissions->HasUserAuthorizedPermission(Permission::FineLocation));

    const char* none[] = {"quor", "--camera", "none"};
    // A further call replaces the camera installed before it.
    Engine::Device::ApplyCommandLine(3, none);
    EXPECT_TRUE(Engine::Device::ICameraService::Current()->devices().empty());

    const char* both[] = {"quor", "--camera", "back-and-front"};
    Engine::Device::ApplyCommandLine(3, both);
    const auto devices = Engine::Device::ICameraService::Current()->devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_FALSE(devices[0].isFrontFacing);
    EXPECT_TRUE(devices[1].isFrontFacing);
}

TEST_F(DeviceOptionsTest, RefusesFlagsItCannotUse) {
    // In turn: a value left out, an unknown camera choice, a permission name that is not accepted,
    // and an empty path.
    const std::vector<std::vector<const char*>> bad{
        {"quor", "--camera-image"},
        {"quor", "--camera", "back"},
        {"quor", "--deny-permission", "android.permission.READ_CONTACTS"},
        {"quor", "--camera-image", ""},
    };
    // Each pass works on a copy, so the table stays as written.
    for (auto args : bad) {
        SCOPED_TRACE(args[1]);
        EXPECT_THROW(DeviceOptions::Take(args), DeviceOptionError);
    }
}
