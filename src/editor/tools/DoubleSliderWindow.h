/*
 * Declares a popup that edits two values at once, each with its own output callback and default.
 * Open fills a SceneParam and InitWithParameter sets up both rows from it; the L members serve the
 * main value, the R members the option value.
 */
#pragma once
// DoubleSliderWindow: two 0..1 sliders with number fields (width and height), sharing one display
// range and one pair of end labels. Only the middle snaps; the numbers are always truncated.

#include "editor/tools/ValueWindow.h"

#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Slider;
class InputField;
class TextLabel;
} // namespace Engine

class DoubleSliderWindow : public ValueWindow {
public:
    static constexpr std::string_view ClassName = "DoubleSliderWindow";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string label;
        std::function<void(float)> mainOutput;
        float mainDefaultValue = 0;
        std::function<void(float)> outputOption;
        float optionDefaultValue = 0;
        // The range goes into the info text and the number fields; the sliders are not given it.
        float scaleTextMin = 0;
        float scaleTextMax = 1;
        std::string upLabel;
        std::string downLabel;
    };

    static void Open(std::string mainLabel, std::function<void(float)> output, float defaultValue,
                     std::function<void(float)> outputOption, float optionDefault, float scaleTextMin = 0,
                     float scaleTextMax = 1, std::string upText = "", std::string downText = "");
    static void OnWindowOpen(std::shared_ptr<SceneParam> param);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SliderInit(float mainDefault, float optionDefault, float scaleTextMin, float scaleTextMax);
    // v is the slider position, not the displayed number; true picks the L row, false the R row.
    void CheckSnap(float v, bool isMainSlider);

    // Template settings.
    Engine::Handle<Engine::TextLabel> _infoText;
    Engine::Handle<Engine::Slider> _sliderL, _sliderR;
    Engine::Handle<Engine::InputField> _numberL, _numberR;
    Engine::Handle<Engine::TextLabel> _infoExpansionL, _infoReductionL, _infoExpansionR, _infoReductionR;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    // One callback per row, shared by its slider and its number field.
    std::function<void(float)> _onValuechangeL, _onValuechangeR;
    Engine::Subscription _endEditL, _endEditR;
};
