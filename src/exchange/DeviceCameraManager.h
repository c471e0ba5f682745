#pragma once
// DeviceCameraManager: asks for the camera permission, starts the back camera at a suitable
// resolution and hands its texture to the QR pages. One camera texture is made on the first
// set-up and kept (renamed and resized on later ones) for the life of the manager, which
// survives page changes. Main thread only.

#include "core/SceneSingleton.h"
#include "engine/device/ICameraService.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
class RawImage;
}

class DeviceCameraManager : public Quor::Core::SceneSingleton<DeviceCameraManager> {
public:
    static constexpr std::string_view FullName = "DeviceCameraManager";
    static constexpr int FrameRate = 30;
    // How long a permission request may wait for the focus to come back, in running time.
    static constexpr double PermissionWaitLimit = 0.5;
    // A frame longer than this follows a pause of the app; its time is not running time.
    static constexpr double LongestRunningFrame = 1.0 / 3.0;
    // Both sides of the chosen resolution reach this when the device offers such a mode.
    static constexpr int MinimumResolution = 1024;

    bool CanUseCamera() const;
    // Granted: onComplete(true) at once. Else asks and, once the answer is in (the focus came
    // back) or 0.5 s of running time passed, reports whether the camera may be used.
    void CheckCameraPermission(std::function<void(bool)> onComplete);
    // One frame later starts the first back camera; onComplete(false) on any failure.
    void SetupCamera(std::function<void(bool)> onComplete);
    // The first device that is not front-facing, or -1.
    int GetWebCameraDeviceIndex() const;
    // Of the device's resolutions ordered by how far their aspect is from the screen's, then by
    // size (stable): the first with both sides at least 1024, else the last. Raises
    // std::invalid_argument for a device that offers none.
    static Engine::Device::CameraResolution GetWebCameraDeviceResolution(const Engine::Device::CameraDevice& device,
                                                                         int screenWidth, int screenHeight);
    // A runtime permission as the device asks for it: granted at once, else requested and waited
    // for while `pending` stays set (the owner's focus handler clears it one frame after the
    // focus came back), at most PermissionWaitLimit of running time; then whether it is granted.
    // `pending` belongs to the component that runs the task.
    static Engine::Routine CoRequestPermission(std::string_view permission, bool& pending,
                                               std::function<void(bool)> onComplete);
    // The QR pages' start: the permission, then the camera; onComplete(true) once a camera runs.
    void PrepareCamera(std::function<void(bool)> onComplete);
    // The QR pages' answer to no camera: the page change is cancelled and the user is told.
    static void CancelPageForNoCamera();
    // Shows the camera in the raw image, turned so that the picture stands upright.
    void SetCameraTexture(Engine::RawImage& rawImage) const;
    // Stops the camera texture (it is kept for the next set-up).
    void DestroyCamera();
    // The camera texture is the one this raw image shows.
    bool IsShownIn(const Engine::RawImage* rawImage) const;

    // One frame later, a focus that came back ends a waiting permission request (AppFocus calls it).
    void OnApplicationFocus(bool hasFocus);

    const std::shared_ptr<Engine::Device::CameraTexture>& cameraTexture() const { return _cameraTexture; }
    bool openPermissionDialog() const { return _openPermissionDialog; }

protected:
    void OnCreate() override;

private:
    Engine::Routine CoCheckCameraPermission(std::function<void(bool)> onComplete);
    Engine::Routine CoSetupCamera(std::function<void(bool)> onComplete);
    Engine::Routine CoOnApplicationFocus(bool hasFocus);
    bool StartCamera();

    std::shared_ptr<Engine::Device::CameraTexture> _cameraTexture;
    bool _openPermissionDialog = false;
    Engine::Subscription _focusChanged;
};
