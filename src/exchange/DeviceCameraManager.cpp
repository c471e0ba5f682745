#include "exchange/DeviceCameraManager.h"

#include "engine/device/AppFocus.h"
#include "engine/device/IPermissionService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"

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
    if (CanUseCamera()) {
        onComplete(true);
        co_return;
    }
    _openPermissionDialog = true;
    Engine::Device::IPermissionService::Current()->RequestUserPermission(Engine::Device::Permission::Camera);
    double elapsed = 0;
    while (_openPermissionDialog) {
        if (elapsed > PermissionWaitLimit) {
            _openPermissionDialog = false;
            break;
        }
        const double delta = Engine::Runtime::Current().time().deltaTime();
        if (delta <= LongestRunningFrame) elapsed += delta;
        co_yield nullptr;
    }
    onComplete(CanUseCamera());
}

void DeviceCameraManager::OnApplicationFocus(bool hasFocus) { StartTask(CoOnApplicationFocus(hasFocus)); }

Engine::Routine DeviceCameraManager::CoOnApplicationFocus(bool hasFocus) {
    co_yield nullptr;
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

bool DeviceCameraManager::StartCamera() {
    try {
        const auto service = Engine::Device::ICameraService::Current();
        const std::vector<CameraDevice> devices = service->devices();
        const int index = FirstBackCamera(devices);
        if (index < 0) return false;
        const CameraDevice& device = devices[static_cast<std::size_t>(index)];
        const CameraResolution resolution =
            GetWebCameraDeviceResolution(device, Engine::Screen::width(), Engine::Screen::height());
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
    rawImage.rectTransform().localEulerAngles({0.0f, 0.0f, -static_cast<float>(_cameraTexture->videoRotationAngle())});
}

void DeviceCameraManager::DestroyCamera() {
    if (_cameraTexture) _cameraTexture->Stop();
}
