/*
 * Drives a device camera from permission to a finished photo. SceneStart runs a coroutine that
 * first waits for permission and a listed device, then wires the buttons and starts the preview
 * through InitCamera. A press on the take button goes TakePhoto, CapturePhoto, HandOn, and from
 * there to the crop window or to the caller's callback. _cameraTexture and _currentDeviceIndex are
 * the shared state: the index selects the device and also decides the mirroring of both preview
 * and photo.
 */
#include "editor/tools/CameraCaptureScene.h"

#include "card/canvas/SpriteTextureExtensions.h"
#include "core/QuorDefines.h"
#include "editor/tools/CropImageWindow.h"
#include "engine/device/AppFocus.h"
#include "engine/device/IPermissionService.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Screen.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <cstdio>
#include <cstring>

using Engine::UiBuilder;
using Quor::ScreenTemplates;
using Quor::SpriteTextureExtensions;
namespace Device = Engine::Device;

namespace {
constexpr float ShieldFade = 0.2f;
// The preview's size in the template and the bounds FitPreview fits the picture into, so both stay
// in step.
constexpr float PreviewWidth = 1600, PreviewHeight = 900;
} // namespace

SceneBase::SceneParamPtr CameraCaptureScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndHome);
}

void CameraCaptureScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    // A parameter of another type, or none, ends in the default one: crop wanted, no callback.
    // After this call _param is never null.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _param = std::move(param);
    if (!_param) _param = std::make_shared<SceneParam>();
}

void CameraCaptureScene::SceneStart() {
    PageScene::SceneStart();
    StartTask(CoSceneStart());
}

// Without permission the coroutine ends here, so the swap button gets no handler. The swap button
// is wired only just before the last call, so _currentDeviceIndex is still 0 and agrees with the
// index passed. That call reuses the texture made in CoInitWebCam and reads its size again for the
// aspect ratio.
Engine::Routine CameraCaptureScene::CoSceneStart() {
    co_yield CoInitWebCam();
    if (!_permitted) co_return;
    co_yield Engine::WaitForEndOfFrame{};
    co_yield Engine::WaitForEndOfFrame{};
    InitSwapCamera();
    InitCamera(0);
}

Engine::Routine CameraCaptureScene::CoInitWebCam() {
    auto permissions = Device::IPermissionService::Current();
    if (!permissions->HasUserAuthorizedPermission(Device::Permission::Camera)) {
        permissions->RequestUserPermission(Device::Permission::Camera);
        // The system's dialog holds the focus until the user answers it.
        co_yield nullptr;
        // The yield before this leaves the dialog a frame to take the focus. Tested at once,
        // hasFocus could still be true and the permission would be read before the user has
        // answered.
        Engine::WaitUntil answered{[] { return Device::AppFocus::hasFocus(); }};
        co_yield std::move(answered);
    }
    _permitted = permissions->HasUserAuthorizedPermission(Device::Permission::Camera);
    if (!_permitted) {
        // The popup's callback can run after the page is gone, so it holds a handle and looks the
        // page up when called.
        Engine::Handle<CameraCaptureScene> self(this);
        MessagePopup::Open("エラー", "カメラがないよ！", nullptr, [self] {
            if (CameraCaptureScene* page = self.get()) page->OnClickCancel();
        });
        co_return;
    }
    // This wait has no time limit. Until a device is listed the take button has no handler, but
    // the page can still be left.
    Engine::WaitUntil listed{[] { return !Device::ICameraService::Current()->devices().empty(); }};
    co_yield std::move(listed);
    co_yield Engine::WaitForEndOfFrame{};
    // A count taken once, used only to decide whether swapping makes sense; InitCamera asks the
    // service for the list afresh.
    deviceNum = static_cast<int>(Device::ICameraService::Current()->devices().size());
    InitCamera(_currentDeviceIndex);
    if (CommonButton* take = _takePhoto.get()) take->SetOnClick([this] { TakePhoto(); });
}

void CameraCaptureScene::InitSwapCamera() {
    if (CommonButton* swap = _swapCamera.get())
        swap->SetOnClick([this] {
            // With a single camera the press does nothing, which keeps the index at 0. Otherwise
            // it flips between 0 and 1, so a third device is not reached.
            if (deviceNum <= 1) return;
            _currentDeviceIndex = _currentDeviceIndex == 0 ? 1 : 0;
            InitCamera(_currentDeviceIndex);
        });
}

// The old picture is stopped and taken off the preview before anything can fail, so an early
// return for a bad index or a missing resolution leaves an empty preview instead of a frozen
// frame. Mirroring reads _currentDeviceIndex, not the argument, so a caller must have set that
// member to the same index.
void CameraCaptureScene::InitCamera(int deviceIndex) {
    Engine::RawImage* preview = _rawImage.get();
    if (_cameraTexture) _cameraTexture->Stop();
    if (preview) preview->texture(nullptr);
    const auto devices = Device::ICameraService::Current()->devices();
    if (deviceIndex < 0 || deviceIndex >= static_cast<int>(devices.size())) return;
    const Device::CameraDevice& device = devices[static_cast<std::size_t>(deviceIndex)];
    Device::CameraResolution resolution;
    try {
        resolution = Device::ChooseCameraResolution(device, Engine::Screen::width(), Engine::Screen::height(),
                                                    static_cast<int>(QuorDefines::maxTextureSize.x));
    } catch (const std::invalid_argument&) {
        return; // a device that offers no resolution shows nothing
    }
    if (!_cameraTexture) {
        _cameraTexture = Device::ICameraService::Current()->CreateTexture(device.name, resolution.width,
                                                                          resolution.height, FrameRate);
    } else {
        // After the first call the same texture object is pointed at the new device, so holders of
        // cameraTexture() keep a valid object across a swap.
        _cameraTexture->deviceName(device.name);
        _cameraTexture->requestedWidth(resolution.width);
        _cameraTexture->requestedHeight(resolution.height);
    }
    if (preview) {
        preview->texture(_cameraTexture->texture());
        // A negative x scale mirrors only the display of the second camera. The pixels stay as
        // they are, which is why CapturePhoto flips them itself.
        preview->node().rectTransform().localScale({_currentDeviceIndex == 0 ? 1.0f : -1.0f, 1, 1});
    }
    _cameraTexture->Stop();
    try {
        _cameraTexture->Play();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "camera: %s\n", e.what());
        return;
    }
    // The height test guards the division; while no height is known, the former ratio stays, 1 at
    // the start.
    if (_cameraTexture->height() > 0)
        _aspectRatio = static_cast<float>(_cameraTexture->width()) / static_cast<float>(_cameraTexture->height());
    FitPreview();
}

void CameraCaptureScene::FitPreview() {
    Engine::RawImage* preview = _rawImage.get();
    if (!preview || _aspectRatio <= 0) return;
    // Fits in the preview area, keeping the camera's aspect.
    float w = PreviewWidth, h = PreviewWidth / _aspectRatio;
    // Full width is tried first. A 4:3 camera would need 1600 x 1200, too high, so it becomes 1200
    // x 900; a 2:1 camera fits at once as 1600 x 800.
    if (h > PreviewHeight) {
        h = PreviewHeight;
        w = PreviewHeight * _aspectRatio;
    }
    preview->node().rectTransform().sizeDelta({w, h});
}

CameraCaptureScene::Texture CameraCaptureScene::currentTexture() const {
    const Engine::RawImage* preview = _rawImage.get();
    return preview ? preview->texture() : nullptr;
}

// Returns null when no camera plays or the frame does not match the texture; TakePhoto then simply
// stays on the page. ReadPixels may throw, which TakePhoto catches.
CameraCaptureScene::Texture CameraCaptureScene::CapturePhoto() const {
    if (!_cameraTexture || !_cameraTexture->isPlaying()) return nullptr;
    const Device::CameraFrame frame = _cameraTexture->ReadPixels();
    auto photo = std::make_shared<Engine::Texture2D>(frame.width, frame.height);
    auto& bytes = photo->bytes();
    // The memcpy below checks nothing, so both buffers must have the same length.
    if (bytes.size() != frame.rgba.size()) return nullptr;
    std::memcpy(bytes.data(), frame.rgba.data(), bytes.size());
    photo->Apply();
    // Mirror first, turn second: with a quarter turn, the other order would give a picture upside
    // down by comparison.
    if (_currentDeviceIndex != 0) photo = SpriteTextureExtensions::FlipX(photo);
    const auto orientation = Engine::Screen::orientation();
    if (orientation == Engine::ScreenOrientation::Portrait ||
        orientation == Engine::ScreenOrientation::PortraitUpsideDown)
        photo = SpriteTextureExtensions::Rotate(photo, true);
    return photo;
}

void CameraCaptureScene::TakePhoto() {
    Engine::Handle<CameraCaptureScene> self(this);
    Quor::ShieldManager::ShowLoading(
        [self] {
            CameraCaptureScene* page = self.get();
            if (!page) return;
            Texture photo;
            try {
                photo = page->CapturePhoto();
            } catch (const std::runtime_error& e) {
                std::fprintf(stderr, "camera: %s\n", e.what());
            }
            // Reached also when the capture threw or gave null, so a failed photo does not leave
            // the loading shield up. It comes before HandOn, which may open a window or leave the
            // page.
            Quor::ShieldManager::HideLoading(ShieldFade);
            if (photo) page->HandOn(std::move(photo));
        },
        ShieldFade);
}

void CameraCaptureScene::HandOn(Texture photo) {
    if (_param && _param->needCropTexture) {
        // The crop path does not close this page; only the direct path below ends in
        // OnClickCancel.
        OnChangeToCropImageScene(std::move(photo));
        return;
    }
    if (_param && _param->onResponseCameraTexture) _param->onResponseCameraTexture(photo, Engine::Color::white());
    OnClickCancel();
}

void CameraCaptureScene::OnChangeToCropImageScene(Texture texture) {
    auto crop = std::make_shared<CropImageWindow::SceneParam>();
    crop->requestCropTexture = std::move(texture);
    // The crop window gets the caller's own callback, so the caller receives the photo the same
    // way with or without cropping.
    if (_param) crop->respCropTexture = _param->onResponseCameraTexture;
    crop->requestBaseImageColor = Engine::Color::white();
    CropImageWindow::Open(std::move(crop));
}

// May run twice, since OnClickCancel calls it and OnDestroyed calls it again; the second run finds
// no texture and changes nothing. Stopping comes before the reset, because another holder of the
// shared pointer could keep the texture alive and running.
void CameraCaptureScene::ReleaseCamera() {
    if (_cameraTexture) _cameraTexture->Stop();
    if (Engine::RawImage* preview = _rawImage.get()) preview->texture(nullptr);
    _cameraTexture.reset();
}

void CameraCaptureScene::OnClickCancel() {
    ReleaseCamera();
    PageScene::BackScene();
}

void CameraCaptureScene::OnDestroyed() {
    ReleaseCamera();
    PageScene::OnDestroyed();
}

void CameraCaptureScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_rawImage);
    v(_takePhoto);
    v(_swapCamera);
}

void CameraCaptureScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root);
    ScreenTemplates::Fill(body, {0.1f, 0.1f, 0.12f, 1});
    auto& page = root.AddComponent<CameraCaptureScene>();
    UiBuilder preview = UiBuilder(body).Child("Preview");
    preview.Pos(0, 40).Size(PreviewWidth, PreviewHeight);
    Engine::RawImage& image = preview.Add<Engine::RawImage>();
    image.raycastTarget(false);
    page._rawImage = &image;
    page._takePhoto = &ScreenTemplates::Button(body, "TakePhoto", "撮影", ScreenTemplates::Positive, 0, -470, 300, 110);
    page._swapCamera =
        &ScreenTemplates::Button(body, "SwapCamera", "切替", ScreenTemplates::HeaderBar, 700, -470, 240, 110);
}
