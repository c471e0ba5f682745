#pragma once
// Engine::Device::ICameraService: the device's cameras as the app sees them: the list of devices
// (name, facing, the resolutions each offers) and camera textures that play one device into a
// texture. Until a platform installs its own, the headless stand-in (FakeCameraService) is the
// camera: it is what `quor` uses on the desktop and what tests drive. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Engine::Device {

struct CameraResolution {
    int width = 0;
    int height = 0;
    friend bool operator==(const CameraResolution&, const CameraResolution&) = default;
};

struct CameraDevice {
    std::string name;
    bool isFrontFacing = false;
    // In the order the device reports them; may be empty.
    std::vector<CameraResolution> availableResolutions;
};

// One copied camera frame: RGBA, 8 bits a channel, bottom row first (texture order).
struct CameraFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A camera device playing into a texture. The device name and the requested size are read when
// playing starts; changing them while playing takes effect at the next Play.
class CameraTexture {
public:
    virtual ~CameraTexture() = default;

    virtual const std::string& deviceName() const = 0;
    virtual void deviceName(std::string name) = 0;
    virtual int requestedWidth() const = 0;
    virtual void requestedWidth(int width) = 0;
    virtual int requestedHeight() const = 0;
    virtual void requestedHeight(int height) = 0;
    virtual int requestedFPS() const = 0;

    // Starts (or restarts) the device; raises std::runtime_error when it cannot.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;

    // The size of the frames being delivered; 0 before the first Play.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // A copy of the current frame; raises std::runtime_error when no frame was ever delivered.
    virtual CameraFrame ReadPixels() const = 0;
    // Clockwise degrees (0, 90, 180 or 270) that turn the picture upright.
    virtual int videoRotationAngle() const = 0;
    // What a raw image shows: the same texture for the life of this object.
    virtual std::shared_ptr<Texture2D> texture() const = 0;
};

// Of the device's resolutions ordered by how far their aspect is from the screen's, then by size
// (stable): the first with both sides at least minimumSide, else the last (the farthest aspect,
// the largest among equals). Raises std::invalid_argument for a device that offers none.
CameraResolution ChooseCameraResolution(const CameraDevice& device, int screenWidth, int screenHeight, int minimumSide);

class ICameraService {
public:
    virtual ~ICameraService() = default;

    virtual std::vector<CameraDevice> devices() const = 0;
    // A new, stopped texture for the device.
    virtual std::shared_ptr<CameraTexture> CreateTexture(std::string deviceName, int requestedWidth,
                                                         int requestedHeight, int requestedFPS) = 0;

    // The camera in use.
    static std::shared_ptr<ICameraService> Current();
    // Null goes back to a fresh stand-in with its default device.
    static void Install(std::shared_ptr<ICameraService> service);
};

} // namespace Engine::Device
