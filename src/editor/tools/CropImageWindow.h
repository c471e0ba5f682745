#pragma once
// CropImageWindow: trims a photo before it goes onto the card. The photo lies on a temporary
// one-sided landscape card of the window's own, under a movable, resizable crop frame that starts
// over the whole photo; it can be turned by 90 degrees. OK trims the photo to the frame after a
// confirmation, provided the frame covers visible pixels, and hands the trimmed texture back.

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/ImageBaseObject.h"
#include "engine/scene/Color.h"
#include "engine/scene/Texture.h"
#include "ui/WindowScene.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
}
namespace Quor {
class NameCardObject;
class ObjectAnimation;
} // namespace Quor

class CropImageWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "CropImageWindow";
    static void BuildTemplate(Engine::Node& root);
    using Texture = std::shared_ptr<Engine::Texture2D>;
    static constexpr int PlaceholderSize = 10;

    struct SceneParam : BaseSceneParam {
        Texture requestCropTexture;
        std::function<void(Texture, Engine::Color)> respCropTexture;
        std::function<void(Texture, Quor::ImageBaseObject*)> respCropTextureByImageObj;
        Engine::Color requestBaseImageColor = Engine::Color::white();
        Engine::Handle<Quor::ImageBaseObject> refImageObj;
    };

    static void Open(std::shared_ptr<SceneParam> param);

    // Template settings.
    Engine::Handle<Quor::NameCardObject> _nameCard;
    Engine::Handle<Engine::RectTransform> _cropArea;
    Engine::Handle<Quor::FreeTransformUI> _cropKnobs;
    Engine::Handle<Quor::ObjectAnimation> _infoAnimation;
    Engine::Handle<Engine::TextLabel> _textNotImage;
    Engine::Handle<CommonButton> _rotateButton;

    Quor::ImageBaseObject* currentFocusIconObject() const { return _currentFocusIconObject.get(); }

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnClickOk() override;
    void OnPressAndroidBackKey() override { Close(); }

    void InitRawTexture(Texture texture);
    void RotateTexture();
    // Scales the card down, when needed, so that its paper lies inside the card area.
    static void FitCardInArea(Quor::NameCardObject& card);
    // One colour with r, g, b >= 0.25 and a >= 0.15 is enough.
    static bool CheckRangeColor(const std::vector<Engine::Color>& colors);
    // Whether the message that nothing can be trimmed was asked for last.
    bool showingNotImage() const { return _showingNotImage; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    static void OnWindowOpen(std::shared_ptr<SceneParam> param);
    void ShowNotImage();
    void Trim();

    std::shared_ptr<SceneParam> _param;
    Engine::Handle<Quor::ImageBaseObject> _currentFocusIconObject;
    bool _showingNotImage = false;
};
