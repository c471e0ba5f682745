#pragma once
// CameraCaptureScene: the live picture of a device camera, a swap between the first two cameras
// and a take-photo button. The photo is mirrored for the second camera and turned upright in
// portrait, then trimmed in the crop window or handed straight to the caller. The camera asks for
// its permission first; without a device the page waits with an empty preview. Leaving the page
// by any way stops the camera and lets its texture go.

#include "engine/device/ICameraService.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Color.h"
#include "engine/scene/Texture.h"
#include "ui/PageScene.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {
class RawImage;
}
class CommonButton;

class CameraCaptureScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "CameraCaptureScene";
    static void BuildTemplate(Engine::Node& root);
    using Texture = std::shared_ptr<Engine::Texture2D>;
    static constexpr int FrameRate = 30;

    struct SceneParam : BaseSceneParam {
        bool needCropTexture = true;
        std::function<void(Texture, Engine::Color)> onResponseCameraTexture;
    };

    // Template settings.
    Engine::Handle<Engine::RawImage> _rawImage;
    Engine::Handle<CommonButton> _takePhoto;
    Engine::Handle<CommonButton> _swapCamera;

    int deviceNum = 0;

    SceneParamPtr GetCommonMenuWindowParam() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnPressAndroidBackKey() override { OnClickCancel(); }

    Engine::Routine CoInitWebCam();
    void InitSwapCamera();
    void InitCamera(int deviceIndex);
    void OnClickCancel();
    void OnChangeToCropImageScene(Texture texture);
    // The preview's texture; null while no camera shows.
    Texture currentTexture() const;

    int currentDeviceIndex() const { return _currentDeviceIndex; }
    // The preview's width / height as its fitter keeps it.
    float aspectRatio() const { return _aspectRatio; }
    const std::shared_ptr<Engine::Device::CameraTexture>& cameraTexture() const { return _cameraTexture; }
    // The copied, mirrored and turned frame (what the take-photo button hands on).
    Texture CapturePhoto() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnDestroyed() override;

private:
    Engine::Routine CoSceneStart();
    void TakePhoto();
    void HandOn(Texture photo);
    void ReleaseCamera();
    void FitPreview();

    std::shared_ptr<Engine::Device::CameraTexture> _cameraTexture;
    int _currentDeviceIndex = 0;
    bool _permitted = false;
    float _aspectRatio = 1;
    std::shared_ptr<SceneParam> _param;
};
