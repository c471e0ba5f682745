/*
 * Runs the way from permission to picture as tasks spread over frames: PrepareCamera checks the
 * permission, then has SetupCamera start the device, and SetCameraTexture puts the result into an
 * image. A waiting permission request and the focus handler share `_openPermissionDialog`: the
 * request sets it, and the return of the focus clears it. The camera texture is shared state as
 * well, reused by each later start. Callers must pass callable callbacks, as they are called
 * without a check.
 */
#include "exchange/DeviceCameraManager.h"

#include "core/TextDefines.h"
#include "engine/device/AppFocus.h"
#include "engine/device/IPermissionService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

using Engine::Device::CameraDevice;
using Engine::Device::CameraResolution;

namespace {

int FirstBackCamera(const std::vector<CameraDevice>& devices) {
    const auto it = std::ranges::find_if(devices, [](const CameraDevice& d) { return !d.isFrontFacing; });
    return it == devices.end() ? -1 : static_cast<int>(it - devices.begin());
}

} // namespace

void DeviceCameraManager::OnCreate() {
    SceneSingleton::OnCreate();
    // The subscription is kept in a member because its callback uses `this`.
    _focusChanged =
        Engine::Device::AppFocus::changed().Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); });
}

bool DeviceCameraManager::CanUseCamera() const {
    return Engine::Device::IPermissionService::Current()->HasUserAuthorizedPermission(
        Engine::Device::Permission::Camera);
}

void DeviceCameraManager::CheckCameraPermission(std::function<void(bool)> onComplete) {
    StartTask(CoCheckCameraPermission(std::move(onComplete)));
}

Engine::Routine DeviceCameraManager::CoCheckCameraPermission(std::function<void(bool)> onComplete) {
    return CoRequestPermission(Engine::Device::Permission::Camera, _openPermissionDialog, std::move(onComplete));
}

// The task outlives the call that made it, so `pending` and the characters behind `permission`
// must last until it ends; the callback is held by value.
Engine::Routine DeviceCameraManager::CoRequestPermission(std::string_view permission, bool& pending,
                                                         std::function<void(bool)> onComplete) {
    const auto granted = [permission] {
        return Engine::Device::IPermissionService::Current()->HasUserAuthorizedPermission(permission);
    };
    if (granted()) {
        onComplete(true);
        co_return;
    }
    // Set before the request goes out, so that a focus change it causes finds the flag already up.
    pending = true;
    Engine::Device::IPermissionService::Current()->RequestUserPermission(permission);
    double elapsed = 0;
    while (pending) {
        // Ends the wait when no focus change comes, for example when the system shows no dialog.
        // With frames of 0.2 s the sum goes 0.2, 0.4, 0.6, and the third resume gives up.
        if (elapsed > PermissionWaitLimit) {
            pending = false;
            break;
        }
        const double delta = Engine::Runtime::Current().time().deltaTime();
        // A frame above a third of a second is not counted: if the app stood still for 4 s behind
        // the dialog, that one frame would otherwise use up the whole limit.
        if (delta <= LongestRunningFrame) elapsed += delta;
        co_yield nullptr;
    }
    // The service is asked again whichever way the wait ended, so a timeout does not by itself
    // mean refusal.
    onComplete(granted());
}

void DeviceCameraManager::OnApplicationFocus(bool hasFocus) { StartTask(CoOnApplicationFocus(hasFocus)); }

Engine::Routine DeviceCameraManager::CoOnApplicationFocus(bool hasFocus) {
    co_yield nullptr;
    // Losing the focus changes nothing. The flag is read after the extra frame, and the waiting
    // task sees it cleared at its next resume.
    if (hasFocus && _openPermissionDialog) _openPermissionDialog = false;
}

void DeviceCameraManager::SetupCamera(std::function<void(bool)> onComplete) {
    StartTask(CoSetupCamera(std::move(onComplete)));
}

Engine::Routine DeviceCameraManager::CoSetupCamera(std::function<void(bool)> onComplete) {
    co_yield nullptr;
    const bool running = StartCamera();
    onComplete(running);
}

// True means that Play was called without an exception, not that a picture has arrived.
bool DeviceCameraManager::StartCamera() {
    try {
        const auto service = Engine::Device::ICameraService::Current();
        const std::vector<CameraDevice> devices = service->devices();
        const int index = FirstBackCamera(devices);
        // Must come before the cast below, which would turn −1 into a huge index.
        if (index < 0) return false;
        const CameraDevice& device = devices[static_cast<std::size_t>(index)];
        const CameraResolution resolution =
            GetWebCameraDeviceResolution(device, Engine::Screen::width(), Engine::Screen::height());
        // Later starts take the other branch, since DestroyCamera keeps the object; the frame rate
        // is given only at creation.
        if (!_cameraTexture) {
            _cameraTexture = service->CreateTexture(device.name, resolution.width, resolution.height, FrameRate);
        } else {
            _cameraTexture->deviceName(device.name);
            _cameraTexture->requestedWidth(resolution.width);
            _cameraTexture->requestedHeight(resolution.height);
        }
        _cameraTexture->Play();
        return true;
    } catch (const std::exception&) {
        // Covers every standard exception above, including the one for a device that offers no
        // resolution, so the caller gets a plain failure.
        return false;
    }
}

int DeviceCameraManager::GetWebCameraDeviceIndex() const {
    return FirstBackCamera(Engine::Device::ICameraService::Current()->devices());
}

CameraResolution DeviceCameraManager::GetWebCameraDeviceResolution(const CameraDevice& device, int screenWidth,
                                                                   int screenHeight) {
    return Engine::Device::ChooseCameraResolution(device, screenWidth, screenHeight, MinimumResolution);
}

void DeviceCameraManager::SetCameraTexture(Engine::RawImage& rawImage) const {
    if (!_cameraTexture) return;
    rawImage.texture(_cameraTexture->texture());
    // The angle is negated because the camera gives it clockwise while a positive z turn runs
    // counter-clockwise: 90 becomes −90.
    rawImage.rectTransform().localEulerAngles({0.0f, 0.0f, -static_cast<float>(_cameraTexture->videoRotationAngle())});
}

void DeviceCameraManager::PrepareCamera(std::function<void(bool)> onComplete) {
    // The permission wait can last many frames, so the manager is looked up again through a handle
    // when the answer comes.
    Engine::Handle<DeviceCameraManager> self(this);
    CheckCameraPermission([self, onComplete = std::move(onComplete)](bool granted) mutable {
        auto* manager = self.get();
        if (!granted || !manager) {
            onComplete(false);
            return;
        }
        // The callback is moved on, which is why the lambda is mutable; it is either told false
        // above or handed to SetupCamera, never both.
        manager->SetupCamera(std::move(onComplete));
    });
}

void DeviceCameraManager::CancelPageForNoCamera() {
    SceneBase::sceneManager().CancelLoading();
    MessagePopup::OpenOK(TextDefines::Exchange::exchangeQrCodeNoCameraPopTitle(),
                         TextDefines::Exchange::exchangeQrCodeNoCamera());
}

bool DeviceCameraManager::IsShownIn(const Engine::RawImage* rawImage) const {
    // The image must have a texture of its own, else an empty image would match a camera that has
    // no texture yet.
    return rawImage && _cameraTexture && rawImage->texture() && rawImage->texture() == _cameraTexture->texture();
}

void DeviceCameraManager::DestroyCamera() {
    if (_cameraTexture) _cameraTexture->Stop();
}
