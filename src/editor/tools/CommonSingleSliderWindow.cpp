/*
 * Opens a popup with one slider from 0 to 1, a number field on the caller's own scale and labels
 * for the two directions. InitWithParameter connects the slider to CheckSnap, fills in the texts
 * and then lets SliderInit tie the number field to the slider. CheckSnap is where a moved value is
 * pulled to a snap point and passed to the caller.
 */
#include "editor/tools/CommonSingleSliderWindow.h"

#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "editor/tools/ValueNumberText.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::ValueNumberText;

void CommonSingleSliderWindow::Open(std::string label, std::function<void(float)> output, float defaultValueSlider,
                                    float scaleTextMin, float scaleTextMax, std::string upText, std::string downText,
                                    bool isSnapModeDisable) {
    auto param = std::make_shared<SceneParam>();
    param->label = std::move(label);
    param->output = std::move(output);
    param->defaultValue = defaultValueSlider;
    param->scaleTextMin = scaleTextMin;
    param->scaleTextMax = scaleTextMax;
    param->upLabel = std::move(upText);
    param->downLabel = std::move(downText);
    param->isSnapDisable = isSnapModeDisable;
    OnWindowOpen(std::move(param));
}

void CommonSingleSliderWindow::OnWindowOpen(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenWindow<CommonSingleSliderWindow>(std::move(param));
}

void CommonSingleSliderWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    ValueWindow::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) param = std::make_shared<SceneParam>();
    SetTitle(param->label);
    // Must be set before ListenToSlider, since applying the default there can already run
    // CheckSnap, which reads this flag.
    _isSnapDisable = param->isSnapDisable;
    // A default that moves the slider runs the snap and reports like a user's change.
    ListenToSlider(
        _slider.get(), _onValuechange, param->output, [this](float v) { CheckSnap(v); }, param->defaultValue);
    // The info line states the display range, with both limits written in their shortest form.
    if (auto* info = _infoText.get())
        info->text(Quor::Core::StringFormat::Format(
            TextDefines::CreateNameCard::menuInfoLabelRange(),
            {ValueNumberText::Shortest(param->scaleTextMin), ValueNumberText::Shortest(param->scaleTextMax)}));
    if (auto* up = _infoExpansion.get()) up->text(param->upLabel);
    if (auto* down = _infoReduction.get()) down->text(param->downLabel);
    if (auto* number = _number.get()) number->node().SetActive(true);
    SliderInit(param->defaultValue, param->scaleTextMin, param->scaleTextMax);
}

// defaultValue is a slider position, while the two scale limits apply to the number shown. The
// returned subscription is kept in _endEdit, so the window owns the link to the number field.
void CommonSingleSliderWindow::SliderInit(float defaultValue, float scaleTextMin, float scaleTextMax) {
    // The number rounds to the nearest whole one as the slider moves.
    _endEdit = BindRowNumber(_number, _slider, _onValuechange, scaleTextMin, scaleTextMax, defaultValue, 0.5f);
}

// Pulls values close to 0, 0.5 and 1 onto them. The limits themselves do not snap: 0.49 becomes
// 0.5, but exactly 0.48 or 0.52 stays, as do 0.02 and 0.98.
void CommonSingleSliderWindow::CheckSnap(float v) {
    Engine::Slider* slider = _slider.get();
    if (!slider) return;
    if (!_isSnapDisable) {
        if (v < 0.02f)
            slider->value(0);
        else if (0.48f < v && v < 0.52f)
            slider->value(0.5f);
        else if (v > 0.98f)
            slider->value(1);
    }
    // Reports the value read back from the slider and not v, so the caller gets the snapped one:
    // for v = 0.49 it receives 0.5.
    if (_onValuechange) _onValuechange(slider->value());
}

void CommonSingleSliderWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    ValueWindow::VisitReferences(v);
    v(_slider);
    v(_number);
    v(_infoText);
    v(_infoExpansion);
    v(_infoReduction);
}

void CommonSingleSliderWindow::BuildTemplate(Engine::Node& root) {
    auto& window = root.AddComponent<CommonSingleSliderWindow>();
    CommonPopup& panel = BuildPanel(root, window, 1200, 600);
    Engine::UiBuilder info = Engine::UiBuilder(panel.node()).Child("Info");
    info.Pos(0, 90).Size(1000, 110);
    window._infoText.Reset(&ScreenTemplates::Label(info.node(), "Label", "", 34, ScreenTemplates::Ink));
    // The row creates the slider, number field and both direction labels together; their contents
    // come later, from InitWithParameter.
    const SliderRow row = BuildSliderRow(panel.node(), "Row", -40);
    window._slider.Reset(row.slider);
    window._number.Reset(row.number);
    window._infoExpansion.Reset(row.up);
    window._infoReduction.Reset(row.down);
}
