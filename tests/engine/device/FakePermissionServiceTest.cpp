/*
 * Takes one fake permission service through an immediate grant, a denial and two answers held back
 * until the app regains focus. The steps build on each other: grants carry over, and every request
 * lands in one ordered log that is compared at the end. Focus is static state in AppFocus; a
 * delayed request clears it, and setting it again releases the answer.
 */
#include "engine/device/FakePermissionService.h"

#include <gtest/gtest.h>

#include "engine/device/AppFocus.h"

using Engine::Device::AppFocus;
using Engine::Device::FakePermissionService;
using Engine::Device::PermissionAnswer;
namespace Permission = Engine::Device::Permission;

TEST(FakePermissionServiceTest, AnswersAsSet) {
    FakePermissionService permissions;
    for (std::string_view name : Permission::All) EXPECT_FALSE(permissions.HasUserAuthorizedPermission(name));

    // No answer was set for Camera, so the request is granted by default and at once.
    permissions.RequestUserPermission(Permission::Camera);
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(Permission::Camera));

    permissions.SetAnswer(Permission::FineLocation, PermissionAnswer::Deny);
    permissions.RequestUserPermission(Permission::FineLocation);
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Permission::FineLocation));

    permissions.SetAnswer(Permission::ExternalStorageWrite, PermissionAnswer::GrantOnFocusReturn);
    permissions.RequestUserPermission(Permission::ExternalStorageWrite);
    EXPECT_TRUE(permissions.isWaiting(Permission::ExternalStorageWrite));
    EXPECT_FALSE(AppFocus::hasFocus()); // the dialog took it
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Permission::ExternalStorageWrite));
    // Focus coming back settles the waiting request; until then it counts as not granted.
    AppFocus::Set(true);
    EXPECT_FALSE(permissions.isWaiting(Permission::ExternalStorageWrite));
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(Permission::ExternalStorageWrite));

    // Camera is still granted from the first request, so that grant must hold while the dialog is
    // up and end only with focus.
    permissions.SetAnswer(Permission::Camera, PermissionAnswer::DenyOnFocusReturn);
    permissions.RequestUserPermission(Permission::Camera);
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(Permission::Camera)); // until the user answers
    AppFocus::Set(true);
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Permission::Camera));

    // A name the app never asks for is never granted.
    permissions.SetGranted("android.permission.READ_CONTACTS", true);
    permissions.RequestUserPermission("android.permission.READ_CONTACTS");
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission("android.permission.READ_CONTACTS"));
    // Requests are logged in call order with denials, repeats and unknown names included, so
    // Camera appears twice.
    const std::vector<std::string> expected{std::string(Permission::Camera), std::string(Permission::FineLocation),
                                            std::string(Permission::ExternalStorageWrite),
                                            std::string(Permission::Camera), "android.permission.READ_CONTACTS"};
    EXPECT_EQ(permissions.requests(), expected);
    // Focus outlives this service, so it is put back for later tests.
    AppFocus::Reset();
}
