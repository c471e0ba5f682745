#pragma once
// Engine::Device::DeviceOptions: the command-line flags of the device stand-ins.
//   --camera-image FILE      the cameras see this PNG (read again whenever it changes)
//   --camera none            no camera device at all
//   --camera front-only      a front camera only
//   --camera back-and-front  the back camera and a front one
//   --deny-permission NAME   the user refuses that permission (repeatable)
//   --location LAT,LON[,ACC] the location service finds this position (two polls after its start)
//   --location off|fail      the user has switched it off; it fails once started
// ApplyCommandLine takes them out of a command line and installs the stand-ins they describe;
// the program then parses what is left.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Device {

// A device flag without its value or with a value it does not take.
class DeviceOptionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct DeviceOptions {
    enum class Cameras { BackCamera, None, FrontOnly, BackAndFront };

    std::filesystem::path cameraImage;
    Cameras cameras = Cameras::BackCamera;
    std::vector<std::string> deniedPermissions;
    enum class Location { None, At, Off, Fail };
    Location location = Location::None;
    double latitude = 0, longitude = 0, accuracy = 10;

    // Takes the device flags out of `args` (args[0], the program, stays); raises DeviceOptionError.
    static DeviceOptions Take(std::vector<const char*>& args);
    // Installs a fake camera, a fake permission service and (when asked for) a fake location service
    // set up as these options say.
    void Install() const;
    // The flags' lines for the program's usage text.
    static const char* Usage();
};

// The one call for a program's main: takes the device flags out of argv, installs the stand-ins,
// and returns the remaining arguments (argv[0] first). Raises DeviceOptionError.
std::vector<const char*> ApplyCommandLine(int argc, const char* const* argv);

} // namespace Engine::Device
