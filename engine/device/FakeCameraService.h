#pragma once
// Engine::Device::FakeCameraService: the headless camera. Its devices come from its settings (by
// default one back camera). Every playing texture shows one picture of the world in front of
// the camera: the picture a test sets, else the PNG image file of the settings, letterboxed into
// the playing size and turned by the video angle (the picture stands upright once a raw image
// turns it back by that angle). So one app's screenshot of its QR code is another app's camera.
//
// The image file is outside input: it is read again whenever its time or size changes, and only
// a PNG of at most 16 MiB and 8192 x 8192 pixels is shown. While it is missing or unusable the
// frames are plain grey, and each such change is told in one log line on stderr.

#include "engine/device/ICameraService.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::Device {

struct FakeCameraSettings {
    std::vector<CameraDevice> devices = BackCamera();
    // Empty: no file, grey frames until a picture is set.
    std::filesystem::path imageFile;
    int videoRotationAngle = 0;

    // "Back Camera", not front-facing: 640 x 480, 1280 x 720, 1920 x 1080.
    static std::vector<CameraDevice> BackCamera();
    // "Front Camera" alone, with the same resolutions.
    static std::vector<CameraDevice> FrontCameraOnly();
    // The back camera, then the front one.
    static std::vector<CameraDevice> BackAndFront();
};

class FakeCameraService final : public ICameraService {
public:
    static constexpr std::uintmax_t MaxImageFileBytes = 16u << 20;
    static constexpr int MaxImageSide = 8192;
    static constexpr Render::Rgba8 Grey{128, 128, 128, 255};

    explicit FakeCameraService(FakeCameraSettings settings = {});
    ~FakeCameraService() override;

    std::vector<CameraDevice> devices() const override;
    std::shared_ptr<CameraTexture> CreateTexture(std::string deviceName, int requestedWidth, int requestedHeight,
                                                 int requestedFPS) override;

    // What the cameras see from now on, in place of the image file (top row first, upright).
    // Playing textures show it at once.
    void SetPicture(Render::Image picture);
    // Back to the image file.
    void ClearPicture();
    // A device plugged in (or reported late by the platform): listed from now on, after the others.
    void AddDevice(CameraDevice device);
    // 0, 90, 180 or 270 (else std::invalid_argument); playing textures follow at once.
    void videoRotationAngle(int degrees);
    int videoRotationAngle() const;

    int texturesCreated() const;
    const FakeCameraSettings& settings() const;

    struct State;

private:
    std::shared_ptr<State> _state;
};

} // namespace Engine::Device
