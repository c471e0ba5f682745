/*
 * Builds and runs a colour picker window that reports each change to the caller's output function
 * while it is open. The HSV picker holds the current colour; the user's presets, the fixed palette
 * and the eyedropper are all given that one picker. InitWithParameter sets the starting colour and
 * the preset storage, then the coroutine started by SceneStart attaches the listeners. The fixed
 * palette's buttons are wired one frame later, and their selection marks are cleared whenever the
 * picker reports a change.
 */
#include "editor/tools/CommonColorPickerWindow.h"

#include "editor/tools/ColorPresetList.h"
#include "editor/tools/DefaultColorPreset.h"
#include "editor/tools/ScreenColorPicker.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/HsvColorPicker.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ColorPresetList;
using Quor::ScreenTemplates;

// With no colour given, the picker keeps the colour it was built with. The output function may be
// empty too, as it is tested before each call.
void CommonColorPickerWindow::Open(std::string label, std::function<void(Engine::Color)> output,
                                   std::optional<Engine::Color> color) {
    auto param = std::make_shared<SceneParam>();
    param->label = std::move(label);
    param->output = std::move(output);
    param->color = color;
    OnWindowOpen(std::move(param));
}

void CommonColorPickerWindow::OnWindowOpen(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenWindow<CommonColorPickerWindow>(std::move(param));
}

void CommonColorPickerWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    ValueWindow::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A foreign or missing parameter gives a window with default values instead of a null access
    // below.
    if (!param) param = std::make_shared<SceneParam>();
    SetTitle(param->label);
    _onValueChange = param->output;
    _initColor = param->color;
    // No listener is attached yet: nothing is reported.
    if (_initColor)
        if (auto* picker = _colorPicker.get()) picker->AssignColor(*_initColor);
    if (auto* presets = _presets.get())
        presets->SetStorage({[] { return ColorPresetList::Cached().color; },
                             [](const std::vector<Engine::Color>& colors) { ColorPresetList::Store(colors); }});
}

void CommonColorPickerWindow::SceneStart() {
    ValueWindow::SceneStart();
    StartTask(CoSceneStart());
}

// The index i captured by each handler is the preset's position in the strip: a press selects it,
// a long press asks to delete it.
Engine::Routine CommonColorPickerWindow::CoSceneStart() {
    Engine::Handle<CommonColorPickerWindow> self(this);
    for (std::size_t i = 0; i < _colorPresetButton.size(); ++i)
        if (auto* button = _colorPresetButton[i].get()) {
            button->SetOnClick([this, i] {
                if (auto* presets = _presets.get()) presets->Select(static_cast<int>(i));
            });
            button->SetOnLongPress([this, i] { DeletePreset(static_cast<int>(i)); });
        }
    if (auto* add = _addPresetButton.get())
        add->SetOnClick([this] {
            if (auto* presets = _presets.get()) presets->Add();
        });
    if (auto* picker = _colorPicker.get())
        _pickerWiring = picker->onValueChanged.Subscribe([this](Engine::Color c) {
            if (_onValueChange) _onValueChange(c);
            ResetDefaultSelect();
        });
    co_yield Engine::WaitForEndOfFrame{};
    // The window may have been closed during that frame. The handle is checked before a member is
    // touched again, as everything below reads this object.
    if (!self.get()) co_return;
    if (_initColor)
        if (auto* picker = _colorPicker.get()) picker->currentColor(*_initColor);
    // Cleared first so that a repeated run does not list a preset twice. Buttons that are gone or
    // have no DefaultColorPreset are left out, so positions here need not match
    // _defoultColorPresetButton; the click handler therefore finds its preset through the button.
    _defaultPpresets.clear();
    for (auto& handle : _defoultColorPresetButton)
        if (auto* button = handle.get())
            if (auto* preset = button->node().GetComponent<DefaultColorPreset>()) _defaultPpresets.push_back(preset);
    for (std::size_t i = 0; i < _defoultColorPresetButton.size(); ++i)
        if (auto* button = _defoultColorPresetButton[i].get())
            button->SetOnClick([this, i] {
                auto* picker = _colorPicker.get();
                auto* preset = _defoultColorPresetButton[i].get()
                                   ? _defoultColorPresetButton[i]->node().GetComponent<DefaultColorPreset>()
                                   : nullptr;
                if (!picker || !preset || !preset->Pallet()) return;
                // A default swatch never changes the alpha.
                const Engine::Color swatch = preset->Pallet()->color();
                // With the palette's {1, 0.5, 0, 1} and a picker alpha of 0.3, the result is {1,
                // 0.5, 0, 0.3}.
                const Engine::Color c{swatch.r, swatch.g, swatch.b, picker->currentColor().a};
                picker->currentColor(c);
                if (_onValueChange) _onValueChange(c);
                ResetDefaultSelect();
                // Selecting comes last. ResetDefaultSelect clears the mark of every listed preset,
                // this one included, and the picker's listener calls it as well, so an earlier
                // mark would be lost.
                preset->Select();
            });
}

void CommonColorPickerWindow::ResetDefaultSelect() {
    for (auto* preset : _defaultPpresets) preset->CancelSelect();
}

void CommonColorPickerWindow::ConfirmDeletePreset(std::function<void()> onOk) {
    MessagePopup::Open(std::string(DeleteTitle), std::string(DeleteMessage), std::move(onOk));
}

void CommonColorPickerWindow::DeletePreset(int index) {
    // Captures a copy of the handle instead of this window, so confirming after the window has
    // closed finds no presets and deletes nothing. The index is the one taken at the long press.
    ConfirmDeletePreset([presets = _presets, index] {
        if (auto* p = presets.get()) p->Delete(index);
    });
}

void CommonColorPickerWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    ValueWindow::VisitReferences(v);
    v(_colorPicker);
    v(_presets);
    for (auto& b : _colorPresetButton) v(b);
    v(_addPresetButton);
    for (auto& b : _defoultColorPresetButton) v(b);
    v(_screenColorPicker);
}

namespace {

// A square swatch at (x, y) of its parent: an image and a button on it.
CommonButton& Swatch(Engine::Node& parent, const std::string& name, float x, float y, Engine::Color color,
                     Engine::Image*& image) {
    Engine::UiBuilder s = Engine::UiBuilder(parent).Child(name);
    // Anchor and pivot both sit at the middle of the left edge, so x is the distance from the
    // parent's left side to the swatch's own left side, and y counts from the parent's middle.
    s.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(x, y).Size(80, 80);
    image = &ScreenTemplates::Fill(s.node(), color);
    // No transition, so that pressing does not tint the swatch and it keeps showing its exact
    // colour.
    s.Add<Engine::Button>().transition(Engine::SelectionTransition::None);
    return s.Add<CommonButton>();
}

// The array has the size that BuildTemplate's palette loop counts to; adding a colour beyond it
// does not compile until PresetSwatchCount grows.
constexpr Engine::Color DefaultPalette[CommonColorPickerWindow::PresetSwatchCount] = {
    {1, 1, 1, 1}, {0, 0, 0, 1},       {1, 0, 0, 1},    {1, 0.5f, 0, 1},
    {1, 1, 0, 1}, {0, 0.7f, 0.2f, 1}, {0, 0.4f, 1, 1}, {0.6f, 0.2f, 0.8f, 1}};

} // namespace

void CommonColorPickerWindow::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    auto& window = root.AddComponent<CommonColorPickerWindow>();
    CommonPopup& panel = BuildPanel(root, window, 1300, 1000);

    UiBuilder pickerNode = UiBuilder(panel.node()).Child("Picker");
    pickerNode.Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Pivot({0.5f, 0.5f}).Pos(0, 110).Size(760, 420);
    auto& picker = Engine::HsvColorPicker::Build(pickerNode, 760, 420);
    window._colorPicker.Reset(&picker);

    // The user's presets: swatches and the add swatch; the strip's defaults show while none is saved.
    UiBuilder strip = UiBuilder(panel.node()).Child("Presets");
    strip.Pos(0, -170).Size(1100, 90);
    auto& presets = strip.Add<Engine::HsvColorPresets>();
    presets._picker.Reset(&picker);
    presets.defaultPresetColors = {{1, 1, 1, 1}, {0, 0, 0, 1}};
    for (int i = 0; i < PresetSwatchCount; ++i) {
        Engine::Image* image = nullptr;
        // Swatches are 80 wide at steps of 110: the first covers 20 to 100, the second starts at
        // 130, which leaves a gap of 30.
        auto& button = Swatch(strip.node(), "Preset" + std::to_string(i), 20.0f + 110 * i, 0, {1, 1, 1, 1}, image);
        // Image and button are appended in the same pass, so position i means the same swatch in
        // both lists. Select and Delete rely on this when they are given a button's index.
        presets._swatches.emplace_back(image);
        window._colorPresetButton.emplace_back(&button);
    }
    Engine::Image* addImage = nullptr;
    // Takes the next step after the last preset, so it moves along when PresetSwatchCount changes.
    auto& add = Swatch(strip.node(), "AddPreset", 20.0f + 110 * PresetSwatchCount, 0, {1, 1, 1, 1}, addImage);
    ScreenTemplates::Label(add.node(), "Plus", "+", 48, ScreenTemplates::Ink);
    presets._addSwatch.Reset(addImage);
    window._addPresetButton.Reset(&add);
    window._presets.Reset(&presets);

    // The fixed palette.
    UiBuilder palette = UiBuilder(panel.node()).Child("Palette");
    palette.Pos(0, -280).Size(1100, 90);
    for (int i = 0; i < PresetSwatchCount; ++i) {
        Engine::Image* image = nullptr;
        auto& button =
            Swatch(palette.node(), "Default" + std::to_string(i), 20.0f + 110 * i, 0, DefaultPalette[i], image);
        auto& preset = button.node().AddComponent<DefaultColorPreset>();
        preset._pallet.Reset(image);
        UiBuilder mark = UiBuilder(button.node()).Child("Selected");
        mark.Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 1}).Pos(0, -6).Size(60, 10);
        // The mark takes no raycasts and starts hidden. The preset gets its node as _selectIcon.
        ScreenTemplates::Fill(mark.node(), ScreenTemplates::Positive).raycastTarget(false);
        mark.Active(false);
        preset._selectIcon.Reset(&mark.node());
        window._defoultColorPresetButton.emplace_back(&button);
    }

    // The eyedropper: its button, the enlarged preview and the full-screen overlay (last, so on top).
    auto& dropper =
        ScreenTemplates::Button(panel.node(), "Eyedropper", "スポイト", ScreenTemplates::Negative, 500, 110, 200, 100);
    UiBuilder previewNode = UiBuilder(panel.node()).Child("EyedropperPreview");
    previewNode.Pos(500, -20).Size(132, 132);
    auto& preview = previewNode.Add<Engine::RawImage>();
    preview.raycastTarget(false);
    previewNode.Active(false);
    UiBuilder overlay = UiBuilder(root).Child("EyedropperOverlay");
    overlay.Stretch();
    ScreenTemplates::Fill(overlay.node(), Engine::Color::clear());
    // Starts inactive because it stretches over the whole root, in front of the panel and its
    // buttons.
    overlay.Active(false);
    auto& eyedropper = root.AddComponent<ScreenColorPicker>();
    eyedropper._preview.Reset(&preview);
    eyedropper._canvas.Reset(&overlay.node());
    eyedropper._activateBtn.Reset(&dropper);
    // The eyedropper works on the same picker that the window listens to, not on one of its own.
    eyedropper._colorPicker.Reset(&picker);
    window._screenColorPicker.Reset(&eyedropper);
}
