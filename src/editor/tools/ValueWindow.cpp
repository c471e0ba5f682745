/*
 * Builds the parts that value windows share and ties a row's slider and number field together
 * through one `report` function. ListenToSlider must come before BindRowNumber: the first stores
 * the caller's output in `report`, the second wraps what it finds there so that reports also
 * refresh the number. Both controls work in 0..1; only the field's text uses the display range.
 * Missing controls are skipped.
 */
#include "editor/tools/ValueWindow.h"

#include "editor/tools/ValueNumberText.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/SideMenuWindow.h"

using Quor::ScreenTemplates;
using Quor::ValueNumberText;

void ValueWindow::OnPressAndroidBackKey() {
    if (auto* menu = sceneManager().FindWindow<SideMenuWindow>()) {
        menu->HideSubMenu();
        // Close is not called as well, because hiding the menu already closes the value windows
        // with it.
        return;
    }
    Close();
}

void ValueWindow::SetTitle(const std::string& label) {
    if (auto* panel = popupPanel()) panel->labelText(label);
}

CommonPopup& ValueWindow::BuildPanel(Engine::Node& root, ValueWindow& window, float w, float h) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, w, h, true, true);
    window._popupPanel.Reset(&panel);
    return panel;
}

// Lays the parts out from left to right in a width of 1000: low label 0 to 140, bar 150 to 650,
// high label 660 to 800, number 810 to 1000. Anchors and pivots sit at the left middle, so each x
// is a left edge. The labels start empty for the caller to fill, and the pointers returned belong
// to the built nodes.
ValueWindow::SliderRow ValueWindow::BuildSliderRow(Engine::Node& panel, const std::string& name, float y) {
    using Engine::UiBuilder;
    SliderRow row;
    UiBuilder holder = UiBuilder(panel).Child(name);
    holder.Pos(0, y).Size(1000, 120);
    UiBuilder down = holder.Child("Down");
    down.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(0, 0).Size(140, 80);
    row.down = &ScreenTemplates::Label(down.node(), "Label", "", 32, ScreenTemplates::Ink);
    UiBuilder bar = holder.Child("Slider");
    bar.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(150, 0).Size(500, 40);
    ScreenTemplates::Fill(bar.node(), {0.88f, 0.88f, 0.9f, 1});
    UiBuilder fillArea = bar.Child("FillArea");
    fillArea.Stretch();
    UiBuilder fill = fillArea.Child("Fill");
    fill.Stretch();
    // Fill and handle take no touches themselves, which leaves them to the bar that carries the
    // slider.
    ScreenTemplates::Fill(fill.node(), ScreenTemplates::Positive).raycastTarget(false);
    UiBuilder handleArea = bar.Child("HandleArea");
    handleArea.Stretch();
    UiBuilder handle = handleArea.Child("Handle");
    handle.Size(40, 60);
    ScreenTemplates::Fill(handle.node(), ScreenTemplates::HeaderBar).raycastTarget(false);
    auto& slider = bar.Add<Engine::Slider>();
    slider.minValue(0);
    slider.maxValue(1);
    slider.fillRect(&fill.rect());
    slider.handleRect(&handle.rect());
    row.slider = &slider;
    UiBuilder up = holder.Child("Up");
    up.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(660, 0).Size(140, 80);
    row.up = &ScreenTemplates::Label(up.node(), "Label", "", 32, ScreenTemplates::Ink);
    UiBuilder field = holder.Child("Number");
    field.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(810, 0).Size(190, 90);
    ScreenTemplates::Fill(field.node(), {0.95f, 0.95f, 0.97f, 1});
    auto& text = ScreenTemplates::Label(field.node(), "Text", "", 40, ScreenTemplates::Ink);
    // Typed characters that look like markup are shown as typed.
    text.richText(false);
    auto& input = field.Add<Engine::InputField>();
    input.textComponent(Engine::Handle<Engine::TextLabel>(&text));
    row.number = &input;
    return row;
}

void ValueWindow::ShowNumber(Engine::InputField* field, int number) {
    if (field) field->SetTextWithoutNotify(std::to_string(number));
}

// On a range of 0 to 300, "75" reaches `apply` as 0.25 and "400" as 1, since InverseLerp clamps. A
// null field gives an empty subscription.
Engine::Subscription ValueWindow::BindNumberField(Engine::InputField* field, float min, float max,
                                                  std::function<void(float)> apply) {
    if (!field) return {};
    return field->onEndEdit.Subscribe([min, max, apply = std::move(apply)](const std::string& text) {
        const auto typed = ValueNumberText::ParseTyped(text);
        if (typed && apply) apply(ValueNumberText::InverseLerp(min, max, *typed));
    });
}

void ValueWindow::ListenToSlider(Engine::Slider* slider, std::function<void(float)>& report,
                                 std::function<void(float)> output, std::function<void(float)> check,
                                 float defaultValue) {
    if (!slider) return;
    // Old listeners go first, so setting a slider up again does not make it report twice.
    slider->onValueChanged.RemoveAllListeners();
    report = std::move(output);
    slider->onValueChanged.AddListener(std::move(check));
    // Set last, because the change runs `check`, which needs `report` to be in place already.
    slider->value(defaultValue);
}

// The field, the slider and `report` are captured by reference, so they must outlive both the
// subscription and the stored function; members of the window fit, locals do not.
Engine::Subscription ValueWindow::BindRowNumber(Engine::Handle<Engine::InputField>& field,
                                                Engine::Handle<Engine::Slider>& slider,
                                                std::function<void(float)>& report, float min, float max,
                                                float defaultValue, float rounding) {
    // Shown directly, because the default that ListenToSlider reported came before the wrapper
    // below existed.
    ShowNumber(field.get(), static_cast<int>(ValueNumberText::Lerp(min, max, defaultValue)));
    // The earlier function is copied into the wrapper before `report` is overwritten, so the
    // caller's output still runs first. The cast cuts toward zero: on 0 to 300, 0.333 gives 99.9,
    // shown as 99 with a rounding of 0 and as 100 with 0.5.
    report = [output = report, &field, min, max, rounding](float v) {
        if (output) output(v);
        ShowNumber(field.get(), static_cast<int>(ValueNumberText::Lerp(min, max, v) + rounding));
    };
    return BindNumberField(field.get(), min, max, [&slider, &report](float v) {
        // The typed value is reported as it is before the slider moves, since the slider's own
        // change goes through the window's check.
        if (report) report(v);
        if (auto* s = slider.get()) s->value(v);
    });
}
