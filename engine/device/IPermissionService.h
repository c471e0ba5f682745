#pragma once
// Engine::Device::IPermissionService: the runtime permissions the app asks the user for. On a
// phone a request shows a system dialog that takes the app's focus and answers later; the
// headless stand-in (FakePermissionService) grants, denies, or answers when the focus returns.
// Until a platform installs its own, the stand-in granting everything is in use. Main thread only.

#include <array>
#include <memory>
#include <string_view>

namespace Engine::Device {

namespace Permission {
inline constexpr std::string_view Camera = "android.permission.CAMERA";
inline constexpr std::string_view FineLocation = "android.permission.ACCESS_FINE_LOCATION";
inline constexpr std::string_view ExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
// Every permission the app asks for; any other name is never granted.
inline constexpr std::array<std::string_view, 3> All{Camera, FineLocation, ExternalStorageWrite};
bool IsKnown(std::string_view name);
} // namespace Permission

class IPermissionService {
public:
    virtual ~IPermissionService() = default;

    virtual bool HasUserAuthorizedPermission(std::string_view permission) const = 0;
    // Asks the user; the answer may come at once or later (never through a callback: the app
    // asks HasUserAuthorizedPermission again).
    virtual void RequestUserPermission(std::string_view permission) = 0;

    static std::shared_ptr<IPermissionService> Current();
    // Null goes back to a fresh stand-in that grants every request.
    static void Install(std::shared_ptr<IPermissionService> service);
};

} // namespace Engine::Device
