#pragma once
// EditImageScene: paints on one picture handed over by the caller and hands the edited texture
// back. The picture lies as a photo object on a one-sided card of the page's own (two fingers
// zoom and pan it), in a pixel-exact raw image that the brush paints on; a side menu chooses the
// brush mode and its settings. Leaving asks first; saving asks, then hands the texture back.

#include "editor/tools/Brush.h"
#include "engine/scene/Texture.h"
#include "ui/PageScene.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace Quor {
class NameCardObject;
class RawImageObject;
class SimpleMenu;
} // namespace Quor
class CommonButton;

class EditImageScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "EditImageScene";
    static void BuildTemplate(Engine::Node& root);
    using Texture = std::shared_ptr<Engine::Texture2D>;
    using Range = std::pair<float, float>;
    static constexpr float ZoomMin = 0.5f;
    static constexpr float ZoomMax = 30;
    static constexpr float OriginalOverlayAlpha = 0.7f;

    struct SceneParam : BaseSceneParam {
        Texture requestEditTexture;
        std::function<void(Texture)> onResponseEditTexture;
    };

    // Template settings.
    Engine::Handle<Quor::NameCardObject> _nameCard;
    Engine::Handle<Quor::SimpleMenu> _menu;
    Engine::Handle<Quor::Brush> _brush;
    Engine::Handle<CommonButton> _saveBtn;

    // What the value windows' 0..1 maps onto.
    static constexpr Range _brushSize{1, 200};
    static constexpr Range _brushWeight{0, 1};
    static constexpr Range _trimWeight{0.02f, 1};
    static constexpr Range _brushTrimWeight{0.02f, 1};

    bool _showLoadingScreenOnChange() const override { return true; }
    SceneParamPtr GetCommonMenuWindowParam() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void BackScene() override;
    void OnPressAndroidBackKey() override { BackScene(); }

    void InitRawTexture(Texture texture);
    Quor::RawImageObject* currentFocusIconObject() const;
    // The unedited picture over the photo, made on first use; shown only in the redo mode.
    Engine::RawImage* originalImageObject();
    void SetBrushMode(Quor::Brush::DrawCircleMode mode);
    void OnClickOk();

    void ShowBrushColorPicker();
    void ShowBrushSize();
    void ShowBrushWeight();
    void ShowTrimWeight();
    void ShowBrushTrimWeight();
    void OpenValueWindow(const std::string& label, float start, void (EditImageScene::*setter)(float));
    // What one value v of the windows sets.
    void OnBrushSizeValue(float v);
    void OnBrushWeightValue(float v);
    void OnTrimWeightValue(float v);
    void OnBrushTrimWeightValue(float v);

    const Texture& originalTexture() const { return _originalTexture; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void HandBack();

    Texture _originalTexture;
    Engine::Handle<Engine::RawImage> _originalTextObject;
    std::function<void(Texture)> _onResponseEditTexture;
};
