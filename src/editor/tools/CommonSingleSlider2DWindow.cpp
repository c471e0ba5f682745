/*
 * Opens a popup with one two-dimensional pad and connects the pad straight to the caller's output.
 * Open packs its arguments into a SceneParam, the scene manager opens the window with it, and
 * InitWithParameter hands title, callback and starting point on. The window keeps no copy of the
 * value; the Slider2D holds it.
 */
#include "editor/tools/CommonSingleSlider2DWindow.h"

#include "editor/tools/Slider2D.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void CommonSingleSlider2DWindow::Open(std::string label, std::function<void(float, float)> output,
                                      std::optional<Engine::Vector2> defaultValue) {
    auto param = std::make_shared<SceneParam>();
    param->label = std::move(label);
    param->output = std::move(output);
    param->defaultValue = defaultValue;
    OnWindowOpen(std::move(param));
}

void CommonSingleSlider2DWindow::OnWindowOpen(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenWindow<CommonSingleSlider2DWindow>(std::move(param));
}

void CommonSingleSlider2DWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    ValueWindow::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // With no usable parameter the window still opens, with a blank title and no receiver.
    if (!param) param = std::make_shared<SceneParam>();
    SetTitle(param->label);
    if (auto* pad = _slider.get()) {
        pad->onValueChange = param->output;
        // A missing default becomes (0, 0).
        pad->value(param->defaultValue.value_or(Engine::Vector2{0, 0}));
    }
}

void CommonSingleSlider2DWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    ValueWindow::VisitReferences(v);
    v(_slider);
}

// The pad's node carries the Slider2D, and the handle is a child of the stretched drag area. The
// slider works on these two rects, so both are given to it here.
void CommonSingleSlider2DWindow::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    auto& window = root.AddComponent<CommonSingleSlider2DWindow>();
    CommonPopup& panel = BuildPanel(root, window, 900, 800);
    UiBuilder pad = UiBuilder(panel.node()).Child("Pad");
    pad.Pos(0, -10).Size(480, 480);
    ScreenTemplates::Fill(pad.node(), {0.93f, 0.93f, 0.95f, 1});
    UiBuilder area = pad.Child("DragArea");
    area.Stretch();
    UiBuilder handle = area.Child("Handle");
    handle.Size(56, 56);
    ScreenTemplates::Fill(handle.node(), ScreenTemplates::Positive);
    auto& slider = pad.Add<Slider2D>();
    slider._handle.Reset(&handle.rect());
    slider._dragAbleArea.Reset(&area.rect());
    window._slider.Reset(&slider);
}
