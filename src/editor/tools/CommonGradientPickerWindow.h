/*
 * Declares a popup that keeps no separate copy of the gradient: the preview component is the
 * state, and the add button and corner images mirror it. Callers enter through Open, which packs
 * its arguments into a SceneParam for OnWindowOpen. The handles set by BuildTemplate are public,
 * while those looked up at run time are private and have read-only accessors.
 */
#pragma once
// CommonGradientPickerWindow: edits a four-colour gradient (a text's, background's or icon's
// four-corner gradient effect) and keeps the user's saved gradients (at most 10). Each colour is
// chosen in the colour picker window; every change goes to the caller at once.

#include "editor/tools/ValueWindow.h"

#include "editor/tools/GradientPreset.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/GraphicEffects.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CommonButton;

class CommonGradientPickerWindow : public ValueWindow {
public:
    using GradientPreset = Quor::Model::Data::GradientPreset;
    static constexpr std::string_view ClassName = "CommonGradientPickerWindow";
    static void BuildTemplate(Engine::Node& root);

    static constexpr std::string_view ColorSelectTitle = "Gradient Color Select";
    static constexpr double FadeDelay = 2;
    static constexpr double FadeTime = 1;

    // An empty output means that changes are shown but reported to nobody; an empty color leaves
    // the template's colours in place.
    struct SceneParam : BaseSceneParam {
        std::string label;
        std::function<void(const GradientPreset&)> output;
        std::optional<GradientPreset> color;
    };

    static void Open(std::string label, std::function<void(const GradientPreset&)> output = nullptr,
                     std::optional<GradientPreset> color = std::nullopt);
    static void OnWindowOpen(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;

    void SyncColor(const std::array<Engine::Color, 4>& colors);
    // Wires the tap of one corner button; index is 0 to 3.
    void SetSelectButton(int index);
    void SetPresetObject();
    void OnClickPreset(const Engine::GraphicGradient& effect);
    void SendAction();
    void SavePreset();
    void DeletePreset(int index);

    // Template settings.
    Engine::Handle<Engine::GraphicGradient> _preview;
    // Ordered bottom left, bottom right, top left, top right, matching color1 to color4.
    std::array<Engine::Handle<CommonButton>, 4> _colorSelectButton;
    Engine::Handle<CommonButton> _createGradientButton;
    // Button i shows saved gradient i, so the order must follow the saved list.
    std::vector<Engine::Handle<CommonButton>> _gradientPresetButton;
    Engine::Handle<CommonButton> _clear;

    Engine::CanvasGroup* previewGroup() const { return _cvg.get(); }
    Engine::Image* colorButtonImage(int i) const { return _colorSelectButtonImage[static_cast<std::size_t>(i)].get(); }
    Engine::CanvasGroup* colorButtonGroup(int i) const {
        return _colorSelectButtonCanvasGroup[static_cast<std::size_t>(i)].get();
    }
    Engine::GraphicGradient* createGradient() const { return _createGradient.get(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::array<Engine::Color, 4> PreviewColors() const;
    void SetColor(int index, Engine::Color c);

    std::function<void(const GradientPreset&)> _onValueChange;
    // Empty until SceneStart; the other three cached members are filled in Init.
    Engine::Handle<Engine::CanvasGroup> _cvg;
    Engine::Handle<Engine::GraphicGradient> _createGradient;
    // Parallel to _colorSelectButton, as is the group array below.
    std::array<Engine::Handle<Engine::Image>, 4> _colorSelectButtonImage;
    std::array<Engine::Handle<Engine::CanvasGroup>, 4> _colorSelectButtonCanvasGroup;
};
