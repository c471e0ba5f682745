/*
 * Turns device flags from a command line into service objects and installs them. Parsing and
 * installing are separate steps: Take fills a DeviceOptions value and touches no service, and
 * Install later reads that value to build the camera, permission and location services.
 * ApplyCommandLine runs the two in that order, so a bad flag throws before anything is installed.
 */
#include "engine/device/DeviceOptions.h"

#include "engine/device/FakeCameraService.h"
#include "engine/device/FakePermissionService.h"
#include "engine/device/ILocationService.h"

#include <cmath>
#include <string_view>

namespace Engine::Device {

namespace {

// Writes to options only once the whole value is accepted. "52.5,13.4" splits into 52.5 and 13.4,
// gains the current accuracy (10 unless an earlier --location set another) and is stored as At.
void ParseLocation(const std::string& value, DeviceOptions& options) {
    using Location = DeviceOptions::Location;
    if (value == "off") {
        options.location = Location::Off;
        return;
    }
    if (value == "fail") {
        options.location = Location::Fail;
        return;
    }
    std::vector<double> parts;
    bool valid = true;
    for (std::size_t at = 0; valid;) {
        const std::size_t comma = value.find(',', at);
        const std::string part = value.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        std::size_t used = 0;
        // stod throws on text with no number, which includes the empty part after a trailing
        // comma, and on numbers out of double's range; both end up as the one error below.
        try {
            parts.push_back(std::stod(part, &used));
        } catch (const std::exception&) {
            valid = false;
        }
        // stod stops at the first character it can't use, so "12abc" gives 12 with used = 2;
        // comparing with the part's length of 5 rejects it.
        valid = valid && !part.empty() && used == part.size();
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (parts.size() == 2) parts.push_back(options.accuracy);
    // The finite checks matter because stod also reads "nan" and "inf", and NaN would pass every
    // range comparison. The limits themselves, such as 90 and -180, are accepted.
    if (!valid || parts.size() != 3 || !std::isfinite(parts[0]) || !std::isfinite(parts[1]) ||
        !std::isfinite(parts[2]) || parts[0] < -90 || parts[0] > 90 || parts[1] < -180 || parts[1] > 180 ||
        parts[2] < 0)
        throw DeviceOptionError("--location takes LAT,LON[,ACC] (degrees, metres), off or fail, not " + value);
    options.location = Location::At;
    options.latitude = parts[0];
    options.longitude = parts[1];
    options.accuracy = parts[2];
}

} // namespace

DeviceOptions DeviceOptions::Take(std::vector<const char*>& args) {
    DeviceOptions options;
    std::vector<const char*> rest;
    // A repeated --camera, --camera-image or --location replaces the earlier one, while refused
    // permissions add up.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool ours = i > 0 && (arg == "--camera-image" || arg == "--camera" || arg == "--deny-permission" ||
                                    arg == "--location");
        if (!ours) {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) throw DeviceOptionError(std::string(arg) + " needs a value");
        // The next argument is consumed as the value even if it looks like a flag itself.
        const std::string value = args[++i];
        if (arg == "--camera-image") {
            if (value.empty()) throw DeviceOptionError("--camera-image needs a PNG file");
            // Resolved against the working directory at parse time, so a later change of directory
            // doesn't alter which file is meant.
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
        } else if (arg == "--location") {
            ParseLocation(value, options);
        } else {
            if (!Permission::IsKnown(value)) {
                std::string known;
                for (std::string_view name : Permission::All) known += (known.empty() ? "" : ", ") + std::string(name);
                throw DeviceOptionError("--deny-permission takes one of " + known + ", not " + value);
            }
            options.deniedPermissions.push_back(value);
        }
    }
    // Replaced only after every flag has parsed; on an exception the caller's list is unchanged.
    // The kept pointers still refer to the caller's strings.
    args = std::move(rest);
    return options;
}

void DeviceOptions::Install() const {
    FakeCameraSettings camera;
    camera.imageFile = cameraImage;
    // BackCamera has no branch here: it keeps the device list that FakeCameraSettings starts with.
    if (cameras == Cameras::None) camera.devices.clear();
    if (cameras == Cameras::FrontOnly) camera.devices = FakeCameraSettings::FrontCameraOnly();
    if (cameras == Cameras::BackAndFront) camera.devices = FakeCameraSettings::BackAndFront();
    ICameraService::Install(std::make_shared<FakeCameraService>(std::move(camera)));

    auto permissions = std::make_shared<FakePermissionService>();
    for (const std::string& name : deniedPermissions) permissions->SetAnswer(name, PermissionAnswer::Deny);
    IPermissionService::Install(std::move(permissions));

    // Without a --location flag, the location service installed before, if any, stays in place.
    if (location == Location::None) return;
    auto service = location == Location::Fail ? FakeLocationService::Failing()
                                              : FakeLocationService::At({latitude, longitude, accuracy});
    // Off takes the At branch above with whatever coordinates the options hold, and differs only
    // by this switch, set before the service is installed.
    service->enabled = location != Location::Off;
    ILocationService::Install(std::move(service));
}

const char* DeviceOptions::Usage() {
    return "  --camera-image FILE     the camera sees this PNG (at most 16 MiB, 8192 x 8192; read again\n"
           "                          when it changes; grey while missing)\n"
           "  --camera none|front-only|back-and-front  no camera, a front camera only, or both\n"
           "  --deny-permission NAME  refuse NAME (android.permission.CAMERA, ...ACCESS_FINE_LOCATION,\n"
           "                          ...WRITE_EXTERNAL_STORAGE)\n"
           "  --location LAT,LON[,ACC]|off|fail  the position the location service finds (after two\n"
           "                          polls), or a service switched off, or one that fails\n";
}

std::vector<const char*> ApplyCommandLine(int argc, const char* const* argv) {
    std::vector<const char*> args(argv, argv + argc);
    DeviceOptions::Take(args).Install();
    return args;
}

} // namespace Engine::Device
