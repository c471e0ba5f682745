/*
 * Packs the caller's labels, outputs, defaults and display range into a SceneParam, opens the
 * window through the scene manager and wires two slider rows from it. InitWithParameter first
 * hands each slider its output and CheckSnap, then SliderInit binds the number fields to the same
 * sliders and callbacks. When CheckSnap runs for a row, it pulls values near the middle to 0.5 and
 * passes the slider's resulting value to that row's callback.
 */
#include "editor/tools/DoubleSliderWindow.h"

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

void DoubleSliderWindow::Open(std::string mainLabel, std::function<void(float)> output, float defaultValue,
                              std::function<void(float)> outputOption, float optionDefault, float scaleTextMin,
                              float scaleTextMax, std::string upText, std::string downText) {
    auto param = std::make_shared<SceneParam>();
    param->label = std::move(mainLabel);
    param->mainOutput = std::move(output);
    param->mainDefaultValue = defaultValue;
    param->outputOption = std::move(outputOption);
    param->optionDefaultValue = optionDefault;
    param->scaleTextMin = scaleTextMin;
    param->scaleTextMax = scaleTextMax;
    param->upLabel = std::move(upText);
    param->downLabel = std::move(downText);
    OnWindowOpen(std::move(param));
}

void DoubleSliderWindow::OnWindowOpen(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenWindow<DoubleSliderWindow>(std::move(param));
}

void DoubleSliderWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    ValueWindow::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing parameter, or one of another type, is replaced by the defaults: no outputs, both
    // sliders at 0 and a display range of 0 to 1.
    if (!param) param = std::make_shared<SceneParam>();
    if (auto* info = _infoText.get())
        info->text(Quor::Core::StringFormat::Format(
            TextDefines::CreateNameCard::menuInfoLabelRange2(),
            {ValueNumberText::Shortest(param->scaleTextMin), ValueNumberText::Shortest(param->scaleTextMax)}));
    SetTitle(param->label);
    // Holds what differs between the rows. callback is a reference, so although the loop copies
    // each Side, ListenToSlider is handed the window's own member and not a copy of it.
    struct Side {
        Engine::Slider* slider;
        std::function<void(float)>& callback;
        std::function<void(float)> output;
        bool isMain;
        float defaultValue;
        Engine::TextLabel* up;
        Engine::TextLabel* down;
    };
    for (Side side : {Side{_sliderL.get(), _onValuechangeL, param->mainOutput, true, param->mainDefaultValue,
                           _infoExpansionL.get(), _infoReductionL.get()},
                      Side{_sliderR.get(), _onValuechangeR, param->outputOption, false, param->optionDefaultValue,
                           _infoExpansionR.get(), _infoReductionR.get()}}) {
        // The lambda captures a copy of isMain, as side is gone once its loop pass ends, while the
        // slider can still report values later.
        ListenToSlider(
            side.slider, side.callback, side.output, [this, main = side.isMain](float v) { CheckSnap(v, main); },
            side.defaultValue);
        if (side.up) side.up->text(param->upLabel);
        if (side.down) side.down->text(param->downLabel);
    }
    // Runs after the loop, so that BindRowNumber gets the two callbacks as ListenToSlider left
    // them.
    SliderInit(param->mainDefaultValue, param->optionDefaultValue, param->scaleTextMin, param->scaleTextMax);
}

// Both rows share the text range but start from their own default. The subscriptions are kept in
// members; a second call replaces them.
void DoubleSliderWindow::SliderInit(float mainDefault, float optionDefault, float scaleTextMin, float scaleTextMax) {
    // The numbers are cut to whole ones, never rounded.
    _endEditL = BindRowNumber(_numberL, _sliderL, _onValuechangeL, scaleTextMin, scaleTextMax, mainDefault, 0);
    _endEditR = BindRowNumber(_numberR, _sliderR, _onValuechangeR, scaleTextMin, scaleTextMax, optionDefault, 0);
}

void DoubleSliderWindow::CheckSnap(float v, bool isMainSlider) {
    Engine::Slider* slider = (isMainSlider ? _sliderL : _sliderR).get();
    const auto& callback = isMainSlider ? _onValuechangeL : _onValuechangeR;
    if (!slider) return;
    // Both bounds are exclusive: 0.49 becomes 0.5, while 0.47 stays. The callback below reads the
    // slider again instead of using v, so it reports 0.5 and not 0.49.
    if (0.48f < v && v < 0.52f) slider->value(0.5f);
    if (callback) callback(slider->value());
}

void DoubleSliderWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    ValueWindow::VisitReferences(v);
    v(_infoText);
    v(_sliderL);
    v(_sliderR);
    v(_numberL);
    v(_numberR);
    v(_infoExpansionL);
    v(_infoReductionL);
    v(_infoExpansionR);
    v(_infoReductionR);
}

void DoubleSliderWindow::BuildTemplate(Engine::Node& root) {
    auto& window = root.AddComponent<DoubleSliderWindow>();
    CommonPopup& panel = BuildPanel(root, window, 1200, 700);
    Engine::UiBuilder info = Engine::UiBuilder(panel.node()).Child("Info");
    info.Pos(0, 150).Size(1000, 80);
    window._infoText.Reset(&ScreenTemplates::Label(info.node(), "Label", "", 34, ScreenTemplates::Ink));
    const SliderRow left = BuildSliderRow(panel.node(), "RowL", 40);
    window._sliderL.Reset(left.slider);
    window._numberL.Reset(left.number);
    window._infoExpansionL.Reset(left.up);
    window._infoReductionL.Reset(left.down);
    const SliderRow right = BuildSliderRow(panel.node(), "RowR", -100);
    window._sliderR.Reset(right.slider);
    window._numberR.Reset(right.number);
    window._infoExpansionR.Reset(right.up);
    window._infoReductionR.Reset(right.down);
}
