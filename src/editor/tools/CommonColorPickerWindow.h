#pragma once
// CommonColorPickerWindow: one colour for a card object, the image editor's brush or a gradient
// corner. It wraps the HSV picker widget with the user's saved presets (ColorPresetList), a fixed
// default palette and the screen eyedropper. Every change goes to the caller at once.

#include "editor/tools/ValueWindow.h"

#include "engine/runtime/Routine.h"
#include "engine/scene/Color.h"
#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class HsvColorPicker;
class HsvColorPresets;
} // namespace Engine
class CommonButton;
class DefaultColorPreset;
class ScreenColorPicker;

class CommonColorPickerWindow : public ValueWindow {
public:
    static constexpr std::string_view ClassName = "CommonColorPickerWindow";
    static void BuildTemplate(Engine::Node& root);

    // The swatches of the preset strip and of the default palette.
    static constexpr int PresetSwatchCount = 8;
    static constexpr std::string_view DeleteTitle = "Confirm delete";
    static constexpr std::string_view DeleteMessage = "delete preset?";

    struct SceneParam : BaseSceneParam {
        std::string label;
        std::function<void(Engine::Color)> output;
        std::optional<Engine::Color> color;
    };

    static void Open(std::string label, std::function<void(Engine::Color)> output = nullptr,
                     std::optional<Engine::Color> color = std::nullopt);
    static void OnWindowOpen(std::shared_ptr<SceneParam> param);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void DeletePreset(int index);
    void ResetDefaultSelect();
    // The two-button "Confirm delete" / "delete preset?" dialog of the saved presets.
    static void ConfirmDeletePreset(std::function<void()> onOk);

    // Template settings.
    Engine::Handle<Engine::HsvColorPicker> _colorPicker;
    Engine::Handle<Engine::HsvColorPresets> _presets;
    std::vector<Engine::Handle<CommonButton>> _colorPresetButton;
    Engine::Handle<CommonButton> _addPresetButton;
    std::vector<Engine::Handle<CommonButton>> _defoultColorPresetButton;
    Engine::Handle<ScreenColorPicker> _screenColorPicker;

    const std::vector<DefaultColorPreset*>& defaultPresets() const { return _defaultPpresets; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Engine::Routine CoSceneStart();

    std::function<void(Engine::Color)> _onValueChange;
    std::optional<Engine::Color> _initColor;
    std::vector<DefaultColorPreset*> _defaultPpresets;
    Engine::Subscription _pickerWiring;
};
