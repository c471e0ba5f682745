#include "engine/device/DeviceOptions.h"

#include "engine/device/FakeCameraService.h"
#include "engine/device/FakePermissionService.h"

#include <string_view>

namespace Engine::Device {

DeviceOptions DeviceOptions::Take(std::vector<const char*>& args) {
    DeviceOptions options;
    std::vector<const char*> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool ours = i > 0 && (arg == "--camera-image" || arg == "--camera" || arg == "--deny-permission");
        if (!ours) {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) throw DeviceOptionError(std::string(arg) + " needs a value");
        const std::string value = args[++i];
        if (arg == "--camera-image") {
            if (value.empty()) throw DeviceOptionError("--camera-image needs a PNG file");
            options.cameraImage = std::filesystem::absolute(value);
        } else if (arg == "--camera") {
            if (value == "none")
                options.cameras = Cameras::None;
            else if (value == "front-only")
                options.cameras = Cameras::FrontOnly;
            else if (value == "back-and-front")
                options.cameras = Cameras::BackAndFront;
            else
                throw DeviceOptionError("--camera takes none or front-only (or back-and-front), not " + value);
        } else {
            if (!Permission::IsKnown(value)) {
                std::string known;
                for (std::string_view name : Permission::All) known += (known.empty() ? "" : ", ") + std::string(name);
                throw DeviceOptionError("--deny-permission takes one of " + known + ", not " + value);
            }
            options.deniedPermissions.push_back(value);
        }
    }
    args = std::move(rest);
    return options;
}

void DeviceOptions::Install() const {
    FakeCameraSettings camera;
    camera.imageFile = cameraImage;
    if (cameras == Cameras::None) camera.devices.clear();
    if (cameras == Cameras::FrontOnly) camera.devices = FakeCameraSettings::FrontCameraOnly();
    if (cameras == Cameras::BackAndFront) camera.devices = FakeCameraSettings::BackAndFront();
    ICameraService::Install(std::make_shared<FakeCameraService>(std::move(camera)));

    auto permissions = std::make_shared<FakePermissionService>();
    for (const std::string& name : deniedPermissions) permissions->SetAnswer(name, PermissionAnswer::Deny);
    IPermissionService::Install(std::move(permissions));
}

const char* DeviceOptions::Usage() {
    return "  --camera-image FILE     the camera sees this PNG (at most 16 MiB, 8192 x 8192; read again\n"
           "                          when it changes; grey while missing)\n"
           "  --camera none|front-only|back-and-front  no camera, a front camera only, or both\n"
           "  --deny-permission NAME  refuse NAME (android.permission.CAMERA, ...ACCESS_FINE_LOCATION,\n"
           "                          ...WRITE_EXTERNAL_STORAGE)\n";
}

std::vector<const char*> ApplyCommandLine(int argc, const char* const* argv) {
    std::vector<const char*> args(argv, argv + argc);
    DeviceOptions::Take(args).Install();
    return args;
}

} // namespace Engine::Device
