#pragma once
// CommonSingleSlider2DWindow: a 2-D pad (Slider2D) whose point goes to the caller on every drag,
// (0.5, 0.5) being the neutral offset. Opening places the handle and reports nothing.

#include "editor/tools/ValueWindow.h"

#include "engine/scene/Math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Slider2D;

class CommonSingleSlider2DWindow : public ValueWindow {
public:
    static constexpr std::string_view ClassName = "CommonSingleSlider2DWindow";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string label;
        std::function<void(float, float)> output;
        std::optional<Engine::Vector2> defaultValue;
    };

    static void Open(std::string label, std::function<void(float, float)> output = nullptr,
                     std::optional<Engine::Vector2> defaultValue = std::nullopt);
    static void OnWindowOpen(std::shared_ptr<SceneParam> param);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;

    // Template setting.
    Engine::Handle<Slider2D> _slider;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
