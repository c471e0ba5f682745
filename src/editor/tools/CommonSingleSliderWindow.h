#pragma once
// CommonSingleSliderWindow: one 0..1 slider with a number field showing the value on the
// caller's display range. Every change goes to the caller at once; values near 0, 0.5 and 1 snap
// unless snapping is off. Closing keeps what was last reported.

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

class CommonSingleSliderWindow : public ValueWindow {
public:
    static constexpr std::string_view ClassName = "CommonSingleSliderWindow";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string label;
        std::function<void(float)> output;
        float defaultValue = 0;
        float scaleTextMin = 0;
        float scaleTextMax = 1;
        std::string upLabel;
        std::string downLabel;
        bool isSnapDisable = false;
    };

    static void Open(std::string label, std::function<void(float)> output = nullptr, float defaultValueSlider = 0,
                     float scaleTextMin = 0, float scaleTextMax = 1, std::string upText = "", std::string downText = "",
                     bool isSnapModeDisable = false);
    static void OnWindowOpen(std::shared_ptr<SceneParam> param);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SliderInit(float defaultValue, float scaleTextMin, float scaleTextMax);
    void CheckSnap(float v);

    // Template settings.
    Engine::Handle<Engine::Slider> _slider;
    Engine::Handle<Engine::InputField> _number;
    Engine::Handle<Engine::TextLabel> _infoText;
    Engine::Handle<Engine::TextLabel> _infoExpansion;
    Engine::Handle<Engine::TextLabel> _infoReduction;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::function<void(float)> _onValuechange;
    bool _isSnapDisable = false;
    Engine::Subscription _endEdit;
};
