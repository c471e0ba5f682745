/*
 * Adds a selection toggle to the profile option row and passes its changes to one callback. Setup
 * resets the toggle and shows it by mode, the page then steers it through SetSelect and
 * SetSelectable, and isSelected gives the answer back. A row without a toggle accepts these calls
 * and counts as not selected.
 */
#include "editor/tools/CreateCardProfileElementForOption.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

void CreateCardProfileElementForOption::Setup(const Param& param) {
    ProfileElementForOption::Setup(param);
    auto* toggle = _toggle.get();
    if (!toggle) return;
    // On the first Setup the listener below is not attached yet, so this reset cannot reach
    // _onToggleChanged.
    toggle->isOn(false);
    const bool shown =
        param.openCanvasType == OpenCanvasType::AutoMode || param.openCanvasType == OpenCanvasType::DownloadedMode;
    toggle->node().SetActive(shown);
    // Setup can run again on the same row; the flag keeps a second listener from being added,
    // which would report each change twice. The listener reads _onToggleChanged at the time of the
    // change, so the callback may be registered before or after Setup.
    if (!_listening) {
        _listening = true;
        Engine::Handle<CreateCardProfileElementForOption> self(this);
        toggle->AddValueChangedListener([self](bool) {
            if (auto* row = self.get(); row && row->_onToggleChanged) row->_onToggleChanged();
        });
    }
}

bool CreateCardProfileElementForOption::isSelected() const {
    auto* toggle = _toggle.get();
    return toggle && toggle->isOn();
}

bool CreateCardProfileElementForOption::toggleShown() const {
    auto* toggle = _toggle.get();
    return toggle && toggle->node().activeSelf();
}

void CreateCardProfileElementForOption::SetSelect(bool selected) {
    if (auto* toggle = _toggle.get()) toggle->isOn(selected);
}

// Greys the background and locks the toggle; it does not itself change whether the row is
// selected.
void CreateCardProfileElementForOption::SetSelectable(bool selectable) {
    if (auto* bg = _toggleBg.get()) bg->color(selectable ? Engine::Color::white() : QuorColor::common().uninteractive);
    if (auto* toggle = _toggle.get()) toggle->SetToggleEnable(selectable);
}

void CreateCardProfileElementForOption::VisitReferences(Engine::ReferenceVisitor& v) {
    ProfileElementForOption::VisitReferences(v);
    v(_toggle);
    v(_toggleBg);
}

CreateCardProfileElementForOption& CreateCardProfileElementForOption::BuildTemplate(Engine::Node& root) {
    Engine::UiBuilder row(root);
    auto& element = ProfileElementForOption::BuildTemplate<CreateCardProfileElementForOption>(root, 1, true);
    Engine::UiBuilder box = row.Child("Toggle");
    box.Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Pos(0, -5).Size(70, 70);
    element._toggleBg.Reset(&ScreenTemplates::Fill(box.node(), Engine::Color::white()));
    Engine::UiBuilder off = box.Child("Off");
    off.Stretch(6, 6, 6, 6);
    ScreenTemplates::Fill(off.node(), ScreenTemplates::Negative);
    Engine::UiBuilder on = box.Child("On");
    on.Stretch(6, 6, 6, 6);
    ScreenTemplates::Fill(on.node(), ScreenTemplates::Positive);
    // The toggle and the component that drives it share the box node; the latter gets the On and
    // Off objects to switch between.
    auto& toggle = box.Add<Engine::Toggle>();
    auto& tick = box.Add<ToggleButtonCompo>();
    tick._toggle.Reset(&toggle);
    tick._onObject.Reset(&on.node());
    tick._offObject.Reset(&off.node());
    // Starts hidden to match a toggle that is off.
    on.node().SetActive(false);
    element._toggle.Reset(&tick);
    return element;
}

} // namespace Quor
